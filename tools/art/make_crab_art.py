#!/usr/bin/env python3
"""Writes the crab's and the queen wasp's art into assets/sprites/ (crab_*.svg)
and its manifest assets/sprites/crab_art.json, packed into the atlas with the
rest. Run it again after changing a drawing:
    python3 tools/art/make_crab_art.py

Both bosses stand some four units tall (an enemy is about one): a player
must know at a glance that the fight has begun. The clips carry the events
the bosses act on: "ClawHit" when the claw meets the ground, "Shoot" when
the honey leaves the sting, "OnHidden" when a spike has sunk back.
"""
import json
import math
import os

from make_sprites import (DIRT_D, DIRT_L, DIRT_M, GOLD_D, GOLD_L, GOLD_M, INK, RED_D, RED_L, RED_M, STONE_D,
                          STONE_L, STONE_M, el, path, rr, silhouette, svg)

OUT = os.path.join(os.path.dirname(__file__), "..", "..", "assets", "sprites")
manifest = []

SHELL_D, SHELL_M, SHELL_L = "#7a2b22", "#c0503a", "#ee8a5f"
HONEY_D, HONEY_M, HONEY_L = "#a8650f", "#e8a11f", "#ffd66b"
WING = "#d9f1ff"


def write(name, w, h, frames, body_fn, pivot, ppu=48, defs="", **clip):
    """A sheet of `frames` columns of w x h; body_fn(i) draws frame i at the origin."""
    parts = [f'<g transform="translate({i * w},0)">{body_fn(i)}</g>' for i in range(frames)]
    with open(os.path.join(OUT, name + ".svg"), "w") as f:
        f.write(f"<!-- {name}: {frames} frame(s) of {w}x{h}, drawn by tools/art/make_crab_art.py -->\n")
        f.write(svg(w * frames, h, "\n".join(parts), defs))
    entry = {"name": name, "frames": frames, "pivot": list(pivot), "ppu": ppu}
    entry.update(clip)
    manifest.append(entry)


# ---------------------------------------------------------------- crab
CW, CH = 240, 176  # frame; feet at y = 166 -> about 5 x 3.6 units at 48 ppu


def limb(d, color, width):
    """A stroked limb with its own ink edge (silhouette() outlines filled shapes only)."""
    return (path(d, "none", f'stroke="{INK}" stroke-width="{width + 6}" stroke-linecap="round" stroke-linejoin="round"')
            + path(d, "none", f'stroke="{color}" stroke-width="{width}" stroke-linecap="round" stroke-linejoin="round"'))


def crab_legs(phase):
    legs = []
    for side in (-1, 1):
        for k in range(3):
            lift = (4 if (k + phase) % 2 == 0 else -2) if phase >= 0 else 0
            x0 = 100 + side * (34 + k * 12)
            x1 = 100 + side * (62 + k * 12)
            legs.append(limb(f"M{x0} {96 + k * 4} L{x1} {104 + k * 6 - lift} L{x1 + side * 8} {138 - lift}",
                             SHELL_D, 9))
    return legs


def claw(cx, cy, open_, big, flip=1):
    s = 1.35 if big else 0.85
    gap = 10 * open_ * s
    upper = path(f"M{cx} {cy} q{flip * 22 * s} {-30 * s - gap} {flip * 46 * s} {-18 * s - gap} "
                 f"q{flip * -12 * s} {10 * s} {flip * -38 * s} {14 * s} Z", SHELL_M)
    lower = path(f"M{cx} {cy + 4} q{flip * 24 * s} {10 * s + gap} {flip * 44 * s} {2 * s + gap} "
                 f"q{flip * -14 * s} {-12 * s} {flip * -40 * s} {-6 * s} Z", SHELL_L)
    return [el(cx - flip * 8 * s, cy + 2, 14 * s, 12 * s, SHELL_M), upper, lower]


def crab(phase, claw_y=0, open_=0.3, arm_up=0):
    """Front view: the big claw (the one that strikes) on the right."""
    bob = [0, -2, 0, -2][phase % 4] if phase >= 0 else 0
    under = "".join(crab_legs(phase))
    under += limb(f"M70 {88 + bob} L44 {70 + bob - arm_up * 0.3}", SHELL_D, 11)
    under += limb(f"M130 {88 + bob} L154 {64 + bob - arm_up + claw_y}", SHELL_D, 14)
    parts = [el(100, 92 + bob, 52, 32, SHELL_M)]
    parts += claw(44, 68 + bob, open_, False, -1)
    parts += claw(154, 60 + bob - arm_up + claw_y, open_, True, 1)
    detail = [
        el(100, 86 + bob, 42, 20, SHELL_L, 'opacity="0.55"'),
        path(f"M66 {100 + bob} Q100 {122 + bob} 134 {100 + bob}", "none",
             f'stroke="{SHELL_D}" stroke-width="4" stroke-linecap="round"'),
        rr(84, 56 + bob, 5, 18, 2, SHELL_D), rr(111, 56 + bob, 5, 18, 2, SHELL_D),
        el(86, 54 + bob, 8, 8, "#ffffff"), el(113, 54 + bob, 8, 8, "#ffffff"),
        el(87, 55 + bob, 4, 4.5, INK), el(114, 55 + bob, 4, 4.5, INK),
        path(f"M78 {44 + bob} L92 {50 + bob}", "none", f'stroke="{INK}" stroke-width="4" stroke-linecap="round"'),
        path(f"M122 {44 + bob} L108 {50 + bob}", "none", f'stroke="{INK}" stroke-width="4" stroke-linecap="round"'),
        path(f"M88 {104 + bob} Q100 {98 + bob} 112 {104 + bob}", "none",
             f'stroke="{INK}" stroke-width="3" stroke-linecap="round"'),
    ]
    return f'<g transform="translate(10,26)">' + under + silhouette(parts, 6) + "".join(detail) + "</g>"


def crab_strike(i):
    # Raised, then slammed down on frame 2 (when "ClawHit" fires), then back.
    arm_up, claw_y, open_ = [(26, 0, 0.9), (34, 0, 1.0), (-6, 40, 0.1), (10, 18, 0.4)][i]
    return crab(i, claw_y, open_, arm_up)


def mound(i, height=1.0):
    """The crab underground: a mound of earth with its eyes stalks poking out."""
    wob = [0, 3, 0, -3][i % 4]
    parts = [el(100, 128, 70 + wob, 20 * height + 6, DIRT_M), el(100, 122, 52 - wob, 14 * height + 4, DIRT_L)]
    detail = [el(70 + wob, 124, 8, 5, DIRT_D), el(128 - wob, 126, 9, 5, DIRT_D), el(96, 116, 6, 4, DIRT_D)]
    if height > 0.5:
        detail += [rr(88, 96, 5, 20, 2, SHELL_D), rr(107, 96, 5, 20, 2, SHELL_D),
                   el(90, 94, 6, 6, "#ffffff"), el(109, 94, 6, 6, "#ffffff"), el(91, 95, 3, 3.5, INK),
                   el(110, 95, 3, 3.5, INK)]
    return f'<g transform="translate(10,26)">' + silhouette(parts, 5) + "".join(detail) + "</g>"


def crab_dig(i):
    # From the crab sinking to the mound alone.
    if i == 0:
        return crab(0, 20, 0.2, 0)
    return mound(i, [1.0, 1.0, 0.8, 0.6][i])


def spike(i, hiding=False):
    """A stone spike bursting from cracked earth; frames grow it (or sink it)."""
    h = [0.35, 0.8, 1.0, 0.95][i]
    if hiding:
        h = [0.9, 0.6, 0.3, 0.05][i]
    top = 92 - 80 * h
    parts = [el(32, 88, 28, 8, DIRT_D)]
    if h > 0.06:
        parts.append(path(f"M14 90 L26 {top + 18} L32 {top} L38 {top + 18} L50 90 Z", STONE_M))
        parts.append(path(f"M22 90 L30 {top + 14} L32 {top + 4} L34 90 Z", STONE_L))
    detail = [path("M10 88 L20 84 L26 89", "none", f'stroke="{INK}" stroke-width="2" stroke-opacity="0.6"'),
              path("M42 86 L50 90 L56 86", "none", f'stroke="{INK}" stroke-width="2" stroke-opacity="0.6"')]
    return silhouette(parts, 4) + "".join(detail)


# ---------------------------------------------------------------- queen wasp
WW, WH = 180, 190  # side view facing right; hovering, feet (the shadow's point) at y = 184


def wasp(i, shooting=False, charging=False):
    bob = [0, -4, -6, -4][i % 4] if not charging else 0
    flap = [1.0, 0.4, -0.3, 0.4][i % 4]
    lean = -14 if charging else 0
    sting = [0, 6, 14, 4][i % 4] if shooting else 0
    parts = [
        # wings behind
        path(f"M92 {70 + bob} Q{70 - 20 * flap} {10 + bob - 30 * flap} {40} {30 + bob - 20 * flap} "
             f"Q{60} {70 + bob} 92 {78 + bob} Z", WING, 'opacity="0.8"'),
        # abdomen, striped, curling under when it shoots
        el(56 - sting * 0.5, 112 + bob + sting, 40, 30, HONEY_M, f'transform="rotate({-20 - sting} 56 {112 + bob})"'),
        el(110 + lean * 0.2, 92 + bob, 26, 24, HONEY_D),
        el(140 + lean * 0.3, 72 + bob, 22, 22, HONEY_M),
    ]
    detail = [
        path(f"M{38 - sting} {120 + bob + sting} L{18 - sting} {140 + bob + sting * 1.5} L{34 - sting} "
             f"{126 + bob + sting}", INK),
        path(f"M36 {100 + bob} Q56 {90 + bob} 80 {100 + bob}", "none", f'stroke="{INK}" stroke-width="7"'),
        path(f"M34 {118 + bob} Q56 {108 + bob} 84 {118 + bob}", "none", f'stroke="{INK}" stroke-width="7"'),
        el(150 + lean * 0.3, 66 + bob, 9, 11, INK), el(153 + lean * 0.3, 63 + bob, 3, 3, "#ffffff"),
        path(f"M138 {52 + bob} Q140 {28 + bob} 156 {22 + bob}", "none", f'stroke="{INK}" stroke-width="3"'),
        path(f"M146 {54 + bob} Q152 {34 + bob} 170 {32 + bob}", "none", f'stroke="{INK}" stroke-width="3"'),
        # crown
        path(f"M126 {52 + bob} L130 {38 + bob} L136 {48 + bob} L142 {34 + bob} L148 {48 + bob} L154 {40 + bob} "
             f"L154 {54 + bob} Z", GOLD_M, f'stroke="{GOLD_D}" stroke-width="2"'),
        el(142, 46 + bob, 3, 3, RED_L),
        # legs
        path(f"M104 {112 + bob} l-4 22 M116 {112 + bob} l2 24 M126 {106 + bob} l8 22", "none",
             f'stroke="{INK}" stroke-width="4" stroke-linecap="round"'),
        # front wing
        path(f"M100 {72 + bob} Q{96 - 10 * flap} {6 + bob - 34 * flap} {136} {16 + bob - 24 * flap} "
             f"Q{124} {58 + bob} 104 {80 + bob} Z", WING, f'opacity="0.9" stroke="{STONE_L}" stroke-width="2"'),
    ]
    return silhouette(parts, 6) + "".join(detail)


def honey_blob(i, shake=False):
    dx = [0, -3, 3, -2][i] if shake else 0
    squash = [1.0, 0.9, 1.08, 0.95][i] if not shake else 1.0
    parts = [el(32 + dx, 40, 26 / squash, 16 * squash, HONEY_M)]
    detail = [el(26 + dx, 34, 10, 5, HONEY_L, 'opacity="0.8"'), el(40 + dx, 44, 5, 3, HONEY_D),
              el(20 + dx, 46, 3, 2, HONEY_D)]
    if shake:
        detail.append(el(32 + dx, 40, 20, 11, RED_L, 'opacity="0.35"'))
    return silhouette(parts, 4) + "".join(detail)


def honey_drop():
    return el(12, 12, 10, 10, HONEY_M) + el(9, 9, 4, 3, HONEY_L)


def dirt_clod():
    return el(12, 12, 10, 8, DIRT_M) + el(10, 10, 4, 3, DIRT_L)


def main():
    os.makedirs(OUT, exist_ok=True)
    write("crab_walk", CW, CH, 4, lambda i: crab(i), (0.5, 0.06), fps=8)
    write("crab_strike", CW, CH, 4, crab_strike, (0.5, 0.06), fps=8,
          events=[{"time": 0.25, "function": "ClawHit"}])
    write("crab_dig", CW, CH, 4, crab_dig, (0.5, 0.06), fps=6, loop=False)
    write("crab_burrowed", CW, CH, 4, lambda i: mound(i, 0.35), (0.5, 0.06), fps=10)
    write("crab_spike_rise", 64, 96, 4, spike, (0.5, 0.08), ppu=64, fps=16, loop=False)
    write("crab_spike_hide", 64, 96, 4, lambda i: spike(i, True), (0.5, 0.08), ppu=64, fps=12, loop=False,
          events=[{"time": 0.32, "function": "OnHidden"}])
    write("crab_wasp_fly", WW, WH, 4, lambda i: wasp(i), (0.5, 0.03), fps=14)
    write("crab_wasp_charge", WW, WH, 2, lambda i: wasp(i, charging=True), (0.5, 0.03), fps=20)
    # One mine a loop of the clip: "Shoot" fires as the sting swings forward.
    write("crab_wasp_shoot", WW, WH, 4, lambda i: wasp(i, shooting=True), (0.5, 0.03), fps=10,
          events=[{"time": 0.22, "function": "Shoot"}])
    write("crab_honey_mine", 64, 64, 4, honey_blob, (0.5, 0.35), ppu=64, fps=4)
    write("crab_honey_shake", 64, 64, 4, lambda i: honey_blob(i, True), (0.5, 0.35), ppu=64, fps=20)
    write("crab_fx_honey", 24, 24, 1, lambda i: honey_drop(), (0.5, 0.5), ppu=64)
    write("crab_fx_dirt", 24, 24, 1, lambda i: dirt_clod(), (0.5, 0.5), ppu=64)
    with open(os.path.join(OUT, "crab_art.json"), "w") as f:
        json.dump({"sheets": manifest}, f, indent=1)
        f.write("\n")


if __name__ == "__main__":
    main()
