#!/usr/bin/env python3
"""Writes the art of the zone, trap and companion abilities into
assets/sprites/ (zone_<name>.svg) and their manifest
assets/sprites/zone_art.json, packed into the same atlas as the rest:
    python3 tools/art/make_zone_art.py

The ground pools are one world unit across (the game scales them to the
pool's reach) and lie under everything; runes and traps are drawn about as
wide as their trigger; the bottles and the spike point up. Holy water is a
cold white-blue, lava an orange over a dark crust, the rune violet, the
trap and the mace ball steel, the boulder stone, all over the game's ink
outline so they read on the dusk ground.
"""
import json
import math
import os

from make_sprites import (INK, STEEL_D, STEEL_M, STEEL_L, DIRT_D, DIRT_M, DIRT_L, WOOD_D, WOOD_M)

# A sandstone boulder, warmer than the grey rocks of the field so it is not
# taken for one of them.
SAND_D, SAND_M, SAND_L = DIRT_D, "#b08a5a", "#d9b77e"

OUT = os.path.join(os.path.dirname(__file__), "..", "..", "assets", "sprites")
HOLY = ("#2a5f9e", "#63a9f0", "#bfe4ff", "#f4fbff")
LAVA = ("#5a1a12", "#c2381c", "#ff8a2a", "#ffd27a")
RUNE = ("#3b2466", "#7d52c2", "#c6a6ff", "#f3ecff")


def path(d, fill, extra=""):
    return f'<path d="{d}" fill="{fill}" {extra}/>'


def circle(cx, cy, r, fill, extra=""):
    return f'<circle cx="{cx:g}" cy="{cy:g}" r="{r:g}" fill="{fill}" {extra}/>'


def inked(d, fill, width=3):
    return (f'<path d="{d}" fill="{INK}" stroke="{INK}" stroke-width="{width}" stroke-linejoin="round"/>'
            + path(d, fill))


def ring_points(cx, cy, outer, inner, points, turn=-90):
    pts = []
    for i in range(points * 2):
        r = outer if i % 2 == 0 else inner
        a = math.radians(turn + 180 / points * i)
        pts.append(f"{cx + r * math.cos(a):.2f} {cy + r * math.sin(a):.2f}")
    return "M" + " L".join(pts) + " Z"


def bottle(glass, cork=(WOOD_D, WOOD_M)):
    # A round flask, neck up, with a cork and a glint.
    body = "M16 14 L16 20 C6 23 3 32 5 39 C7 46 12 48 18 48 C24 48 29 46 31 39 C33 32 30 23 20 20 L20 14 Z"
    return (inked(body, glass[1]) + path("M9 36 C10 43 14 45 18 45 C23 45 27 43 28 36 Z", glass[2])
            + inked("M14 6 L22 6 L22 14 L14 14 Z", cork[1]) + path("M14 6 L22 6 L22 8 L14 8 Z", cork[0])
            + path("M10 29 C11 26 13 24 15 24 C13 27 12 30 12 33 Z", glass[3], 'opacity="0.9"'))


def pool(colors, crust):
    # One unit across at 192 pixels per unit: a soft disc, a brighter rim, ripples.
    rim = colors[2]
    return (circle(96, 96, 94, crust, 'opacity="0.35"') + circle(96, 96, 88, colors[1], 'opacity="0.45"')
            + circle(96, 96, 88, "none", f'stroke="{rim}" stroke-width="5" opacity="0.8"')
            + circle(96, 96, 62, "none", f'stroke="{rim}" stroke-width="3" opacity="0.45"')
            + circle(96, 96, 34, colors[2], 'opacity="0.35"')
            + circle(70, 66, 8, colors[3], 'opacity="0.7"') + circle(124, 116, 6, colors[3], 'opacity="0.6"')
            + circle(118, 62, 4, colors[3], 'opacity="0.7"'))


def rune():
    # A violet sigil ring, about its trigger wide.
    spokes = "".join(
        f'<path d="M{48 + 30 * math.cos(math.radians(a)):.1f} {48 + 30 * math.sin(math.radians(a)):.1f} '
        f'L{48 + 40 * math.cos(math.radians(a)):.1f} {48 + 40 * math.sin(math.radians(a)):.1f}" '
        f'stroke="{RUNE[2]}" stroke-width="4" stroke-linecap="round"/>' for a in range(0, 360, 45))
    return (circle(48, 48, 45, RUNE[0], 'opacity="0.55"') + circle(48, 48, 42, "none", f'stroke="{INK}" stroke-width="6"')
            + circle(48, 48, 42, "none", f'stroke="{RUNE[1]}" stroke-width="3"') + spokes
            + inked(ring_points(48, 48, 22, 10, 4, -90), RUNE[2], 4) + circle(48, 48, 6, RUNE[3]))


def trap():
    # A steel plate with a ring of teeth around it.
    return (inked(ring_points(48, 48, 44, 32, 12, -90), STEEL_D, 4) + inked("M48 14 A34 34 0 1 0 48.01 14 Z", STEEL_M, 4)
            + circle(48, 48, 22, STEEL_D) + inked(ring_points(48, 48, 18, 9, 6, -90), STEEL_L, 3)
            + circle(48, 48, 5, "#ef7a6a"))


def spike():
    d = "M8 0 L14 28 L8 34 L2 28 Z"
    return inked(d, STEEL_M, 3) + path("M8 2 L12 27 L8 31 Z", STEEL_L)


def boulder():
    rock = "M14 18 L30 6 L52 8 L64 24 L62 46 L48 62 L24 62 L8 48 L6 30 Z"
    return (inked(rock, SAND_M, 5) + path("M16 20 L30 10 L50 12 L58 24 L40 26 L22 34 Z", SAND_L)
            + path("M12 46 L26 56 L46 58 L58 46 L50 54 L30 58 Z", SAND_D)
            + path("M34 34 L44 38 L40 46 Z", SAND_D) + path("M20 28 L26 32 L22 36 Z", SAND_D)
            + path("M40 18 L48 20 L44 24 Z", "#f2dcaa"))


def mace_ball():
    return (inked(ring_points(40, 40, 38, 24, 10, -90), STEEL_D, 4) + inked("M40 14 A26 26 0 1 0 40.01 14 Z", STEEL_M, 4)
            + path("M24 30 C28 20 38 16 46 18 C36 22 30 28 28 38 Z", STEEL_L) + circle(48, 48, 4, STEEL_D)
            + circle(32, 50, 3, STEEL_D))


def sparkle(colors):
    return (circle(16, 16, 14, colors[1], 'opacity="0.45"') + inked(ring_points(16, 16, 13, 4, 4, -90), colors[2], 1)
            + circle(16, 16, 4, colors[3]))


def dust():
    return circle(16, 16, 15, DIRT_L, 'opacity="0.55"') + circle(16, 16, 9, DIRT_M, 'opacity="0.6"')


# name, width, height, pivot, ppu, drawing
SHEETS = [
    ("zone_holy_bottle", 36, 52, [0.5, 0.5], 96, lambda: bottle(HOLY)),
    ("zone_lava_bottle", 36, 52, [0.5, 0.5], 96, lambda: bottle(LAVA)),
    ("zone_holy_pool", 192, 192, [0.5, 0.5], 192, lambda: pool(HOLY, HOLY[0])),
    ("zone_lava_pool", 192, 192, [0.5, 0.5], 192, lambda: pool(LAVA, LAVA[0])),
    ("zone_rune", 96, 96, [0.5, 0.5], 96, rune),
    ("zone_spiky_trap", 96, 96, [0.5, 0.5], 96, trap),
    ("zone_spike", 16, 36, [0.5, 0.5], 96, spike),
    ("zone_boulder", 70, 70, [0.5, 0.45], 96, boulder),
    ("zone_mace_ball", 80, 80, [0.5, 0.5], 96, mace_ball),
    ("zone_holy_sparkle", 32, 32, [0.5, 0.5], 96, lambda: sparkle(HOLY)),
    ("zone_rune_spark", 32, 32, [0.5, 0.5], 96, lambda: sparkle(RUNE)),
    ("zone_dust", 32, 32, [0.5, 0.5], 96, dust),
]


def main():
    manifest = []
    for name, w, h, pivot, ppu, draw in SHEETS:
        with open(os.path.join(OUT, name + ".svg"), "w") as f:
            f.write(f"<!-- {name}: 1 frame(s) of {w}x{h}, drawn by tools/art/make_zone_art.py -->\n")
            f.write(f'<svg xmlns="http://www.w3.org/2000/svg" width="{w}" height="{h}" viewBox="0 0 {w} {h}">\n'
                    f"{draw()}\n</svg>\n")
        manifest.append({"name": name, "frames": 1, "pivot": pivot, "ppu": ppu})
    with open(os.path.join(OUT, "zone_art.json"), "w") as f:
        json.dump({"sheets": manifest}, f, indent=1)
        f.write("\n")
    print(f"{len(manifest)} zone sprites")


if __name__ == "__main__":
    main()
