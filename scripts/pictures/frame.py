"""The portal frame that most pictures show, in metres, and the pieces drawn on it."""

import math

from sketch import Elevation, Sketch

WIDTH = 20.0
HEIGHT = 6.0
RISE = 3.5
FOOTING = 1.2

# Page pictures: 240 x 180 pixels, the frame 190 pixels wide.
PAGE_W, PAGE_H = 240, 180


def page_view(origin_x=25, ground_y=132, scale=9.5):
    return Elevation(origin_x, ground_y, scale)


class Portal:
    """A gable or single-pitch frame: the points an elevation needs."""

    def __init__(self, single=False, width=WIDTH, height=HEIGHT, rise=RISE, footing=FOOTING):
        self.single = single
        self.w = width
        self.hl = height
        self.hr = height + rise if single else height
        self.ridge = (width, height + rise) if single else (width * 0.5, height + rise)
        self.footing = footing

    def left_foot(self):
        return (0.0, -self.footing)

    def right_foot(self):
        return (self.w, -self.footing)

    def left_top(self):
        return (0.0, self.hl)

    def right_top(self):
        return (self.w, self.hr)

    def roof(self):
        """The roof line from the left column top to the right one, through the ridge."""
        if self.single:
            return [self.left_top(), self.right_top()]
        return [self.left_top(), self.ridge, self.right_top()]


def draw_outline(sk, v, portal, columns=True, roof=True, ground=True, feet=True):
    """The frame in thin lines with the ground and its feet."""
    if ground:
        a = v(-2.5, 0)
        b = v(portal.w + 2.5, 0)
        sk.ground(a[0], b[0], a[1])
    if columns:
        sk.outline(v(*portal.left_foot()), v(*portal.left_top()))
        sk.outline(v(*portal.right_foot()), v(*portal.right_top()))
    if roof:
        sk.outline(*[v(*p) for p in portal.roof()])
    if feet:
        sk.foot(v(*portal.left_foot()))
        sk.foot(v(*portal.right_foot()))


def new_page():
    return Sketch(PAGE_W, PAGE_H)


def slope_deg(a, b):
    return math.degrees(math.atan2(b[1] - a[1], b[0] - a[0]))


def along(a, b, f):
    return (a[0] + (b[0] - a[0]) * f, a[1] + (b[1] - a[1]) * f)


def draw_truss(sk, v, segments, heavy_chords=True):
    lower, upper, posts, diagonals = segments
    for p, q in posts + diagonals:
        sk.outline(v(*p), v(*q))
    for p, q in lower + upper:
        if heavy_chords:
            sk.member(v(*p), v(*q))
        else:
            sk.outline(v(*p), v(*q))
