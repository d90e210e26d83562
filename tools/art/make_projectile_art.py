#!/usr/bin/env python3
"""Writes the art of the projectile, orbiting and aura abilities into
assets/sprites/ (fx_<name>.svg) and their manifest
assets/sprites/projectile_art.json, packed into the same atlas as the rest:
    python3 tools/art/make_projectile_art.py

Everything that flies is drawn pointing up (+y), the way the game turns it
along its flight; the meteor's flame trails upwards because it falls down
its up axis. Sizes are in pixels at 96 per world unit unless a sheet says
otherwise; the aura rings are one world unit across (the game scales them
to the aura's diameter). The hero's shots wear warm or icy light colours
over the ink outline, so they read against the dusk ground and apart from
the enemies' green and magenta.
"""
import json
import math
import os

from make_sprites import (INK, GOLD_D, GOLD_M, GOLD_L, RED_D, RED_M, STEEL_D, STEEL_M, STEEL_L,
                          STONE_D, STONE_M, STONE_L, WOOD_D, WOOD_M, WOOD_L, TEAL_D, TEAL_M, TEAL_L)

OUT = os.path.join(os.path.dirname(__file__), "..", "..", "assets", "sprites")
FIRE = ("#a8391c", "#e8702a", "#ffc05a", "#fff2c2")
ICE = ("#2f5f8a", "#5fa8e0", "#c2ecff", "#f2fbff")
VIOLET = ("#4b2f7a", "#7d52c2", "#b89af0", "#efe6ff")
VOID = ("#1f1a33", "#3a3157", "#8a6ad9", "#d9c9ff")


def path(d, fill, extra=""):
    return f'<path d="{d}" fill="{fill}" {extra}/>'


def circle(cx, cy, r, fill, extra=""):
    return f'<circle cx="{cx:g}" cy="{cy:g}" r="{r:g}" fill="{fill}" {extra}/>'


def inked(d, fill, width=3):
    """A shape with the game's ink outline under it."""
    return (f'<path d="{d}" fill="{INK}" stroke="{INK}" stroke-width="{width}" stroke-linejoin="round"/>'
            + path(d, fill))


def star_points(cx, cy, outer, inner, points=5, turn=-90):
    pts = []
    for i in range(points * 2):
        r = outer if i % 2 == 0 else inner
        a = math.radians(turn + 180 / points * i)
        pts.append(f"{cx + r * math.cos(a):.2f} {cy + r * math.sin(a):.2f}")
    return "M" + " L".join(pts) + " Z"


def fireball():
    # The ball at the top, its flame licking down behind it.
    tail = "M24 62 C14 50 10 38 16 26 C20 34 22 30 24 22 C26 30 28 34 32 26 C38 38 34 50 24 62 Z"
    return (inked(tail, FIRE[0]) + path("M24 56 C18 48 16 38 20 30 C23 36 25 36 28 30 C32 38 30 48 24 56 Z", FIRE[1])
            + circle(24, 20, 13, INK) + circle(24, 20, 11, FIRE[1]) + circle(24, 19, 8, FIRE[2])
            + circle(22, 16, 4, FIRE[3]))


def meteor():
    # A stone with its flame trailing up: it falls down its up axis.
    flame = "M30 70 C16 56 12 34 20 8 C24 22 28 18 30 4 C32 18 36 22 40 8 C48 34 44 56 30 70 Z"
    rock = "M14 62 L20 50 L34 46 L46 52 L48 66 L38 76 L22 76 Z"
    return (inked(flame, FIRE[0]) + path("M30 62 C22 52 20 36 25 22 C28 32 32 32 35 22 C40 36 38 52 30 62 Z", FIRE[1])
            + path("M30 56 C26 48 26 40 28 34 C30 40 32 40 33 34 C35 42 34 50 30 56 Z", FIRE[2])
            + inked(rock, STONE_M, 4) + path("M20 52 L34 48 L44 54 L36 60 L22 60 Z", STONE_L)
            + path("M24 70 L36 66 L44 68 L38 74 L24 74 Z", STONE_D))


def ice_shard():
    d = "M12 2 L20 16 L17 46 L12 54 L7 46 L4 16 Z"
    return (inked(d, ICE[1]) + path("M12 4 L18 16 L12 50 Z", ICE[2]) + path("M12 4 L8 16 L11 30 Z", ICE[3]))


def silver_stake():
    d = "M12 0 L17 14 L16 52 L8 52 L7 14 Z"
    return (inked(d, STEEL_M) + path("M12 2 L15.5 14 L14.5 50 L12 50 Z", STEEL_L)
            + inked("M4 50 L20 50 L20 56 L4 56 Z", STEEL_D) + inked("M9 56 L15 56 L14 64 L10 64 Z", WOOD_M))


def dagger(hilt):
    blade = "M12 0 L17 12 L16 40 L8 40 L7 12 Z"
    return (inked(blade, STEEL_M) + path("M12 2 L15.5 12 L14.5 38 L12 38 Z", STEEL_L)
            + inked("M2 40 L22 40 L22 45 L2 45 Z", hilt[0]) + inked("M9 45 L15 45 L15 56 L9 56 Z", hilt[1])
            + circle(12, 58, 3, hilt[0]))


def boomerang():
    d = "M6 40 C10 20 20 8 32 4 C44 8 54 20 58 40 L50 44 C46 30 40 20 32 16 C24 20 18 30 14 44 Z"
    return (inked(d, WOOD_M, 4) + path("M10 38 C14 22 22 12 32 8 C26 14 20 24 16 40 Z", WOOD_L)
            + path("M32 16 C40 20 46 30 50 44 L54 42 C50 30 44 20 36 14 Z", WOOD_D)
            + inked("M29 4 L35 4 L35 10 L29 10 Z", TEAL_M, 2))


def recoiler():
    out = circle(32, 32, 28, INK)
    teeth = []
    for i in range(8):
        a = math.radians(45 * i)
        b = math.radians(45 * i + 32)
        x1, y1 = 32 + 26 * math.cos(a), 32 + 26 * math.sin(a)
        x2, y2 = 32 + 30 * math.cos(b), 32 + 30 * math.sin(b)
        teeth.append(f"M32 32 L{x1:.1f} {y1:.1f} L{x2:.1f} {y2:.1f} Z")
    for t in teeth:
        out += inked(t, STEEL_M, 2)
    return (out + circle(32, 32, 20, STEEL_M) + circle(32, 32, 16, STEEL_L) + circle(32, 32, 8, GOLD_M,
                                                                                 f'stroke="{INK}" stroke-width="3"')
            + circle(30, 30, 3, GOLD_L))


def orb(colors):
    return (circle(24, 24, 20, colors[0], 'opacity="0.35"') + circle(24, 24, 15, INK) + circle(24, 24, 13, colors[1])
            + circle(24, 24, 9, colors[2]) + circle(20, 19, 4, colors[3]))


def star(colors):
    return (circle(32, 32, 26, colors[2], 'opacity="0.25"') + inked(star_points(32, 32, 26, 11), colors[1], 4)
            + path(star_points(32, 31, 17, 7), colors[2]) + circle(28, 26, 4, colors[3]))


def ring(colors, rim_opacity):
    # One world unit across at 192 pixels per unit; soft inside, bright rim.
    return (circle(96, 96, 92, colors[1], 'opacity="0.16"')
            + circle(96, 96, 88, "none", f'stroke="{colors[2]}" stroke-width="6" opacity="{rim_opacity}"')
            + circle(96, 96, 72, "none", f'stroke="{colors[2]}" stroke-width="2" stroke-dasharray="10 14" opacity="0.6"'))


def flame_puff():
    return (circle(16, 16, 15, FIRE[1], 'opacity="0.55"') + circle(16, 16, 10, FIRE[2], 'opacity="0.85"')
            + circle(15, 14, 5, FIRE[3]))


def frost_puff():
    return (circle(16, 16, 15, ICE[1], 'opacity="0.45"') + circle(16, 16, 9, ICE[2], 'opacity="0.85"')
            + circle(15, 14, 4, ICE[3]))


# name, width, height, pivot, ppu, drawing
SHEETS = [
    ("fx_fireball", 48, 64, [0.5, 0.69], 96, fireball),
    ("fx_meteor", 60, 80, [0.5, 0.2], 80, meteor),
    ("fx_ice_shard", 24, 56, [0.5, 0.5], 96, ice_shard),
    ("fx_silver_stake", 24, 66, [0.5, 0.5], 96, silver_stake),
    ("fx_flying_dagger", 24, 62, [0.5, 0.5], 96, lambda: dagger((WOOD_D, WOOD_M))),
    ("fx_twin_dagger", 24, 62, [0.5, 0.5], 96, lambda: dagger((GOLD_D, GOLD_M))),
    ("fx_boomerang", 64, 48, [0.5, 0.5], 96, boomerang),
    ("fx_recoiler", 64, 64, [0.5, 0.5], 96, recoiler),
    ("fx_arcane_orb", 48, 48, [0.5, 0.5], 96, lambda: orb(VIOLET)),
    ("fx_arcane_orb_fired", 48, 48, [0.5, 0.5], 96, lambda: orb((TEAL_D, TEAL_M, TEAL_L, "#e9fffd"))),
    ("fx_shooting_star", 64, 64, [0.5, 0.5], 96, lambda: star((GOLD_D, GOLD_M, GOLD_L, "#fffbe6"))),
    ("fx_void_star", 64, 64, [0.5, 0.5], 96, lambda: star(VOID)),
    ("fx_guardian_ring", 192, 192, [0.5, 0.5], 192, lambda: ring((TEAL_D, TEAL_M, TEAL_L), 0.85)),
    ("fx_time_ring", 192, 192, [0.5, 0.5], 192, lambda: ring(VIOLET, 0.9)),
    ("fx_flame_puff", 32, 32, [0.5, 0.5], 96, flame_puff),
    ("fx_frost_puff", 32, 32, [0.5, 0.5], 96, frost_puff),
]


def main():
    manifest = []
    for name, w, h, pivot, ppu, draw in SHEETS:
        with open(os.path.join(OUT, name + ".svg"), "w") as f:
            f.write(f"<!-- {name}: 1 frame(s) of {w}x{h}, drawn by tools/art/make_projectile_art.py -->\n")
            f.write(f'<svg xmlns="http://www.w3.org/2000/svg" width="{w}" height="{h}" viewBox="0 0 {w} {h}">\n'
                    f"{draw()}\n</svg>\n")
        manifest.append({"name": name, "frames": 1, "pivot": pivot, "ppu": ppu})
    with open(os.path.join(OUT, "projectile_art.json"), "w") as f:
        json.dump({"sheets": manifest}, f, indent=1)
        f.write("\n")
    print(f"{len(manifest)} projectile sprites")


if __name__ == "__main__":
    main()
