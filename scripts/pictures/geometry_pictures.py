"""The frame wizard's geometry pages' pictures: General, Profiles, Truss (the page, the type
button and its picker), Brackets, Cantilever, Slab, Eaves and Attics (docs/pictures.md)."""

import math

from frame import FOOTING, HEIGHT, PAGE_W, RISE, WIDTH, Portal, along, draw_outline, draw_truss, new_page, page_view, slope_deg
from gallery import register_into
from sketch import DIMENSION, MEMBER, Elevation, Sketch
from truss import truss

PICTURES = {}
picture = register_into(PICTURES)


# ---------------------------------------------------------------------------------------------
# Geometry: General

WIDE_W, WIDE_H = 320, 200  # the pictures with a column of boxes on each side


def general(single, with_truss):
    """The frame with the names of the dimensions the General page's boxes set: the span L, the
    ridge's distance L1 from the left column, the column heights H1 and H2 above the ground and
    their feet's depths d1 and d2 below it, the roof's rise h and slope α."""
    sk, v, fr = Sketch(WIDE_W, WIDE_H), Elevation(50, 150, 11.0), Portal(single)
    draw_outline(sk, v, fr, columns=False, roof=False)
    sk.member(v(*fr.left_foot()), v(*fr.left_top()))
    sk.member(v(*fr.right_foot()), v(*fr.right_top()))
    if with_truss:
        top = fr.hl
        draw_truss(sk, v, truss(0, fr.w, top, 1.2, RISE + 1.2 if not single else RISE, 0.0, 4, single))
    else:
        sk.member(*[v(*p) for p in fr.roof()])
    # Span below the feet; column heights and footing depths outside the columns.
    sk.dimension(v(0, -FOOTING), v(fr.w, -FOOTING), -14, name="L")
    sk.dimension(v(0, -FOOTING), v(0, 0), 14, name="d1")
    sk.dimension(v(0, 0), v(*fr.left_top()), 14, name="H1")
    sk.dimension(v(fr.w, -FOOTING), v(fr.w, 0), -14, name="d2")
    sk.dimension(v(fr.w, 0), v(*fr.right_top()), -14, name="H2")
    if not single:
        ridge_z = fr.ridge[1]
        sk.dimension(v(0, ridge_z), v(fr.ridge[0], ridge_z), 8, name="L1")
    if not with_truss:
        eave = v(*fr.left_top())
        sk.line(v(0, fr.hl), v(fr.w, fr.hl), DIMENSION, 0.8, "3,2")
        if single:
            sk.dimension(v(fr.w, fr.hl), v(fr.w, fr.hr), 12, name="h")
        else:
            sk.dimension(v(fr.w * 0.5, fr.hl), v(fr.w * 0.5, fr.ridge[1]), 0, name="h", name_side=-1)
        sk.angle(eave, 60, 0, slope_deg((0, fr.hl), fr.roof()[1]), name="α")
    return sk


@picture("1gableroof")
def p_1gableroof():
    return general(False, False)


@picture("1singlepitchroof")
def p_1singlepitchroof():
    return general(True, False)


@picture("1truss")
def p_1truss():
    return general(False, True)


@picture("1trusssingle")
def p_1trusssingle():
    return general(True, True)


# ---------------------------------------------------------------------------------------------
# Geometry: Profiles (each member whose profile the page chooses, with a section sign)

def profiles(single):
    sk, v, fr = new_page(), page_view(), Portal(single)
    draw_outline(sk, v, fr, columns=False, roof=False)
    sk.member(v(*fr.left_foot()), v(*fr.left_top()))
    sk.member(v(*fr.right_foot()), v(*fr.right_top()))
    roof = fr.roof()
    for a, b in zip(roof, roof[1:]):
        sk.member(v(*a), v(*b))
        mid = v(*along(a, b, 0.5))
        sk.section((mid[0], mid[1] + 16), 11)
    sk.section((v(0, 3)[0] + 16, v(0, 3)[1]), 11)
    sk.section((v(fr.w, 3)[0] - 16, v(fr.w, 3)[1]), 11)
    return sk


@picture("2gableroof")
def p_2gableroof():
    return profiles(False)


@picture("2singlepitchroof")
def p_2singlepitchroof():
    return profiles(True)


# ---------------------------------------------------------------------------------------------
# Geometry: Truss. The page picture shows the truss's outline with the dimensions the page edits;
# the truss type button beside it and the picker show the web of each type.

TRUSS_POST, TRUSS_MIDDLE, TRUSS_LIFT = 1.4, 4.4, 1.2


def truss_type_segments(t, single=False):
    fields = 3 if t == 3 else 4
    return truss(t, WIDTH, HEIGHT, TRUSS_POST, TRUSS_MIDDLE, TRUSS_LIFT, fields, single)


TRUSS_BACKGROUND_W, TRUSS_BACKGROUND_H = 448, 168


@picture("TrussBackground")
def p_trussbackground():
    """The truss between the column tops with the names of what the page's boxes set: the end post
    heights h1 and h2, the top point's height hm above the line of the lower chord's ends, the lift
    f of the lower chord's middle above that line; the fields of each half counted along the lower
    chord. The picture is as wide as its image, so that each box below stands under its dimension."""
    sk = Sketch(TRUSS_BACKGROUND_W, TRUSS_BACKGROUND_H)
    v = Elevation(40, 182, 19.0)  # the columns' lower part lies below the picture
    fr = Portal(False)
    sk.member(v(0, 0), v(*fr.left_top()))
    sk.member(v(fr.w, 0), v(*fr.right_top()))
    lower, upper, _, _ = truss_type_segments(0)
    for p, q in lower + upper:
        sk.member(v(*p), v(*q))
    post = lower[0][0][1]
    bottom_mid = lower[len(lower) // 2 - 1][1]
    top_mid = upper[len(upper) // 2 - 1][1]
    middle = WIDTH * 0.5
    sk.line(v(0, post), v(WIDTH, post), DIMENSION, 0.8, "3,2")
    sk.dimension(v(0, post), v(0, HEIGHT), 10, name="h1")
    sk.dimension(v(WIDTH, post), v(WIDTH, HEIGHT), -10, name="h2")
    sk.dimension(v(middle + 0.8, post), v(middle + 0.8, top_mid[1]), 0, name="hm", name_side=-1)
    sk.dimension(v(middle - 0.8, post), v(middle - 0.8, bottom_mid[1]), 0, name="f", name_side=1)
    # The fields of each half, counted along the lower chord.
    marks = sorted({round(p[0], 6) for seg in lower for p in seg})
    y = post - 0.9
    for a, b in zip(marks, marks[1:]):
        sk.dimension(v(a, y + (b - a) * 0), v(b, y), 0)
    return sk


def truss_sketch(t, width, height, scale, margin):
    sk = Sketch(width, height, transparent=True)
    v = Elevation(margin, height - 3 + (HEIGHT - TRUSS_POST + 0.2) * scale, scale)
    draw_truss(sk, v, truss_type_segments(t))
    return sk


for _t in range(6):
    PICTURES[f"Truss{_t + 1}"] = (lambda t: lambda: truss_sketch(t, 64, 32, 2.8, 4))(_t)
    PICTURES[f"TrussTypeIcon{_t + 1}"] = (lambda t: lambda: truss_sketch(t, 120, 48, 5.2, 8))(_t)


# ---------------------------------------------------------------------------------------------
# Geometry: Brackets, Cantilever, Slab, Eaves, Attics

def named_sides_view():
    """A page picture's elevation with room outside both columns for a dimension and its name."""
    return page_view(origin_x=42, scale=7.8)


def haunch(sk, v, root, tip, depth):
    """A bracket under the bar from root to tip: a triangle `depth` metres deep at the root."""
    sk.polygon([v(*root), v(*tip), v(root[0], root[1] - depth)], MEMBER)


@picture("4brackets")
def p_4brackets():
    """The three brackets, each with the names of its boxes: 1 under the rafters at the ridge, 2 at
    the rafters' ends on the columns, 3 at the slab beam's end on the column; hk the bracket's
    height, Lk its length along its bar."""
    # The left half and the ridge, large: the right half repeats the left one.
    sk, v, fr = new_page(), Elevation(40, 160, 14.5), Portal(False)
    left_eave, ridge = fr.left_top(), fr.ridge
    right_eave = fr.right_top()
    cut = along(ridge, right_eave, 0.4)
    sk.ground(v(-2.5, 0)[0], PAGE_W, v(0, 0)[1])
    sk.outline(v(*fr.left_foot()), v(*left_eave), v(*ridge), v(*cut))
    sk.foot(v(*fr.left_foot()))
    f, eaves_depth = 0.42, 1.6
    haunch(sk, v, left_eave, along(left_eave, ridge, f), eaves_depth)
    # Ridge bracket under both rafters.
    g, ridge_depth = 0.28, 1.1
    ridge_foot = (ridge[0], ridge[1] - ridge_depth)
    sk.polygon([v(*ridge), v(*along(ridge, left_eave, g)), v(*ridge_foot), v(*along(ridge, right_eave, g))], MEMBER)
    # A slab beam with its bracket at the column.
    slab, slab_length, slab_depth = 3.0, 2.4, 0.9
    sk.outline(v(0, slab), v(6.5, slab))
    sk.outline(v(6.5, 0), v(6.5, slab))
    haunch(sk, v, (0, slab), (slab_length, slab), slab_depth)
    # 1: length along the right rafter from the ridge, height below the ridge left of the bracket.
    sk.dimension(v(*ridge), v(*along(ridge, right_eave, g)), 8, name="L1")
    x1 = along(ridge, left_eave, g)[0] - 0.4
    sk.line(v(ridge[0] - 0.2, ridge_foot[1]), v(x1 - 0.3, ridge_foot[1]), DIMENSION, 0.8)
    sk.line(v(ridge[0] - 0.2, ridge[1]), v(x1 - 0.3, ridge[1]), DIMENSION, 0.8)
    sk.dimension(v(x1, ridge_foot[1]), v(x1, ridge[1]), 0, name="h1", name_side=1)
    # 2: length along the left rafter, height at the column.
    sk.dimension(v(*left_eave), v(*along(left_eave, ridge, f)), 10, name="L2")
    sk.dimension(v(0, HEIGHT - eaves_depth), v(*left_eave), 14, name="h2")
    # 3: length along the slab beam, height at the column.
    sk.dimension(v(0, slab), v(slab_length, slab), 8, name="L3")
    sk.dimension(v(0, slab - slab_depth), v(0, slab), 14, name="h3")
    return sk


@picture("5cantilever")
def p_5cantilever():
    """The crane cantilevers with their height H above the ground and their length L."""
    sk, v, fr = new_page(), named_sides_view(), Portal(False)
    draw_outline(sk, v, fr)
    h, length = 4.0, 2.5
    sk.member(v(0, h), v(length, h))
    sk.member(v(fr.w, h), v(fr.w - length, h))
    sk.dimension(v(0, 0), v(0, h), 14, name="H")
    sk.dimension(v(0, h), v(length, h), -10, name="L")
    sk.dimension(v(fr.w - length, h), v(fr.w, h), -10, name="L")
    return sk


def slab_picture(full, left, right):
    sk, v, fr = new_page(), named_sides_view(), Portal(False)
    draw_outline(sk, v, fr)
    h_left, h_right, l_left, l_right = 3.0, 3.6, 6.0, 6.0
    if full:
        h_left = h_right
        sk.member(v(0, h_right), v(fr.w, h_right))
        sk.member(v(l_left, 0), v(l_left, h_right))
        sk.member(v(fr.w - l_right, 0), v(fr.w - l_right, h_right))
        sk.foot(v(l_left, 0), 5)
        sk.foot(v(fr.w - l_right, 0), 5)
    if left:
        sk.member(v(0, h_left), v(l_left, h_left))
        sk.member(v(l_left, 0), v(l_left, h_left))
        sk.foot(v(l_left, 0), 5)
    if right:
        sk.member(v(fr.w - l_right, h_right), v(fr.w, h_right))
        sk.member(v(fr.w - l_right, 0), v(fr.w - l_right, h_right))
        sk.foot(v(fr.w - l_right, 0), 5)
    # Heights h1, h2 above the ground; lengths L1, L2 from the columns.
    if left:
        sk.dimension(v(0, 0), v(0, h_left), 14, name="h1")
    if full or left:
        sk.dimension(v(0, -FOOTING), v(l_left, -FOOTING), -12, name="L1")
    if full or right:
        sk.dimension(v(fr.w, 0), v(fr.w, h_right), -14, name="h2")
        sk.dimension(v(fr.w - l_right, -FOOTING), v(fr.w, -FOOTING), -12, name="L2")
    return sk


@picture("6slab_a")
def p_6slab_a():
    return slab_picture(True, False, False)


@picture("6slab_b")
def p_6slab_b():
    return slab_picture(False, True, True)


@picture("6slab_c")
def p_6slab_c():
    return slab_picture(False, True, False)


@picture("6slab_d")
def p_6slab_d():
    return slab_picture(False, False, True)


@picture("6slab_e")
def p_6slab_e():
    return slab_picture(False, False, False)


EAVES_HEIGHT, EAVES_LENGTH, EAVES_ANGLE = 4.4, 3.8, 20.0
EAVES_BRACKET_LENGTH, EAVES_BRACKET_HEIGHT = 1.6, 1.0
EAVES_W, EAVES_H = 320, 200


def eaves_tip(root_x, outward):
    drop = math.tan(math.radians(EAVES_ANGLE)) * EAVES_LENGTH
    return (root_x + outward * EAVES_LENGTH, EAVES_HEIGHT - drop)


def eaves_side(sk, v, root_x, outward):
    """One eaves with its bracket and the five dimensions its side's boxes set: the height H of its
    root, its length L, its slope α, the bracket's length Lb along it and height Hb at the column."""
    root, tip = (root_x, EAVES_HEIGHT), eaves_tip(root_x, outward)
    bracket_tip = along(root, tip, EAVES_BRACKET_LENGTH / EAVES_LENGTH)
    bracket_foot = (root_x, EAVES_HEIGHT - EAVES_BRACKET_HEIGHT)
    sk.member(v(*root), v(*tip))
    sk.polygon([v(*root), v(*bracket_tip), v(*bracket_foot)], MEMBER)
    inward = -outward
    # Above the eaves: its horizontal length; along it, the bracket's length.
    above = EAVES_HEIGHT + 1.9
    sk.dimension(v(root_x, above), v(tip[0], above), 0, name="L", name_side=outward)
    sk.line(v(tip[0], tip[1] + 0.2), v(tip[0], above + 0.2), DIMENSION, 0.8)
    sk.line(v(root_x, EAVES_HEIGHT + 0.2), v(root_x, above + 0.2), DIMENSION, 0.8)
    sk.dimension(v(*root), v(*bracket_tip), 7 * outward, name="Lb")
    # The slope at the tip, against the horizontal toward the column.
    sk.line(v(*tip), v(tip[0] + inward * 2.6, tip[1]), DIMENSION, 0.8, "3,2")
    start = 0 if inward > 0 else 180 - EAVES_ANGLE
    sk.angle(v(*tip), 27, start, start + EAVES_ANGLE, name="α")
    # Inside the column: the bracket's height at it, and the root's height above the ground.
    sk.dimension(v(root_x + inward * 0.45, bracket_foot[1]), v(root_x + inward * 0.45, EAVES_HEIGHT), 0)
    sk.name_beside("Hb", v(root_x + inward * 0.45, EAVES_HEIGHT - EAVES_BRACKET_HEIGHT / 2), (inward, 0))
    sk.line(v(root_x + inward * 0.1, EAVES_HEIGHT), v(root_x + inward * 2.1, EAVES_HEIGHT), DIMENSION, 0.8)
    sk.dimension(v(root_x + inward * 1.9, 0), v(root_x + inward * 1.9, EAVES_HEIGHT), 0)
    sk.name_beside("H", v(root_x + inward * 1.9, EAVES_HEIGHT * 0.4), (inward, 0))


@picture("7eaves")
def p_7eaves():
    """Both eaves, each with all the dimensions of its side, so that every box beside the picture
    has its dimension next to it."""
    sk, fr = Sketch(EAVES_W, EAVES_H), Portal(False, width=6.6, rise=1.2, footing=0.5)
    v = Elevation(100, 170, 18.0)
    draw_outline(sk, v, fr)
    eaves_side(sk, v, 0.0, -1)
    eaves_side(sk, v, fr.w, 1)
    return sk


@picture("8acroterium")
def p_8acroterium():
    """The attics above the column tops, with their heights h1 and h2."""
    sk, v, fr = new_page(), named_sides_view(), Portal(False)
    draw_outline(sk, v, fr)
    attic = 2.0
    sk.member(v(*fr.left_top()), v(0, fr.hl + attic))
    sk.member(v(*fr.right_top()), v(fr.w, fr.hr + attic))
    sk.dimension(v(*fr.left_top()), v(0, fr.hl + attic), 14, name="h1")
    sk.dimension(v(*fr.right_top()), v(fr.w, fr.hr + attic), -14, name="h2")
    return sk
