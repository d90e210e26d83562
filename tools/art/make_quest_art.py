#!/usr/bin/env python3
"""Writes the rescue quest's art into assets/sprites/ (quest_*.svg) and its
manifest assets/sprites/quest_art.json, packed into the atlas with the rest:
the scroll that opens a quest, the villager to free, the lost tome to
recover and the edge arrow that leads to them. Run it again after changing
a drawing:
    python3 tools/art/make_quest_art.py

Everything of a quest wears gold and a soft halo, so it reads as "go there"
among the horde's colours and the gems' blue, green and red.
"""
import json
import os

from make_sprites import (GOLD_D, GOLD_L, GOLD_M, HAIR, INK, RED_D, RED_M, SKIN, SKIN_D, TEAL_D, TEAL_M, WOOD_D,
                          WOOD_M, svg)

OUT = os.path.join(os.path.dirname(__file__), "..", "..", "assets", "sprites")
manifest = []

HALO = (f'<radialGradient id="halo"><stop offset="0%" stop-color="{GOLD_L}" stop-opacity="0.55"/>'
        f'<stop offset="100%" stop-color="{GOLD_L}" stop-opacity="0"/></radialGradient>')


def write(name, w, h, body, pivot, ppu=96, defs=""):
    with open(os.path.join(OUT, name + ".svg"), "w") as f:
        f.write(f"<!-- {name}: {w}x{h}, drawn by tools/art/make_quest_art.py -->\n")
        f.write(svg(w, h, body, defs))
    manifest.append({"name": name, "frames": 1, "pivot": list(pivot), "ppu": ppu})


def scroll():
    return (f'<circle cx="48" cy="48" r="46" fill="url(#halo)"/>'
            f'<rect x="22" y="30" width="52" height="36" rx="4" fill="#f3e3bf" stroke="{INK}" stroke-width="4"/>'
            f'<rect x="14" y="26" width="12" height="44" rx="6" fill="{WOOD_M}" stroke="{INK}" stroke-width="4"/>'
            f'<rect x="70" y="26" width="12" height="44" rx="6" fill="{WOOD_M}" stroke="{INK}" stroke-width="4"/>'
            f'<path d="M32 40 H64 M32 48 H60 M32 56 H56" stroke="{WOOD_D}" stroke-width="3" stroke-linecap="round"/>'
            f'<circle cx="58" cy="62" r="8" fill="{RED_M}" stroke="{INK}" stroke-width="3"/>'
            f'<circle cx="58" cy="62" r="3" fill="{RED_D}"/>')


def villager():
    # A villager in a teal smock, one arm waving for help.
    return (f'<ellipse cx="48" cy="60" rx="40" ry="36" fill="url(#halo)"/>'
            f'<path d="M30 92 L34 58 Q48 50 62 58 L66 92 Z" fill="{TEAL_M}" stroke="{INK}" stroke-width="4" '
            f'stroke-linejoin="round"/>'
            f'<path d="M36 70 H60" stroke="{TEAL_D}" stroke-width="4"/>'
            f'<path d="M62 60 L76 36" stroke="{INK}" stroke-width="10" stroke-linecap="round"/>'
            f'<path d="M62 60 L76 36" stroke="{SKIN}" stroke-width="5" stroke-linecap="round"/>'
            f'<path d="M34 60 L26 78" stroke="{INK}" stroke-width="10" stroke-linecap="round"/>'
            f'<path d="M34 60 L26 78" stroke="{SKIN}" stroke-width="5" stroke-linecap="round"/>'
            f'<circle cx="48" cy="40" r="14" fill="{SKIN}" stroke="{INK}" stroke-width="4"/>'
            f'<path d="M34 38 Q36 24 48 24 Q60 24 62 38 Q54 30 48 32 Q40 30 34 38 Z" fill="{HAIR}" stroke="{INK}" '
            f'stroke-width="3"/>'
            f'<circle cx="43" cy="42" r="2" fill="{INK}"/><circle cx="53" cy="42" r="2" fill="{INK}"/>'
            f'<ellipse cx="48" cy="49" rx="3" ry="2.2" fill="{SKIN_D}"/>')


def tome():
    return (f'<circle cx="48" cy="48" r="46" fill="url(#halo)"/>'
            f'<path d="M20 30 L48 36 L76 30 L76 70 L48 76 L20 70 Z" fill="#6a3f8c" stroke="{INK}" stroke-width="4" '
            f'stroke-linejoin="round"/>'
            f'<path d="M24 34 L46 39 L46 70 L24 66 Z" fill="#f3e3bf"/>'
            f'<path d="M50 39 L72 34 L72 66 L50 70 Z" fill="#f3e3bf"/>'
            f'<path d="M48 36 L48 76" stroke="{INK}" stroke-width="3"/>'
            f'<path d="M29 44 L42 47 M29 52 L42 55 M54 47 L67 44 M54 55 L67 52" stroke="{WOOD_D}" stroke-width="2.5" '
            f'stroke-linecap="round"/>'
            f'<circle cx="48" cy="22" r="6" fill="{GOLD_L}" stroke="{GOLD_D}" stroke-width="2"/>')


def arrow():
    # Points along +x: the arrow turns toward its target from there.
    return (f'<path d="M6 22 L40 22 L40 8 L70 32 L40 56 L40 42 L6 42 Z" fill="{GOLD_M}" stroke="{INK}" '
            f'stroke-width="5" stroke-linejoin="round"/>'
            f'<path d="M12 28 L44 28 L44 20 L58 32" fill="none" stroke="{GOLD_L}" stroke-width="3" '
            f'stroke-linecap="round" stroke-linejoin="round"/>')


def main():
    os.makedirs(OUT, exist_ok=True)
    write("quest_scroll", 96, 96, scroll(), (0.5, 0.3), defs=HALO)
    write("quest_villager", 96, 96, villager(), (0.5, 0.05), defs=HALO)
    write("quest_tome", 96, 96, tome(), (0.5, 0.25), defs=HALO)
    write("quest_arrow", 76, 64, arrow(), (0.5, 0.5))
    with open(os.path.join(OUT, "quest_art.json"), "w") as f:
        json.dump({"sheets": manifest}, f, indent=1)
        f.write("\n")


if __name__ == "__main__":
    main()
