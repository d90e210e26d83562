#!/usr/bin/env python3
"""Writes the art of the in-run windows (the pause window, the stage
complete and stage failed screens, the game screen's pause button) into
assets/sprites/ (result_<name>.svg) and their manifest
assets/sprites/result_art.json, packed into the same atlas as the rest of the
art. Run it again after changing a drawing:
    python3 tools/art/make_result_art.py

Panels, ribbons and buttons are nine-patch sprites (their `border` keeps the
corners whole however the window stretches them); the middle of each is a
flat fill so it stretches cleanly. Everything has the ink outline and the one
light, one shade tone of the rest of the game (docs/art.md).
"""
import json
import os

from make_sprites import (INK, GOLD_D, GOLD_M, GOLD_L, RED_D, RED_M, RED_L, STEEL_D, STEEL_M, STEEL_L,
                          STONE_D, STONE_M, STONE_L, TEAL_D, TEAL_M, TEAL_L)

OUT = os.path.join(os.path.dirname(__file__), "..", "..", "assets", "sprites")
PANEL = "#1c2233"
PANEL_L = "#2a3350"
BONE = "#e3dcc6"
BONE_D = "#a89c80"

manifest = []


def svg(w, h, body):
    return (f'<svg xmlns="http://www.w3.org/2000/svg" width="{w}" height="{h}" viewBox="0 0 {w} {h}">\n'
            f'{body}\n</svg>\n')


def write(name, w, h, body, pivot=(0.5, 0.5), border=None):
    with open(os.path.join(OUT, name + ".svg"), "w") as f:
        f.write(f"<!-- {name}: {w}x{h}, drawn by tools/art/make_result_art.py -->\n")
        f.write(svg(w, h, body))
    entry = {"name": name, "frames": 1, "pivot": list(pivot), "ppu": 96}
    if border is not None:
        entry["border"] = list(border)
    manifest.append(entry)


def rr(x, y, w, h, r, fill, extra=""):
    return f'<rect x="{x:g}" y="{y:g}" width="{w:g}" height="{h:g}" rx="{r:g}" fill="{fill}" {extra}/>'


def c(cx, cy, r, fill, extra=""):
    return f'<circle cx="{cx:g}" cy="{cy:g}" r="{r:g}" fill="{fill}" {extra}/>'


def p(d, fill, extra=""):
    return f'<path d="{d}" fill="{fill}" {extra}/>'


def inked(shape, width=5):
    """The shape once as a thick ink silhouette, then itself on top."""
    bare = shape.replace("/>", f' stroke="{INK}" stroke-width="{width}" stroke-linejoin="round" stroke-linecap="round"/>', 1)
    return bare + shape


# ---- panels, ribbons, buttons (nine-patch) ----
def panel():
    # 96 x 96, border 32: a dark slate board framed in gold with a thin inner line.
    return (rr(3, 3, 90, 90, 22, INK)
            + rr(6, 6, 84, 84, 19, GOLD_D)
            + rr(9, 9, 78, 78, 16, GOLD_M)
            + rr(12, 12, 72, 72, 13, PANEL)
            + rr(17, 17, 62, 62, 9, "none", f'stroke="{PANEL_L}" stroke-width="2"')
            + c(14.5, 14.5, 3, GOLD_L) + c(81.5, 14.5, 3, GOLD_L) + c(14.5, 81.5, 3, GOLD_L) + c(81.5, 81.5, 3, GOLD_L))


def ribbon(dark, mid, light):
    # 192 x 96, border left and right 64: a banner with folded tails behind it.
    tails = (p("M4 34 L40 34 L40 82 L4 82 L20 58 Z", dark, f'stroke="{INK}" stroke-width="5" stroke-linejoin="round"')
             + p("M188 34 L152 34 L152 82 L188 82 L172 58 Z", dark, f'stroke="{INK}" stroke-width="5" stroke-linejoin="round"'))
    body = rr(24, 14, 144, 60, 8, mid, f'stroke="{INK}" stroke-width="5"')
    shine = rr(30, 20, 132, 14, 5, light, 'fill-opacity="0.55"')
    lip = rr(30, 60, 132, 8, 4, dark, 'fill-opacity="0.6"')
    return tails + body + shine + lip


def button(dark, mid, light):
    # 96 x 64, border 24 x 22: a raised button with a shine band and a dark lip.
    return (rr(3, 5, 90, 56, 16, INK)
            + rr(6, 8, 84, 50, 13, dark)
            + rr(6, 6, 84, 46, 13, mid)
            + rr(14, 10, 68, 12, 6, light, 'fill-opacity="0.6"'))


def round_button():
    # 96 x 96: the game screen's pause button under its icon.
    return (c(48, 50, 44, INK) + c(48, 50, 40, TEAL_D) + c(48, 47, 40, TEAL_M)
            + p("M20 36 A30 30 0 0 1 76 36 A40 26 0 0 0 20 36 Z", TEAL_L, 'fill-opacity="0.7"'))


# ---- toggles ----
def toggle(on):
    track = TEAL_M if on else STONE_D
    track_l = TEAL_L if on else STONE_M
    knob_x = 84 if on else 28
    mark = (p("M74 28 L81 36 L95 20", "none", f'stroke="{TEAL_D}" stroke-width="6" stroke-linecap="round" stroke-linejoin="round"')
            if on else
            p("M21 21 L35 35 M35 21 L21 35", "none", f'stroke="{STONE_D}" stroke-width="6" stroke-linecap="round"'))
    return (rr(3, 3, 106, 50, 25, INK)
            + rr(6, 6, 100, 44, 22, track)
            + rr(14, 10, 84, 10, 5, track_l, 'fill-opacity="0.5"')
            + c(knob_x, 28, 22, INK) + c(knob_x, 28, 18, STEEL_L) + c(knob_x - 5, 22, 7, "#ffffff", 'fill-opacity="0.7"')
            + mark)


# ---- icons (64 x 64) ----
def icon_sound():
    speaker = p("M10 24 L22 24 L36 12 L36 52 L22 40 L10 40 Z", STEEL_L)
    waves = (p("M43 22 Q50 32 43 42", "none", f'stroke="{STEEL_L}" stroke-width="5" stroke-linecap="round"')
             + p("M49 15 Q61 32 49 49", "none", f'stroke="{STEEL_L}" stroke-width="5" stroke-linecap="round"'))
    waves_ink = waves.replace(f'stroke="{STEEL_L}" stroke-width="5"', f'stroke="{INK}" stroke-width="10"')
    return inked(speaker) + waves_ink + waves


def icon_music():
    stems = p("M22 46 L22 14 L52 8 L52 40", "none", f'stroke="{STEEL_L}" stroke-width="5" stroke-linejoin="round"')
    stems_ink = stems.replace(f'stroke="{STEEL_L}" stroke-width="5"', f'stroke="{INK}" stroke-width="10"')
    heads = (f'<ellipse cx="16" cy="47" rx="9" ry="7" fill="{STEEL_L}"/>'
             f'<ellipse cx="46" cy="41" rx="9" ry="7" fill="{STEEL_L}"/>')
    heads_ink = heads.replace(f'fill="{STEEL_L}"', f'fill="{STEEL_L}" stroke="{INK}" stroke-width="5"')
    beam = p("M22 14 L52 8 L52 16 L22 22 Z", STEEL_L)
    return stems_ink + heads_ink + stems + heads + beam


def icon_vibration():
    phone = rr(21, 8, 22, 48, 5, STEEL_L)
    screen = rr(25, 14, 14, 32, 2, STEEL_D)
    waves = (p("M13 20 L9 26 L13 32 L9 38 L13 44", "none", f'stroke="{STEEL_L}" stroke-width="4" stroke-linecap="round" stroke-linejoin="round"')
             + p("M51 20 L55 26 L51 32 L55 38 L51 44", "none", f'stroke="{STEEL_L}" stroke-width="4" stroke-linecap="round" stroke-linejoin="round"'))
    waves_ink = waves.replace(f'stroke="{STEEL_L}" stroke-width="4"', f'stroke="{INK}" stroke-width="9"')
    return inked(phone) + screen + waves_ink + waves


def icon_pause():
    bars = rr(16, 12, 11, 40, 3, STEEL_L) + rr(37, 12, 11, 40, 3, STEEL_L)
    return inked(rr(16, 12, 11, 40, 3, STEEL_L)) + inked(rr(37, 12, 11, 40, 3, STEEL_L)) + bars


# ---- emblems (160 x 160) ----
def emblem_complete():
    # A gold trophy cup in a laurel of two branches.
    leaves = ""
    for side in (-1, 1):
        for i in range(5):
            y = 118 - i * 17
            x = 80 + side * (44 + (i % 2) * 4 - i * 1.5)
            rot = side * (30 + i * 12)
            leaves += (f'<ellipse cx="{x:g}" cy="{y:g}" rx="8" ry="15" fill="{TEAL_M}" stroke="{INK}" stroke-width="4" '
                       f'transform="rotate({rot:g} {x:g} {y:g})"/>')
    cup = p("M46 34 L114 34 L110 62 Q104 92 80 96 Q56 92 50 62 Z", GOLD_M)
    handles = p("M48 44 Q28 44 32 62 Q36 76 54 76", "none", f'stroke="{GOLD_D}" stroke-width="7" stroke-linecap="round"')
    handles += p("M112 44 Q132 44 128 62 Q124 76 106 76", "none", f'stroke="{GOLD_D}" stroke-width="7" stroke-linecap="round"')
    handles_ink = handles.replace(f'stroke="{GOLD_D}" stroke-width="7"', f'stroke="{INK}" stroke-width="13"')
    stem = rr(72, 94, 16, 18, 3, GOLD_D)
    base = rr(56, 110, 48, 14, 4, GOLD_M)
    shine = p("M58 40 L68 40 L66 70 Q62 62 58 40 Z", GOLD_L, 'fill-opacity="0.8"')
    star = p("M80 46 L84 57 L96 57 L86 64 L90 76 L80 69 L70 76 L74 64 L64 57 L76 57 Z", GOLD_L, f'stroke="{GOLD_D}" stroke-width="2"')
    return (leaves + handles_ink + inked(stem) + inked(base) + inked(cup) + handles + stem + base + cup + shine + star)


def emblem_failed():
    # A cracked skull over a broken sword.
    blade = p("M34 126 L96 64 L104 72 L42 134 Z", STEEL_M)
    guard = rr(28, 118, 30, 10, 4, GOLD_D, 'transform="rotate(-45 43 123)"')
    tip = p("M112 48 L128 32 L126 52 L118 56 Z", STEEL_M)
    skull = p("M80 26 Q118 26 118 64 Q118 86 104 92 L104 108 L56 108 L56 92 Q42 86 42 64 Q42 26 80 26 Z", BONE)
    eyes = c(64, 68, 11, INK) + c(96, 68, 11, INK) + c(64, 68, 4, RED_L) + c(96, 68, 4, RED_L)
    nose = p("M80 80 L86 90 L74 90 Z", INK)
    teeth = "".join(rr(62 + i * 9, 96, 6, 10, 1.5, BONE_D) for i in range(4))
    crack = p("M88 28 L82 42 L90 48 L84 58", "none", f'stroke="{INK}" stroke-width="3" stroke-linecap="round" stroke-linejoin="round"')
    shade = p("M104 40 Q116 54 112 76 Q106 62 96 52 Z", BONE_D, 'fill-opacity="0.7"')
    return (inked(blade) + inked(tip) + inked(guard) + blade + tip + guard + inked(skull, 6) + shade + eyes + nose
            + teeth + crack)


def main():
    write("result_panel", 96, 96, panel(), (0, 0), border=[32, 32, 32, 32])
    write("result_ribbon_gold", 192, 96, ribbon(GOLD_D, GOLD_M, GOLD_L), (0, 0), border=[64, 0, 64, 0])
    write("result_ribbon_red", 192, 96, ribbon(RED_D, RED_M, RED_L), (0, 0), border=[64, 0, 64, 0])
    write("result_ribbon_teal", 192, 96, ribbon(TEAL_D, TEAL_M, TEAL_L), (0, 0), border=[64, 0, 64, 0])
    write("result_button_teal", 96, 64, button(TEAL_D, TEAL_M, TEAL_L), (0, 0), border=[24, 22, 24, 22])
    write("result_button_gold", 96, 64, button(GOLD_D, GOLD_M, GOLD_L), (0, 0), border=[24, 22, 24, 22])
    write("result_button_red", 96, 64, button(RED_D, RED_M, RED_L), (0, 0), border=[24, 22, 24, 22])
    write("result_button_stone", 96, 64, button(STONE_D, STONE_M, STONE_L), (0, 0), border=[24, 22, 24, 22])
    write("result_round_button", 96, 96, round_button())
    write("result_toggle_on", 112, 56, toggle(True))
    write("result_toggle_off", 112, 56, toggle(False))
    write("result_icon_sound", 64, 64, icon_sound())
    write("result_icon_music", 64, 64, icon_music())
    write("result_icon_vibration", 64, 64, icon_vibration())
    write("result_icon_pause", 64, 64, icon_pause())
    write("result_emblem_complete", 160, 160, emblem_complete())
    write("result_emblem_failed", 160, 160, emblem_failed())
    with open(os.path.join(OUT, "result_art.json"), "w") as f:
        json.dump({"sheets": manifest}, f, indent=1)
        f.write("\n")
    print(f"{len(manifest)} window sprites")


if __name__ == "__main__":
    main()
