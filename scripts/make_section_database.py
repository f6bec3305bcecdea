#!/usr/bin/env python3
"""Writes the host's section database data/config/sections/EURO.xml (docs/section-database.md).

The dimensions are those of the standard tables (IPE, HEA, HEB, HEM: EN 10365; IPN: DIN 1025-1;
UPN: DIN 1026-1; equal angles: EN 10056-1; hot-finished hollow sections: EN 10210-2; round
bars). The properties are computed from the exact outline of each section (straight parts, sloped
flanges, root fillets and toe roundings, with every arc cut into fine chords), as the standard
tables compute them, and rounded to four significant digits. Before anything is written, every
computed area and second moment is compared with the published table values listed below and the
script stops on a difference above 1 %.

The torsion constants of the UPN and IPN sections and the warping constants of the UPN sections
are the producers' published catalogue values, read from
data/config/sections/catalogue/channels-and-ipn.csv (its README gives the origin); the computed
areas and second moments of those families are checked against the same table.

Run it from the repository root: python3 scripts/make_section_database.py
"""

import math
import os
import sys

STEEL_DENSITY = 7850.0  # kg/m3
CATALOGUE = os.path.join("data", "config", "sections", "catalogue", "channels-and-ipn.csv")
ARC_CHORDS = 90  # chords per quarter circle: area errors far below the rounding of the tables

# ---------------------------------------------------------------------------------------------
# Dimension tables (mm)

# name size: h, b, tw, tf, r
IPE = [
    (80, 46, 3.8, 5.2, 5), (100, 55, 4.1, 5.7, 7), (120, 64, 4.4, 6.3, 7), (140, 73, 4.7, 6.9, 7),
    (160, 82, 5.0, 7.4, 9), (180, 91, 5.3, 8.0, 9), (200, 100, 5.6, 8.5, 12), (220, 110, 5.9, 9.2, 12),
    (240, 120, 6.2, 9.8, 15), (270, 135, 6.6, 10.2, 15), (300, 150, 7.1, 10.7, 15), (330, 160, 7.5, 11.5, 18),
    (360, 170, 8.0, 12.7, 18), (400, 180, 8.6, 13.5, 21), (450, 190, 9.4, 14.6, 21), (500, 200, 10.2, 16.0, 21),
    (550, 210, 11.1, 17.2, 24), (600, 220, 12.0, 19.0, 24),
]
HE_SIZES = [100, 120, 140, 160, 180, 200, 220, 240, 260, 280, 300, 320, 340, 360, 400, 450, 500, 550, 600,
            650, 700, 800, 900, 1000]
HEA = [
    (96, 100, 5, 8, 12), (114, 120, 5, 8, 12), (133, 140, 5.5, 8.5, 12), (152, 160, 6, 9, 15),
    (171, 180, 6, 9.5, 15), (190, 200, 6.5, 10, 18), (210, 220, 7, 11, 18), (230, 240, 7.5, 12, 21),
    (250, 260, 7.5, 12.5, 24), (270, 280, 8, 13, 24), (290, 300, 8.5, 14, 27), (310, 300, 9, 15.5, 27),
    (330, 300, 9.5, 16.5, 27), (350, 300, 10, 17.5, 27), (390, 300, 11, 19, 27), (440, 300, 11.5, 21, 27),
    (490, 300, 12, 23, 27), (540, 300, 12.5, 24, 27), (590, 300, 13, 25, 27), (640, 300, 13.5, 26, 27),
    (690, 300, 14.5, 27, 27), (790, 300, 15, 28, 30), (890, 300, 16, 30, 30), (990, 300, 16.5, 31, 30),
]
HEB = [
    (100, 100, 6, 10, 12), (120, 120, 6.5, 11, 12), (140, 140, 7, 12, 12), (160, 160, 8, 13, 15),
    (180, 180, 8.5, 14, 15), (200, 200, 9, 15, 18), (220, 220, 9.5, 16, 18), (240, 240, 10, 17, 21),
    (260, 260, 10, 17.5, 24), (280, 280, 10.5, 18, 24), (300, 300, 11, 19, 27), (320, 300, 11.5, 20.5, 27),
    (340, 300, 12, 21.5, 27), (360, 300, 12.5, 22.5, 27), (400, 300, 13.5, 24, 27), (450, 300, 14, 26, 27),
    (500, 300, 14.5, 28, 27), (550, 300, 15, 29, 27), (600, 300, 15.5, 30, 27), (650, 300, 16, 31, 27),
    (700, 300, 17, 32, 27), (800, 300, 17.5, 33, 30), (900, 300, 18.5, 35, 30), (1000, 300, 19, 36, 30),
]
HEM = [
    (120, 106, 12, 20, 12), (140, 126, 12.5, 21, 12), (160, 146, 13, 22, 12), (180, 166, 14, 23, 15),
    (200, 186, 14.5, 24, 15), (220, 206, 15, 25, 18), (240, 226, 15.5, 26, 18), (270, 248, 18, 32, 21),
    (290, 268, 18, 32.5, 24), (310, 288, 18.5, 33, 24), (340, 310, 21, 39, 27), (359, 309, 21, 40, 27),
    (377, 309, 21, 40, 27), (395, 308, 21, 40, 27), (432, 307, 21, 40, 27), (478, 307, 21, 40, 27),
    (524, 306, 21, 40, 27), (572, 306, 21, 40, 27), (620, 305, 21, 40, 27), (668, 305, 21, 40, 27),
    (716, 304, 21, 40, 27), (814, 303, 21, 40, 30), (910, 302, 21, 40, 30), (1008, 302, 21, 40, 30),
]
# h, b, tw (= root radius), tf (at a quarter of the flange width from its edge), toe radius;
# inner flange faces sloped 14 %.
IPN = [
    (80, 42, 3.9, 5.9, 2.3), (100, 50, 4.5, 6.8, 2.7), (120, 58, 5.1, 7.7, 3.1), (140, 66, 5.7, 8.6, 3.4),
    (160, 74, 6.3, 9.5, 3.8), (180, 82, 6.9, 10.4, 4.1), (200, 90, 7.5, 11.3, 4.5), (220, 98, 8.1, 12.2, 4.9),
    (240, 106, 8.7, 13.1, 5.2), (260, 113, 9.4, 14.1, 5.6), (280, 119, 10.1, 15.2, 6.1),
    (300, 125, 10.8, 16.2, 6.5), (320, 131, 11.5, 17.3, 6.9), (340, 137, 12.2, 18.3, 7.3),
    (360, 143, 13.0, 19.5, 7.8), (380, 149, 13.7, 20.5, 8.2), (400, 155, 14.4, 21.6, 8.6),
    (450, 170, 16.2, 24.3, 9.7), (500, 185, 18.0, 27.0, 10.8), (550, 200, 19.0, 30.0, 11.9),
    (600, 215, 21.6, 32.4, 13.0),
]
# h, b, tw, tf, root radius (= tf), toe radius; sloped inner flange faces (see upn_section).
UPN = [
    (80, 45, 6, 8, 8, 4), (100, 50, 6, 8.5, 8.5, 4.5), (120, 55, 7, 9, 9, 4.5), (140, 60, 7, 10, 10, 5),
    (160, 65, 7.5, 10.5, 10.5, 5.5), (180, 70, 8, 11, 11, 5.5), (200, 75, 8.5, 11.5, 11.5, 6),
    (220, 80, 9, 12.5, 12.5, 6.5), (240, 85, 9.5, 13, 13, 6.5), (260, 90, 10, 14, 14, 7),
    (280, 95, 10, 15, 15, 7.5), (300, 100, 10, 16, 16, 8), (320, 100, 14, 17.5, 17.5, 8.75),
    (350, 100, 14, 16, 16, 8), (380, 102, 13.5, 16, 16, 8), (400, 110, 14, 18, 18, 9),
]
# leg, thickness, root radius, toe radius
ANGLES = [
    (20, 3, 3.5, 2), (25, 3, 3.5, 2), (25, 4, 3.5, 2), (30, 3, 5, 2.5), (30, 4, 5, 2.5), (35, 4, 5, 2.5),
    (40, 4, 6, 3), (40, 5, 6, 3), (45, 4.5, 7, 3.5), (50, 4, 7, 3.5), (50, 5, 7, 3.5), (50, 6, 7, 3.5),
    (60, 5, 8, 4), (60, 6, 8, 4), (60, 8, 8, 4), (70, 6, 9, 4.5), (70, 7, 9, 4.5), (80, 8, 10, 5),
    (80, 10, 10, 5), (90, 8, 11, 5.5), (90, 9, 11, 5.5), (100, 8, 12, 6), (100, 10, 12, 6),
    (100, 12, 12, 6), (120, 10, 13, 6.5), (120, 12, 13, 6.5), (150, 12, 16, 8), (150, 15, 16, 8),
    (200, 16, 18, 9), (200, 20, 18, 9),
]
# hot-finished hollow sections: corner radii 1.5 t outside and t inside
SHS = [
    (40, 4), (50, 4), (50, 5), (60, 4), (60, 5), (70, 5), (80, 5), (80, 6.3), (90, 6.3), (100, 5), (100, 6.3),
    (100, 8), (120, 6.3), (120, 8), (140, 8), (150, 8), (150, 10), (160, 10), (180, 10), (200, 10),
    (200, 12.5), (250, 10), (250, 12.5), (300, 12.5),
]
RHS = [
    (60, 40, 4), (80, 40, 4), (100, 50, 5), (100, 60, 5), (120, 60, 5), (120, 80, 6.3), (140, 80, 6.3),
    (150, 100, 6.3), (160, 80, 6.3), (200, 100, 8), (200, 120, 8), (250, 150, 10), (300, 200, 10),
    (400, 200, 12.5),
]
CHS = [
    (33.7, 3.2), (42.4, 3.2), (48.3, 3.2), (60.3, 3.2), (76.1, 3.2), (88.9, 4), (114.3, 5), (139.7, 5),
    (168.3, 6.3), (193.7, 8), (219.1, 8), (244.5, 10), (273, 10), (323.9, 10),
]
ROUND = [10, 12, 16, 20, 25, 30, 32, 40, 50]

# Published values for the comparison: name -> (A cm2, Iy cm4, Iz cm4).
PUBLISHED = {
    "IPE 80": (7.64, 80.1, 8.49), "IPE 200": (28.5, 1943, 142.4), "IPE 300": (53.8, 8356, 603.8),
    "IPE 600": (156, 92080, 3387),
    "HEA 100": (21.2, 349.2, 133.8), "HEA 200": (53.8, 3692, 1336), "HEA 300": (112.5, 18260, 6310),
    "HEA 1000": (346.8, 553800, 14000),
    "HEB 100": (26.0, 449.5, 167.3), "HEB 200": (78.1, 5696, 2003), "HEB 300": (149.1, 25170, 8563),
    "HEB 1000": (400.0, 644700, 16280),
    "HEM 100": (53.2, 1143, 399.2), "HEM 300": (303.1, 59200, 19400), "HEM 1000": (444.2, 722300, 18460),
    "IPN 80": (7.58, 77.8, 6.29), "IPN 200": (33.5, 2140, 117), "IPN 300": (69.1, 9800, 451),
    "IPN 400": (118, 29210, 1160), "IPN 600": (254, 139000, 4670),
    "UPN 80": (11.0, 106, 19.4), "UPN 200": (32.2, 1910, 148), "UPN 300": (58.8, 8030, 495),
    "UPN 400": (91.5, 20350, 846),
    "L 50x50x5": (4.80, 11.0, 11.0), "L 100x100x10": (19.2, 177, 177), "L 200x200x20": (76.3, 2850, 2850),
    "SHS 100x100x5": (18.7, 279, 279), "RHS 200x100x8": (44.8, 2234, 739),
    "CHS 168.3x6.3": (32.1, 1053, 1053),
}

# ---------------------------------------------------------------------------------------------
# Outlines: closed polygons, counterclockwise for material, clockwise for holes.


def rounded(corners):
    """A polygon from sharp corners (y, z, radius): each corner with a radius is replaced by a
    circular arc tangent to both of its edges."""
    points = []
    n = len(corners)
    for i, (y, z, radius) in enumerate(corners):
        if radius <= 0:
            points.append((y, z))
            continue
        py, pz, _ = corners[i - 1]
        ny, nz, _ = corners[(i + 1) % n]
        d1 = unit(py - y, pz - z)
        d2 = unit(ny - y, nz - z)
        theta = math.acos(max(-1.0, min(1.0, d1[0] * d2[0] + d1[1] * d2[1])))
        tangent = radius / math.tan(theta / 2)
        bis = unit(d1[0] + d2[0], d1[1] + d2[1])
        centre_distance = radius / math.sin(theta / 2)
        cy, cz = y + bis[0] * centre_distance, z + bis[1] * centre_distance
        t1 = (y + d1[0] * tangent, z + d1[1] * tangent)
        t2 = (y + d2[0] * tangent, z + d2[1] * tangent)
        a1 = math.atan2(t1[1] - cz, t1[0] - cy)
        a2 = math.atan2(t2[1] - cz, t2[0] - cy)
        sweep = a2 - a1
        while sweep > math.pi:
            sweep -= 2 * math.pi
        while sweep < -math.pi:
            sweep += 2 * math.pi
        steps = max(2, int(math.ceil(abs(sweep) / (math.pi / 2) * ARC_CHORDS)))
        for k in range(steps + 1):
            a = a1 + sweep * k / steps
            points.append((cy + radius * math.cos(a), cz + radius * math.sin(a)))
    return points


def unit(y, z):
    length = math.hypot(y, z)
    return (y / length, z / length)


def circle(radius, clockwise=False):
    steps = 32 * ARC_CHORDS  # whole circles: finer, since their chords lose area all round
    points = [(radius * math.cos(2 * math.pi * k / steps), radius * math.sin(2 * math.pi * k / steps))
              for k in range(steps)]
    return points[::-1] if clockwise else points


def i_section(h, b, tw, tf, r):
    y, z = b / 2, h / 2
    return [rounded([
        (-y, -z, 0), (y, -z, 0), (y, -z + tf, 0), (tw / 2, -z + tf, r), (tw / 2, z - tf, r), (y, z - tf, 0),
        (y, z, 0), (-y, z, 0), (-y, z - tf, 0), (-tw / 2, z - tf, r), (-tw / 2, -z + tf, r), (-y, -z + tf, 0),
    ])]


def ipn_section(h, b, tw, tf, r2):
    slope = 0.14
    tip = tf - slope * b / 4  # flange thickness at its edge
    root = tip + slope * (b - tw) / 2  # at the web face
    r1 = tw
    y, z = b / 2, h / 2
    return [rounded([
        (-y, -z, 0), (y, -z, 0), (y, -z + tip, r2), (tw / 2, -z + root, r1), (tw / 2, z - root, r1),
        (y, z - tip, r2), (y, z, 0), (-y, z, 0), (-y, z - tip, r2), (-tw / 2, z - root, r1),
        (-tw / 2, -z + root, r1), (-y, -z + tip, r2),
    ])]


def upn_section(h, b, tw, tf, r1, r2):
    # Up to 300 mm deep the inner flange faces slope 8 % and tf is measured at half the flange
    # width; deeper channels slope 5 % with tf at the middle of the flange outstand, as the
    # published areas and second moments of both groups show.
    if h <= 300:
        slope, measured = 0.08, b / 2
    else:
        slope, measured = 0.05, (b - tw) / 2
    tip = tf - slope * measured
    root = tip + slope * (b - tw)
    z = h / 2
    return [rounded([
        (0, -z, 0), (b, -z, 0), (b, -z + tip, r2), (tw, -z + root, r1), (tw, z - root, r1), (b, z - tip, r2),
        (b, z, 0), (0, z, 0),
    ])]


def angle_section(a, t, r1, r2):
    return [rounded([(0, 0, 0), (a, 0, 0), (a, t, r2), (t, t, r1), (t, a, r2), (0, a, 0)])]


def box_section(h, b, t):
    ro, ri = 1.5 * t, t
    outer = rounded([(-b / 2, -h / 2, ro), (b / 2, -h / 2, ro), (b / 2, h / 2, ro), (-b / 2, h / 2, ro)])
    bi, hi = b / 2 - t, h / 2 - t
    inner = rounded([(-bi, -hi, ri), (-bi, hi, ri), (bi, hi, ri), (bi, -hi, ri)])
    return [outer, inner]


# ---------------------------------------------------------------------------------------------
# Properties of a set of polygons


def integrals(rings):
    """Area, first moments (about z = 0 and y = 0) and second moments of the rings."""
    area = sy = sz = iyy = izz = 0.0
    for ring in rings:
        n = len(ring)
        for i in range(n):
            y0, z0 = ring[i]
            y1, z1 = ring[(i + 1) % n]
            cross = y0 * z1 - y1 * z0
            area += cross / 2
            sz += (z0 + z1) * cross / 6  # integral of z dA
            sy += (y0 + y1) * cross / 6  # integral of y dA
            iyy += (z0 * z0 + z0 * z1 + z1 * z1) * cross / 12  # integral of z^2 dA
            izz += (y0 * y0 + y0 * y1 + y1 * y1) * cross / 12  # integral of y^2 dA
    return area, sy, sz, iyy, izz


def clip(rings, axis, value, keep_above):
    """The part of the rings on one side of the line (coordinate `axis` == value)."""
    def inside(p):
        return p[axis] >= value if keep_above else p[axis] <= value

    result = []
    for ring in rings:
        out = []
        n = len(ring)
        for i in range(n):
            p, q = ring[i], ring[(i + 1) % n]
            if inside(p):
                out.append(p)
            if inside(p) != inside(q):
                s = (value - p[axis]) / (q[axis] - p[axis])
                out.append((p[0] + s * (q[0] - p[0]), p[1] + s * (q[1] - p[1])))
        if len(out) >= 3:
            result.append(out)
    return result


def plastic_modulus(rings, axis, low, high):
    """Sum of the first moments of the two halves about the line that halves the area."""
    total = integrals(rings)[0]
    for _ in range(60):
        mid = (low + high) / 2
        if integrals(clip(rings, axis, mid, True))[0] > total / 2:
            low = mid
        else:
            high = mid
    line = (low + high) / 2
    above = integrals(clip(rings, axis, line, True))
    below = integrals(clip(rings, axis, line, False))
    first = 2 if axis == 1 else 1  # sz for a line of constant z, sy for constant y
    return (above[first] - line * above[0]) - (below[first] - line * below[0])


def properties(rings):
    area, sy, sz, iyy, izz = integrals(rings)
    yc, zc = sy / area, sz / area
    rings = [[(y - yc, z - zc) for (y, z) in ring] for ring in rings]
    area, _, _, iyy, izz = integrals(rings)
    ys = [p[0] for ring in rings for p in ring]
    zs = [p[1] for ring in rings for p in ring]
    v = {"vyPlus": max(ys), "vyMinus": -min(ys), "vzPlus": max(zs), "vzMinus": -min(zs)}
    return {
        "A": area, "Iy": iyy, "Iz": izz,
        "Wely": iyy / max(v["vzPlus"], v["vzMinus"]), "Welz": izz / max(v["vyPlus"], v["vyMinus"]),
        "Wply": plastic_modulus(rings, 1, min(zs), max(zs)), "Wplz": plastic_modulus(rings, 0, min(ys), max(ys)),
        **v,
    }


# ---------------------------------------------------------------------------------------------
# Torsion constants (mm4)


def torsion_i(h, b, tw, tf, r):
    """Rolled I and H sections, with the contribution of the root fillets, as the producers'
    tables compute it."""
    d = ((r + tw / 2) ** 2 + (r + tf) ** 2 - r * r) / (2 * r + tf)
    alpha = (tw / tf) * (0.145 + 0.1 * r / tf)
    return 2 / 3 * (b - 0.63 * tf) * tf ** 3 + (h - 2 * tf) * tw ** 3 / 3 + 2 * alpha * d ** 4


def torsion_open(plates):
    """Thin-walled open section, plates (length, thickness), without the fillets: a lower bound."""
    return sum(length * t ** 3 / 3 for length, t in plates)


def torsion_box(h, b, t):
    """Hollow sections, as EN 10210-2 computes it."""
    rc = (1.5 * t + t) / 2
    perimeter = 2 * ((b - t) + (h - t)) - 2 * rc * (4 - math.pi)
    enclosed = (b - t) * (h - t) - rc * rc * (4 - math.pi)
    k = 2 * enclosed * t / perimeter
    return t ** 3 * perimeter / 3 + 2 * k * enclosed


# ---------------------------------------------------------------------------------------------


# ---------------------------------------------------------------------------------------------
# Warping constants (mm6) and shear areas (mm2) of EN 1993-1-1 6.2.6(3), from the section's
# properties `p` (mm units) and its dimensions.


def warping_i(p, h, tf):
    """Doubly symmetric I and H sections: the flanges' warping about the shear centre,
    Iw = Iz (h - tf)^2 / 4, as the producers' tables compute it."""
    return p["Iz"] * (h - tf) ** 2 / 4


def design_i(h, b, tw, tf, r):
    """Rolled I and H sections: Avz = A - 2 b tf + (tw + 2 r) tf, at least hw tw; Avy = 2 b tf."""
    return lambda p: (warping_i(p, h, tf), 2 * b * tf, max(p["A"] - 2 * b * tf + (tw + 2 * r) * tf, (h - 2 * tf) * tw))


def design_channel(h, b, tw, tf, r):
    """Rolled channels: Avz = A - 2 b tf + (tw + r) tf; Avy = 2 b tf. The warping constant is the
    catalogue's (take_catalogue): the thin-walled formula overstates it by 6 to 17 % for sloped
    flanges."""
    return lambda p: (None, 2 * b * tf, p["A"] - 2 * b * tf + (tw + r) * tf)


def design_angle(a, t):
    """Angles: one leg carries the shear along it; warping is negligible."""
    return lambda p: (0.0, a * t, a * t)


def design_box(h, b):
    """Rectangular hollow sections of uniform thickness: A h / (b + h) along the height, A b / (b + h)
    along the width; closed sections hardly warp."""
    return lambda p: (0.0, p["A"] * b / (b + h), p["A"] * h / (b + h))


def design_tube(p):
    """Circular hollow sections: 2 A / pi."""
    return (0.0, 2 * p["A"] / math.pi, 2 * p["A"] / math.pi)


def design_bar(p):
    """Solid bars: the whole area."""
    return (0.0, p["A"], p["A"])


def record(name, dims, rings, torsion, design):
    p = properties(rings)
    iw, avy, avz = design(p)
    cm2, cm3, cm4, cm6 = 1e2, 1e3, 1e4, 1e6
    row = {"Name": name, **dims}
    row.update({
        "A": p["A"] / cm2, "Iy": p["Iy"] / cm4, "Iz": p["Iz"] / cm4, "Wely": p["Wely"] / cm3,
        "Welz": p["Welz"] / cm3, "Wply": p["Wply"] / cm3, "Wplz": p["Wplz"] / cm3, "It": torsion / cm4,
        "Iw": None if iw is None else iw / cm6, "Avy": avy / cm2, "Avz": avz / cm2,
        "Mass": p["A"] * 1e-6 * STEEL_DENSITY,
        "vyPlus": p["vyPlus"], "vyMinus": p["vyMinus"], "vzPlus": p["vzPlus"], "vzMinus": p["vzMinus"],
    })
    return row


def dims(h, b, tw, tf, r, r2):
    return {"h": h, "b": b, "tw": tw, "tf": tf, "r": r, "r2": r2}


def families():
    yield "IPE", [record(f"IPE {h}", dims(h, b, tw, tf, r, 0), i_section(h, b, tw, tf, r),
                         torsion_i(h, b, tw, tf, r), design_i(h, b, tw, tf, r)) for h, b, tw, tf, r in IPE]
    for family, table in (("HEA", HEA), ("HEB", HEB), ("HEM", HEM)):
        yield family, [record(f"{family} {size}", dims(h, b, tw, tf, r, 0), i_section(h, b, tw, tf, r),
                              torsion_i(h, b, tw, tf, r), design_i(h, b, tw, tf, r)) for size, (h, b, tw, tf, r) in zip(HE_SIZES, table)]
    yield "IPN", [record(f"IPN {h}", dims(h, b, tw, tf, tw, r2), ipn_section(h, b, tw, tf, r2),
                         torsion_i(h, b, tw, tf, tw), design_i(h, b, tw, tf, tw)) for h, b, tw, tf, r2 in IPN]
    yield "UPN", [record(f"UPN {h}", dims(h, b, tw, tf, r1, r2), upn_section(h, b, tw, tf, r1, r2),
                         torsion_open([(2 * b, tf), (h - 2 * tf, tw)]), design_channel(h, b, tw, tf, r1)) for h, b, tw, tf, r1, r2 in UPN]
    yield "L", [record(f"L {fmt(a)}x{fmt(a)}x{fmt(t)}", dims(a, a, t, t, r1, r2), angle_section(a, t, r1, r2),
                       torsion_open([(2 * a - t, t)]), design_angle(a, t)) for a, t, r1, r2 in ANGLES]
    yield "SHS", [record(f"SHS {fmt(a)}x{fmt(a)}x{fmt(t)}", dims(a, a, t, t, 1.5 * t, t), box_section(a, a, t),
                         torsion_box(a, a, t), design_box(a, a)) for a, t in SHS]
    yield "RHS", [record(f"RHS {fmt(h)}x{fmt(b)}x{fmt(t)}", dims(h, b, t, t, 1.5 * t, t), box_section(h, b, t),
                         torsion_box(h, b, t), design_box(h, b)) for h, b, t in RHS]
    yield "CHS", [record(f"CHS {fmt(d)}x{fmt(t)}", dims(d, d, t, t, 0, 0), [circle(d / 2), circle(d / 2 - t, True)],
                         math.pi * (d ** 4 - (d - 2 * t) ** 4) / 32, design_tube) for d, t in CHS]
    yield "ROUND", [record(f"ROUND {fmt(d)}", dims(d, d, 0, 0, 0, 0), [circle(d / 2)], math.pi * d ** 4 / 32, design_bar)
                    for d in ROUND]


def fmt(value):
    return f"{value:g}"


def significant(value, digits=4):
    """The value with `digits` significant digits (all of its integer digits when it has more)."""
    if value == 0:
        return "0"
    exponent = math.floor(math.log10(abs(value)))
    if math.floor(math.log10(abs(round(value, max(0, digits - 1 - exponent))))) > exponent:
        exponent += 1  # 99.996 rounds up to 100.0
    decimals = max(0, digits - 1 - exponent)
    return f"{round(value, decimals):.{decimals}f}"


def distance(value):
    """Extreme-fibre distances in mm to 0.01 mm."""
    return fmt(round(value, 2) + 0.0)


FIELDS = ["Name", "h", "b", "tw", "tf", "r", "r2", "A", "Iy", "Iz", "Wely", "Welz", "Wply", "Wplz", "It", "Iw", "Avy", "Avz", "Mass",
          "vyPlus", "vyMinus", "vzPlus", "vzMinus"]


# Published warping constants (cm6) and shear areas Avz (cm2) of I and H sections.
PUBLISHED_DESIGN = {
    "IPE 200": (12990, 14.00), "IPE 300": (125900, 25.68), "IPE 400": (490000, 42.69), "IPE 600": (2846000, 83.78),
    "HEA 200": (108000, 18.08), "HEA 300": (1200000, 37.28), "HEB 200": (171100, 24.83), "HEB 300": (1688000, 47.43),
}


def check(rows):
    failures = []
    for row in rows:
        published = PUBLISHED_DESIGN.get(row["Name"])
        if not published:
            continue
        for key, value in zip(("Iw", "Avz"), published):
            if abs(row[key] - value) > 0.01 * value:
                failures.append(f"{row['Name']} {key}: computed {row[key]:.4g}, published {value}")
    for row in rows:
        published = PUBLISHED.get(row["Name"])
        if not published:
            continue
        for key, value in zip(("A", "Iy", "Iz"), published):
            if abs(row[key] - value) > 0.01 * value:
                failures.append(f"{row['Name']} {key}: computed {row[key]:.4g}, published {value}")
    return failures


def read_catalogue(path):
    """The catalogue table: name -> {field: value in cm units, None where the table gives none}."""
    catalogue = {}
    with open(path, encoding="utf-8") as table:
        lines = [line.strip() for line in table if line.strip() and not line.startswith("#")]
    fields = lines[0].split(",")
    for line in lines[1:]:
        cells = line.split(",")
        catalogue[cells[0]] = {f: (float(c) if c else None) for f, c in zip(fields[1:], cells[1:])}
    return catalogue


def take_catalogue(rows, catalogue):
    """The torsion constants of the UPN and IPN sections and the warping constants of the UPN
    sections from the catalogue; the failures of a section the catalogue lacks and of computed
    areas and second moments more than 1 % from it."""
    failures = []
    for row in rows:
        family = row["Name"].split()[0]
        if family not in ("UPN", "IPN"):
            continue
        published = catalogue.get(row["Name"])
        if published is None:
            failures.append(f"{row['Name']}: not in {CATALOGUE}")
            continue
        row["It"] = published["It"]
        if family == "UPN":
            row["Iw"] = published["Iw"]
        for key in ("A", "Iy", "Iz"):
            if abs(row[key] - published[key]) > 0.01 * published[key]:
                failures.append(f"{row['Name']} {key}: computed {row[key]:.4g}, catalogue {published[key]}")
    return failures


def main():
    tables = list(families())
    rows = [row for _, family in tables for row in family]
    missing = set(PUBLISHED) - {row["Name"] for row in rows}
    failures = take_catalogue(rows, read_catalogue(CATALOGUE))
    failures += check(rows) + [f"{name}: not in the tables" for name in sorted(missing)]
    if failures:
        print("\n".join(failures), file=sys.stderr)
        return 1
    lines = ['<?xml version="1.0" encoding="UTF-8"?>',
             "<!-- Generated by scripts/make_section_database.py; layout in docs/section-database.md. -->",
             '<database format="1">']
    for family, family_rows in tables:
        lines.append(f'  <table name="{family}">')
        lines += [f'    <field name="{field}" type="{6 if field == "Name" else 3}"/>' for field in FIELDS]
        for row in family_rows:
            cells = [f'<c v="{row["Name"]}"/>'] + [f'<c v="{fmt(row[f])}"/>' for f in FIELDS[1:7]]
            cells += [f'<c v="{significant(row[f])}"/>' for f in FIELDS[7:19]]
            cells += [f'<c v="{distance(row[f])}"/>' for f in FIELDS[19:]]
            lines.append("    <row>" + "".join(cells) + "</row>")
        lines.append("  </table>")
    lines.append("</database>")
    target = os.path.join("data", "config", "sections", "EURO.xml")
    os.makedirs(os.path.dirname(target), exist_ok=True)
    with open(target, "w", encoding="utf-8") as out:
        out.write("\n".join(lines) + "\n")
    print(f"{target}: {len(rows)} sections")
    return 0


if __name__ == "__main__":
    sys.exit(main())
