#!/usr/bin/env python3
"""Writes the art of the strike and ray abilities into assets/sprites/
(strike_<name>.svg) and their manifest assets/sprites/strike_art.json,
packed into the same atlas as the rest:
    python3 tools/art/make_strike_art.py

The bolts and the sun's shaft stand on their pivot at the bottom: the game
puts that point on the struck enemy's feet, so the light falls onto it from
above the screen. The sun's spot is one world unit across (the game scales
it to the ray's splash), the sparks and motes are particle dabs. Lightning
is white-hot in the middle with a cold blue edge, the thunder ring's a
stormier violet; the sun is gold, the eclipse a dark disc in a pale corona,
so the four read apart from each other and from the enemies' green.
"""
import json
import os
import random

from make_sprites import INK, GOLD_D, GOLD_M, GOLD_L

OUT = os.path.join(os.path.dirname(__file__), "..", "..", "assets", "sprites")
SKY = ("#2f5f8a", "#6fc3ff", "#c9f0ff", "#ffffff")
STORM = ("#3a2a7a", "#8f7bff", "#d6ccff", "#ffffff")
SUN = (GOLD_D, GOLD_M, GOLD_L, "#fffbe6")
MOON = ("#0f0c1c", "#2a2442", "#c9d6ff", "#f4f7ff")


def path(d, fill, extra=""):
    return f'<path d="{d}" fill="{fill}" {extra}/>'


def circle(cx, cy, r, fill, extra=""):
    return f'<circle cx="{cx:g}" cy="{cy:g}" r="{r:g}" fill="{fill}" {extra}/>'


def zigzag(seed, w, h, swing, steps):
    """A jagged line from the top of the sheet to the middle of its foot."""
    rng = random.Random(seed)
    pts = []
    for i in range(steps + 1):
        y = h * i / steps
        # Wide in the sky, narrowing to the point it strikes.
        reach = swing * (1.0 - 0.8 * i / steps)
        x = w / 2 + (rng.uniform(-reach, reach) if 0 < i < steps else 0)
        pts.append((x, y))
    return pts


def polyline(pts):
    return "M" + " L".join(f"{x:.1f} {y:.1f}" for x, y in pts)


def bolt(colors, seed, w, h, width):
    main = zigzag(seed, w, h - 6, w * 0.32, 9)
    fork_from = main[4]
    rng = random.Random(seed + 1)
    fork = [fork_from]
    for i in range(1, 4):
        fork.append((fork_from[0] + (i * 7 + rng.uniform(-3, 3)) * (1 if seed % 2 else -1), fork_from[1] + i * h * 0.07))
    glow = f'<ellipse cx="{w / 2:g}" cy="{h - 8:g}" rx="{w * 0.45:g}" ry="8" fill="{colors[1]}" opacity="0.55"/>'
    return (glow
            + path(polyline(main), "none", f'stroke="{colors[0]}" stroke-width="{width + 6}" stroke-linejoin="round" stroke-linecap="round" opacity="0.55"')
            + path(polyline(fork), "none", f'stroke="{colors[1]}" stroke-width="{width}" stroke-linejoin="round" stroke-linecap="round" opacity="0.8"')
            + path(polyline(main), "none", f'stroke="{colors[1]}" stroke-width="{width + 2}" stroke-linejoin="round" stroke-linecap="round"')
            + path(polyline(main), "none", f'stroke="{colors[3]}" stroke-width="{max(width - 3, 2)}" stroke-linejoin="round" stroke-linecap="round"')
            + circle(w / 2, h - 8, 6, colors[3], 'opacity="0.9"'))


def spark(colors):
    return (circle(12, 12, 11, colors[1], 'opacity="0.45"') + path("M12 1 L14 10 L23 12 L14 14 L12 23 L10 14 L1 12 L10 10 Z", colors[2])
            + circle(12, 12, 3, colors[3]))


def ball_lightning():
    arcs = ("M10 24 L17 19 L21 27 L28 18 L33 25 L39 21", "M24 9 L20 17 L27 21 L22 30 L28 38",
            "M14 33 L21 30 L26 34 L34 31")
    return (circle(24, 24, 22, STORM[1], 'opacity="0.3"') + circle(24, 24, 15, INK) + circle(24, 24, 13, STORM[1])
            + circle(24, 24, 9, STORM[2]) + circle(21, 20, 4, STORM[3])
            + "".join(path(a, "none", f'stroke="{SKY[3]}" stroke-width="2" stroke-linejoin="round" opacity="0.9"') for a in arcs))


def sun_ray():
    # A soft shaft, brightest down its middle and at its foot.
    w, h = 80, 320
    defs = ('<defs><linearGradient id="shaft" x1="0" y1="0" x2="0" y2="1">'
            f'<stop offset="0" stop-color="{SUN[2]}" stop-opacity="0"/>'
            f'<stop offset="0.55" stop-color="{SUN[2]}" stop-opacity="0.45"/>'
            f'<stop offset="1" stop-color="{SUN[3]}" stop-opacity="0.9"/></linearGradient>'
            '<linearGradient id="core" x1="0" y1="0" x2="0" y2="1">'
            f'<stop offset="0" stop-color="{SUN[3]}" stop-opacity="0"/>'
            f'<stop offset="1" stop-color="#ffffff" stop-opacity="1"/></linearGradient></defs>')
    return (defs + path(f"M6 0 L74 0 L52 {h - 10} L28 {h - 10} Z", "url(#shaft)")
            + path(f"M30 0 L50 0 L44 {h - 8} L36 {h - 8} Z", "url(#core)")
            + f'<ellipse cx="40" cy="{h - 10}" rx="18" ry="7" fill="#ffffff" opacity="0.95"/>')


def sun_spot():
    # One world unit across at 192 pixels per unit: the burning ground of the splash.
    defs = ('<defs><radialGradient id="spot">'
            f'<stop offset="0" stop-color="{SUN[3]}" stop-opacity="0.55"/>'
            f'<stop offset="0.6" stop-color="{SUN[1]}" stop-opacity="0.28"/>'
            f'<stop offset="1" stop-color="{SUN[0]}" stop-opacity="0"/></radialGradient></defs>')
    return (defs + circle(96, 96, 94, "url(#spot)")
            + circle(96, 96, 86, "none", f'stroke="{SUN[2]}" stroke-width="4" opacity="0.7"')
            + circle(96, 96, 70, "none", f'stroke="{SUN[3]}" stroke-width="2" stroke-dasharray="8 12" opacity="0.55"'))


def eclipse_ray():
    defs = ('<defs><radialGradient id="corona">'
            f'<stop offset="0.45" stop-color="{MOON[3]}" stop-opacity="0.95"/>'
            f'<stop offset="0.7" stop-color="{MOON[2]}" stop-opacity="0.5"/>'
            f'<stop offset="1" stop-color="{MOON[2]}" stop-opacity="0"/></radialGradient></defs>')
    rays = "".join(
        path(f"M32 32 L{32 + 30 * c:.1f} {32 + 30 * s:.1f}", "none",
             f'stroke="{MOON[3]}" stroke-width="2" stroke-linecap="round" opacity="0.6"')
        for c, s in ((1, 0), (0.7, 0.7), (0, 1), (-0.7, 0.7), (-1, 0), (-0.7, -0.7), (0, -1), (0.7, -0.7)))
    return (defs + rays + circle(32, 32, 28, "url(#corona)") + circle(32, 32, 15, INK) + circle(33, 31, 13, MOON[1])
            + path("M22 26 A13 13 0 0 1 40 20", "none", f'stroke="{MOON[3]}" stroke-width="2.5" stroke-linecap="round"'))


def moon_mote():
    return circle(12, 12, 11, MOON[2], 'opacity="0.4"') + circle(12, 12, 6, MOON[3], 'opacity="0.85"')


# name, width, height, pivot, ppu, drawing
SHEETS = [
    ("strike_lightning_bolt", 64, 288, [0.5, 0.03], 96, lambda: bolt(SKY, 3, 64, 288, 7)),
    ("strike_thunder_bolt", 80, 320, [0.5, 0.03], 96, lambda: bolt(STORM, 8, 80, 320, 9)),
    ("strike_spark", 24, 24, [0.5, 0.5], 96, lambda: spark(SKY)),
    ("strike_storm_spark", 24, 24, [0.5, 0.5], 96, lambda: spark(STORM)),
    ("strike_ball_lightning", 48, 48, [0.5, 0.5], 96, ball_lightning),
    ("strike_sun_ray", 80, 320, [0.5, 0.03], 96, sun_ray),
    ("strike_sun_spot", 192, 192, [0.5, 0.5], 192, sun_spot),
    ("strike_sun_mote", 24, 24, [0.5, 0.5], 96, lambda: spark(SUN)),
    ("strike_eclipse_ray", 64, 64, [0.5, 0.5], 96, eclipse_ray),
    ("strike_moon_mote", 24, 24, [0.5, 0.5], 96, moon_mote),
]


def main():
    manifest = []
    for name, w, h, pivot, ppu, draw in SHEETS:
        with open(os.path.join(OUT, name + ".svg"), "w") as f:
            f.write(f"<!-- {name}: 1 frame(s) of {w}x{h}, drawn by tools/art/make_strike_art.py -->\n")
            f.write(f'<svg xmlns="http://www.w3.org/2000/svg" width="{w}" height="{h}" viewBox="0 0 {w} {h}">\n'
                    f"{draw()}\n</svg>\n")
        manifest.append({"name": name, "frames": 1, "pivot": pivot, "ppu": ppu})
    with open(os.path.join(OUT, "strike_art.json"), "w") as f:
        json.dump({"sheets": manifest}, f, indent=1)
        f.write("\n")
    print(f"{len(manifest)} strike sprites")


if __name__ == "__main__":
    main()
