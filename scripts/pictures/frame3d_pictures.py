"""The frame wizard's 3D pages' pictures: the outer frame of each type, the building's frames,
the purlins and the bracings with their buttons (docs/pictures.md)."""

import math

from frame import HEIGHT, RISE, Portal, along, draw_outline, draw_truss, new_page, page_view
from gallery import register_into
from sketch import DIMENSION, GROUND, LIGHT, MEMBER, OUTLINE, Sketch
from truss import truss

PICTURES = {}
picture = register_into(PICTURES)


# ---------------------------------------------------------------------------------------------
# 3D: Outer frame (the gable end seen from outside; the gable frame's own members heavy)

OF_D1, OF_D2, OF_D3, OF_D4, OF_BASE = 2.2, 3.0, 5.0, 5.0, 1.8


def roof_z(fr, x):
    (x0, z0), (x1, z1) = (fr.roof()[0], fr.roof()[1]) if x <= fr.ridge[0] else (fr.roof()[1], fr.roof()[2])
    return z0 + (z1 - z0) * (x - x0) / (x1 - x0)


def gable_column(sk, v, fr, x, top=None):
    sk.member(v(x, -OF_BASE), v(x, roof_z(fr, x) if top is None else top))


def count_mark(sk, v, xs, z, name):
    """Marks the columns at xs that a count sets: a dot on each, joined by a dashed line, with the
    count's name above the line."""
    sk.line(v(xs[0], z), v(xs[-1], z), DIMENSION, 0.8, "3,2")
    for x in xs:
        sk.circle(v(x, z), 2.2, DIMENSION, "none")
    sk.name_beside(name, v((xs[0] + xs[-1]) / 2, z), (0, -1), gap=4)


def outer_frame(kind):
    """The gable frame of each type with the names of the dimensions its boxes set: h1 the lower
    beam's height, h2 the upper beam's above it, a1 and a2 the gable columns' distances from the
    walls, n1 and n2 the number of columns in each half, B the depth of the gable columns' feet."""
    sk, v, fr = new_page(), page_view(origin_x=46, scale=8.6), Portal(False)
    with_truss = kind == 4
    draw_outline(sk, v, fr, roof=not with_truss)
    inner = []  # the gable frame's own columns
    if with_truss:
        segments = truss(0, fr.w, fr.hl, 1.2, RISE + 1.2, 0.0, 4)
        draw_truss(sk, v, segments, heavy_chords=False)
        lower = segments[0]
        for p, _ in lower[1:]:
            gable_column(sk, v, fr, p[0], p[1])
            inner.append(p[0])
    if kind == 1:
        for x in (OF_D3, fr.w - OF_D4):
            gable_column(sk, v, fr, x)
        sk.member(v(0, OF_D2), v(OF_D3, OF_D2))
        sk.member(v(fr.w - OF_D4, OF_D2), v(fr.w, OF_D2))
        sk.member(v(0, OF_D1 + OF_D2), v(fr.w, OF_D1 + OF_D2))
        sk.dimension(v(0, OF_D2), v(0, OF_D2 + OF_D1), 12, name="h2")
    if kind == 2:
        for x in (OF_D3, fr.w - OF_D4, fr.ridge[0]):
            gable_column(sk, v, fr, x)
        sk.member(v(0, OF_D2), v(fr.w, OF_D2))
        sk.member(v(0, HEIGHT), v(fr.w, HEIGHT))
        for x0, x1 in ((0, OF_D3), (fr.w, fr.w - OF_D4)):
            sk.member(v(x0, OF_D2), v(x1, HEIGHT))
            sk.member(v(x1, OF_D2), v(x0, HEIGHT))
    if kind == 3:
        gable_column(sk, v, fr, fr.ridge[0])
        halves = ([fr.ridge[0] * k / 3 for k in (1, 2)], [fr.w - fr.ridge[0] * k / 3 for k in (2, 1)])
        for xs in halves:
            for x in xs:
                gable_column(sk, v, fr, x)
            inner.extend(xs)
        count_mark(sk, v, halves[0], 2.2, "n1")
        count_mark(sk, v, halves[1], 2.2, "n2")
    if kind in (1, 2):
        inner = [OF_D3, fr.w - OF_D4]
        sk.dimension(v(0, 0), v(0, OF_D2), 12, name="h1")
        sk.dimension(v(0, -OF_BASE), v(OF_D3, -OF_BASE), -10, name="a1")
        sk.dimension(v(fr.w - OF_D4, -OF_BASE), v(fr.w, -OF_BASE), -10, name="a2")
    if kind:
        # The feet's depth beside a gable column of the right half, where no other name lies.
        x = max(x for x in inner if x <= fr.w * 0.75 + 1e-6)
        sk.dimension(v(x, 0), v(x, -OF_BASE), 8, name="B")
    return sk


PICTURES["1OuterFrame"] = lambda: outer_frame(0)
for _k in range(1, 5):
    PICTURES[f"1OuterFrame{_k}"] = (lambda k: lambda: outer_frame(k))(_k)


# ---------------------------------------------------------------------------------------------
# 3D: General (the frames along the building, the struts heavy)

@picture("13Dgeometry")
def p_13dgeometry():
    sk = new_page()
    step = (26, -13)
    frames = 5
    scale = 5.0
    def at(frame, x, z):
        return (18 + x * scale + frame * step[0], 158 - z * scale + frame * step[1])
    fr = Portal(False)
    for f in range(frames):
        pts = [at(f, 0, 0), at(f, 0, fr.hl), at(f, *fr.ridge), at(f, fr.w, fr.hr), at(f, fr.w, 0)]
        sk.outline(*pts)
    for x, z in ((0, fr.hl), (fr.w, fr.hr), fr.ridge):
        sk.member(at(0, x, z), at(frames - 1, x, z))
    sk.line(at(0, 0, 0), at(frames - 1, 0, 0), GROUND, 1.0, "3,2")
    sk.line(at(0, fr.w, 0), at(frames - 1, fr.w, 0), GROUND, 1.0, "3,2")
    # The frame spacing e and the building's length L.
    sk.dimension(at(0, fr.w, 0), at(1, fr.w, 0), -8, name="e", name_side=1)
    sk.dimension(at(0, fr.w, 0), at(frames - 1, fr.w, 0), -20, name="L")
    return sk


# ---------------------------------------------------------------------------------------------
# 3D: Purlins

def purlin_points(a, b, col_offset, top_offset, count):
    """Purlins on the slope a (eaves) to b (top): the first col_offset from a, the last top_offset from b."""
    length = math.hypot(b[0] - a[0], b[1] - a[1])
    f0, f1 = col_offset / length, 1 - top_offset / length
    return [along(a, b, f0 + (f1 - f0) * k / (count - 1)) for k in range(count)]


def draw_purlins(sk, v, points, a, b):
    (ax, ay), (bx, by) = v(*a), v(*b)
    length = math.hypot(bx - ax, by - ay)
    ux, uy = (bx - ax) / length, (by - ay) / length
    nx, ny = (uy, -ux) if ux > 0 else (-uy, ux)  # the normal pointing up, off the roof
    for p in points:
        x, y = v(*p)
        # A small square standing on the rafter.
        s = 3.2
        corners = [(x - ux * s, y - uy * s), (x + ux * s, y + uy * s),
                   (x + ux * s + nx * 2 * s, y + uy * s + ny * 2 * s),
                   (x - ux * s + nx * 2 * s, y - uy * s + ny * 2 * s)]
        sk.polygon(corners, MEMBER)


def purlins(single):
    sk, v, fr = Sketch(180, 180), page_view(origin_x=20, scale=7.0), Portal(single)
    draw_outline(sk, v, fr)
    slopes = [(fr.left_top(), fr.right_top())] if single else [(fr.left_top(), fr.ridge), (fr.right_top(), fr.ridge)]
    for a, b in slopes:
        points = purlin_points(a, b, 1.6, 1.4, 4 if not single else 6)
        draw_purlins(sk, v, points, a, b)
        chain = [a] + points[:2] + [points[-1], b]
        left_side = a[0] < b[0]
        for p, q in ((chain[0], chain[1]), (chain[1], chain[2]), (chain[3], chain[4])):
            if left_side:
                sk.dimension(v(*p), v(*q), 16)
            else:
                sk.dimension(v(*q), v(*p), 16)
    return sk


@picture("2PurlinsGableRoof")
def p_2purlinsgableroof():
    return purlins(False)


@picture("2PurlinsSinglePitchRoof")
def p_2purlinssinglepitchroof():
    return purlins(True)


PURLIN_STRIP_W, PURLIN_STRIP_H = 180, 56


def support(sk, p, size=6):
    x, y = p
    sk.polygon([(x, y + 1), (x - size, y + 1 + size * 1.3), (x + size, y + 1 + size * 1.3)], "none", OUTLINE, 1.2)


def purlin_strip(continuous):
    sk = Sketch(PURLIN_STRIP_W, PURLIN_STRIP_H)
    xs = [16 + 37 * k for k in range(5)]
    y = 22
    for x in xs:
        support(sk, (x, y))
    if continuous:
        sk.member((xs[0], y), (xs[-1], y))
    else:
        for a, b in zip(xs, xs[1:]):
            sk.member((a + 4, y), (b - 4, y))
        for x in xs[1:-1]:
            sk.circle((x, y), 2.6, "#ffffff", MEMBER, 1.6)
    return sk


@picture("2PurlinsSingle")
def p_2purlinssingle():
    return purlin_strip(False)


@picture("2PurlinsCont")
def p_2purlinscont():
    return purlin_strip(True)


# ---------------------------------------------------------------------------------------------
# 3D: Bracings. The roof plan and the wall elevation show the building's spans; the buttons with
# the bracing types lie over the first, middle and last span.

SPAN = 44
FRAMES = 6
PLAN_W, PLAN_H = 24 + SPAN * (FRAMES - 1) + 24, 132
PLAN_TOP, PLAN_BOTTOM = 12, 120
WALL_W, WALL_H = PLAN_W, 52
WALL_TOP, WALL_BOTTOM = 6, 44
WALL_STRUT = 0.5  # strut height as a share of the wall height
BRACED_SPANS = (0, 2, 4)


def span_x(k):
    return 24 + SPAN * k


def roof_plan(single):
    sk = Sketch(PLAN_W, PLAN_H)
    for k in BRACED_SPANS:
        sk.rect(span_x(k), PLAN_TOP, SPAN, PLAN_BOTTOM - PLAN_TOP, "#eef2f8", "none", 0)
    count = 8
    for j in range(count + 1):
        y = PLAN_TOP + (PLAN_BOTTOM - PLAN_TOP) * j / count
        sk.line((span_x(0), y), (span_x(FRAMES - 1), y), LIGHT, 1.0)
    for k in range(FRAMES):
        sk.line((span_x(k), PLAN_TOP), (span_x(k), PLAN_BOTTOM), OUTLINE, 1.5)
    sk.line((span_x(0), PLAN_TOP), (span_x(FRAMES - 1), PLAN_TOP), OUTLINE, 2.0)
    sk.line((span_x(0), PLAN_BOTTOM), (span_x(FRAMES - 1), PLAN_BOTTOM), OUTLINE, 2.0)
    if single:
        # The high side of the single slope: a heavier eaves line.
        sk.line((span_x(0), PLAN_TOP), (span_x(FRAMES - 1), PLAN_TOP), OUTLINE, 3.5)
    else:
        mid = (PLAN_TOP + PLAN_BOTTOM) / 2
        sk.line((span_x(0) - 8, mid), (span_x(FRAMES - 1) + 8, mid), OUTLINE, 1.2, "8,3,2,3")
    return sk


@picture("GableRoofBracingBackground")
def p_gableroofbracingbackground():
    return roof_plan(False)


@picture("SinglePitchRoofBracingBackground")
def p_singlepitchroofbracingbackground():
    return roof_plan(True)


ROOF_BUTTON_W, ROOF_BUTTON_H = 84, 40


def roof_button(kind):
    sk = Sketch(ROOF_BUTTON_W, ROOF_BUTTON_H, transparent=True)
    # One span between two frames (top and bottom), the slope running across: purlins as thin
    # vertical lines, a panel between every second pair.
    x0, x1, y0, y1 = 4, ROOF_BUTTON_W - 4, 5, ROOF_BUTTON_H - 5
    panels = 5
    xs = [x0 + (x1 - x0) * j / panels for j in range(panels + 1)]
    for x in xs:
        sk.line((x, y0), (x, y1), LIGHT, 1.0)
    sk.line((x0, y0), (x1, y0), OUTLINE, 1.5)
    sk.line((x0, y1), (x1, y1), OUTLINE, 1.5)
    for j, (a, b) in enumerate(zip(xs, xs[1:])):
        if kind == "X":
            sk.line((a, y0), (b, y1), MEMBER, 2.2)
            sk.line((a, y1), (b, y0), MEMBER, 2.2)
        elif kind == "N":
            if j % 2 == 0:
                sk.line((a, y1), (b, y0), MEMBER, 2.2)
            else:
                sk.line((a, y0), (b, y1), MEMBER, 2.2)
    return sk


@picture("ButtonRoofBracingBlank")
def p_buttonroofbracingblank():
    return roof_button("")


@picture("ButtonRoofBracingX")
def p_buttonroofbracingx():
    return roof_button("X")


@picture("ButtonRoofBracingN")
def p_buttonroofbracingn():
    return roof_button("N")


@picture("WallBracings")
def p_wallbracings():
    sk = Sketch(WALL_W, WALL_H)
    for k in BRACED_SPANS:
        sk.rect(span_x(k), WALL_TOP, SPAN, WALL_BOTTOM - WALL_TOP, "#eef2f8", "none", 0)
    sk.ground(span_x(0) - 10, span_x(FRAMES - 1) + 10, WALL_BOTTOM)
    for k in range(FRAMES):
        sk.line((span_x(k), WALL_TOP), (span_x(k), WALL_BOTTOM), OUTLINE, 1.5)
    sk.line((span_x(0), WALL_TOP), (span_x(FRAMES - 1), WALL_TOP), OUTLINE, 1.5)
    strut_y = WALL_BOTTOM - (WALL_BOTTOM - WALL_TOP) * WALL_STRUT
    sk.line((span_x(0), strut_y), (span_x(FRAMES - 1), strut_y), DIMENSION, 0.8, "3,2")
    sk.dimension((span_x(0), WALL_BOTTOM), (span_x(0), strut_y), 12, name="h")
    return sk


WALL_BUTTON_W, WALL_BUTTON_H = 60, 40


def wall_button(kind):
    """One wall span with the bars of wall bracing type `kind` (1 to 8; others have none)."""
    sk = Sketch(WALL_BUTTON_W, WALL_BUTTON_H, transparent=True)
    x0, x1, top, foot = 4, WALL_BUTTON_W - 4, 4, WALL_BUTTON_H - 5
    h = foot - (foot - top) * WALL_STRUT
    sk.line((x0, top), (x0, foot), OUTLINE, 1.5)
    sk.line((x1, top), (x1, foot), OUTLINE, 1.5)
    sk.line((x0, top), (x1, top), OUTLINE, 1.0)
    sk.line((x0 - 3, foot), (x1 + 3, foot), GROUND, 1.0)
    mid = (x0 + x1) / 2
    d = min((h - top) / math.tan(math.radians(65)), 0.4 * (x1 - x0))
    bars = {
        1: [((x0, foot), (x1, top)), ((x1, foot), (x0, top))],
        2: [((x0, h), (x1, h)), ((x0, foot), (x0 + d, h)), ((x1, foot), (x1 - d, h)),
            ((x0 + d, h), (x0, top)), ((x1 - d, h), (x1, top))],
        3: [((x0, foot), (mid, top)), ((x1, foot), (mid, top))],
        4: [((x0, h), (x1, h)), ((x0, h), (x1, top)), ((x1, h), (x0, foot))],
        5: [((x0, h), (x1, h)), ((x0, h), (x1, top))],
        6: [((x0, foot), (x1, top))],
        7: [((x0, h), (x1, h)), ((x0, h), (x1, top)), ((x1, h), (x0, foot)), ((x1, h), (x0, top)),
            ((x0, h), (x1, foot))],
        8: [((x0, h), (x1, h)), ((x0, h), (x1, top)), ((x1, h), (x0, top))],
    }.get(kind, [])
    for p, q in bars:
        sk.line(p, q, MEMBER, 2.2)
    return sk


PICTURES["ButtonWallBracingBlank"] = lambda: wall_button(0)
for _k in range(1, 10):
    PICTURES[f"ButtonWallBracing{_k}"] = (lambda k: lambda: wall_button(k))(_k)
