"""The frame wizard's load pages' pictures: dead and live loads on each roof, eaves and slab, and
the crane (docs/pictures.md)."""

from frame import Portal, draw_outline, new_page, page_view
from gallery import register_into
from sketch import LOAD, OUTLINE, Elevation, Sketch

PICTURES = {}
picture = register_into(PICTURES)


# ---------------------------------------------------------------------------------------------
# Loads: dead and live loads, crane

LOAD_W, LOAD_H = 160, 100


def load_view():
    return Elevation(20, 90, 6.0)


def roof_loads(single):
    sk, v, fr = Sketch(LOAD_W, LOAD_H), load_view(), Portal(single)
    draw_outline(sk, v, fr, roof=False, feet=False)
    roof = fr.roof()
    for a, b in zip(roof, roof[1:]):
        sk.member(v(*a), v(*b))
        sk.loads(v(*a), v(*b), 14)
    return sk


@picture("3DeadLiveLoadGableRoof")
def p_3deadliveloadgableroof():
    return roof_loads(False)


@picture("3DeadLiveLoadSinglePitchRoof")
def p_3deadliveloadsinglepitchroof():
    return roof_loads(True)


EAVES_LOAD_W, EAVES_LOAD_H = 76, 64


def eaves_load(outward):
    sk = Sketch(EAVES_LOAD_W, EAVES_LOAD_H)
    x_col = 60 if outward < 0 else 16
    tip_x = x_col + outward * 44
    root, tip = (x_col, 36), (tip_x, 44)
    sk.line((x_col, 8), (x_col, 60), OUTLINE, 1.5)
    sk.member(root, tip)
    sk.loads(tip if outward < 0 else root, root if outward < 0 else tip, 13, 4)
    return sk


@picture("3DeadLiveLoadLeftEaves")
def p_3deadliveloadlefteaves():
    return eaves_load(-1)


@picture("3DeadLiveLoadRightEaves")
def p_3deadliveloadrighteaves():
    return eaves_load(1)


def slab_loads(full, left, right):
    sk, v, fr = Sketch(LOAD_W, LOAD_H), load_view(), Portal(False)
    draw_outline(sk, v, fr, feet=False)
    level, length = 3.2, 7.0
    spans = []
    if full:
        spans.append(((0, level), (fr.w, level)))
    if left:
        spans.append(((0, level), (length, level)))
    if right:
        spans.append(((fr.w - length, level), (fr.w, level)))
    for a, b in spans:
        sk.member(v(*a), v(*b))
        sk.loads(v(*a), v(*b), 12)
    return sk


@picture("3DeadLiveLoadSlab")
def p_3deadliveloadslab():
    return slab_loads(True, False, False)


@picture("3DeadLiveLoad2Slabs")
def p_3deadliveload2slabs():
    return slab_loads(False, True, True)


@picture("3DeadLiveLoadLeftSlab")
def p_3deadliveloadleftslab():
    return slab_loads(False, True, False)


@picture("3DeadLiveLoadRightSlab")
def p_3deadliveloadrightslab():
    return slab_loads(False, False, True)


@picture("3DeadLiveLoadSlabBlank")
def p_3deadliveloadslabblank():
    return slab_loads(False, False, False)


@picture("4CraneLoad")
def p_4craneload():
    """Crane forces on the column brackets: the larger ones (maximal) on the left, the smaller ones
    (minimal) on the right; vertical, horizontal across and, as a dot in a circle, along the building."""
    sk, v, fr = new_page(), page_view(), Portal(False)
    draw_outline(sk, v, fr)
    h, length = 4.0, 2.5
    sk.member(v(0, h), v(length, h))
    sk.member(v(fr.w, h), v(fr.w - length, h))
    # Each force named as its box: V vertical, H across, L along the building; max or min.
    for tip_x, size, inward, bound in ((length, 1.0, 1, "max"), (fr.w - length, 0.55, -1, "min")):
        tip = v(tip_x, h)
        top = (tip[0], tip[1] - 3 - 40 * size)
        sk.force((tip[0], tip[1] - 3), top)
        sk.name_beside("V" + bound, top, (0, -1), gap=2, color=LOAD, size=11)
        y = tip[1] - 12
        tail = (tip[0] + inward * (4 + 34 * size), y)
        sk.force((tip[0] + inward * 4, y), tail)
        sk.name_beside("H" + bound, (tail[0], y), (inward, 0), gap=3, color=LOAD, size=11)
        c = (tip[0] + inward * 16, tip[1] + 16)
        r = 3 + 4 * size
        sk.circle(c, r, "none", LOAD, 1.8)
        sk.circle(c, 1.6 + size, LOAD, "none", 0)
        sk.name_beside("L" + bound, c, (inward, 0), gap=r + 3, color=LOAD, size=11)
    return sk
