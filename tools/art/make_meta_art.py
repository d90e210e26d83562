#!/usr/bin/env python3
"""Draws the art of the main menu's shop windows into assets/sprites/.

The upgrades and characters windows share one frame language with the rest
of the menus: a night-blue panel with a gold rim, lighter cards inside it,
gold for what can be bought, steel for what cannot, teal for the chosen
hero. Nine-patch pieces carry their `border`; icons sit on a round tile
coloured by what they do. Writes its own manifest, assets/sprites/meta_art.json,
packed into the atlas with the others.
Run it again after changing a drawing:  python3 tools/art/make_meta_art.py
Palette: docs/art.md.
"""
import json
import os
import sys

sys.path.insert(0, os.path.dirname(__file__))
from make_sprites import (GOLD_D, GOLD_L, GOLD_M, INK, NIGHT, RED_D, RED_L, RED_M, STEEL_D, STEEL_L, STEEL_M,  # noqa: E402
                          TEAL_D, TEAL_L, TEAL_M, WOOD_D, WOOD_L, WOOD_M, el, path, rr, silhouette, svg)

OUT = os.path.join(os.path.dirname(__file__), "..", "..", "assets", "sprites")
PANEL = "#1c2233"
CARD = "#262e44"
CARD_L = "#323c58"
manifest = []


def write(name, w, h, body, pivot=(0.5, 0.5), ppu=96, border=None, defs=""):
    with open(os.path.join(OUT, name + ".svg"), "w") as f:
        f.write(f"<!-- {name}: 1 frame(s) of {w}x{h}, drawn by tools/art/make_meta_art.py -->\n")
        f.write(svg(w, h, body, defs))
    entry = {"name": name, "frames": 1, "pivot": list(pivot), "ppu": ppu}
    if border:
        entry["border"] = border
    manifest.append(entry)


# ---------------------------------------------------------------- frames
def window_panel():
    """The window: a deep panel, a gold rim with a dark inner line, studs in the corners."""
    body = rr(3, 3, 90, 90, 20, INK)
    body += rr(4, 4, 88, 88, 19, PANEL, f'stroke="{GOLD_M}" stroke-width="4"')
    body += rr(11, 11, 74, 74, 13, "none", f'stroke="{GOLD_D}" stroke-opacity="0.7" stroke-width="2"')
    for x, y in ((14, 14), (82, 14), (14, 82), (82, 82)):
        body += el(x, y, 4, 4, GOLD_L, f'stroke="{INK}" stroke-width="1.5"')
    return body


def card(fill, rim, rim_width=3, glow=None):
    body = rr(2, 2, 60, 60, 14, INK)
    if glow:
        body += rr(2, 2, 60, 60, 14, glow, 'fill-opacity="0.35"')
    body += rr(4, 4, 56, 56, 12, fill, f'stroke="{rim}" stroke-width="{rim_width}"')
    body += rr(8, 7, 48, 14, 7, "#ffffff", 'fill-opacity="0.05"')
    return body


def button(top, bottom, rim):
    """A raised button: ink base, a darker lower lip, a lit face."""
    body = rr(2, 4, 60, 38, 12, INK)
    body += rr(3, 6, 58, 34, 11, bottom)
    body += rr(3, 3, 58, 32, 11, top, f'stroke="{rim}" stroke-width="2.5"')
    body += rr(9, 7, 46, 8, 4, "#ffffff", 'fill-opacity="0.22"')
    return body


def header_ribbon():
    """The window's title banner: a gold ribbon with folded tails."""
    body = path("M6 14 L30 14 L30 50 L6 50 L14 32 Z", GOLD_D, f'stroke="{INK}" stroke-width="3" stroke-linejoin="round"')
    body += path("M250 14 L226 14 L226 50 L250 50 L242 32 Z", GOLD_D, f'stroke="{INK}" stroke-width="3" stroke-linejoin="round"')
    body += rr(22, 6, 212, 46, 10, GOLD_M, f'stroke="{INK}" stroke-width="3"')
    body += rr(28, 10, 200, 10, 5, GOLD_L, 'fill-opacity="0.6"')
    return body


def pip(on):
    if on:
        return el(10, 10, 8, 8, GOLD_M, f'stroke="{INK}" stroke-width="2"') + el(8, 8, 3, 2.5, GOLD_L)
    return el(10, 10, 8, 8, "#151a28", f'stroke="{STEEL_D}" stroke-width="2"')


def lock():
    shackle = path("M14 28 L14 18 Q14 6 24 6 Q34 6 34 18 L34 28", "none",
                   f'stroke="{STEEL_L}" stroke-width="6" stroke-linecap="round"')
    shackle_ink = path("M14 28 L14 18 Q14 6 24 6 Q34 6 34 18 L34 28", "none",
                       f'stroke="{INK}" stroke-width="11" stroke-linecap="round"')
    return shackle_ink + shackle + silhouette([rr(6, 24, 36, 28, 7, GOLD_M)], 4) + \
        rr(10, 27, 28, 6, 3, GOLD_L, 'fill-opacity="0.7"') + el(24, 37, 4, 4, INK) + rr(22, 38, 4, 8, 2, INK)


def portrait_glow():
    return el(64, 64, 62, 62, "url(#portrait)")


PORTRAIT = (f'<radialGradient id="portrait"><stop offset="0" stop-color="{TEAL_L}" stop-opacity="0.55"/>'
            f'<stop offset="0.6" stop-color="{TEAL_M}" stop-opacity="0.18"/>'
            f'<stop offset="1" stop-color="{TEAL_D}" stop-opacity="0"/></radialGradient>')
FADE = (f'<linearGradient id="fade" x1="0" y1="0" x2="0" y2="1"><stop offset="0" stop-color="{PANEL}" stop-opacity="0"/>'
        f'<stop offset="1" stop-color="{PANEL}" stop-opacity="1"/></linearGradient>')


def heart(cx, cy, s, color):
    return path(f"M{cx} {cy + 9 * s} C{cx - 14 * s} {cy} {cx - 10 * s} {cy - 10 * s} {cx} {cy - 4 * s} "
                f"C{cx + 10 * s} {cy - 10 * s} {cx + 14 * s} {cy} {cx} {cy + 9 * s} Z", color)


def blade(cx, cy, s, angle=45):
    return (f'<g transform="rotate({angle} {cx} {cy})">'
            + silhouette([rr(cx - 3 * s, cy - 16 * s, 6 * s, 24 * s, 2 * s, STEEL_L),
                          rr(cx - 9 * s, cy + 7 * s, 18 * s, 4 * s, 2 * s, GOLD_M),
                          rr(cx - 2.5 * s, cy + 10 * s, 5 * s, 8 * s, 2 * s, WOOD_M)], 3) + "</g>")


def stat_icons():
    write("meta_icon_hp", 32, 32, silhouette([heart(16, 15, 1.2, RED_M)], 3) + el(12, 11, 3, 2, RED_L))
    write("meta_icon_damage", 32, 32, blade(16, 16, 0.85))


def weapon_choice():
    """Two crossed blades under a spark: a weapon of the player's choosing."""
    spark = path("M24 2 L26.5 9 L34 11 L26.5 13 L24 20 L21.5 13 L14 11 L21.5 9 Z", GOLD_L,
                 f'stroke="{INK}" stroke-width="1.5"')
    return blade(24, 28, 0.8, -40) + blade(24, 28, 0.8, 40) + spark


# ---------------------------------------------------------------- upgrade icons
def tile(color_d, color_m):
    return el(48, 48, 44, 44, INK) + el(48, 48, 41, 41, color_d) + el(48, 46, 37, 36, color_m) + \
        el(38, 30, 16, 9, "#ffffff", 'fill-opacity="0.12"')


def icon_damage():
    return tile(RED_D, RED_M) + blade(48, 50, 1.6, 40) + \
        path("M70 18 L73 28 L83 31 L73 34 L70 44 L67 34 L57 31 L67 28 Z", GOLD_L, f'stroke="{INK}" stroke-width="2"')


def icon_health():
    return tile(RED_D, "#a83a44") + silhouette([heart(48, 50, 2.3, RED_L)], 4) + \
        rr(43, 34, 10, 30, 3, "#ffffff") + rr(33, 44, 30, 10, 3, "#ffffff")


def icon_armor():
    shield = path("M48 16 L76 26 Q76 62 48 80 Q20 62 20 26 Z", STEEL_M)
    return tile(STEEL_D, "#56607a") + silhouette([shield], 4) + \
        path("M48 24 L68 31 Q68 58 48 71 Z", STEEL_L) + path("M48 30 L48 66", "none", f'stroke="{GOLD_M}" stroke-width="4"') + \
        path("M30 40 L66 40", "none", f'stroke="{GOLD_M}" stroke-width="4"')


def icon_healing():
    flask = path("M40 22 L56 22 L56 36 Q72 44 70 60 Q68 78 48 78 Q28 78 26 60 Q24 44 40 36 Z", STEEL_L)
    return tile(TEAL_D, TEAL_M) + silhouette([flask], 4) + \
        path("M29 56 Q48 50 67 56 Q66 74 48 74 Q30 74 29 56 Z", RED_M) + rr(37, 16, 22, 8, 3, WOOD_M) + \
        el(40, 48, 4, 6, "#ffffff", 'fill-opacity="0.5"')


def icon_revive():
    wing = path("M48 74 Q22 66 18 36 Q30 44 36 42 Q30 30 34 20 Q42 34 48 36 Q54 34 62 20 Q66 30 60 42 Q66 44 78 36 "
                "Q74 66 48 74 Z", GOLD_M)
    return tile(GOLD_D, "#c28f2c") + silhouette([wing], 4) + \
        path("M48 70 Q36 60 38 48 Q48 56 48 40 Q48 56 58 48 Q60 60 48 70 Z", RED_M) + el(48, 60, 5, 6, GOLD_L)


def icon_reroll():
    arrows = (path("M26 50 Q26 26 48 24 Q62 24 70 34", "none", f'stroke="{INK}" stroke-width="13" stroke-linecap="round"')
              + path("M70 46 Q70 70 48 72 Q34 72 26 62", "none", f'stroke="{INK}" stroke-width="13" stroke-linecap="round"')
              + path("M26 50 Q26 26 48 24 Q62 24 70 34", "none", f'stroke="{TEAL_L}" stroke-width="7" stroke-linecap="round"')
              + path("M70 46 Q70 70 48 72 Q34 72 26 62", "none", f'stroke="{TEAL_L}" stroke-width="7" stroke-linecap="round"'))
    heads = silhouette([path("M62 22 L80 30 L70 44 Z", TEAL_L), path("M34 74 L16 66 L26 52 Z", TEAL_L)], 3)
    die = silhouette([rr(37, 37, 22, 22, 5, "#ffffff")], 3) + el(43, 43, 2.5, 2.5, INK) + el(53, 53, 2.5, 2.5, INK) + \
        el(48, 48, 2.5, 2.5, INK)
    return tile(TEAL_D, "#277783") + arrows + heads + die


def main():
    os.makedirs(OUT, exist_ok=True)
    write("meta_window_panel", 96, 96, window_panel(), (0, 0), border=[32, 32, 32, 32])
    write("meta_card", 64, 64, card(CARD, STEEL_D), (0, 0), border=[22, 22, 22, 22])
    write("meta_card_focus", 64, 64, card(CARD_L, GOLD_L, 4, GOLD_M), (0, 0), border=[22, 22, 22, 22])
    write("meta_card_chosen", 64, 64, card("#1f3b45", TEAL_L, 4, TEAL_M), (0, 0), border=[22, 22, 22, 22])
    write("meta_button_gold", 64, 44, button(GOLD_M, GOLD_D, GOLD_L), (0, 0), border=[18, 18, 18, 18])
    write("meta_button_off", 64, 44, button("#3b4256", "#262b3a", STEEL_D), (0, 0), border=[18, 18, 18, 18])
    write("meta_button_chosen", 64, 44, button(TEAL_M, TEAL_D, TEAL_L), (0, 0), border=[18, 18, 18, 18])
    write("meta_button_back", 64, 44, button(RED_M, RED_D, RED_L), (0, 0), border=[18, 18, 18, 18])
    write("meta_header_ribbon", 256, 60, header_ribbon(), (0, 0), border=[40, 20, 40, 20])
    write("meta_pip_on", 20, 20, pip(True))
    write("meta_pip_off", 20, 20, pip(False))
    write("meta_lock", 48, 56, lock())
    write("meta_portrait_glow", 128, 128, portrait_glow(), defs=PORTRAIT)
    write("meta_list_fade", 16, 64, rr(0, 0, 16, 64, 0, "url(#fade)"), (0, 0), defs=FADE)
    write("meta_weapon_choice", 48, 48, weapon_choice())
    stat_icons()
    write("upgrade_damage", 96, 96, icon_damage())
    write("upgrade_health", 96, 96, icon_health())
    write("upgrade_armor", 96, 96, icon_armor())
    write("upgrade_healing", 96, 96, icon_healing())
    write("upgrade_revive", 96, 96, icon_revive())
    write("upgrade_reroll", 96, 96, icon_reroll())
    with open(os.path.join(OUT, "meta_art.json"), "w") as f:
        json.dump({"sheets": manifest}, f, indent=1)
        f.write("\n")
    print(f"{len(manifest)} menu sprites")


if __name__ == "__main__":
    main()
