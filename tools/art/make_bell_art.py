#!/usr/bin/env python3
"""Writes the bell's art into assets/sprites/ (bell_*.svg) and its manifest
assets/sprites/bell_art.json, packed into the atlas with the rest. Run it
again after changing a drawing:
    python3 tools/art/make_bell_art.py

The bell is bronze and hangs from nothing: it floats, swinging as it
drifts, and glows red at the mouth while it charges a pattern. Its shots
are round so they read the same whichever way they fly: the bombs iron with
a bronze band, the spikes a violet star, the bolts a small hot ember.
"""
import json
import math
import os

from make_sprites import (GOLD_D, GOLD_L, GOLD_M, INK, RED_D, RED_L, RED_M, STONE_D, STONE_L, STONE_M, el, path, rr,
                          silhouette, svg)

OUT = os.path.join(os.path.dirname(__file__), "..", "..", "assets", "sprites")
manifest = []

BRONZE_D, BRONZE_M, BRONZE_L = "#6b4a22", "#a5712f", "#d9a55a"
VIOLET_D, VIOLET_M, VIOLET_L = "#4a2f6b", "#7c4fb0", "#b58ae8"


def write(name, w, h, frames, body_fn, pivot, ppu=64, defs="", **clip):
    parts = [f'<g transform="translate({i * w},0)">{body_fn(i)}</g>' for i in range(frames)]
    with open(os.path.join(OUT, name + ".svg"), "w") as f:
        f.write(f"<!-- {name}: {frames} frame(s) of {w}x{h}, drawn by tools/art/make_bell_art.py -->\n")
        f.write(svg(w * frames, h, "\n".join(parts), defs))
    entry = {"name": name, "frames": frames, "pivot": list(pivot), "ppu": ppu}
    entry.update(clip)
    manifest.append(entry)


BW, BH = 256, 272  # frame; the bell's rim at y = 220, floating above the ground at 262

GLOW = ('<radialGradient id="mouth"><stop offset="0" stop-color="#ffe08a" stop-opacity="0.95"/>'
        '<stop offset="0.5" stop-color="#ef7a6a" stop-opacity="0.7"/>'
        '<stop offset="1" stop-color="#c9434a" stop-opacity="0"/></radialGradient>')


def bell(swing=0.0, lift=0.0, charging=0.0):
    cx, rim = BW / 2, 220 - lift
    body = path(f"M{cx - 86} {rim} Q{cx - 74} {rim - 30} {cx - 62} {rim - 90} Q{cx - 54} {rim - 170} {cx} {rim - 172} "
                f"Q{cx + 54} {rim - 170} {cx + 62} {rim - 90} Q{cx + 74} {rim - 30} {cx + 86} {rim} "
                f"Q{cx} {rim + 18} {cx - 86} {rim} Z", BRONZE_M)
    crown = rr(cx - 20, rim - 196, 40, 28, 12, BRONZE_D)
    loop = el(cx, rim - 200, 14, 12, BRONZE_D)
    lip = path(f"M{cx - 90} {rim - 6} Q{cx} {rim + 24} {cx + 90} {rim - 6} L{cx + 88} {rim + 6} "
               f"Q{cx} {rim + 34} {cx - 88} {rim + 6} Z", BRONZE_D)
    clapper = el(cx + swing * 18, rim + 14, 16, 16, STONE_D)
    parts = [loop, crown, body, lip, clapper]
    detail = [
        path(f"M{cx - 44} {rim - 150} Q{cx - 58} {rim - 80} {cx - 66} {rim - 14}", "none",
             f'stroke="{BRONZE_L}" stroke-width="10" stroke-linecap="round" opacity="0.8"'),
        path(f"M{cx - 66} {rim - 60} Q{cx} {rim - 44} {cx + 66} {rim - 60}", "none",
             f'stroke="{BRONZE_D}" stroke-width="6"'),
        path(f"M{cx - 58} {rim - 120} Q{cx} {rim - 106} {cx + 58} {rim - 120}", "none",
             f'stroke="{BRONZE_D}" stroke-width="6"'),
        el(cx - 26, rim - 88, 9, 12, INK), el(cx + 26, rim - 88, 9, 12, INK),
        el(cx - 23, rim - 92, 3, 3.5, "#ffffff"), el(cx + 29, rim - 92, 3, 3.5, "#ffffff"),
    ]
    if charging > 0:
        detail.insert(0, el(cx, rim + 8, 90 * charging + 30, 34 * charging + 12, "url(#mouth)"))
        detail.append(path(f"M{cx - 42} {rim - 108} L{cx - 14} {rim - 96}", "none",
                           f'stroke="{INK}" stroke-width="6" stroke-linecap="round"'))
        detail.append(path(f"M{cx + 42} {rim - 108} L{cx + 14} {rim - 96}", "none",
                           f'stroke="{INK}" stroke-width="6" stroke-linecap="round"'))
        detail.append(el(cx, rim - 58, 12, 8 + 6 * charging, INK))
        for k in range(3):
            r = 94 + 9 * k + 6 * charging
            detail.append(path(f"M{cx - r} {rim - 120} Q{cx - r - 14} {rim - 80} {cx - r} {rim - 40}", "none",
                               f'stroke="{RED_L}" stroke-width="4" stroke-linecap="round" opacity="{0.8 - k * 0.2}"'))
            detail.append(path(f"M{cx + r} {rim - 120} Q{cx + r + 14} {rim - 80} {cx + r} {rim - 40}", "none",
                               f'stroke="{RED_L}" stroke-width="4" stroke-linecap="round" opacity="{0.8 - k * 0.2}"'))
    else:
        detail.append(path(f"M{cx - 14} {rim - 60} Q{cx} {rim - 52} {cx + 14} {rim - 60}", "none",
                           f'stroke="{INK}" stroke-width="5" stroke-linecap="round"'))
    tilt = swing * 6
    return f'<g transform="rotate({tilt} {cx} {rim - 200})">' + silhouette(parts, 5) + "".join(detail) + "</g>"


def bell_float(i):
    return bell(swing=[0, 1, 0, -1][i], lift=[8, 12, 8, 4][i])


def bell_charge(i):
    return bell(swing=[1, -1, 1, -1][i], lift=6, charging=[0.4, 0.8, 1.0, 0.8][i])


def bomb(i):
    """Iron with a bronze band and a fuse spark that flickers."""
    parts = [el(32, 34, 24, 24, STONE_D), rr(27, 6, 10, 8, 3, BRONZE_D)]
    detail = [path("M9 34 Q32 44 55 34", "none", f'stroke="{BRONZE_M}" stroke-width="6"'),
              el(23, 24, 8, 6, STONE_L, 'opacity="0.7"'),
              path("M32 6 Q35 0 41 2", "none", f'stroke="{BRONZE_L}" stroke-width="3" stroke-linecap="round"')]
    s = [5.5, 3.5][i]
    detail.append(path(f"M42 {2 - s} L{42 + s * 0.4} 1.6 L{42 + s} 2 L{42 + s * 0.4} 2.4 L42 {2 + s} "
                       f"L{42 - s * 0.4} 2.4 L{42 - s} 2 L{42 - s * 0.4} 1.6 Z", GOLD_L))
    return silhouette(parts, 4) + "".join(detail)


def spike():
    """A violet eight-point star: it reads as sharp whichever way it flies."""
    pts = []
    for k in range(16):
        r = 22 if k % 2 == 0 else 9
        a = math.pi * k / 8
        pts.append(f"{24 + r * math.sin(a):.1f} {24 - r * math.cos(a):.1f}")
    star = path("M" + " L".join(pts) + " Z", VIOLET_M)
    return silhouette([star], 4) + el(24, 24, 7, 7, VIOLET_L) + el(22, 22, 2.5, 2.5, "#ffffff")


def bolt():
    return (el(16, 16, 14, 14, RED_D, 'opacity="0.45"') + el(16, 16, 9, 9, RED_M, f'stroke="{INK}" stroke-width="3"')
            + el(16, 16, 5, 5, GOLD_L) + el(14, 14, 2, 2, "#ffffff"))


def explosion(i):
    """A bronze-red blast ring, swelling and fading over five frames."""
    t = (i + 1) / 5.0
    r = 18 + 46 * t
    fade = 1.0 - 0.75 * t
    out = [el(64, 64, r, r * 0.8, RED_M, f'opacity="{fade * 0.55:.2f}"'),
           el(64, 64, r * 0.7, r * 0.56, GOLD_M, f'opacity="{fade * 0.8:.2f}"'),
           el(64, 64, r * 0.35, r * 0.28, GOLD_L, f'opacity="{fade:.2f}"')]
    for k in range(8):
        a = k * math.pi / 4 + i * 0.2
        x1, y1 = 64 + math.cos(a) * r * 0.8, 64 + math.sin(a) * r * 0.64
        x2, y2 = 64 + math.cos(a) * (r + 12), 64 + math.sin(a) * (r + 12) * 0.8
        out.append(f'<path d="M{x1:.1f} {y1:.1f} L{x2:.1f} {y2:.1f}" stroke="{GOLD_L}" stroke-width="5" '
                   f'stroke-linecap="round" opacity="{fade:.2f}"/>')
    out.append(el(64, 64, r + 4, (r + 4) * 0.8, "none", f'stroke="{INK}" stroke-width="4" opacity="{fade * 0.6:.2f}"'))
    return "".join(out)


def main():
    os.makedirs(OUT, exist_ok=True)
    write("bell_float", BW, BH, 4, bell_float, (0.5, 0.04), fps=5)
    # Once through: it stands still as the charge begins and drifts on
    # while the pattern plays out.
    write("bell_charge", BW, BH, 4, bell_charge, (0.5, 0.04), defs=GLOW, fps=8, loop=False,
          events=[{"time": 0.0, "function": "BeginAttack"}, {"time": 0.45, "function": "EndAttack"}])
    write("bell_bomb", 64, 64, 2, bomb, (0.5, 0.5), ppu=80, fps=8)
    write("bell_spike", 48, 48, 1, lambda i: spike(), (0.5, 0.5), ppu=80)
    write("bell_bolt", 32, 32, 1, lambda i: bolt(), (0.5, 0.5), ppu=80)
    write("bell_explosion", 128, 128, 5, explosion, (0.5, 0.5), ppu=64, fps=12, loop=False)
    with open(os.path.join(OUT, "bell_art.json"), "w") as f:
        json.dump({"sheets": manifest}, f, indent=1)
        f.write("\n")


if __name__ == "__main__":
    main()
