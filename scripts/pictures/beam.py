"""The beam wizard's pictures: the span page's sketch and support signs, and the load pages'
sketches for each count of loads (docs/pictures.md, "Pictures of the beam wizard").

A load page shows its value boxes in a row above its picture and its position boxes in a row below
it (data/ui/frmBeam.xml). The pictures put each load under its value box and end each position's
dimension over its position box, so the columns below are the boxes' centres, in pixels of the
picture: a box centred at c points on the page stands at (c - 19) / 0.75 pixels, the picture
lying 19 pt from the page's left edge.
"""

import math

from gallery import register_into
from sketch import DIMENSION, GROUND, LOAD, MEMBER, OUTLINE, Sketch

BEAM_PICTURES = {}
picture = register_into(BEAM_PICTURES)


def column(points):
    return (points - 19) / 0.75


# The load pictures: 552 x 180 pixels (414 x 135 pt), the span from the left support to the right.
LOAD_W, LOAD_H = 552, 180
LEFT, RIGHT = column(37), column(415)
BEAM_Y = 78
DIM_TOP, DIM_STEP = 108, 11

FORCE_COLUMNS = [column(c) for c in (91, 163, 235, 307, 379)]
UNIFORM_COLUMNS = [column(c) for c in (57, 125, 193, 260, 328, 395)]
TRAP_COLUMNS = [column(c) for c in (57, 170, 282, 395)]
# The trapezoidal load's points from left to right for 2, 3 and 4 points: under the value boxes
# of values 1 and 2; 1, 3 and 2; 1, 4, 3 and 2 (the value boxes stand as 1, 4, 3, 2).
TRAP_POINTS = {2: [0, 3], 3: [0, 2, 3], 4: [0, 1, 2, 3]}
TRAP_ORDINATES = {2: [28, 50], 3: [30, 54, 40], 4: [30, 52, 24, 44]}


def hatch(sk, x0, x1, y):
    """Ground under a support: a line with short strokes below it."""
    sk.line((x0, y), (x1, y), GROUND, 1.2)
    x = x0 + 3
    while x <= x1:
        sk.line((x, y + 1), (x - 4, y + 5), GROUND, 0.8)
        x += 5


def pinned(sk, x, y, size=9):
    """A pinned support under the node at (x, y): a triangle on hatched ground."""
    base = y + size * 1.4
    sk.polygon([(x, y + 2), (x - size, base), (x + size, base)], "#ffffff", OUTLINE, 1.4)
    sk.circle((x, y), 2.4, "#ffffff", OUTLINE, 1.2)
    hatch(sk, x - size - 4, x + size + 4, base)
    return base


def movable(sk, x, y, size=9):
    """A movable (roller) support: the triangle on two rollers, the ground below them."""
    base = y + size * 1.4
    sk.polygon([(x, y + 2), (x - size, base), (x + size, base)], "#ffffff", OUTLINE, 1.4)
    sk.circle((x, y), 2.4, "#ffffff", OUTLINE, 1.2)
    r = size * 0.28
    for dx in (-size * 0.5, size * 0.5):
        sk.circle((x + dx, base + r + 0.5), r, "#ffffff", OUTLINE, 1.2)
    ground = base + 2 * r + 1.5
    hatch(sk, x - size - 4, x + size + 4, ground)
    return ground


def fixed(sk, x, y, half=20, width=12):
    """A fixed support: the beam built into a hatched wall at the node."""
    sk.rect(x - width / 2, y - half, width, 2 * half, "#ffffff", OUTLINE, 1.4)
    k = -2 * half
    while k < width:
        a = (x - width / 2 + max(k, 0), y - half + max(-k, 0))
        t = min(width - max(k, 0), 2 * half - max(-k, 0))
        sk.line(a, (a[0] + t, a[1] + t), GROUND, 0.8)
        k += 6
    return y + half


def span(sk):
    """The span of the load pictures: the beam on a pinned and a movable support."""
    sk.member((LEFT, BEAM_Y), (RIGHT, BEAM_Y))
    pinned(sk, LEFT, BEAM_Y)
    movable(sk, RIGHT, BEAM_Y)


def position(sk, x, row):
    """The dimension of a position from the span's start, in its own row under the beam."""
    y = DIM_TOP + DIM_STEP * row
    sk.line((x, BEAM_Y + 4), (x, y + 3), DIMENSION, 0.6)
    sk.line((LEFT, BEAM_Y + 22), (LEFT, y + 3), DIMENSION, 0.6)
    sk.dimension((LEFT, y), (x, y), 0)


def load_page(draw):
    sk = Sketch(LOAD_W, LOAD_H)
    span(sk)
    draw(sk)
    return sk


@picture("BeamNoLoad")
def p_beamnoload():
    return load_page(lambda sk: None)


def forces(n):
    def draw(sk):
        for i, x in enumerate(FORCE_COLUMNS[:n]):
            sk.force((x, BEAM_Y - 3), (x, 10))
            position(sk, x, i)
    return load_page(draw)


def moment(sk, x, r=17):
    """A point moment at x: a clockwise arc round the node, its head at the end."""
    c = (x, BEAM_Y)
    start, end = 150, -120  # degrees, counter-clockwise from the right on screen
    a = (c[0] + r * math.cos(math.radians(start)), c[1] - r * math.sin(math.radians(start)))
    b = (c[0] + r * math.cos(math.radians(end)), c[1] - r * math.sin(math.radians(end)))
    sk.path(f"M {a[0]:.2f} {a[1]:.2f} A {r} {r} 0 1 1 {b[0]:.2f} {b[1]:.2f}", LOAD, 2.2)
    lead = math.radians(end + 24)
    toward = (c[0] + r * math.cos(lead), c[1] - r * math.sin(lead))
    sk.arrowhead(b, toward, LOAD, 8, 3.6)
    sk.circle(c, 2.6, LOAD, "none", 0)
    sk.line((x, 8), (x, BEAM_Y - r - 6), LOAD, 0.8)


def moments(n):
    def draw(sk):
        for i, x in enumerate(FORCE_COLUMNS[:n]):
            moment(sk, x)
            position(sk, x, i)
    return load_page(draw)


def uniform(n):
    def draw(sk):
        for k in range(n):
            a, b = UNIFORM_COLUMNS[2 * k], UNIFORM_COLUMNS[2 * k + 1]
            sk.rect(a, BEAM_Y - 48, b - a, 46, "#fbe3cc", "none", 0)
            sk.loads((a, BEAM_Y - 2), (b, BEAM_Y - 2), height=46, count=7)
            position(sk, a, 2 * k)
            position(sk, b, 2 * k + 1)
    return load_page(draw)


def trapezoidal(n):
    def draw(sk):
        xs = [TRAP_COLUMNS[c] for c in TRAP_POINTS[n]]
        tops = [(x, BEAM_Y - 2 - h) for x, h in zip(xs, TRAP_ORDINATES[n])]
        sk.polygon([(xs[0], BEAM_Y - 2)] + tops + [(xs[-1], BEAM_Y - 2)], "#fbe3cc")
        sk.polyline(tops, LOAD, 1.4)
        # Arrows under the outline, at every point and evenly between.
        for (x0, y0), (x1, y1) in zip(tops, tops[1:]):
            steps = max(2, int((x1 - x0) / 24))
            for s in range(steps + 1):
                f = s / steps
                x, y = x0 + (x1 - x0) * f, y0 + (y1 - y0) * f
                width = 1.8 if s in (0, steps) else 1.1
                sk.line((x, y), (x, BEAM_Y - 4), LOAD, width)
                sk.arrowhead((x, BEAM_Y - 2), (x, y), LOAD, 5, 2.4)
        for i, x in enumerate(xs):
            position(sk, x, i)
    return load_page(draw)


for _n in range(1, 6):
    BEAM_PICTURES[f"BeamForce{_n}"] = (lambda n: lambda: forces(n))(_n)
    BEAM_PICTURES[f"BeamMoment{_n}"] = (lambda n: lambda: moments(n))(_n)
for _n in range(1, 4):
    BEAM_PICTURES[f"BeamUniform{_n}"] = (lambda n: lambda: uniform(n))(_n)
for _n in range(2, 5):
    BEAM_PICTURES[f"BeamTrapezoidal{_n}P"] = (lambda n: lambda: trapezoidal(n))(_n)


@picture("BeamThermal")
def p_beamthermal():
    """The span warmed: a thermometer over the beam, the beam drawn warm, its free end moving."""
    sk = Sketch(LOAD_W, LOAD_H)
    sk.rect(LEFT, BEAM_Y - 5, RIGHT - LEFT, 10, "#f6c9b8", "none", 0)
    span(sk)
    cx, top, bottom = (LEFT + RIGHT) / 2, 10, 54
    for x in range(int(LEFT) + 30, int(RIGHT) - 20, 40):
        if abs(x - cx) < 24:
            continue  # the thermometer stands there
        sk.path(f"M {x} {BEAM_Y - 14} q 4 -6 0 -12 q -4 -6 0 -12", "#d9534f", 1.2)
    # The thermometer.
    sk.rect(cx - 5, top, 10, bottom - top, "#ffffff", OUTLINE, 1.4, 5)
    sk.rect(cx - 2, top + 14, 4, bottom - top - 10, "#d9534f", "none", 0)
    sk.circle((cx, bottom + 4), 7, "#d9534f", OUTLINE, 1.4)
    for k in range(4):
        sk.line((cx + 6, top + 8 + 8 * k), (cx + 11, top + 8 + 8 * k), OUTLINE, 1.0)
    # The elongation at the movable end.
    y = BEAM_Y + 38
    sk.line((RIGHT, BEAM_Y + 28), (RIGHT, y + 4), DIMENSION, 0.6)
    sk.line((RIGHT + 14, BEAM_Y + 4), (RIGHT + 14, y + 4), DIMENSION, 0.6)
    sk.dimension((RIGHT, y), (RIGHT + 14, y), 0)
    sk.line((LEFT, BEAM_Y), (RIGHT + 14, BEAM_Y), MEMBER, 1.0, "3,3")
    return sk


# The span page: 552 x 160 pixels (414 x 120 pt). The span is heavy between its two nodes, its
# neighbours of a continuous beam faint; the dimension of its length ends over the length box,
# the dashed line is its deflected shape.
GEOMETRY_W, GEOMETRY_H = 552, 160


@picture("BeamGeometry")
def p_beamgeometry():
    sk = Sketch(GEOMETRY_W, GEOMETRY_H)
    y = 62
    a, b = 96, 456
    sk.line((12, y), (a, y), OUTLINE, 2.0, "6,4")
    sk.line((b, y), (540, y), OUTLINE, 2.0, "6,4")
    sk.member((a, y), (b, y))
    path = f"M {a} {y} Q {(a + b) / 2} {y + 36} {b} {y}"
    sk.path(path, MEMBER, 1.0)
    sk.items[-1] = sk.items[-1].replace('stroke-width', 'stroke-dasharray="5,3" stroke-width')
    for x in (a, b):
        sk.circle((x, y), 5, "#ffffff", MEMBER, 2.0)
        sk.line((x, y + 8), (x, 140), DIMENSION, 0.6)
    # The deflection at mid-span.
    mid = (a + b) / 2
    sk.dimension((mid + 40, y), (mid + 40, y + 16.5), 0)
    sk.dimension((a, 134), (b, 134), 0)
    return sk


# The support pictures: 128 x 96 pixels (96 x 72 pt), the same for either end of the span.
SUPPORT_W, SUPPORT_H = 128, 96


def support_picture(draw):
    sk = Sketch(SUPPORT_W, SUPPORT_H)
    y = 36
    sk.member((12, y), (116, y))
    draw(sk, SUPPORT_W / 2, y)
    return sk


@picture("BeamSupportFixed")
def p_beamsupportfixed():
    return support_picture(lambda sk, x, y: fixed(sk, x, y, 24, 14))


@picture("BeamSupportPinned")
def p_beamsupportpinned():
    return support_picture(lambda sk, x, y: pinned(sk, x, y, 16))


@picture("BeamSupportPinnedMov")
def p_beamsupportpinnedmov():
    return support_picture(lambda sk, x, y: movable(sk, x, y, 16))
