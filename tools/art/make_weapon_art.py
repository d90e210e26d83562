#!/usr/bin/env python3
"""Writes the weapons' art into assets/sprites/ (weapon_<name>.svg) and its
manifest assets/sprites/weapon_art.json, packed into the same atlas as the
rest of the art. Run it again after changing a drawing:
    python3 tools/art/make_weapon_art.py

Projectiles point up (+y): the projectile turns its rotating part so that up
faces its flight. Slashes open toward +x from a pivot at the hero's centre,
since a slash is turned so +x faces the attack. The blade's wave points up
and is drawn wide, as it grows sideways from nothing when thrown.
Everything carries the ink outline of the rest of the game and a bright
core, so it reads over grass and over a crowd at the game's zoom (about 65
pixels a world unit on a 720-pixel-high screen).
"""
import json
import os

from make_sprites import (INK, GOLD_D, GOLD_M, GOLD_L, STEEL_D, STEEL_M, STEEL_L, WOOD_D, WOOD_M, WOOD_L,
                          LEAF_M, LEAF_L, GEM_BLUE, GEM_GREEN)

OUT = os.path.join(os.path.dirname(__file__), "..", "..", "assets", "sprites")
PPU = 96
VIOLET = ("#3b2257", "#8a5ad0", "#e2ccff")
WHITE = "#fbf8ef"


def svg(w, h, body):
    return (f'<svg xmlns="http://www.w3.org/2000/svg" width="{w}" height="{h}" viewBox="0 0 {w} {h}">\n'
            f"{body}\n</svg>\n")


def p(d, fill, extra=""):
    return f'<path d="{d}" fill="{fill}" {extra}/>'


def c(cx, cy, r, fill, extra=""):
    return f'<circle cx="{cx}" cy="{cy}" r="{r}" fill="{fill}" {extra}/>'


def e(cx, cy, rx, ry, fill, extra=""):
    return f'<ellipse cx="{cx}" cy="{cy}" rx="{rx}" ry="{ry}" fill="{fill}" {extra}/>'


def inked(shape, width=4):
    """The shape's silhouette: the same outline, inked and widened."""
    return shape.replace("/>", f' stroke="{INK}" stroke-width="{width}" stroke-linejoin="round"/>', 1)


def outlined(*shapes, width=4):
    return "".join(inked(s, width) for s in shapes) + "".join(shapes)


# ---- projectiles (pointing up) ----
def wand_bolt():
    # A spark of violet magic with a fading tail below it.
    tail = (p("M16 46 Q10 34 12 24 L20 24 Q22 34 16 46 Z", VIOLET[1], 'fill-opacity="0.45"')
            + p("M16 40 Q13 32 14 24 L18 24 Q19 32 16 40 Z", VIOLET[2], 'fill-opacity="0.6"'))
    head = outlined(c(16, 17, 10, VIOLET[1]), width=4)
    return tail + head + c(16, 16, 6, VIOLET[2]) + c(14, 14, 2.5, WHITE)


def arrow(shaft, head_fill, fletch, w=16, h=60):
    x = w / 2
    body = (outlined(p(f"M{x - 2} 14 L{x + 2} 14 L{x + 2} {h - 10} L{x - 2} {h - 10} Z", shaft), width=3)
            + outlined(p(f"M{x} 2 L{x + 6} 16 L{x - 6} 16 Z", head_fill), width=3)
            + outlined(p(f"M{x - 2} {h - 16} L{x - 7} {h - 4} L{x - 2} {h - 8} Z", fletch),
                       p(f"M{x + 2} {h - 16} L{x + 7} {h - 4} L{x + 2} {h - 8} Z", fletch), width=2))
    return body + p(f"M{x} 4 L{x + 2} 12 L{x - 1} 12 Z", WHITE, 'fill-opacity="0.8"')


def bow_arrow():
    return arrow(WOOD_L, STEEL_L, STEEL_M)


def elfen_arrow():
    # Brighter than the bow's: a green glow along a gold shaft, a leaf for fletching.
    glow = e(9, 30, 8, 28, GEM_GREEN[1], 'fill-opacity="0.25"')
    return glow + arrow(GOLD_L, GEM_GREEN[2], LEAF_L, w=18, h=64)


def scepter_orb():
    tail = (p("M22 54 Q10 40 12 28 L32 28 Q34 40 22 54 Z", GEM_BLUE[1], 'fill-opacity="0.35"')
            + p("M22 46 Q16 38 17 28 L27 28 Q28 38 22 46 Z", GEM_BLUE[2], 'fill-opacity="0.5"'))
    orb = outlined(c(22, 21, 15, GOLD_M), width=4) + c(22, 21, 11, GEM_BLUE[1]) + c(22, 21, 7, GEM_BLUE[2])
    return tail + orb + c(18, 17, 3, WHITE)


# ---- slashes (opening toward +x from the pivot) ----
def crescent(w, h, x0, outer, inner, colors):
    """A swing's arc from (x0, top) out and back to (x0, bottom); `outer` and
    `inner` are the control points of its two edges (the arc's middle lies
    halfway between x0 and each)."""
    top, bottom, mid = 10, h - 10, h / 2
    dark, fill, light = colors
    shape = p(f"M{x0} {top} Q{outer} {mid} {x0} {bottom} Q{inner} {mid} {x0} {top} Z", fill, 'fill-opacity="0.92"')
    edge_in = outer - (outer - inner) * 0.35
    edge = p(f"M{x0 + 4} {top + 12} Q{outer - 8} {mid} {x0 + 4} {bottom - 12} Q{edge_in} {mid} {x0 + 4} {top + 12} Z",
             light)
    trail = p(f"M{x0} {top} Q{inner} {mid} {x0} {bottom} Q{inner - 50} {mid} {x0} {top} Z", dark, 'fill-opacity="0.3"')
    return trail + outlined(shape, width=4) + edge


# The arc's middle lies (x0 + control) / 2 from the left: about 1.7 world units
# ahead of the pivot, the reach of the slash's hurting circle.
def sword_slash():
    return crescent(200, 260, 50, 318, 226, (STEEL_D, STEEL_M, WHITE))


def blade_slash():
    return crescent(200, 260, 50, 320, 220, (GOLD_D, GOLD_M, GOLD_L)) + p(
        "M60 50 Q300 130 60 210 Q270 130 60 50 Z", WHITE, 'fill-opacity="0.85"')


def blade_wave():
    # Points up; wide in x, as the wave grows sideways when it leaves.
    shape = p("M8 44 Q80 -6 152 44 Q80 18 8 44 Z", GOLD_L, 'fill-opacity="0.95"')
    core = p("M24 38 Q80 4 136 38 Q80 20 24 38 Z", WHITE)
    haze = p("M4 52 Q80 6 156 52 Q80 34 4 52 Z", GOLD_M, 'fill-opacity="0.35"')
    return haze + outlined(shape, width=4) + core


# name, width, height (of the drawing), pivot, drawing, scale: the projectiles
# are drawn small and written larger, so they read at the game's zoom.
ART = [
    ("weapon_wand_bolt", 32, 48, (0.5, 0.6), wand_bolt, 1.6),
    ("weapon_bow_arrow", 16, 60, (0.5, 0.5), bow_arrow, 1.5),
    ("weapon_scepter_orb", 44, 56, (0.5, 0.62), scepter_orb, 1.5),
    ("weapon_elfen_arrow", 18, 64, (0.5, 0.5), elfen_arrow, 1.5),
    ("weapon_sword_slash", 200, 260, (0.12, 0.5), sword_slash, 1),
    ("weapon_blade_slash", 200, 260, (0.12, 0.5), blade_slash, 1),
    ("weapon_blade_wave", 160, 56, (0.5, 0.5), blade_wave, 1),
]


def main():
    manifest = []
    for name, w, h, pivot, draw, scale in ART:
        sw, sh = round(w * scale), round(h * scale)
        with open(os.path.join(OUT, name + ".svg"), "w") as f:
            f.write(f"<!-- {name}: 1 frame(s) of {sw}x{sh}, drawn by tools/art/make_weapon_art.py -->\n")
            f.write(svg(sw, sh, f'<g transform="scale({scale:g})">{draw()}</g>'))
        manifest.append({"name": name, "frames": 1, "pivot": list(pivot), "ppu": PPU})
    with open(os.path.join(OUT, "weapon_art.json"), "w") as f:
        json.dump({"sheets": manifest}, f, indent=1)
        f.write("\n")
    print(f"{len(manifest)} weapon sprites")


if __name__ == "__main__":
    main()
