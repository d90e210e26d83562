"""Enemies that hop or squash along the ground: the slimes (one dome in five
materials, each with its own crest: flames, crystals, a draped cloth, drips),
the fleshy pods, the pumpkin and the walking plant.
"""
from .kit import INK, el, path, line, ramp, FEET, WHITE, GLOW_GREEN, GLOW_YELLOW, eyes

SQUASH = [(1.0, 1.0), (1.1, 0.86), (1.0, 1.0), (0.92, 1.1)]


def dome(cx, base, w, h):
    top = base - h
    return (f"M{cx - w} {base} Q{cx - w - 4} {top + h * 0.35} {cx - w * 0.4} {top + 4} "
            f"Q{cx} {top - 6} {cx + w * 0.4} {top + 4} Q{cx + w + 4} {top + h * 0.35} {cx + w} {base} "
            f"Q{cx} {base + 6} {cx - w} {base} Z")


def slime(pen, look, phase):
    d, m, l = ramp(look["ramp"])
    sx, sy = SQUASH[phase]
    w, h = 30 * sx * look.get("size", 1.0), 38 * sy * look.get("size", 1.0)
    base = FEET - 2
    top = base - h
    crest = look.get("crest")
    if crest == "flames":
        f = ramp("fire")
        for k, dx in enumerate((-16, -4, 8, 18)):
            tip = top - 12 - [0, 4, 1, 5][(phase + k) % 4]
            pen.body(path(f"M{48 + dx - 7} {top + 12} Q{48 + dx - 4} {tip + 8} {48 + dx + 1} {tip} "
                          f"Q{48 + dx + 4} {tip + 10} {48 + dx + 7} {top + 12} Z", f[1]))
    if crest == "crystals":
        c = ramp("crystal")
        for dx, ht, rot in ((-14, 16, -20), (2, 22, 0), (16, 14, 25)):
            x = 48 + dx
            pen.body(path(f"M{x - 5} {top + 10} L{x - 3} {top + 10 - ht} L{x + 1} {top + 4 - ht} L{x + 5} {top + 10} Z", c[1],
                          f'transform="rotate({rot} {x} {top + 10})"'))
    pen.body(path(dome(48, base, w, h), m))
    pen.over(path(f"M{48 - w + 6} {base - 4} Q48 {base + 2} {48 + w - 6} {base - 4} Q48 {base - 10} {48 - w + 6} {base - 4} Z",
                  d, 'opacity="0.6"'),
             el(48 - w * 0.42, top + h * 0.3, 7 * sx, 4.5 * sy, l, 'opacity="0.9"'),
             el(48 - w * 0.46, top + h * 0.26, 3, 2.2, WHITE, 'opacity="0.85"'))
    if crest == "cloth":  # a sheet thrown over it, hem in points
        c = ramp("cloth")
        pen.over(path(f"M{48 - w - 2} {top + h * 0.7} Q{48 - w} {top - 2} 48 {top - 4} Q{48 + w} {top - 2} {48 + w + 2} {top + h * 0.7} "
                      f"l-6 -4 l-5 6 l-6 -5 l-6 6 l-6 -6 l-6 6 l-5 -6 l-6 5 Z", c[1]),
                 path(f"M{48 - w * 0.5} {top + 6} Q48 {top} {48 + w * 0.2} {top + 2}", "none", f'stroke="{c[2]}" stroke-width="3"'),
                 line(f"M{48 + w * 0.3} {top + 6} l0 {h * 0.4}", c[0], 1.6, 'stroke-dasharray="3 2"'))
    if crest == "drips":
        for dx, ln in ((-18, 8), (-6, 12), (10, 7), (20, 10)):
            pen.over(path(f"M{48 + dx - 2.5} {base - 2} l0 {-ln} q2.5 -3 5 0 l0 {ln} q-2.5 4 -5 0 Z", l, 'opacity="0.7"'))
    eye_y = top + h * 0.5
    if crest == "cloth":
        pen.over(el(40, eye_y - 2, 4.5, 5, INK), el(56, eye_y - 2, 4.5, 5, INK))
    else:
        eyes(pen, 48, eye_y, 16, 4.2 * sy, angry=look.get("angry", False), glow=look.get("glow"))
        pen.over(line(f"M44 {eye_y + 8} Q48 {eye_y + 11} 52 {eye_y + 8}", INK, 2.2))


def pod(pen, look, phase):
    """A fleshy sac that pulses as it drags itself along on little feelers."""
    d, m, l = ramp(look["ramp"])
    pulse = [1.0, 1.06, 1.0, 0.95][phase]
    base = FEET - 2
    cx, cy = 48, base - 22
    rx, ry = 24 * pulse, 22 / pulse
    feel = [3, -2, -3, 2][phase]
    for k, dx in enumerate((-18, -8, 8, 18)):
        pen.body(line(f"M{cx + dx} {cy + 14} Q{cx + dx * 1.3 + (feel if k % 2 else -feel)} {base - 2} {cx + dx * 1.5} {base}",
                      d, 4))
    if look.get("spikes"):
        for a in range(-60, 61, 30):
            pen.body(path(f"M{cx - 5} {cy - ry + 6} l5 -14 l5 14 Z", ramp("leaf")[2], f'transform="rotate({a} {cx} {cy})"'))
    pen.body(el(cx, cy, rx, ry, m))
    if look.get("leaves"):
        lf = ramp("leaf")
        pen.over(path(f"M{cx - rx} {cy + 4} Q{cx - rx * 0.4} {cy - ry * 0.2} {cx} {cy - ry} Q{cx - 4} {cy + 6} {cx - rx} {cy + 4} Z", lf[1]),
                 path(f"M{cx + rx} {cy + 4} Q{cx + rx * 0.4} {cy - ry * 0.2} {cx} {cy - ry} Q{cx + 4} {cy + 6} {cx + rx} {cy + 4} Z", lf[0]))
    else:
        pen.over(line(f"M{cx - 14} {cy - 8} Q{cx - 6} {cy} {cx - 10} {cy + 10}", d, 2.2, 'opacity="0.8"'),
                 line(f"M{cx + 12} {cy - 12} Q{cx + 6} {cy - 2} {cx + 14} {cy + 8}", d, 2.2, 'opacity="0.8"'))
    pen.over(el(cx - 9, cy - ry * 0.55, 7, 4, l, 'opacity="0.85"'))
    style = look.get("face", "mouth")
    if style == "eye":  # one big eye that looks around
        look_x = [0, 3, 0, -3][phase]
        pen.over(el(cx, cy + 2, 9, 8, WHITE), el(cx + look_x, cy + 3, 4.5, 5, ramp("red")[1]), el(cx + look_x, cy + 3, 2, 2.6, INK))
    elif style == "mouth":
        pen.over(path(f"M{cx - 10} {cy + 6} Q{cx} {cy + 16 + [0, 2, 0, 1][phase]} {cx + 10} {cy + 6} Z", INK),
                 path(f"M{cx - 7} {cy + 7} l2 4 l2 -4 Z", WHITE), path(f"M{cx + 3} {cy + 7} l2 4 l2 -4 Z", WHITE))
        eyes(pen, cx, cy - 4, 12, 2.4, glow=look.get("glow"))
    else:  # a seed pod: a row of glowing seeds behind a slit
        pen.over(path(f"M{cx - 12} {cy + 2} Q{cx} {cy - 4} {cx + 12} {cy + 2} Q{cx} {cy + 8} {cx - 12} {cy + 2} Z", INK))
        for dx in (-6, 0, 6):
            pen.over(el(cx + dx, cy + 2, 2, 2, GLOW_GREEN if look.get("glow") else GLOW_YELLOW))


def pumpkin(pen, look, phase):
    """A jack-o'-lantern that hops: no legs, a stalk and a lit face."""
    d, m, l = ramp("pumpkin")
    hop = [0, -7, -10, -4][phase]
    sq = [(1.08, 0.92), (0.96, 1.04), (1.0, 1.0), (0.98, 1.02)][phase]
    base = FEET - 2 + hop
    cx, cy = 48, base - 22 * sq[1]
    rx, ry = 26 * sq[0], 22 * sq[1]
    pen.body(path(f"M{cx - 3} {cy - ry + 2} Q{cx - 2} {cy - ry - 10} {cx + 6} {cy - ry - 12} L{cx + 4} {cy - ry + 2} Z",
                  ramp("leaf")[0]))
    pen.body(el(cx - rx * 0.45, cy, rx * 0.6, ry, m), el(cx + rx * 0.45, cy, rx * 0.6, ry, m), el(cx, cy, rx * 0.55, ry, m))
    pen.over(path(f"M{cx + 6} {cy - ry - 4} Q{cx + 18} {cy - ry - 12} {cx + 22} {cy - ry - 2} Q{cx + 14} {cy - ry - 4} {cx + 6} {cy - ry - 4} Z",
                  ramp("leaf")[1]),
             line(f"M{cx - rx * 0.32} {cy - ry + 4} Q{cx - rx * 0.42} {cy} {cx - rx * 0.32} {cy + ry - 4}", d, 2),
             line(f"M{cx + rx * 0.32} {cy - ry + 4} Q{cx + rx * 0.42} {cy} {cx + rx * 0.32} {cy + ry - 4}", d, 2),
             el(cx - rx * 0.55, cy - ry * 0.5, 5, 3, l, 'opacity="0.8"'))
    glow = "#ffe07a" if phase % 2 == 0 else "#ffc94a"
    pen.over(path(f"M{cx - 14} {cy - 2} l5 -8 l5 8 Z", glow), path(f"M{cx + 4} {cy - 2} l5 -8 l5 8 Z", glow),
             path(f"M{cx - 15} {cy + 6} l5 4 l5 -3 l5 3 l5 -3 l5 3 l5 -4 Q{cx} {cy + 22} {cx - 15} {cy + 6} Z", glow))


def plant(pen, look, phase):
    """A biting flower head on a stem, walking on its roots."""
    lf = ramp("leaf")
    head_c = ramp(look.get("head", "red"))
    sway = [-3, 0, 3, 0][phase]
    bite = [0, 4, 0, 2][phase]
    base = FEET - 1
    for k, dx in enumerate((-12, -4, 4, 12)):
        lift = -3 if (k + phase) % 2 == 0 else 0
        pen.body(line(f"M48 {base - 12} Q{48 + dx} {base - 8 + lift} {48 + dx * 1.6} {base + lift}", ramp("wood")[1], 3.5))
    pen.body(path(f"M46 {base - 10} Q{44 + sway} {base - 30} {48 + sway} {base - 44} L{52 + sway} {base - 44} "
                  f"Q{48 + sway} {base - 30} {51} {base - 10} Z", lf[1]))
    pen.body(path(f"M48 {base - 22} Q30 {base - 34} 22 {base - 24} Q34 {base - 20} 48 {base - 20} Z", lf[1]),
             path(f"M49 {base - 28} Q66 {base - 42} 74 {base - 32} Q62 {base - 26} 49 {base - 26} Z", lf[1]))
    hx, hy = 48 + sway, base - 56
    pen.body(el(hx, hy - bite * 0.5, 19, 13, head_c[1]), el(hx, hy + 8 + bite * 0.5, 17, 9, head_c[1]))
    pen.over(path(f"M{hx - 16} {hy + 3} Q{hx} {hy + 8 + bite * 1.5} {hx + 16} {hy + 3} Q{hx} {hy + 2 + bite} {hx - 16} {hy + 3} Z",
                  INK))
    for dx in (-10, -4, 2, 8):
        pen.over(path(f"M{hx + dx} {hy + 2} l2 4 l2 -4 Z", WHITE))
    for dx, dy in ((-10, -6), (2, -9), (10, -4)):
        pen.over(el(hx + dx, hy + dy - bite * 0.5, 2.5, 2, head_c[2]))
    pen.over(line(f"M36 {base - 28} L28 {base - 26}", lf[2], 1.6), line(f"M60 {base - 34} L70 {base - 33}", lf[2], 1.6))
