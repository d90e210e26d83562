#!/usr/bin/env python3
"""Writes the boss fight's art into assets/sprites/ (boss_*.svg, warning_circle.svg)
and its manifest assets/sprites/boss_art.json, packed into the atlas with
the rest. Run it again after changing a drawing:
    python3 tools/art/make_boss_art.py

The landing circle is red on purpose and nothing else on the field is: a
player learns in one fight that red on the ground means "move".
"""
import json
import math
import os

from make_sprites import GOLD_L, GOLD_M, INK, RED_D, RED_L, RED_M, svg

OUT = os.path.join(os.path.dirname(__file__), "..", "..", "assets", "sprites")
manifest = []


def write(name, w, h, body, pivot, ppu=96, defs="", **extra):
    with open(os.path.join(OUT, name + ".svg"), "w") as f:
        f.write(f"<!-- {name}: {w}x{h}, drawn by tools/art/make_boss_art.py -->\n")
        f.write(svg(w, h, body, defs))
    entry = {"name": name, "frames": 1, "pivot": list(pivot), "ppu": ppu}
    entry.update(extra)
    manifest.append(entry)


RADIAL = (f'<radialGradient id="warn" cx="50%" cy="50%" r="50%">'
          f'<stop offset="0%" stop-color="{RED_M}" stop-opacity="0.10"/>'
          f'<stop offset="70%" stop-color="{RED_M}" stop-opacity="0.30"/>'
          f'<stop offset="100%" stop-color="{RED_L}" stop-opacity="0.55"/></radialGradient>')


def warning_circle():
    # Sliced at its quarter arcs, so stretched twice as wide as high it reads
    # as a ring lying on the ground.
    return (f'<circle cx="64" cy="64" r="60" fill="url(#warn)"/>'
            f'<circle cx="64" cy="64" r="58" fill="none" stroke="{RED_L}" stroke-width="5"/>'
            f'<circle cx="64" cy="64" r="46" fill="none" stroke="{RED_L}" stroke-width="2" stroke-opacity="0.6"/>')


def bar_frame():
    return (f'<rect x="1.5" y="1.5" width="61" height="21" rx="7" fill="{INK}" fill-opacity="0.9" '
            f'stroke="{GOLD_M}" stroke-width="3"/>')


def bar_fill():
    grad = (f'<linearGradient id="fill" x1="0" y1="0" x2="0" y2="1">'
            f'<stop offset="0%" stop-color="{RED_L}"/><stop offset="55%" stop-color="{RED_M}"/>'
            f'<stop offset="100%" stop-color="{RED_D}"/></linearGradient>')
    return grad, '<rect x="0" y="0" width="32" height="14" rx="4" fill="url(#fill)"/>'


def warning_band():
    stripes = "".join(f'<path d="M{x} 0 L{x + 12} 0 L{x - 4} 40 L{x - 16} 40 Z" fill="{INK}" fill-opacity="0.35"/>'
                      for x in range(0, 140, 28))
    return (f'<rect x="0" y="0" width="128" height="40" rx="6" fill="{RED_D}" fill-opacity="0.92"/>' + stripes +
            f'<rect x="1.5" y="1.5" width="125" height="37" rx="6" fill="none" stroke="{GOLD_L}" stroke-width="3"/>')


STRIPE = (f'<linearGradient id="stripe" x1="0" y1="1" x2="0" y2="0">'
          f'<stop offset="0%" stop-color="{RED_M}" stop-opacity="0.55"/>'
          f'<stop offset="100%" stop-color="{RED_M}" stop-opacity="0.15"/></linearGradient>')


def charge_stripe():
    # The dash's path, pointing up from the brute's feet: chevrons lead the eye.
    chevrons = "".join(f'<path d="M14 {y + 22} L32 {y} L50 {y + 22}" fill="none" stroke="{RED_L}" '
                       f'stroke-width="6" stroke-linecap="round" stroke-linejoin="round" stroke-opacity="0.8"/>'
                       for y in range(24, 232, 52))
    return (f'<rect x="4" y="4" width="56" height="252" rx="26" fill="url(#stripe)"/>'
            f'<rect x="4" y="4" width="56" height="252" rx="26" fill="none" stroke="{RED_L}" stroke-width="3" '
            f'stroke-opacity="0.7"/>' + chevrons)


def enemy_shot(core, glow, light, star=False):
    # Hostile shots carry a dark rim the hero's own never have, so a player
    # tells at a glance what to step away from.
    gid = f"shot_{core[1:]}"
    defs = (f'<radialGradient id="{gid}"><stop offset="0%" stop-color="{light}"/>'
            f'<stop offset="55%" stop-color="{core}"/><stop offset="100%" stop-color="{glow}" stop-opacity="0"/>'
            f'</radialGradient>')
    halo = f'<circle cx="24" cy="24" r="23" fill="url(#{gid})" opacity="0.55"/>'
    if star:
        points = []
        for i in range(10):
            r = 13 if i % 2 == 0 else 6
            a = math.pi / 2 + i * math.pi / 5
            points.append(f"{24 + r * math.cos(a):.1f},{24 - r * math.sin(a):.1f}")
        shape = (f'<polygon points="{" ".join(points)}" fill="{core}" stroke="{INK}" stroke-width="2.5" '
                 f'stroke-linejoin="round"/>')
    else:
        shape = f'<circle cx="24" cy="24" r="10" fill="{core}" stroke="{INK}" stroke-width="2.5"/>'
    return defs, halo + shape + f'<circle cx="20.5" cy="20.5" r="3.2" fill="{light}" opacity="0.9"/>'


SHOTS = {
    "enemy_shot_seed": ("#6fc23a", "#b8f060", "#eaffc8", False),
    "enemy_shot_hex": ("#9a4fd8", "#d070ff", "#f2dcff", False),
    "enemy_shot_jest": ("#e8508a", "#ff9ac0", "#ffe0ee", True),
}


def main():
    os.makedirs(OUT, exist_ok=True)
    write("warning_circle", 128, 128, warning_circle(), (0.5, 0.5), ppu=128, defs=RADIAL, border=[48, 48, 48, 48])
    write("boss_bar_frame", 64, 24, bar_frame(), (0.5, 0.5), ppu=96, border=[10, 10, 10, 10])
    defs, body = bar_fill()
    write("boss_bar_fill", 32, 14, body, (0.5, 0.5), ppu=96, defs=defs, border=[5, 5, 5, 5])
    write("boss_warning_band", 128, 40, warning_band(), (0.5, 0.5), ppu=96, border=[12, 12, 12, 12])
    write("charge_stripe", 64, 260, charge_stripe(), (0.5, 0.0), ppu=64, defs=STRIPE)
    for name, (core, glow, light, star) in SHOTS.items():
        defs, body = enemy_shot(core, glow, light, star)
        write(name, 48, 48, body, (0.5, 0.5), ppu=96, defs=defs)
    with open(os.path.join(OUT, "boss_art.json"), "w") as f:
        json.dump({"sheets": manifest}, f, indent=1)
        f.write("\n")


if __name__ == "__main__":
    main()
