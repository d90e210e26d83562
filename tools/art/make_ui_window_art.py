#!/usr/bin/env python3
"""Writes the level-up window's art into assets/sprites/ (ui_window_<name>.svg)
and its manifest assets/sprites/ui_window_art.json, packed into the same atlas
as the rest of the art. Run it again after changing a drawing:
    python3 tools/art/make_ui_window_art.py

Frames, plates and badges are nine-patch sprites: their corners keep their
size and their middles stretch, so one drawing serves a card, a panel or a
pill of any size. Plates drawn in white and light greys are tinted by the UI
(the badge takes the level, new or evolution colour; the icon frame steel or
gold); the rest carries the palette of the game's art (docs/art.md).
"""
import json
import os

from make_sprites import INK, GOLD_D, GOLD_M, GOLD_L, RED_D, RED_M, RED_L, TEAL_D, TEAL_M, TEAL_L, STEEL_D, STEEL_L

OUT = os.path.join(os.path.dirname(__file__), "..", "..", "assets", "sprites")

# The window's own night blues, between the ink and the stone of the palette.
PANEL_TOP, PANEL_BOTTOM = "#2a3150", "#1a1f33"
CARD_TOP, CARD_BOTTOM = "#34406a", "#262f4f"
SLOT_FILL = "#151a2a"


def svg(width, height, body, defs=""):
    return (f'<svg xmlns="http://www.w3.org/2000/svg" width="{width}" height="{height}" '
            f'viewBox="0 0 {width} {height}">\n<defs>{defs}</defs>\n{body}\n</svg>\n')


def gradient(name, top, bottom, vertical=True):
    x2, y2 = ("0", "1") if vertical else ("1", "0")
    return (f'<linearGradient id="{name}" x1="0" y1="0" x2="{x2}" y2="{y2}">'
            f'<stop offset="0" stop-color="{top}"/><stop offset="1" stop-color="{bottom}"/></linearGradient>')


def rect(x, y, w, h, rad, fill, extra=""):
    return f'<rect x="{x}" y="{y}" width="{w}" height="{h}" rx="{rad}" fill="{fill}" {extra}/>'


def diamond(cx, cy, s, fill):
    return (f'<path d="M{cx} {cy - s} L{cx + s} {cy} L{cx} {cy + s} L{cx - s} {cy} Z" fill="{fill}" '
            f'stroke="{INK}" stroke-width="2" stroke-linejoin="round"/>')


def panel():
    """The window's frame: ink outline, night-blue body, a gold inner line with
    a diamond at each corner."""
    s = 128
    body = rect(3, 3, s - 6, s - 6, 22, "url(#panel)", f'stroke="{INK}" stroke-width="6"')
    body += rect(12, 12, s - 24, s - 24, 14, "none", f'stroke="{GOLD_M}" stroke-width="3"')
    body += rect(17, 17, s - 34, s - 34, 10, "none", f'stroke="{GOLD_D}" stroke-width="1.5" stroke-opacity="0.6"')
    for cx, cy in ((12, 12), (s - 12, 12), (12, s - 12), (s - 12, s - 12)):
        body += diamond(cx, cy, 7, GOLD_L)
    return svg(s, s, body, gradient("panel", PANEL_TOP, PANEL_BOTTOM)), [40, 40, 40, 40]


def card():
    """A card's plate: a lighter body with a highlight along its top edge."""
    s = 96
    body = rect(2, 2, s - 4, s - 4, 16, "url(#card)", f'stroke="{INK}" stroke-width="4"')
    body += rect(7, 7, s - 14, s - 14, 11, "none", f'stroke="{STEEL_L}" stroke-width="2" stroke-opacity="0.35"')
    body += f'<path d="M18 8 H{s - 18}" stroke="{STEEL_L}" stroke-width="3" stroke-opacity="0.5" stroke-linecap="round"/>'
    return svg(s, s, body, gradient("card", CARD_TOP, CARD_BOTTOM)), [28, 28, 28, 28]


def icon_frame():
    """The plate behind a card's icon, white so the UI tints it (steel, or gold
    for an evolution)."""
    s = 64
    body = rect(2, 2, s - 4, s - 4, 14, "#ffffff", f'stroke="{INK}" stroke-width="4"')
    body += rect(8, 8, s - 16, s - 16, 9, "#b9bfcc")
    return svg(s, s, body), [22, 22, 22, 22]


def badge():
    """A pill for the level badge: white, tinted by the UI, with a light top."""
    w, h = 64, 44
    body = rect(2, 2, w - 4, h - 4, (h - 4) / 2, "#ffffff", f'stroke="{INK}" stroke-width="4"')
    body += f'<path d="M16 10 H{w - 16}" stroke="#ffffff" stroke-width="3" stroke-linecap="round"/>'
    body += rect(6, h / 2, w - 12, h / 2 - 6, (h / 2 - 6) / 2, "#000000", 'fill-opacity="0.12"')
    return svg(w, h, body), [21, 21, 21, 21]


def button():
    """The reroll button: a teal pill with a light rim."""
    w, h = 96, 72
    rad = (h - 6) / 2
    body = rect(3, 3, w - 6, h - 6, rad, "url(#button)", f'stroke="{INK}" stroke-width="5"')
    body += rect(9, 9, w - 18, h - 18, rad - 6, "none", f'stroke="{TEAL_L}" stroke-width="2.5" stroke-opacity="0.8"')
    return svg(w, h, body, gradient("button", TEAL_M, TEAL_D)), [34, 34, 34, 34]


def ribbon():
    """The heading's banner: a red band with folded, darker tails."""
    w, h = 192, 80
    tail = (f'<path d="M4 22 H44 V70 H4 L18 46 Z" fill="{RED_D}" stroke="{INK}" stroke-width="4" stroke-linejoin="round"/>'
            f'<path d="M{w - 4} 22 H{w - 44} V70 H{w - 4} L{w - 18} 46 Z" fill="{RED_D}" stroke="{INK}" '
            f'stroke-width="4" stroke-linejoin="round"/>')
    band = rect(24, 6, w - 48, 60, 8, "url(#ribbon)", f'stroke="{INK}" stroke-width="4"')
    trim = (f'<path d="M34 14 H{w - 34}" stroke="{GOLD_L}" stroke-width="2.5" stroke-linecap="round"/>'
            f'<path d="M34 58 H{w - 34}" stroke="{GOLD_M}" stroke-width="2.5" stroke-linecap="round"/>')
    return svg(w, h, tail + band + trim, gradient("ribbon", RED_L, RED_M)), [60, 22, 60, 22]


def shine():
    """The stripe of light that crosses a card when the window opens."""
    w, h = 120, 256
    defs = ('<linearGradient id="shine" x1="0" y1="0" x2="1" y2="0">'
            '<stop offset="0" stop-color="#ffffff" stop-opacity="0"/>'
            '<stop offset="0.5" stop-color="#ffffff" stop-opacity="0.55"/>'
            '<stop offset="1" stop-color="#ffffff" stop-opacity="0"/></linearGradient>')
    body = f'<path d="M40 0 H110 L80 {h} H10 Z" fill="url(#shine)"/>'
    return svg(w, h, body, defs), None


def slot():
    """A slot of the indicator rows: a dark well in a steel rim."""
    s = 64
    body = rect(2, 2, s - 4, s - 4, 12, SLOT_FILL, f'stroke="{INK}" stroke-width="4"')
    body += rect(6, 6, s - 12, s - 12, 8, "none", f'stroke="{STEEL_D}" stroke-width="2.5"')
    return svg(s, s, body), [20, 20, 20, 20]


def level_dot():
    """The round plate under a slot's level number."""
    s = 40
    body = f'<circle cx="20" cy="20" r="17" fill="{GOLD_M}" stroke="{INK}" stroke-width="4"/>'
    body += f'<path d="M11 14 A11 11 0 0 1 29 14" stroke="{GOLD_L}" stroke-width="3" fill="none" stroke-linecap="round"/>'
    return svg(s, s, body), None


def reroll_icon():
    """Two arrows chasing each other round a circle."""
    s = 56
    arc = ('<path d="M{x1} {y1} A17 17 0 0 1 {x2} {y2}" fill="none" stroke="{c}" stroke-width="{w}" '
           'stroke-linecap="round"/>')
    head = '<path d="M{a} L{b} L{c} Z" fill="{f}" stroke="{i}" stroke-width="3" stroke-linejoin="round"/>'
    body = ""
    for colour, width in ((INK, 11), (STEEL_L, 5.5)):
        body += arc.format(x1=11, y1=24, x2=40, y2=15, c=colour, w=width)
        body += arc.format(x1=45, y1=32, x2=16, y2=41, c=colour, w=width)
    body += head.format(a="36 7", b="49 17", c="35 23", f=STEEL_L, i=INK)
    body += head.format(a="20 49", b="7 39", c="21 33", f=STEEL_L, i=INK)
    return svg(s, s, body), None


def evolution_arrow():
    """The hint's arrow: this card and the icon beside it evolve together."""
    s = 40
    body = (f'<path d="M20 4 L35 20 H26 V36 H14 V20 H5 Z" fill="{GOLD_L}" stroke="{INK}" stroke-width="4" '
            f'stroke-linejoin="round"/>')
    return svg(s, s, body), None


SPRITES = [
    ("panel", panel),
    ("card", card),
    ("icon_frame", icon_frame),
    ("badge", badge),
    ("button", button),
    ("ribbon", ribbon),
    ("shine", shine),
    ("slot", slot),
    ("level_dot", level_dot),
    ("reroll_icon", reroll_icon),
    ("evolution_arrow", evolution_arrow),
]


def main():
    manifest = []
    for name, draw in SPRITES:
        sprite = "ui_window_" + name
        text, border = draw()
        with open(os.path.join(OUT, sprite + ".svg"), "w") as f:
            f.write(f"<!-- {sprite}: drawn by tools/art/make_ui_window_art.py -->\n")
            f.write(text)
        entry = {"name": sprite, "frames": 1, "pivot": [0.5, 0.5], "ppu": 96}
        if border is not None:
            entry["border"] = border
        manifest.append(entry)
    with open(os.path.join(OUT, "ui_window_art.json"), "w") as f:
        json.dump({"sheets": manifest}, f, indent=1)
        f.write("\n")
    print(f"{len(manifest)} window sprites")


if __name__ == "__main__":
    main()
