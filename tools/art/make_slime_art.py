#!/usr/bin/env python3
"""Writes the mega slime's and the prince's art into assets/sprites/
(slime_*.svg) and its manifest assets/sprites/slime_art.json, packed into
the atlas with the rest. Run it again after changing a drawing:
    python3 tools/art/make_slime_art.py

Both bosses throw the same sky sword, so the blade is drawn once. The
bosses are drawn at 64 ppu, so a 200-pixel body stands three units tall:
a boss among the one-unit horde, with the outline weight of the others.
The sword's event (SwordsAttack) sits on the frame where the arm or the
body snaps up, so the blade leaves when the player sees it thrown.
"""
import json
import math
import os

from make_sprites import (GOLD_D, GOLD_L, GOLD_M, INK, LEAF_D, LEAF_L, LEAF_M, RED_D, RED_L, RED_M, SKIN, SKIN_D,
                          STEEL_D, STEEL_L, STEEL_M, STONE_D, el, path, rr, silhouette, svg)

OUT = os.path.join(os.path.dirname(__file__), "..", "..", "assets", "sprites")
manifest = []

# The mega slime is green and bigger than any slime of the horde: the colour
# tells it from the pink ones it calls up.
JELLY_D, JELLY_M, JELLY_L = LEAF_D, LEAF_M, LEAF_L
ROYAL_D, ROYAL_M, ROYAL_L = "#3b2a5c", "#5c3f8c", "#8a6cc0"


def write(name, w, h, frames, body_fn, pivot, ppu=64, defs="", **clip):
    parts = [f'<g transform="translate({i * w},0)">{body_fn(i)}</g>' for i in range(frames)]
    with open(os.path.join(OUT, name + ".svg"), "w") as f:
        f.write(f"<!-- {name}: {frames} frame(s) of {w}x{h}, drawn by tools/art/make_slime_art.py -->\n")
        f.write(svg(w * frames, h, "\n".join(parts), defs))
    entry = {"name": name, "frames": frames, "pivot": list(pivot), "ppu": ppu}
    entry.update(clip)
    manifest.append(entry)


# ---------------------------------------------------------------- the sky sword
def sword(down, phase=0):
    """A broad blade along the frame's height, point up (rising) or down (falling)."""
    w, h = 48, 128
    blade = path("M24 6 L33 22 L33 92 L15 92 L15 22 Z", STEEL_M)
    guard = rr(4, 92, 40, 9, 4, GOLD_M)
    grip = rr(19, 101, 10, 16, 3, RED_D)
    pommel = el(24, 120, 7, 6, GOLD_M)
    detail = [path("M24 10 L24 90", "none", f'stroke="{STEEL_L}" stroke-width="3" stroke-linecap="round"'),
              path("M16 24 L24 10 L24 92 L16 92 Z", STEEL_D, 'opacity="0.35"'),
              el(24, 96.5, 4, 3, GOLD_L), el(22, 118, 2.5, 2, GOLD_L)]
    body = silhouette([blade, guard, grip, pommel], 4) + "".join(detail)
    if not down:
        return body
    if phase < 0:
        return f'<g transform="rotate(180 {w / 2} {h / 2})">{body}</g>'
    # Falling: point first, with a streak of wind above it.
    streaks = "".join(
        f'<path d="M{x} {6 + phase * 6} L{x} {40 + phase * 6}" stroke="#ffffff" stroke-opacity="0.55" '
        f'stroke-width="3" stroke-linecap="round"/>' for x in (8, 40))
    return f'<g transform="rotate(180 {w / 2} {h / 2})">{body}</g>' + streaks


# ---------------------------------------------------------------- the mega slime
SW, SH = 224, 240  # frame; the blob's base at y = 226


def hilts(top, cx, lift=0.0):
    """Sword hilts stuck in the slime's dome: the blades it throws."""
    out = []
    for dx, tilt in ((-38, -18), (0, 0), (38, 18)):
        x, y = cx + dx, top + 18 + abs(dx) * 0.35 - lift
        out.append(f'<g transform="rotate({tilt} {x} {y})">'
                   + silhouette([rr(x - 4, y - 30, 8, 26, 2, STEEL_M), rr(x - 12, y - 6, 24, 6, 3, GOLD_M),
                                 rr(x - 3.5, y - 44, 7, 14, 2, RED_D), el(x, y - 46, 5, 4, GOLD_M)], 3)
                   + '</g>')
    return "".join(out)


def mega_slime(sx, sy, eyes="calm", lift=0.0, bubbles=0):
    base, cx = 226, SW / 2
    w, h = 92 * sx, 138 * sy
    top = base - h
    blob = path(f"M{cx - w} {base} Q{cx - w - 10} {top + h * 0.35} {cx - w * 0.42} {top + 8} "
                f"Q{cx} {top - 12} {cx + w * 0.42} {top + 8} Q{cx + w + 10} {top + h * 0.35} {cx + w} {base} "
                f"Q{cx} {base + 12} {cx - w} {base} Z", JELLY_M)
    eye_y = top + h * 0.5
    detail = [
        path(f"M{cx - w + 14} {base - 8} Q{cx} {base + 4} {cx + w - 14} {base - 8} "
             f"Q{cx} {base - 26} {cx - w + 14} {base - 8} Z", JELLY_D, 'opacity="0.7"'),
        el(cx - w * 0.45, top + h * 0.28, 20 * sx, 12 * sy, JELLY_L, 'opacity="0.85"'),
        el(cx - w * 0.5, top + h * 0.24, 8, 5, "#ffffff", 'opacity="0.8"'),
    ]
    for ex in (-30, 30):
        detail.append(el(cx + ex, eye_y, 13, 17 * sy, INK))
        detail.append(el(cx + ex + 4, eye_y - 6, 4.5, 5, "#ffffff"))
    if eyes == "angry":
        detail.append(path(f"M{cx - 48} {eye_y - 26} L{cx - 14} {eye_y - 14}", "none",
                           f'stroke="{INK}" stroke-width="7" stroke-linecap="round"'))
        detail.append(path(f"M{cx + 48} {eye_y - 26} L{cx + 14} {eye_y - 14}", "none",
                           f'stroke="{INK}" stroke-width="7" stroke-linecap="round"'))
        detail.append(path(f"M{cx - 22} {eye_y + 30} Q{cx} {eye_y + 18} {cx + 22} {eye_y + 30}", "none",
                           f'stroke="{INK}" stroke-width="5" stroke-linecap="round"'))
    else:
        detail.append(path(f"M{cx - 20} {eye_y + 24} Q{cx} {eye_y + 36} {cx + 20} {eye_y + 24}", "none",
                           f'stroke="{INK}" stroke-width="5" stroke-linecap="round"'))
    for i in range(bubbles):
        a = i * 2.1
        detail.append(el(cx + math.cos(a) * w * 0.6, top + h * (0.55 + 0.15 * math.sin(a)), 9, 9, JELLY_L,
                         f'stroke="{INK}" stroke-width="3"'))
    crown_y = top - 6
    crown = silhouette([path(f"M{cx - 34} {crown_y + 22} L{cx - 40} {crown_y - 8} L{cx - 18} {crown_y + 6} "
                             f"L{cx} {crown_y - 16} L{cx + 18} {crown_y + 6} L{cx + 40} {crown_y - 8} "
                             f"L{cx + 34} {crown_y + 22} Z", GOLD_M)], 4) + el(cx, crown_y + 8, 6, 6, RED_M)
    return hilts(top, cx, lift) + silhouette([blob], 5) + "".join(detail) + crown


def slime_walk(i):
    sx, sy = [(1.0, 1.0), (1.08, 0.9), (1.0, 1.0), (0.94, 1.07)][i]
    return mega_slime(sx, sy)


def slime_charge(i):
    # Squash down, then snap up: the blades leave on the snap (frame 2).
    sx, sy, lift = [(1.14, 0.82, 0), (1.2, 0.74, -6), (0.9, 1.1, 16), (0.96, 1.04, 6)][i]
    return mega_slime(sx, sy, "angry", lift)


def slime_spawn(i):
    sx, sy = [(1.04, 0.96), (1.12, 0.9), (1.16, 0.86), (1.02, 0.98)][i]
    return mega_slime(sx, sy, "angry", bubbles=2 + i)


# ---------------------------------------------------------------- the prince
PW, PH = 192, 256  # frame; feet at y = 244


def prince(step=0.0, bob=0.0, arm=0.0, idle=False):
    """A young prince in a purple cloak and gold circlet, a long sword in his right hand.
    `arm` 0 holds the sword low, 1 raises it overhead (the throw)."""
    cx, feet = PW / 2 - 10, 244
    y = bob
    legs = [rr(cx - 22 + step * 6, feet - 52 + y, 16, 52 - y, 6, ROYAL_D),
            rr(cx + 6 - step * 6, feet - 52 + y, 16, 52 - y, 6, ROYAL_D)]
    boots = [rr(cx - 25 + step * 6, feet - 14, 22, 14, 5, "#3a2a20"), rr(cx + 3 - step * 6, feet - 14, 22, 14, 5, "#3a2a20")]
    cloak = path(f"M{cx - 40} {feet - 40 + y} Q{cx - 46} {feet - 120 + y} {cx - 26} {feet - 142 + y} "
                 f"L{cx + 26} {feet - 142 + y} Q{cx + 46} {feet - 120 + y} {cx + 40} {feet - 40 + y} Z", ROYAL_M)
    body = rr(cx - 28, feet - 140 + y, 56, 92, 16, RED_M)
    belt = rr(cx - 28, feet - 66 + y, 56, 10, 4, GOLD_M)
    head = el(cx, feet - 166 + y, 26, 26, SKIN)
    hair = path(f"M{cx - 27} {feet - 164 + y} Q{cx - 24} {feet - 200 + y} {cx} {feet - 196 + y} "
                f"Q{cx + 26} {feet - 200 + y} {cx + 27} {feet - 164 + y} Q{cx} {feet - 182 + y} {cx - 27} {feet - 164 + y} Z",
                GOLD_D)
    # The sword arm swings from low at the side to straight up.
    a = math.radians(-60 + 150 * arm)
    sx, sy = cx + 30, feet - 128 + y
    ux, uy = math.cos(a), -math.sin(a)
    nx, ny = -uy, ux
    hx, hy = sx + ux * 34, sy + uy * 34
    arm_shape = path(f"M{sx + nx * 7} {sy + ny * 7} L{hx + nx * 6} {hy + ny * 6} L{hx - nx * 6} {hy - ny * 6} "
                     f"L{sx - nx * 7} {sy - ny * 7} Z", RED_D)
    bx, by = hx + ux * 74, hy + uy * 74
    blade = path(f"M{hx + nx * 6} {hy + ny * 6} L{bx - ux * 10 + nx * 6} {by - uy * 10 + ny * 6} L{bx} {by} "
                 f"L{bx - ux * 10 - nx * 6} {by - uy * 10 - ny * 6} L{hx - nx * 6} {hy - ny * 6} Z", STEEL_M)
    hand = el(hx, hy, 8, 8, SKIN_D)
    parts = [cloak] + legs + boots + [body, belt, arm_shape, blade, hand, head, hair]
    detail = [
        el(cx - 9, feet - 166 + y, 3.5, 4.5, INK), el(cx + 9, feet - 166 + y, 3.5, 4.5, INK),
        path(f"M{cx - 8} {feet - 152 + y} Q{cx} {feet - 148 + y} {cx + 8} {feet - 152 + y}", "none",
             f'stroke="{INK}" stroke-width="2.5" stroke-linecap="round"'),
        path(f"M{cx - 22} {feet - 186 + y} L{cx - 16} {feet - 204 + y} L{cx - 6} {feet - 192 + y} L{cx} {feet - 208 + y} "
             f"L{cx + 6} {feet - 192 + y} L{cx + 16} {feet - 204 + y} L{cx + 22} {feet - 186 + y} Z", GOLD_M,
             f'stroke="{INK}" stroke-width="3" stroke-linejoin="round"'),
        el(cx, feet - 194 + y, 3.5, 3.5, RED_L),
        rr(cx - 4, feet - 130 + y, 8, 60, 3, GOLD_L, 'opacity="0.6"'),
        path(f"M{cx - 24} {feet - 140 + y} L{cx - 34} {feet - 120 + y}", "none",
             f'stroke="{ROYAL_L}" stroke-width="4" stroke-linecap="round"'),
    ]
    if idle:
        detail.append(el(cx - 9, feet - 166 + y, 1.4, 1.8, "#ffffff"))
        detail.append(el(cx + 9, feet - 166 + y, 1.4, 1.8, "#ffffff"))
    return silhouette(parts, 5) + "".join(detail)


def prince_idle(i):
    return prince(bob=[0, 2][i], idle=True)


def prince_walk(i):
    return prince(step=[1, 0, -1, 0][i], bob=[0, 3, 0, 3][i])


def prince_charge(i):
    return prince(arm=[0.3, 0.7, 1.0, 0.8][i], bob=[2, 0, -3, 0][i])


# ---------------------------------------------------------------- the prince's masks
def mask():
    """A small grinning mask, drawn pointing left (the way it flies)."""
    face = path("M4 24 Q8 6 30 6 Q52 8 54 24 Q52 42 30 44 Q8 42 4 24 Z", "#e9e2d0")
    detail = [el(20, 20, 6, 4, INK), el(38, 20, 6, 4, INK),
              path("M16 32 Q29 40 42 32", "none", f'stroke="{INK}" stroke-width="3" stroke-linecap="round"'),
              path("M10 14 Q18 6 28 8", "none", f'stroke="{RED_M}" stroke-width="3" stroke-linecap="round"'),
              path("M54 24 L62 18 L62 30 Z", ROYAL_M)]
    return silhouette([face], 4) + "".join(detail)


def main():
    os.makedirs(OUT, exist_ok=True)
    write("slime_sword_rise", 48, 128, 1, lambda i: sword(False), (0.5, 0.5), ppu=80, fps=1)
    write("slime_sword_fall", 48, 128, 2, lambda i: sword(True, i), (0.5, 0.06), ppu=80, fps=10)
    # Landed: the blade stands in the ground, point down, until it fades.
    write("slime_sword_stuck", 48, 128, 1, lambda i: sword(True, -10), (0.5, 0.06), ppu=80, fps=1)
    write("slime_mega_walk", SW, SH, 4, slime_walk, (0.5, 0.06), fps=6)
    write("slime_mega_charge", SW, SH, 4, slime_charge, (0.5, 0.06), fps=8, loop=False,
          events=[{"time": 0.25, "function": "SwordsAttack"}])
    write("slime_mega_spawn", SW, SH, 4, slime_spawn, (0.5, 0.06), fps=8, loop=False)
    write("slime_prince_idle", PW, PH, 2, prince_idle, (0.5, 0.06), fps=2.5)
    write("slime_prince_walk", PW, PH, 4, prince_walk, (0.5, 0.06), fps=8)
    write("slime_prince_charge", PW, PH, 4, prince_charge, (0.5, 0.06), fps=8, loop=False,
          events=[{"time": 0.25, "function": "SwordsAttack"}])
    write("slime_prince_mask", 64, 48, 1, lambda i: mask(), (0.5, 0.5), ppu=96)
    with open(os.path.join(OUT, "slime_art.json"), "w") as f:
        json.dump({"sheets": manifest}, f, indent=1)
        f.write("\n")


if __name__ == "__main__":
    main()
