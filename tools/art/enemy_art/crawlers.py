"""Enemies low to the ground: beetles scuttle on six legs, the rat and the
wolf run in profile (long, flat silhouettes unlike any walker), and the hand
walks on its fingers.
"""
from .kit import INK, el, path, line, ramp, FEET, WHITE, GLOW_RED, GLOW_GREEN, GLOW_CYAN, eyes


def beetle(pen, look, phase):
    d, m, l = ramp(look["ramp"])
    stag = look.get("stag", False)
    base = FEET - 4
    cx, cy = 48, base - 18
    skitter = [3, -3, 3, -3][phase]
    for side in (-1, 1):
        for k, dy in enumerate((-8, 0, 8)):
            s = skitter if (k % 2 == 0) == (side > 0) else -skitter
            pen.body(line(f"M{cx + side * 14} {cy + dy} l{side * 10} {s * 0.6 - 2} l{side * 4} {8 + s * 0.3}", INK, 3))
    if stag:  # the antlers that give it its name
        jaw = [0, 2, 0, -2][phase]
        for side in (-1, 1):
            pen.body(path(f"M{cx + side * 6} {cy - 18} Q{cx + side * (24 + jaw)} {cy - 34} {cx + side * (10 + jaw)} {cy - 48} "
                          f"L{cx + side * (8 + jaw)} {cy - 42} Q{cx + side * (16 + jaw)} {cy - 32} {cx + side * 2} {cy - 22} Z",
                          ramp("wood")[0]))
            pen.body(path(f"M{cx + side * (17 + jaw)} {cy - 32} l{side * 7} -3 l{side * -5} 6 Z", ramp("wood")[0]))
    pen.body(el(cx, cy - 16, 10, 8, INK), el(cx, cy + 2, 19, 18, m))
    pen.over(line(f"M{cx} {cy - 14} L{cx} {cy + 19}", d, 2.2), el(cx - 8, cy - 6, 5, 7, l, 'opacity="0.75"'),
             el(cx + 8, cy - 6, 3, 4, l, 'opacity="0.4"'))
    if look.get("spots"):
        for dx, dy in ((-9, 6), (9, 4), (-6, 13), (7, 13)):
            pen.over(el(cx + dx, cy + dy, 3, 3, look["spots"]))
    eyes(pen, cx, cy - 18, 10, 2.2, glow=look.get("glow", GLOW_RED))
    if not stag:
        pen.body(line(f"M{cx - 4} {cy - 22} Q{cx - 8} {cy - 32} {cx - 14} {cy - 30}", INK, 2),
                 line(f"M{cx + 4} {cy - 22} Q{cx + 8} {cy - 32} {cx + 14} {cy - 30}", INK, 2))


def quadruped(pen, look, phase):
    """A beast in profile facing left: body, head, four running legs, tail."""
    d, m, l = ramp(look["ramp"])
    wolf = look.get("wolf", False)
    base = FEET - 1
    bob = [0, -2, 0, -2][phase]
    stride = [6, 0, -6, 0][phase]
    body_y = base - (24 if wolf else 14) + bob
    body_w = 26 if wolf else 20
    leg_len = 22 if wolf else 11
    hind, fore = 48 + body_w * 0.6, 48 - body_w * 0.6
    for x, s, tone in ((hind, -stride, d), (fore, stride, d), (hind - 4, stride, m), (fore + 4, -stride, m)):
        pen.body(path(f"M{x - 3} {body_y + 4} L{x - 3 + s} {base - 2} L{x + 3 + s} {base - 2} L{x + 4} {body_y + 4} Z", tone))
        pen.body(el(x + s, base - 2, 4, 2.5, tone))
    tail = [0, 3, 0, -3][phase]
    if wolf:
        pen.body(path(f"M{48 + body_w} {body_y - 4} Q{48 + body_w + 18} {body_y - 10 + tail} {48 + body_w + 22} {body_y + 2 + tail} "
                      f"Q{48 + body_w + 10} {body_y + 2} {48 + body_w} {body_y + 4} Z", m))
    else:
        pen.body(line(f"M{48 + body_w} {body_y + 2} Q{48 + body_w + 14} {body_y - 8 + tail} {48 + body_w + 24} {body_y + 4 - tail}",
                      ramp("flesh")[1], 2.6))
    pen.body(el(48, body_y, body_w, 12 if wolf else 11, m))
    hx, hy = 48 - body_w - 2, body_y - (10 if wolf else 4)
    if wolf:
        pen.body(path(f"M{hx + 14} {hy - 8} L{hx + 8} {hy - 22} L{hx + 2} {hy - 8} Z", m),
                 path(f"M{hx + 8} {hy + 10} Q{hx + 14} {hy - 12} {hx - 2} {hy - 10} L{hx - 18} {hy - 2} L{hx - 16} {hy + 4} "
                      f"L{hx - 2} {hy + 6} Z", m))
        pen.over(path(f"M{hx - 16} {hy + 4} l14 2 l-2 3 Z", WHITE), el(hx - 18, hy - 2, 2.4, 2, INK))
    else:
        pen.body(path(f"M{hx + 10} {hy - 8} Q{hx - 2} {hy - 6} {hx - 12} {hy + 4} Q{hx} {hy + 10} {hx + 12} {hy + 8} Z", m),
                 el(hx + 6, hy - 9, 5, 6, ramp("flesh")[1]))
        pen.over(el(hx - 12, hy + 3, 2, 1.8, ramp("flesh")[1]),
                 line(f"M{hx - 8} {hy + 2} l-8 -3 M{hx - 8} {hy + 4} l-8 1", l, 1))
    pen.over(el(48 - 4, body_y - 5, body_w * 0.6, 4, l, 'opacity="0.55"'))
    for mark in look.get("marks", ()):
        if mark == "ribs":
            for k in range(3):
                x = 48 - 6 + k * 7
                pen.over(line(f"M{x} {body_y - 9} Q{x + 3} {body_y} {x} {body_y + 8}", ramp("bone")[2], 2.2))
        elif mark == "sores":
            for dx, dy in ((-6, -2), (4, 3), (10, -4)):
                pen.over(el(48 + dx, body_y + dy, 2.8, 2.4, GLOW_GREEN, 'opacity="0.9"'))
    g = look.get("glow", GLOW_RED)
    ex, ey = (hx - 4, hy - 4) if wolf else (hx - 2, hy - 1)
    pen.over(el(ex, ey, 2.6, 2.2, g), el(ex, ey, 5, 4, g, 'opacity="0.25"'))


def hand(pen, look, phase):
    """A severed hand scuttling on four fingers, thumb raised."""
    d, m, l = ramp(look["ramp"])
    base = FEET - 2
    cx, cy = 48, base - 26
    bob = [0, -3, 0, -3][phase]
    steps = [(0, -6, 0, -6), (-4, 0, -4, 0), (-6, 0, -6, 0), (0, -4, 0, -4)][phase]
    for k, (dx, lift) in enumerate(zip((-15, -5, 5, 15), steps)):
        pen.body(path(f"M{cx + dx - 4} {cy + 6 + bob} Q{cx + dx * 1.5} {cy + 10 + lift} {cx + dx * 1.7 - 3} {base + lift * 0.5} "
                      f"L{cx + dx * 1.7 + 3} {base + lift * 0.5} Q{cx + dx * 1.5 + 6} {cy + 10 + lift} {cx + dx + 4} {cy + 6 + bob} Z", m))
        pen.over(el(cx + dx * 1.7, base - 2 + lift * 0.5, 3, 2.4, "#f4eef0"),  # the nail
                 line(f"M{cx + dx * 1.45 - 3} {cy + 14 + lift * 0.6} l6 0", d, 1.5))  # a knuckle
    pen.body(path(f"M{cx + 18} {cy + bob} Q{cx + 30} {cy - 10 + bob} {cx + 26} {cy - 22 + bob} L{cx + 20} {cy - 20 + bob} "
                  f"Q{cx + 22} {cy - 8 + bob} {cx + 14} {cy - 2 + bob} Z", m))
    pen.body(path(f"M{cx - 20} {cy + 8 + bob} Q{cx - 22} {cy - 14 + bob} {cx} {cy - 14 + bob} Q{cx + 22} {cy - 14 + bob} "
                  f"{cx + 20} {cy + 8 + bob} Z", m))
    pen.body(rr_wrist(cx, cy, bob, ramp(look.get("cuff", "gore"))[1]))
    pen.over(line(f"M{cx - 10} {cy - 6 + bob} Q{cx} {cy - 2 + bob} {cx + 10} {cy - 6 + bob}", d, 1.8),
             el(cx - 8, cy - 9 + bob, 6, 2.5, l, 'opacity="0.7"'))
    if look.get("eye"):
        pen.over(el(cx, cy - 2 + bob, 6, 5, WHITE), el(cx, cy - 1.5 + bob, 3, 3.4, ramp("red")[1]), el(cx, cy - 1.5 + bob, 1.4, 1.8, INK))


def rr_wrist(cx, cy, bob, color):
    return el(cx, cy - 14 + bob, 12, 4.5, color)
