#!/usr/bin/env python3
"""Writes the menus' art into assets/sprites/ and its manifest, menu_art.json.

Window panels, buttons, switches, sliders, the stage pictures and the
narrative intro's panels, drawn as code in the palette of make_sprites.py
(docs/art.md). Run it again after changing a drawing:
    python3 tools/art/make_menu_art.py
Nine-patch pieces carry their `border` (left, bottom, right, top pixels) so
they stretch to any size without blurring their corners.
"""
import json
import math
import os
import random
import sys

sys.path.insert(0, os.path.dirname(__file__))
import make_sprites as art  # noqa: E402  (the palette and the prop drawings)
from make_sprites import (INK, NIGHT, GOLD_D, GOLD_M, GOLD_L, TEAL_D, TEAL_M, TEAL_L, STONE_D, STONE_M,  # noqa: E402
                          STONE_L, LEAF_D, LEAF_M, LEAF_L, GRASS_D, GRASS_M, GRASS_L, RED_D, RED_M, RED_L,
                          SLIME_D, SLIME_M, GOB_D, GOB_M, DIRT_D, DIRT_M, SKIN, el, rr, path, silhouette)

OUT = art.OUT
PANEL = "#1c2233"
PANEL_D = "#141a28"
ROW = "#262e44"
manifest = []


def write(name, w, h, body, pivot=(0.5, 0.5), ppu=96, defs="", border=None):
    with open(os.path.join(OUT, name + ".svg"), "w") as f:
        f.write(f"<!-- {name}: {w}x{h}, drawn by tools/art/make_menu_art.py -->\n")
        f.write(art.svg(w, h, body, defs))
    entry = {"name": name, "frames": 1, "pivot": list(pivot), "ppu": ppu}
    if border:
        entry["border"] = list(border)
    manifest.append(entry)


def vgrad(gid, stops):
    s = "".join(f'<stop offset="{o}" stop-color="{c}" stop-opacity="{a}"/>' for o, c, a in stops)
    return f'<linearGradient id="{gid}" x1="0" y1="0" x2="0" y2="1">{s}</linearGradient>'


# ---- window pieces (nine-patch) ----

def panel():
    # A deep slate plate, a gold rim with a lit top edge, and rivets in the corners.
    body = rr(3, 3, 90, 90, 18, INK)
    body += rr(5, 5, 86, 86, 16, PANEL, f'stroke="{GOLD_D}" stroke-width="4"')
    body += rr(9, 9, 78, 78, 12, "url(#panel_shade)", f'stroke="{GOLD_M}" stroke-opacity="0.35" stroke-width="2"')
    body += path("M17 7 H79", "none", f'stroke="{GOLD_L}" stroke-width="2" stroke-linecap="round" stroke-opacity="0.8"')
    for cx, cy in ((15, 15), (81, 15), (15, 81), (81, 81)):
        body += el(cx, cy, 3, 3, GOLD_M, f'stroke="{INK}" stroke-width="1.5"')
    defs = vgrad("panel_shade", [(0, "#2a3350", 1), (1, PANEL_D, 1)])
    write("menu_panel", 96, 96, body, (0, 0), defs=defs, border=[30, 30, 30, 30])


def row():
    # A list row: lighter than the panel, a thin lit edge on top.
    body = rr(1, 1, 46, 46, 10, ROW, f'stroke="{STONE_D}" stroke-width="2"')
    body += path("M10 3 H38", "none", f'stroke="{STONE_L}" stroke-opacity="0.35" stroke-width="2" stroke-linecap="round"')
    write("menu_row", 48, 48, body, (0, 0), border=[14, 14, 14, 14])


def button(name, dark, mid, light):
    # A chunky button: ink outline, a darker lip below, a lit face and a shine.
    body = rr(2, 4, 92, 58, 16, INK)
    body += rr(4, 6, 88, 54, 14, dark)
    body += rr(4, 4, 88, 48, 14, mid)
    body += rr(10, 8, 76, 14, 7, light, 'fill-opacity="0.55"')
    write(name, 96, 64, body, (0, 0), border=[24, 22, 24, 22])


def switch(name, on):
    # On: teal track, knob on the right. Off: a lit outline and a grey knob on
    # the left, so an off switch still reads against a dark row.
    if on:
        body = rr(3, 5, 90, 42, 21, INK) + rr(5, 7, 86, 38, 19, TEAL_M, f'stroke="{TEAL_L}" stroke-width="2"')
        body += el(70, 26, 15, 15, "#ffffff", f'stroke="{INK}" stroke-width="3"') + el(66, 21, 5, 3, TEAL_L, 'fill-opacity="0.6"')
    else:
        body = rr(3, 5, 90, 42, 21, INK) + rr(5, 7, 86, 38, 19, "#3a4258", f'stroke="{STONE_L}" stroke-width="2.5"')
        body += el(26, 26, 15, 15, STONE_L, f'stroke="{INK}" stroke-width="3"')
    write(name, 96, 52, body, (0.5, 0.5))


def slider_parts():
    # Track and fill share their shape and borders, so a fill starts exactly where its track does.
    write("menu_slider_track", 32, 20, rr(1, 1, 30, 18, 9, "#0f1420", f'stroke="{STONE_D}" stroke-width="2"'),
          (0, 0.5), border=[10, 9, 10, 9])
    write("menu_slider_fill", 32, 20, rr(1, 1, 30, 18, 9, GOLD_M, f'stroke="{GOLD_D}" stroke-width="2"')
          + rr(5, 3, 22, 5, 2.5, GOLD_L, 'fill-opacity="0.7"'), (0, 0.5), border=[10, 9, 10, 9])
    write("menu_slider_knob", 48, 48, el(24, 26, 18, 18, INK) + el(24, 24, 17, 17, "#f2efe6", f'stroke="{GOLD_D}" stroke-width="3"')
          + el(19, 19, 6, 4, "#ffffff", 'fill-opacity="0.8"'), (0.5, 0.5))


def arrow(name, direction):
    d = "M30 8 L12 32 L30 56 L36 50 L23 32 L36 14 Z"
    body = silhouette([path(d, GOLD_L)], width=5)
    if direction > 0:
        body = f'<g transform="translate(48,0) scale(-1,1)">{body}</g>'
    write(name, 48, 64, body, (0.5, 0.5))


def lock():
    shackle = "M22 34 V24 a18 18 0 0 1 36 0 V34"
    body = path(shackle, "none", f'stroke="{INK}" stroke-width="14"') + path(shackle, "none", f'stroke="{STONE_L}" stroke-width="7"')
    body += silhouette([rr(12, 32, 56, 42, 8, GOLD_M)], width=5)
    body += rr(16, 36, 48, 8, 4, GOLD_L, 'fill-opacity="0.6"')
    body += el(40, 52, 6, 6, INK) + rr(37, 54, 6, 12, 2, INK)
    write("menu_lock", 80, 80, body, (0.5, 0.5))


def fade_bottom():
    # Laid over a list's lower edge: the rows below sink into the panel, which says the list goes on.
    defs = vgrad("fade", [(0, PANEL_D, 0), (1, PANEL_D, 1)])
    write("menu_list_fade", 16, 64, rr(0, 0, 16, 64, 0, "url(#fade)"), (0.5, 0), defs=defs, border=[4, 0, 4, 0])


def chevron():
    body = silhouette([path("M8 10 L24 24 L40 10 L44 16 L24 34 L4 16 Z", GOLD_L)], width=4)
    write("menu_more_below", 48, 40, body, (0.5, 0.5))


def title_banner():
    # A ribbon the title lies on; its tails fold behind.
    body = path("M4 30 L40 22 L40 86 L4 94 L18 62 Z", GOLD_D, f'stroke="{INK}" stroke-width="5" stroke-linejoin="round"')
    body += path("M316 30 L280 22 L280 86 L316 94 L302 62 Z", GOLD_D, f'stroke="{INK}" stroke-width="5" stroke-linejoin="round"')
    body += rr(30, 12, 260, 70, 10, RED_M, f'stroke="{INK}" stroke-width="5"')
    body += rr(38, 18, 244, 14, 6, RED_L, 'fill-opacity="0.5"')
    body += path("M36 74 H284", "none", f'stroke="{RED_D}" stroke-width="6"')
    write("menu_title_banner", 320, 100, body, (0.5, 0.5), border=[60, 24, 60, 24])


# ---- pictures ----

def sky(w, h, top, bottom, gid):
    return vgrad(gid, [(0, top, 1), (1, bottom, 1)]), rr(0, 0, w, h, 0, f"url(#{gid})")


def stars(w, h, n, seed):
    r = random.Random(seed)
    return "".join(el(r.uniform(0, w), r.uniform(0, h * 0.45), 1.2, 1.2, "#fff8dc", f'fill-opacity="{r.uniform(0.3, 0.9):.2f}"')
                   for _ in range(n))


def hills(w, base, color, amp, seed, step=40):
    r = random.Random(seed)
    pts = [f"M0 {base}"]
    for x in range(0, w + step, step):
        pts.append(f"L{x} {base - amp * (0.5 + 0.5 * math.sin(x * 0.013 + seed)) - r.uniform(0, amp * 0.3):.1f}")
    pts.append(f"L{w} 400 L0 400 Z")
    return path(" ".join(pts), color)


def treeline(w, base, scale, seed, count):
    r = random.Random(seed)
    out = ""
    for i in range(count):
        x = (i + r.uniform(0.1, 0.9)) * w / count
        s = scale * r.uniform(0.8, 1.15)
        out += f'<g transform="translate({x - 64 * s:.1f},{base - 152 * s:.1f}) scale({s:.3f})">{art.tree()}</g>'
    return out


def stage_dusk_forest():
    w, h = 320, 200
    defs, body = sky(w, h, "#3b2b4f", "#e58a4e", "dusk")
    body += el(230, 120, 34, 34, "#ffd27a", 'fill-opacity="0.9"') + stars(w, h, 14, 3)
    body += hills(w, 150, "#3a3350", 30, 1)
    body += treeline(w, 190, 0.55, 7, 6)
    body += rr(0, 186, w, 14, 0, GRASS_D)
    write("stage_dusk_forest", w, h, rr(0, 0, w, h, 14, "none") + f'<g clip-path="url(#clip_stage)">{body}</g>',
          defs=defs + f'<clipPath id="clip_stage"><rect width="{w}" height="{h}" rx="14"/></clipPath>')


def stage_frost_hollow():
    w, h = 320, 200
    defs, body = sky(w, h, "#1c2a4a", "#7fb2d9", "frost")
    body += stars(w, h, 20, 5) + el(80, 50, 18, 18, "#eef6ff", 'fill-opacity="0.85"')
    body += hills(w, 140, "#9fc3e0", 40, 2) + hills(w, 170, "#d8ebf7", 20, 4)
    write("stage_frost_hollow", w, h, f'<g clip-path="url(#clip_frost)">{body}</g>',
          defs=defs + f'<clipPath id="clip_frost"><rect width="{w}" height="{h}" rx="14"/></clipPath>')


def hero_figure(x, y, s, facing=1):
    # The swordsman from behind at a distance: teal cloak, red scarf, the blade raised.
    g = silhouette([
        path("M-14 0 L-10 -34 Q0 -44 10 -34 L14 0 Z", TEAL_M),
        el(0, -44, 9, 9, SKIN),
        path("M-8 -36 L8 -36 L10 -30 L-10 -30 Z", RED_M),
        path("M12 -30 L30 -64 L34 -62 L17 -28 Z", art.STEEL_L),
    ], width=4)
    return f'<g transform="translate({x},{y}) scale({s * facing},{s})">{g}</g>'


def narrative(name, draw):
    w, h = 480, 270
    defs, body = draw(w, h)
    write(name, w, h, f'<g clip-path="url(#clip_{name})">{body}</g>'
          + rr(2, 2, w - 4, h - 4, 16, "none", f'stroke="{GOLD_D}" stroke-width="4"'),
          defs=defs + f'<clipPath id="clip_{name}"><rect width="{w}" height="{h}" rx="16"/></clipPath>')


def panel_forest(w, h):
    defs, body = sky(w, h, "#2b2142", "#d9774a", "n_forest")
    body += el(340, 170, 50, 50, "#ffcf7a", 'fill-opacity="0.85"') + stars(w, h, 24, 11)
    body += hills(w, 200, "#3a3350", 40, 3) + treeline(w, 262, 0.8, 13, 7)
    body += rr(0, 255, w, 20, 0, GRASS_D)
    return defs, body


def panel_horde(w, h):
    defs, body = sky(w, h, "#1b1530", "#4a2d4a", "n_horde")
    body += hills(w, 190, "#2a2340", 30, 6) + treeline(w, 230, 0.6, 17, 8)
    r = random.Random(21)
    for i in range(26):  # eyes in the dark between the trees
        x, y = r.uniform(20, w - 20), r.uniform(150, 250)
        c = r.choice(["#ff4a3a", "#9dff6a", "#ffe35a"])
        body += el(x, y, 3, 2.2, c) + el(x + 9, y, 3, 2.2, c)
    body += rr(0, 250, w, 20, 0, GRASS_D)
    body += f'<g transform="translate(120,262) scale(0.9)">{silhouette([art.el(0, -20, 28, 22, SLIME_M)], 4)}</g>'
    body += f'<g transform="translate(380,262) scale(0.8)">{silhouette([art.el(0, -22, 18, 24, GOB_M)], 4)}</g>'
    return defs, body


def panel_hero(w, h):
    defs, body = sky(w, h, "#203050", "#e0a060", "n_hero")
    body += stars(w, h, 10, 4) + hills(w, 210, "#3d4a5e", 36, 8) + treeline(w, 250, 0.55, 9, 5)
    body += rr(0, 240, w, 40, 0, GRASS_M) + path("M0 240 H480", "none", f'stroke="{GRASS_L}" stroke-width="3"')
    body += el(w / 2, 252, 40, 8, INK, 'fill-opacity="0.35"') + hero_figure(w / 2, 252, 2.2)
    return defs, body


def panel_boss(w, h):
    # Three layers, so the story scene can let the eye breathe between the
    # sky and the trees: the sky here, the eye and the treeline on their own.
    defs, body = sky(w, h, "#120d1f", "#3a1530", "n_boss")
    body += hills(w, 230, "#1f1830", 30, 12)
    return defs, body


def panel_boss_eye(w, h):
    # A great eye opening over the forest.
    body = el(w / 2, 120, 150, 90, "#5c1520", 'fill-opacity="0.55"')
    body += silhouette([el(w / 2, 120, 90, 44, "#f2e6c8")], width=6)
    body += el(w / 2, 120, 34, 34, RED_M) + el(w / 2, 120, 12, 26, INK) + el(w / 2 - 10, 108, 8, 6, "#ffffff", 'fill-opacity="0.7"')
    return "", body


def panel_boss_trees(w, h):
    return "", treeline(w, 275, 0.7, 31, 8)


def narrative_layer(name, draw):
    # Drawn on the panel's own canvas and clipped to its corners, without the
    # frame: the sky's picture carries it.
    w, h = 480, 270
    defs, body = draw(w, h)
    write(name, w, h, f'<g clip-path="url(#clip_{name})">{body}</g>',
          defs=defs + f'<clipPath id="clip_{name}"><rect x="4" y="4" width="{w - 8}" height="{h - 8}" rx="14"/></clipPath>')


def credits_crest():
    body = silhouette([path("M60 8 L104 24 L98 78 Q60 112 22 78 L16 24 Z", TEAL_M)], width=6)
    body += path("M60 22 L60 92", "none", f'stroke="{GOLD_L}" stroke-width="6"') + path("M40 46 H80", "none", f'stroke="{GOLD_L}" stroke-width="6"')
    write("menu_crest", 120, 120, body, (0.5, 0.5))


def main():
    panel()
    row()
    button("menu_button", TEAL_D, TEAL_M, TEAL_L)
    button("menu_button_gold", GOLD_D, GOLD_M, GOLD_L)
    button("menu_button_stone", STONE_D, "#4a5368", STONE_L)
    switch("menu_switch_on", True)
    switch("menu_switch_off", False)
    slider_parts()
    arrow("menu_arrow_left", -1)
    arrow("menu_arrow_right", 1)
    lock()
    fade_bottom()
    chevron()
    title_banner()
    credits_crest()
    stage_dusk_forest()
    stage_frost_hollow()
    narrative("narrative_forest", panel_forest)
    narrative("narrative_horde", panel_horde)
    narrative("narrative_hero", panel_hero)
    narrative("narrative_boss", panel_boss)
    narrative_layer("narrative_boss_eye", panel_boss_eye)
    narrative_layer("narrative_boss_trees", panel_boss_trees)
    with open(os.path.join(OUT, "menu_art.json"), "w") as f:
        json.dump({"sheets": manifest}, f, indent=1)
        f.write("\n")


if __name__ == "__main__":
    main()
