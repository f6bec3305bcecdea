"""The pictures of the dialog's own design: page status, note formats, templates, the permeability
sketch and the purlin cantilevers (docs/pictures.md)."""

import math

from frame import along
from frame3d_pictures import support
from gallery import register_into
from sketch import DIMENSION, LIGHT, MEMBER, OUTLINE, Sketch

PICTURES = {}
picture = register_into(PICTURES)


# ---------------------------------------------------------------------------------------------
# Pictures of the dialog's own design: page status, note formats, the permeability sketch and the
# purlin cantilevers

STATUS = 16


def status_disc(fill):
    sk = Sketch(STATUS, STATUS, transparent=True)
    sk.circle((8, 8), 7, fill, "none", 0)
    return sk


@picture("imageOK")
def p_imageok():
    sk = status_disc("#2e8b3a")
    sk.polyline([(4.4, 8.3), (7, 10.9), (11.8, 5.4)], "#ffffff", 2.0)
    return sk


@picture("imageError")
def p_imageerror():
    sk = status_disc("#c62828")
    sk.line((5, 5), (11, 11), "#ffffff", 2.0)
    sk.line((11, 5), (5, 11), "#ffffff", 2.0)
    return sk


@picture("imageInactive")
def p_imageinactive():
    sk = status_disc("#a0a0a0")
    sk.line((4.6, 8), (11.4, 8), "#ffffff", 2.0)
    return sk


@picture("ImageCurrent")
def p_imagecurrent():
    sk = Sketch(STATUS, STATUS, transparent=True)
    sk.polygon([(4, 2.5), (13, 8), (4, 13.5)], "#1f5fbf")
    return sk


DOC = 16


def document(band):
    """A sheet with a folded corner and a coloured band: the sign of one note format."""
    sk = Sketch(DOC, DOC, transparent=True)
    sheet = [(3.5, 0.5), (10, 0.5), (13.5, 4), (13.5, 15.5), (3.5, 15.5)]
    sk.polygon(sheet, "#ffffff", "#606060", 1.0)
    sk.polygon([(10, 0.5), (10, 4), (13.5, 4)], "#d8d8d8", "#606060", 0.8)
    sk.rect(1, 5.5, 10, 6, band, "none", 0, 1)
    sk.line((5, 13.5), (12, 13.5), "#9a9a9a", 1.0)
    return sk


@picture("ImageWord")
def p_imageword():
    sk = document("#2b5797")
    for y in (7.5, 9.5):
        sk.line((3, y), (9, y), "#ffffff", 1.0)
    return sk


@picture("ImageOO")
def p_imageoo():
    sk = document("#2e8b57")
    sk.circle((4.6, 8.5), 1.5, "none", "#ffffff", 1.0)
    sk.circle((7.6, 8.5), 1.5, "none", "#ffffff", 1.0)
    return sk


@picture("ImageHTML")
def p_imagehtml():
    sk = document("#d9731a")
    sk.circle((6, 8.5), 2.3, "none", "#ffffff", 0.9)
    sk.line((3.7, 8.5), (8.3, 8.5), "#ffffff", 0.8)
    return sk


# The template buttons under the pages: new, open, save and the template organizer. A template is
# a sheet of the wizard's input, drawn as a sheet with a small frame on it.

TEMPLATE = 20
FOLDER = "#e0a82e"
FOLDER_EDGE = "#9a6b12"


def folded_sheet(sk, x, y, w, h, fold=3.5):
    """A white sheet with its top right corner folded over."""
    sk.polygon([(x, y), (x + w - fold, y), (x + w, y + fold), (x + w, y + h), (x, y + h)], "#ffffff", "#505050", 1.0)
    sk.polygon([(x + w - fold, y), (x + w - fold, y + fold), (x + w, y + fold)], "#d8d8d8", "#505050", 0.8)


def template_sheet(sk, x, y, w=11, h=14):
    """A sheet with a folded corner and a small portal frame on it."""
    folded_sheet(sk, x, y, w, h)
    left, right, foot, eave, ridge = x + 2.5, x + w - 2.5, y + h - 2.5, y + h - 6.5, y + h - 9
    sk.polyline([(left, foot), (left, eave), ((left + right) / 2, ridge), (right, eave), (right, foot)], MEMBER, 1.2)


@picture("commandbuttonNewTemplate")
def p_newtemplate():
    sk = Sketch(TEMPLATE, TEMPLATE, transparent=True)
    template_sheet(sk, 3.5, 3.5)
    plus_badge(sk)
    return sk


def plus_badge(sk):
    """A new one: a green plus at the bottom right corner."""
    sk.circle((14.5, 14.5), 4.5, "#2e8b3a", "#ffffff", 1.0)
    sk.line((12.2, 14.5), (16.8, 14.5), "#ffffff", 1.4)
    sk.line((14.5, 12.2), (14.5, 16.8), "#ffffff", 1.4)


@picture("commandbuttonLoadTemplate")
def p_loadtemplate():
    return open_folder(template_sheet)


def open_folder(sheet):
    """An open folder: its back, the sheet looking out of it, its front flap tilted open."""
    sk = Sketch(TEMPLATE, TEMPLATE, transparent=True)
    sk.polygon([(1.5, 5), (6.5, 5), (8, 6.5), (15.5, 6.5), (15.5, 16.5), (1.5, 16.5)], FOLDER, FOLDER_EDGE, 1.0)
    sheet(sk, 5, 2.5, 10, 11)
    sk.polygon([(1.5, 16.5), (4.5, 9.5), (18.5, 9.5), (15.5, 16.5)], "#f3c55a", FOLDER_EDGE, 1.0)
    return sk


@picture("commandbuttonSaveTemplate")
def p_savetemplate():
    sk = Sketch(TEMPLATE, TEMPLATE, transparent=True)
    # A disk: the body, its label and its shutter.
    sk.polygon([(2.5, 2.5), (15, 2.5), (17.5, 5), (17.5, 17.5), (2.5, 17.5)], "#2b5797", "#1b3a66", 1.0)
    sk.rect(5.5, 2.5, 9, 5.5, "#d8dee8", "none", 0)
    sk.rect(11.2, 3.3, 2, 3.8, "#2b5797", "none", 0)
    sk.rect(5, 10.5, 10, 7, "#ffffff", "none", 0)
    sk.line((6.5, 13), (13.5, 13), "#9a9a9a", 0.8)
    sk.line((6.5, 15), (13.5, 15), "#9a9a9a", 0.8)
    return sk


@picture("CommandButtonTemplateMngr")
def p_templatemanager():
    sk = Sketch(TEMPLATE, TEMPLATE, transparent=True)
    # The stored templates: a stack of sheets, the top one with its frame, and the list beside it.
    sk.rect(7.5, 1.5, 10, 12.5, "#ffffff", "#8a8a8a", 1.0)
    sk.rect(5, 3.5, 10, 12.5, "#ffffff", "#6a6a6a", 1.0)
    template_sheet(sk, 2.5, 5.5, 10, 13)
    return sk


# The template organizer's picture buttons: a template deleted or renamed, and the external store
# file (a sheet of table rows) started afresh, opened or saved under another name.

def store_file(sk, x, y, w=11, h=14):
    """A sheet with a folded corner and rows of a table on it: a file of templates."""
    fold = 3.5
    folded_sheet(sk, x, y, w, h, fold)
    for k in range(3):
        row = y + fold + 2.5 + k * 3
        sk.line((x + 2, row), (x + w - 2, row), MEMBER, 1.2)


@picture("TemplateDelete")
def p_templatedelete():
    sk = Sketch(TEMPLATE, TEMPLATE, transparent=True)
    template_sheet(sk, 2.5, 2.5)
    # A red cross over the corner.
    sk.line((10.5, 10.5), (17.5, 17.5), "#c0392b", 2.4)
    sk.line((17.5, 10.5), (10.5, 17.5), "#c0392b", 2.4)
    return sk


@picture("TemplateRename")
def p_templaterename():
    sk = Sketch(TEMPLATE, TEMPLATE, transparent=True)
    template_sheet(sk, 2.5, 2.5)
    # A pencil writing the new name at the corner.
    sk.polygon([(17.5, 8.5), (19, 10), (12, 17), (10.5, 15.5)], "#e0a82e", "#9a6b12", 0.8)
    sk.polygon([(10.5, 15.5), (12, 17), (9.5, 18)], "#505050", "#505050", 0.6)
    return sk


@picture("TemplateFileNew")
def p_templatefilenew():
    sk = Sketch(TEMPLATE, TEMPLATE, transparent=True)
    store_file(sk, 3.5, 3.5)
    plus_badge(sk)
    return sk


@picture("TemplateFileOpen")
def p_templatefileopen():
    return open_folder(store_file)


@picture("TemplateFileSave")
def p_templatefilesave():
    sk = Sketch(TEMPLATE, TEMPLATE, transparent=True)
    # The file of templates going onto a disk at its corner.
    store_file(sk, 1.5, 1.5)
    sk.polygon([(9.5, 9.5), (16.5, 9.5), (18.5, 11.5), (18.5, 18.5), (9.5, 18.5)], "#2b5797", "#1b3a66", 1.0)
    sk.rect(11.5, 9.5, 5, 3, "#d8dee8", "none", 0)
    sk.rect(11.5, 14.5, 5, 4, "#ffffff", "none", 0)
    return sk


@picture("imageSnowWindAdvanced")
def p_imagesnowwindadvanced():
    """The building in plan, its four walls heavy, a door in each and the air passing the walls."""
    sk = Sketch(200, 120)
    x0, y0, x1, y1 = 55, 28, 145, 92
    gap = 16
    walls = [((x0, y0), (x1, y0)), ((x1, y0), (x1, y1)), ((x1, y1), (x0, y1)), ((x0, y1), (x0, y0))]
    for (a, b) in walls:
        mid = along(a, b, 0.5)
        length = math.hypot(b[0] - a[0], b[1] - a[1])
        f = gap / 2 / length
        sk.member(a, along(a, b, 0.5 - f))
        sk.member(along(a, b, 0.5 + f), b)
        # The door leaf, opened inwards, and its swing.
        hinge = along(a, b, 0.5 - f)
        inward = ((x0 + x1) / 2 - mid[0], (y0 + y1) / 2 - mid[1])
        d = math.hypot(*inward)
        leaf_end = (hinge[0] + inward[0] / d * gap, hinge[1] + inward[1] / d * gap)
        sk.line(hinge, leaf_end, OUTLINE, 1.5)
        free = along(a, b, 0.5 + f)
        sk.path(f"M {leaf_end[0]:.2f} {leaf_end[1]:.2f} Q {free[0] + inward[0] / d * gap:.2f} "
                f"{free[1] + inward[1] / d * gap:.2f} {free[0]:.2f} {free[1]:.2f}", LIGHT, 1.0)
        # Air through the wall beside the door.
        p = along(a, b, 0.22)
        outside = (p[0] - inward[0] / d * 22, p[1] - inward[1] / d * 22)
        inside = (p[0] + inward[0] / d * 12, p[1] + inward[1] / d * 12)
        sk.line(outside, inside, "#5b8fd6", 1.2, "4,2")
        sk.arrowhead(inside, outside, "#5b8fd6", 6, 2.6)
    return sk


def cantilever_purlin(front):
    sk = Sketch(40, 24)
    frame_x = 26 if front else 14
    end_x = 3 if front else 37
    y = 7
    support(sk, (frame_x, y), 4)
    inner = 39 if front else 1
    sk.line((frame_x, y), (inner, y), OUTLINE, 1.2)
    sk.polyline([(end_x, y), (frame_x, y)], MEMBER, 3)
    sk.line((end_x, y + 3), (end_x, y + 16), DIMENSION, 0.8)
    sk.dimension((min(end_x, frame_x), y + 13), (max(end_x, frame_x), y + 13), 0)
    return sk


@picture("imageLeftCantileverPurlin")
def p_imageleftcantileverpurlin():
    return cantilever_purlin(True)


@picture("imageRightCantileverPurlin")
def p_imagerightcantileverpurlin():
    return cantilever_purlin(False)
