"""Enemies that float above their shadow: bats beat their wings, jellyfish
pulse and trail tentacles, the wasp buzzes, the eye drifts on its nerve
tail, the shade's rags flutter. The gap between the body and the shadow tells
them apart from the walkers.
"""
from .kit import INK, el, path, line, ramp, FEET, WHITE, GLOW_RED, GLOW_CYAN, eyes


def bat(pen, look, phase):
    d, m, l = ramp(look["ramp"])
    big = look.get("size", 1.0)
    flap = [1.0, 0.35, -0.5, 0.35][phase]
    bob = [0, -3, -5, -3][phase]
    cx, cy = 48, 40 + bob
    span = 40 * big
    tip_y = cy - 20 * flap
    for side in (-1, 1):
        x1 = cx + side * span
        pen.body(path(f"M{cx + side * 8} {cy - 6} Q{cx + side * span * 0.55} {tip_y - 8} {x1} {tip_y} "
                      f"L{cx + side * span * 0.8} {cy + 8 - flap * 4} Q{cx + side * span * 0.62} {cy + 2} {cx + side * span * 0.5} {cy + 10 - flap * 4} "
                      f"Q{cx + side * span * 0.36} {cy + 3} {cx + side * 8} {cy + 10} Z", m))
    pen.body(path(f"M{cx - 10} {cy - 14} L{cx - 12} {cy - 26 * big} L{cx - 3} {cy - 16} Z", m),
             path(f"M{cx + 10} {cy - 14} L{cx + 12} {cy - 26 * big} L{cx + 3} {cy - 16} Z", m),
             el(cx, cy, 13 * big, 14 * big, m))
    for side in (-1, 1):
        pen.over(line(f"M{cx + side * 10} {cy - 4} L{cx + side * span * 0.8} {tip_y + 3}", d, 1.8, 'opacity="0.8"'),
                 line(f"M{cx + side * 12} {cy} L{cx + side * span * 0.55} {cy + 6 - flap * 4}", d, 1.8, 'opacity="0.8"'))
    pen.over(el(cx, cy + 5, 8 * big, 7 * big, l, 'opacity="0.55"'))
    eyes(pen, cx, cy - 3, 10 * big, 2.8, glow=look.get("glow", GLOW_RED))
    pen.over(path(f"M{cx - 4} {cy + 5} l2 4 l2 -4 Z", WHITE), path(f"M{cx} {cy + 5} l2 4 l2 -4 Z", WHITE))
    if look.get("gore"):  # a toothy maw and a dripping chin
        pen.over(path(f"M{cx - 7} {cy + 4} Q{cx} {cy + 13} {cx + 7} {cy + 4} Z", INK),
                 path(f"M{cx - 5} {cy + 4.5} l1.6 3.5 l1.6 -3.5 l1.6 3.5 l1.6 -3.5 l1.6 3.5 l1.6 -3.5 Z", WHITE),
                 el(cx + 3, cy + 14 + phase, 1.6, 2.4, ramp("gore")[2]))


def jellyfish(pen, look, phase):
    d, m, l = ramp(look["ramp"])
    pulse = [1.0, 1.08, 1.0, 0.92][phase]
    bob = [0, -3, -4, -2][phase]
    cx, cy = 48, 34 + bob
    rx, ry = 24 * pulse, 18 / pulse
    wave = [0, 3, 0, -3][phase]
    for k, dx in enumerate((-16, -8, 0, 8, 16)):
        off = wave if k % 2 else -wave
        pen.body(line(f"M{cx + dx} {cy + 6} Q{cx + dx + off} {cy + 22} {cx + dx - off} {cy + 32} T{cx + dx + off * 0.5} {cy + 44}",
                      m, 3.4))
    pen.body(path(f"M{cx - rx} {cy + 8} Q{cx - rx} {cy - ry} {cx} {cy - ry} Q{cx + rx} {cy - ry} {cx + rx} {cy + 8} "
                  f"Q{cx + rx * 0.6} {cy + 4} {cx + rx * 0.3} {cy + 9} Q{cx} {cy + 4} {cx - rx * 0.3} {cy + 9} "
                  f"Q{cx - rx * 0.6} {cy + 4} {cx - rx} {cy + 8} Z", m, 'fill-opacity="0.92"'))
    pen.over(el(cx, cy - 2, rx * 0.6, ry * 0.55, l, 'opacity="0.45"'),
             el(cx - rx * 0.45, cy - ry * 0.5, 5, 3, WHITE, 'opacity="0.8"'),
             path(f"M{cx - rx + 4} {cy + 6} Q{cx} {cy - 2} {cx + rx - 4} {cy + 6}", "none", f'stroke="{d}" stroke-width="2"'))
    eyes(pen, cx, cy - 1, 14, 3, glow=look.get("glow"))
    if look.get("spots"):
        for dx, dy in ((-12, -8), (10, -10), (2, -13)):
            pen.over(el(cx + dx, cy + dy, 2.2, 2.2, look["spots"]))


def wasp(pen, look, phase):
    y, m, l = ramp("wasp")
    bob = [0, -2, 0, -2][phase]
    cx, cy = 48, 38 + bob
    wing = [0, 1, 0, 1][phase]
    for side in (-1, 1):
        pen.body(el(cx + side * 16, cy - 14 + wing * 4, 15, 7 - wing * 3, "#dff4ff",
                    f'fill-opacity="0.8" transform="rotate({side * (20 + wing * 20)} {cx + side * 16} {cy - 14})"'))
    pen.body(el(cx + 2, cy + 14, 12, 15, m), path(f"M{cx - 1} {cy + 27} l3 12 l3 -12 Z", INK))
    pen.body(el(cx, cy - 2, 9, 9, m), el(cx, cy - 14, 11, 10, INK))
    for k in range(3):
        pen.over(path(f"M{cx - 11} {cy + 8 + k * 7} Q{cx + 2} {cy + 12 + k * 7} {cx + 13} {cy + 8 + k * 7} l0 3 "
                      f"Q{cx + 2} {cy + 15 + k * 7} {cx - 11} {cy + 11 + k * 7} Z", INK))
    pen.over(el(cx - 4, cy + 5, 3, 5, l, 'opacity="0.7"'))
    eyes(pen, cx, cy - 14, 11, 3.4, glow=GLOW_RED)
    pen.body(line(f"M{cx - 4} {cy - 22} Q{cx - 8} {cy - 32} {cx - 14} {cy - 32}", INK, 2),
             line(f"M{cx + 4} {cy - 22} Q{cx + 8} {cy - 32} {cx + 14} {cy - 32}", INK, 2))
    for side in (-1, 1):
        pen.body(line(f"M{cx + side * 6} {cy + 2} l{side * 6} 8 l{side * -1} 6", INK, 2))


def eye(pen, look, phase):
    """An eyeball on a nerve tail, its iris following the hero it chases."""
    drift = [0, -2, -3, -1][phase]
    cx, cy = 48, 38 + drift
    tail = [4, 0, -4, 0][phase]
    pen.body(line(f"M{cx} {cy + 18} Q{cx + tail} {cy + 30} {cx - tail} {cy + 40}", ramp("flesh")[1], 5))
    pen.body(el(cx, cy, 21, 20, "#f4efe6"))
    for a, b in ((-18, -6), (-14, 12), (16, -10), (12, 14)):
        pen.over(line(f"M{cx + a} {cy + b} Q{cx + a * 0.6} {cy + b * 0.6 + 2} {cx + a * 0.45} {cy + b * 0.4}",
                      ramp("red")[1], 1.4, 'opacity="0.8"'))
    look_x = [0, 2, 0, -2][phase]
    pen.over(el(cx + look_x, cy + 3, 10, 10, ramp(look.get("iris", "jelly"))[1]), el(cx + look_x, cy + 3, 5, 5.5, INK),
             el(cx + look_x - 3, cy, 2.2, 2.2, WHITE), el(cx - 9, cy - 11, 5, 3, WHITE, 'opacity="0.9"'))
    lid = [0, 0, 0, 6][phase]  # a blink every cycle
    if lid:
        pen.over(path(f"M{cx - 21} {cy} Q{cx} {cy - 26} {cx + 21} {cy} Q{cx} {cy - 8} {cx - 21} {cy} Z", ramp("flesh")[1]))


def wraith(pen, look, phase):
    """A hooded shade, no legs, its ragged hem fluttering over the ground."""
    d, m, l = ramp(look["ramp"])
    bob = [0, -2, -4, -2][phase]
    cx, top = 48, 14 + bob
    hem_y = 78 + bob
    flut = [0, 3, 0, -3][phase]
    hem = " ".join(f"L{cx + 24 - k * 8 + (flut if k % 2 else -flut) * 0.5} {hem_y + (8 if k % 2 else 0)}" for k in range(7))
    pen.body(path(f"M{cx - 16} {top + 22} Q{cx - 18} {top} {cx} {top} Q{cx + 18} {top} {cx + 16} {top + 22} "
                  f"L{cx + 26} {hem_y} {hem} L{cx - 26} {hem_y} Z", m))
    for side in (-1, 1):  # arms that trail off into smoke
        pen.body(path(f"M{cx + side * 14} {top + 30} Q{cx + side * 30} {top + 40 + flut} {cx + side * 34} {top + 52} "
                      f"Q{cx + side * 24} {top + 46} {cx + side * 14} {top + 44} Z", m))
    pen.over(el(cx, top + 20, 11, 11, INK), el(cx - 8, top + 8, 5, 3, l, 'opacity="0.7"'),
             path(f"M{cx - 8} {top + 40} L{cx - 12} {hem_y} M{cx + 6} {top + 42} L{cx + 10} {hem_y}", "none",
                  f'stroke="{d}" stroke-width="2.5"'))
    g = look.get("glow", GLOW_CYAN)
    pen.over(el(cx - 4.5, top + 21, 2.2, 1.6, g), el(cx + 4.5, top + 21, 2.2, 1.6, g),
             el(cx, top + 21, 10, 6, g, 'opacity="0.15"'))
