"""The web of the six truss types, computed the way the frame generator lays it out (chords divided
into fields, type 3 on a finer chord of 2 x fields - 2 divisions, posts and diagonals by type), so
that the truss pictures show the bars the generator makes. Coordinates are metres (x, z).
"""


def _divide(t, tl, upper, start, end, n, xs):
    """Chord points from start to end in n fields; an inner point appears twice (two bars meet there).
    Type 3 leaves every second inner division out of the chord that `tl` makes the coarse one."""
    table = []
    (x0, z0), (x1, z1) = start, end
    v = 0
    while v <= n:
        if t == 3 and upper != tl and 1 < v < n and v % 2 == 0:
            v += 1
        x = x0 + v * (x1 - x0) / n
        z = z0 + (x - x0) * (z1 - z0) / (x1 - x0)
        table.append((x, z))
        if xs is not None:
            xs.append(x)
        if 0 < v < n:
            table.append((x, z))
            if xs is not None:
                xs.append(x)
        v += 1
    return table


def _web(t, tl, lower, l1, l2, upper, u1, u2, lower_x, width, mirror):
    """Posts and diagonals of one half, as (lower point, upper point) pairs."""
    def at(table, i):
        return table[i] if 0 <= i < len(table) else None

    posts, diagonals = [], []
    a, b, c, e = u1, u2, l1, u2
    if t == 3 and tl:
        a, b, c = l1, l2, u1
    if t == 3:
        e = b - 2
    if t != 2:
        o = a
        while o <= e:
            x = lower_x[o + 1] if o + 1 < len(lower_x) else 0.0
            if x < width:
                if t == 3 and tl:
                    posts.append((at(lower, o + 1), at(upper, c + 1)))
                    c += 4
                elif t == 3:
                    posts.append((at(lower, c + 1), at(upper, o + 1)))
                    c += 4
                else:
                    posts.append((at(lower, o + 1), at(upper, o + 1)))
            o += 2
    f, g = (1, 0) if tl else (0, 1)
    if mirror:
        f, g = 1 - f, 1 - g
    j = l1 if not (t == 3 and tl) else u1
    i, v = a, 0
    while i <= b:
        v += 1
        if t in (0, 5):
            diagonals.append((at(lower, i + f), at(upper, i + g)))
        elif t in (1, 2, 4):
            if v % 2 == 1:
                diagonals.append((at(lower, i + f), at(upper, i + g)))
            else:
                diagonals.append((at(lower, i + g), at(upper, i + f)))
        elif tl:
            diagonals.append((at(lower, i), at(upper, j)))
            diagonals.append((at(lower, i + 2), at(upper, j)))
            j += 4
        else:
            if at(upper, i) is None:
                i -= 1
            diagonals.append((at(lower, j), at(upper, i)))
            diagonals.append((at(lower, j), at(upper, i + 2)))
            j += 4
        i += 2
    keep = lambda pairs: [(p, q) for p, q in pairs if p is not None and q is not None and p != q]
    return keep(posts), keep(diagonals)


def truss(t, width, col_top, post, middle, lift=0.0, fields=4, single=False, top_left=False):
    """Lower chord, upper chord, posts and diagonals of a truss of type t (0 to 5) between two
    columns whose tops are at z = col_top. `post` is the end post height, `middle` the height at
    the top point, `lift` the rise of the lower chord's middle. Returns four lists of segments."""
    p_left = p_right = post
    if single:
        p_right = middle
    if t in (4, 5):
        p_left = 0.0
        if not single:
            p_right = 0.0
        top_left = True
    col_top_right = col_top + (middle if single else 0.0)
    xm = width if single else width * 0.5
    za, zb = col_top - p_left, col_top_right - p_right
    if single:
        zm = zb
        zt = zm + middle
    else:
        zm = za + (zb - za) * xm / width + lift
        zt = zm + middle - lift
    n_left = 2 * fields - 2 if t == 3 else fields
    n_right = 0 if single else n_left
    lower_x = []
    lower = _divide(t, top_left, False, (0, za), (xm, zm), n_left, lower_x)
    upper = _divide(t, top_left, True, (0, col_top), (xm, zt), n_left, None)
    lc, uc = len(lower), len(upper)
    posts, diagonals = _web(t, top_left, lower, 0, lc - 1, upper, 0, uc - 1, lower_x, width, False)
    if not single:
        lower += _divide(t, top_left, False, (xm, zm), (width, zb), n_right, lower_x)
        upper += _divide(t, top_left, True, (xm, zt), (width, col_top_right), n_right, None)
        mirror = t in (0, 5) or (t in (1, 2, 4) and fields % 2 == 1)
        more_posts, more_diagonals = _web(t, top_left, lower, lc, len(lower) - 1, upper, uc, len(upper) - 1,
                                          lower_x, width, mirror)
        posts += more_posts
        diagonals += more_diagonals
    chord = lambda table: [(table[2 * k], table[2 * k + 1]) for k in range(len(table) // 2)]
    return chord(lower), chord(upper), posts, diagonals
