#!/usr/bin/env python3
"""Writes the game's application icon, assets/icons/brannoch.svg: the icon
the desktop's menus and the game window show. Run it again after changing
the drawing:
    python3 tools/art/make_app_icon.py

A 256 x 256 drawing that still reads at 48 pixels: a hero's sword planted in
a night field, a green experience gem at its guard, two pairs of enemy eyes
in the dark on either side, on a rounded tile with the game's gold border.
The build rasterises it to PNGs for the window and the icon theme.
"""
import os

from make_sprites import INK, NIGHT, GOLD_M, GOLD_L, STEEL_D, STEEL_M, STEEL_L, GEM_GREEN, RED_M

OUT = os.path.join(os.path.dirname(__file__), "..", "..", "assets", "icons", "brannoch.svg")
SIZE = 256


def tile():
    return (f'<defs><radialGradient id="sky" cx="0.5" cy="0.62" r="0.7">'
            f'<stop offset="0" stop-color="#2c4a52"/><stop offset="0.6" stop-color="#1d2c3a"/>'
            f'<stop offset="1" stop-color="{NIGHT}"/></radialGradient>'
            f'<radialGradient id="gemglow"><stop offset="0" stop-color="{GEM_GREEN[2]}" stop-opacity="0.9"/>'
            f'<stop offset="1" stop-color="{GEM_GREEN[1]}" stop-opacity="0"/></radialGradient></defs>'
            f'<rect x="8" y="8" width="240" height="240" rx="44" fill="{INK}"/>'
            f'<rect x="16" y="16" width="224" height="224" rx="38" fill="url(#sky)" '
            f'stroke="{GOLD_M}" stroke-width="8"/>')


def field():
    # The ground the sword stands in, and a few blades of grass.
    return (f'<path d="M20 196 Q128 168 236 196 L236 202 Q236 236 202 236 L54 236 Q20 236 20 202 Z" '
            f'fill="#1f3a2e" stroke="{INK}" stroke-width="6"/>'
            f'<path d="M60 200 l6 -16 l4 16 M184 204 l5 -15 l5 15 M112 190 l4 -12 l4 12" '
            f'stroke="#5fa36e" stroke-width="5" fill="none" stroke-linecap="round"/>')


def eyes(x, y, scale=1.0):
    r = 7 * scale
    return (f'<ellipse cx="{x - 11 * scale}" cy="{y}" rx="{r}" ry="{r * 0.7}" fill="{RED_M}" '
            f'stroke="{INK}" stroke-width="3"/>'
            f'<ellipse cx="{x + 11 * scale}" cy="{y}" rx="{r}" ry="{r * 0.7}" fill="{RED_M}" '
            f'stroke="{INK}" stroke-width="3"/>')


def sword():
    # Planted point down: the blade runs from the guard (y 88) to the point in the ground (y 200).
    blade = (f'<path d="M128 200 L146 176 L146 96 L128 88 L110 96 L110 176 Z" fill="{STEEL_M}" '
             f'stroke="{INK}" stroke-width="8" stroke-linejoin="round"/>'
             f'<path d="M128 100 L128 190" stroke="{STEEL_L}" stroke-width="6" stroke-linecap="round"/>'
             f'<path d="M140 100 L140 172" stroke="{STEEL_D}" stroke-width="4" stroke-linecap="round"/>')
    hilt = (f'<rect x="78" y="74" width="100" height="18" rx="9" fill="{GOLD_M}" stroke="{INK}" stroke-width="7"/>'
            f'<rect x="116" y="28" width="24" height="50" rx="8" fill="#6b4a2f" stroke="{INK}" stroke-width="7"/>'
            f'<circle cx="128" cy="26" r="14" fill="{GOLD_L}" stroke="{INK}" stroke-width="7"/>'
            f'<rect x="84" y="78" width="40" height="5" rx="2.5" fill="{GOLD_L}"/>')
    gem = (f'<circle cx="128" cy="83" r="34" fill="url(#gemglow)"/>'
           f'<path d="M128 68 L142 83 L128 98 L114 83 Z" fill="{GEM_GREEN[1]}" stroke="{INK}" stroke-width="5" '
           f'stroke-linejoin="round"/><path d="M128 72 L136 83 L128 83 Z" fill="{GEM_GREEN[2]}"/>')
    return blade + hilt + gem


def main():
    body = tile() + eyes(58, 132) + eyes(198, 140, 0.85) + eyes(70, 88, 0.6) + field() + sword()
    svg = (f'<svg xmlns="http://www.w3.org/2000/svg" width="{SIZE}" height="{SIZE}" '
           f'viewBox="0 0 {SIZE} {SIZE}">{body}</svg>\n')
    os.makedirs(os.path.dirname(OUT), exist_ok=True)
    with open(OUT, "w", encoding="utf-8") as f:
        f.write(svg)


if __name__ == "__main__":
    main()
