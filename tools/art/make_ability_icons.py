#!/usr/bin/env python3
"""Writes the ability icons into assets/sprites/ (ability_<name>.svg) and
their manifest assets/sprites/ability_icons.json, packed into the same atlas
as the rest of the art. Run it again after changing a drawing:
    python3 tools/art/make_ability_icons.py

Each icon is 80 x 80: a tile whose colour tells the group (active, evolved,
passive, weapon, evolved weapon, reward) and one symbol drawn with the ink
outline of the rest of the game, big enough to read at 48 pixels on a card.
"""
import json
import math
import os
import re

from make_sprites import (INK, GOLD_D, GOLD_M, GOLD_L, RED_D, RED_M, RED_L, STEEL_D, STEEL_M, STEEL_L,
                          STONE_D, STONE_M, STONE_L, WOOD_D, WOOD_M, WOOD_L, TEAL_D, TEAL_M, TEAL_L,
                          LEAF_D, LEAF_M, LEAF_L, GEM_BLUE, GEM_GREEN)

OUT = os.path.join(os.path.dirname(__file__), "..", "..", "assets", "sprites")
SIZE = 80
ICE = ("#3a7fb8", "#8fd3f4", "#e3f7ff")
VIOLET = ("#3b2257", "#7b4fb5", "#c7a6f0")
FIRE = ("#b8401e", "#f0802e", "#ffd36a")
WHITE = "#f4f1e8"

# Tile colours per group: fill, border.
TILES = {
    "active": ("#22304a", TEAL_L),
    "evolved": ("#2c1c44", GOLD_L),
    "passive": ("#1f3a2e", STEEL_L),
    "weapon": ("#3a2a20", STEEL_L),
    "evolved_weapon": ("#3a2a20", GOLD_L),
    "reward": ("#4a2430", GOLD_L),
}


# ---- drawing helpers: every shape gets an ink outline pass first ----
def ink(shape, width=4):
    """The shape's silhouette pass: its own stroke (if any) widened and inked."""
    own = re.search(r'stroke-width="([0-9.]+)"', shape)
    width = width + (float(own.group(1)) if own else 0)
    bare = re.sub(r' stroke(-[a-z]+)?="[^"]*"', "", shape)
    return bare.replace("/>", f' stroke="{INK}" stroke-width="{width:g}" stroke-linejoin="round" stroke-linecap="round"/>')


def p(d, fill, extra=""):
    return f'<path d="{d}" fill="{fill}" {extra}/>'


def c(cx, cy, r, fill, extra=""):
    return f'<circle cx="{cx}" cy="{cy}" r="{r}" fill="{fill}" {extra}/>'


def e(cx, cy, rx, ry, fill, extra=""):
    return f'<ellipse cx="{cx}" cy="{cy}" rx="{rx}" ry="{ry}" fill="{fill}" {extra}/>'


def r(x, y, w, h, rad, fill, extra=""):
    return f'<rect x="{x}" y="{y}" width="{w}" height="{h}" rx="{rad}" fill="{fill}" {extra}/>'


def line(x1, y1, x2, y2, color, width=3):
    return f'<path d="M{x1} {y1} L{x2} {y2}" fill="none" stroke="{color}" stroke-width="{width}" stroke-linecap="round"/>'


def outlined(*shapes, width=5):
    """Silhouette first (thick ink), then the fills: reads on any tile."""
    return "".join(ink(s, width) for s in shapes) + "".join(shapes)


def rot(shape, angle, cx=40, cy=40):
    return f'<g transform="rotate({angle} {cx} {cy})">{shape}</g>'


def star_points(cx, cy, outer, inner, n=5, start=-90):
    pts = []
    for i in range(n * 2):
        rad = outer if i % 2 == 0 else inner
        a = math.radians(start + i * 180 / n)
        pts.append(f"{cx + rad * math.cos(a):.1f} {cy + rad * math.sin(a):.1f}")
    return "M" + " L".join(pts) + " Z"


def sword(cx, cy, length, angle, blade=STEEL_L, hilt=GOLD_M, grip=WOOD_M):
    half = length / 2
    top = cy - half
    shape = (p(f"M{cx} {top} L{cx + 5} {top + 8} L{cx + 5} {cy + half * 0.45} L{cx - 5} {cy + half * 0.45} "
               f"L{cx - 5} {top + 8} Z", blade)
             + r(cx - 11, cy + half * 0.45, 22, 5, 2, hilt)
             + r(cx - 3, cy + half * 0.45 + 5, 6, half * 0.4, 2, grip)
             + c(cx, cy + half * 0.45 + 6 + half * 0.4, 4, hilt))
    return rot(outlined(shape), angle, cx, cy)


def dagger(cx, cy, length, angle, blade=STEEL_L):
    half = length / 2
    top = cy - half
    shape = (p(f"M{cx} {top} L{cx + 4} {top + 6} L{cx + 4} {cy + 4} L{cx - 4} {cy + 4} L{cx - 4} {top + 6} Z", blade)
             + r(cx - 8, cy + 4, 16, 4, 2, GOLD_M) + r(cx - 2.5, cy + 8, 5, half - 8, 2, WOOD_D))
    return rot(outlined(shape, width=4), angle, cx, cy)


def heart(cx, cy, s, fill):
    return p(f"M{cx} {cy + 14 * s} C{cx - 22 * s} {cy} {cx - 16 * s} {cy - 16 * s} {cx} {cy - 8 * s} "
             f"C{cx + 16 * s} {cy - 16 * s} {cx + 22 * s} {cy} {cx} {cy + 14 * s} Z", fill)


def bolt(cx, cy, s, fill):
    return p(f"M{cx + 4 * s} {cy - 18 * s} L{cx - 9 * s} {cy + 2 * s} L{cx - 1 * s} {cy + 2 * s} L{cx - 5 * s} {cy + 18 * s} "
             f"L{cx + 10 * s} {cy - 4 * s} L{cx + 2 * s} {cy - 4 * s} Z", fill)


def flame(cx, cy, s, colors):
    d, m, l = colors
    return (p(f"M{cx} {cy - 20 * s} C{cx + 14 * s} {cy - 6 * s} {cx + 16 * s} {cy + 14 * s} {cx} {cy + 16 * s} "
              f"C{cx - 16 * s} {cy + 14 * s} {cx - 14 * s} {cy - 4 * s} {cx} {cy - 20 * s} Z", m)
            + p(f"M{cx} {cy - 6 * s} C{cx + 7 * s} {cy + 2 * s} {cx + 8 * s} {cy + 12 * s} {cx} {cy + 13 * s} "
                f"C{cx - 8 * s} {cy + 12 * s} {cx - 7 * s} {cy + 2 * s} {cx} {cy - 6 * s} Z", l))


def arrow(x1, y1, x2, y2, shaft=WOOD_L, head=STEEL_L, fletch=RED_M):
    ang = math.degrees(math.atan2(y2 - y1, x2 - x1))
    length = math.hypot(x2 - x1, y2 - y1)
    shape = (r(0, -2, length - 10, 4, 2, shaft) + p(f"M{length - 14} -7 L{length} 0 L{length - 14} 7 Z", head)
             + p("M-2 -2 L-10 -9 L4 -2 Z", fletch) + p("M-2 2 L-10 9 L4 2 Z", fletch))
    return f'<g transform="translate({x1} {y1}) rotate({ang:.1f})">{outlined(shape, width=4)}</g>'


def rays(cx, cy, inner, outer, n, color, width=3, start=0):
    out = ""
    for i in range(n):
        a = math.radians(start + i * 360 / n)
        out += line(cx + inner * math.cos(a), cy + inner * math.sin(a), cx + outer * math.cos(a), cy + outer * math.sin(a),
                    color, width)
    return out


def orb(cx, cy, rad, colors):
    d, m, l = colors
    return outlined(c(cx, cy, rad, m)) + c(cx - rad * 0.35, cy - rad * 0.35, rad * 0.35, l)


def eye(cx, cy, iris, pupil_extra=""):
    return (outlined(p(f"M{cx - 26} {cy} Q{cx} {cy - 24} {cx + 26} {cy} Q{cx} {cy + 24} {cx - 26} {cy} Z", WHITE))
            + c(cx, cy, 10, iris) + c(cx, cy, 4.5, INK) + c(cx - 3, cy - 3, 2, WHITE) + pupil_extra)


def spikes(cx, cy, inner, outer, n, fill):
    d = ""
    for i in range(n):
        a = math.radians(i * 360 / n)
        a1, a2 = a - math.pi / n * 0.6, a + math.pi / n * 0.6
        d += (f"M{cx + inner * math.cos(a1):.1f} {cy + inner * math.sin(a1):.1f} "
              f"L{cx + outer * math.cos(a):.1f} {cy + outer * math.sin(a):.1f} "
              f"L{cx + inner * math.cos(a2):.1f} {cy + inner * math.sin(a2):.1f} Z ")
    return p(d, fill)


# ---- the symbols, one per ability ----
def shooting_star():
    trail = line(14, 62, 34, 44, GOLD_L, 4) + line(10, 50, 26, 40, GOLD_M, 3) + line(26, 68, 40, 52, GOLD_M, 3)
    return trail + outlined(p(star_points(48, 34, 22, 10), GOLD_M)) + p(star_points(46, 32, 10, 5), GOLD_L)


def guardian_eye():
    return rays(40, 40, 28, 36, 12, TEAL_L, 3) + eye(40, 40, TEAL_M)


def lightning_amulet():
    return (line(40, 6, 40, 18, GOLD_M, 3) + outlined(c(40, 44, 22, GOLD_M)) + c(40, 44, 16, "#2a3350")
            + outlined(bolt(40, 44, 0.8, GOLD_L), width=3))


def rolling_stone():
    return (line(6, 56, 18, 56, STONE_L, 4) + line(4, 44, 14, 44, STONE_L, 4) + outlined(c(44, 44, 24, STONE_M))
            + p("M36 30 L44 42 L38 54", "none", f'stroke="{STONE_D}" stroke-width="3"') + c(52, 34, 5, STONE_L))


def ice_shard():
    d, m, l = ICE
    s1 = p("M40 8 L50 36 L40 70 L30 36 Z", m)
    s2 = p("M18 26 L26 44 L18 66 L12 44 Z", d)
    s3 = p("M62 26 L68 44 L62 66 L54 44 Z", d)
    return outlined(s2, s3, s1) + p("M40 14 L45 36 L40 56 Z", l)


def magic_rune():
    d, m, l = VIOLET
    return (outlined(c(40, 40, 26, d)) + c(40, 40, 20, "none", f'stroke="{l}" stroke-width="3"')
            + p("M40 24 L50 46 L30 46 Z", "none", f'stroke="{TEAL_L}" stroke-width="4" stroke-linejoin="round"')
            + c(40, 40, 4, TEAL_L))


def fireball():
    return (p("M10 20 L40 36 L22 28 Z", FIRE[1]) + line(8, 30, 30, 42, FIRE[2], 4) + line(14, 14, 34, 32, FIRE[1], 4)
            + outlined(c(48, 46, 18, FIRE[1])) + c(48, 46, 11, FIRE[2]) + c(44, 42, 4, WHITE))


def boomerang():
    return outlined(p("M16 24 Q40 12 64 26 L58 34 Q40 26 26 32 L34 60 L24 64 Z", WOOD_L)) + p(
        "M20 26 Q40 16 60 28", "none", f'stroke="{RED_M}" stroke-width="3"')


def flying_dagger():
    return dagger(24, 44, 40, -30) + dagger(56, 44, 40, 30) + dagger(40, 38, 44, 0)


def solar_magnifier():
    return (rays(30, 30, 24, 32, 8, GOLD_L, 3) + outlined(r(44, 46, 10, 28, 4, WOOD_M, 'transform="rotate(-45 49 60)"'))
            + outlined(c(30, 30, 18, "#cfe9f7")) + c(30, 30, 14, "#ffe08a", 'fill-opacity="0.8"') + c(24, 24, 4, WHITE))


def arcane_shield():
    return (outlined(p("M40 10 L64 18 Q64 50 40 70 Q16 50 16 18 Z", TEAL_M)) + p("M40 18 L56 23 Q56 46 40 60 Z", TEAL_L)
            + orb(18, 62, 7, VIOLET) + orb(62, 62, 7, VIOLET) + orb(40, 40, 7, VIOLET))


def holy_water():
    d, m, l = ICE
    return (outlined(p("M32 10 L48 10 L48 24 Q64 32 62 50 Q60 70 40 70 Q20 70 18 50 Q16 32 32 24 Z", "#d8eef7"))
            + p("M21 46 Q40 40 59 46 Q58 66 40 66 Q22 66 21 46 Z", m) + r(30, 6, 20, 8, 3, WOOD_M)
            + line(40, 44, 40, 62, WHITE, 4) + line(33, 51, 47, 51, WHITE, 4))


def magnet():
    shape = p("M18 16 L32 16 L32 42 Q32 52 40 52 Q48 52 48 42 L48 16 L62 16 L62 42 Q62 66 40 66 Q18 66 18 42 Z", RED_M)
    return outlined(shape) + r(18, 16, 14, 9, 0, STEEL_L) + r(48, 16, 14, 9, 0, STEEL_L) + line(8, 10, 14, 14, GEM_BLUE[1], 3) + line(
        72, 10, 66, 14, GEM_BLUE[1], 3)


def move_speed():
    shoe = p("M30 20 L46 20 L46 40 Q66 42 70 54 L70 60 L24 60 L24 40 Z", RED_M)
    return (line(6, 34, 20, 34, STEEL_L, 4) + line(4, 46, 18, 46, STEEL_L, 4) + outlined(shoe)
            + r(24, 56, 46, 6, 2, WHITE) + line(34, 30, 42, 30, WHITE, 3) + line(34, 38, 42, 38, WHITE, 3))


def damage():
    return rays(40, 40, 26, 36, 8, RED_L, 4, 22.5) + sword(40, 40, 56, 0, blade=STEEL_L, hilt=RED_M)


def max_hp():
    return outlined(heart(40, 42, 1.7, RED_M)) + e(30, 32, 6, 4, RED_L)


def xp():
    return (outlined(p("M10 22 Q26 16 40 24 Q54 16 70 22 L70 62 Q54 56 40 64 Q26 56 10 62 Z", "#e9dcc0"))
            + line(40, 24, 40, 62, WOOD_D, 3) + line(16, 32, 34, 34, STONE_M, 2) + line(16, 40, 34, 42, STONE_M, 2)
            + line(46, 34, 64, 32, STONE_M, 2) + line(46, 42, 64, 40, STONE_M, 2) + outlined(p("M40 6 L46 14 L40 20 L34 14 Z", GEM_GREEN[1]), width=3))


def cooldown():
    glass = p("M24 12 L56 12 L56 16 Q56 32 44 40 Q56 48 56 64 L56 68 L24 68 L24 64 Q24 48 36 40 Q24 32 24 16 Z", "#d8eef7")
    return (outlined(glass) + p("M30 20 L50 20 Q48 30 40 36 Q32 30 30 20 Z", GOLD_L) + p("M30 64 Q40 50 50 64 Z", GOLD_M)
            + r(20, 8, 40, 6, 3, WOOD_M) + r(20, 66, 40, 6, 3, WOOD_M))


def restore_hp():
    return (outlined(heart(36, 44, 1.5, RED_M)) + outlined(r(50, 10, 8, 24, 2, GEM_GREEN[1]), width=3)
            + outlined(r(42, 18, 24, 8, 2, GEM_GREEN[1]), width=3) + r(50, 10, 8, 24, 2, GEM_GREEN[1]))


def damage_reduction():
    plate = p("M22 14 L34 10 Q40 16 46 10 L58 14 L66 30 L58 34 L58 66 L22 66 L22 34 L14 30 Z", STEEL_M)
    return outlined(plate) + p("M40 18 L40 62", "none", f'stroke="{STEEL_D}" stroke-width="3"') + r(26, 40, 28, 5, 2, STEEL_L)


def projectile_speed():
    return line(8, 56, 26, 56, STEEL_L, 3) + line(6, 46, 20, 46, STEEL_L, 3) + arrow(14, 66, 68, 14)


def size():
    out = outlined(r(28, 28, 24, 24, 4, TEAL_M))
    for ang in (0, 90, 180, 270):
        out += rot(outlined(p("M58 14 L68 12 L66 22 Z", GOLD_L), width=3) + line(52, 28, 62, 18, GOLD_L, 4), ang)
    return out


def duration():
    return (outlined(c(40, 42, 26, "#e9dcc0")) + c(40, 42, 20, "none", f'stroke="{WOOD_D}" stroke-width="2"')
            + line(40, 42, 40, 26, INK, 4) + line(40, 42, 52, 48, INK, 4) + c(40, 42, 3, RED_M) + r(34, 8, 12, 8, 3, GOLD_M))


def increased_gold():
    out = ""
    for i, y in enumerate((58, 50, 42)):
        out += outlined(e(34, y, 18, 7, GOLD_M)) + e(34, y - 2, 14, 4, GOLD_L)
    out += outlined(c(56, 32, 14, GOLD_M)) + c(56, 32, 9, "none", f'stroke="{GOLD_D}" stroke-width="3"')
    return out


def pierce():
    return outlined(c(30, 40, 10, RED_M), c(50, 40, 10, RED_M)) + arrow(6, 40, 74, 40)


def void_star():
    d, m, l = VIOLET
    return (c(40, 40, 32, m, 'fill-opacity="0.35"') + outlined(p(star_points(40, 40, 28, 12, 6), "#1c1030"))
            + p(star_points(40, 40, 16, 7, 6), m) + c(40, 40, 5, l))


def time_gazer():
    hands = line(40, 40, 40, 32, INK, 3) + line(40, 40, 46, 43, INK, 3)
    return (rays(40, 40, 28, 36, 12, GOLD_L, 3) + outlined(p("M14 40 Q40 16 66 40 Q40 64 14 40 Z", WHITE))
            + c(40, 40, 12, VIOLET[2]) + c(40, 40, 12, "none", f'stroke="{VIOLET[1]}" stroke-width="2"') + hands)


def thunder_ring():
    return (outlined(c(40, 40, 26, "none", f'stroke="{GOLD_M}" stroke-width="8"'), width=4)
            + c(40, 40, 26, "none", f'stroke="{GOLD_M}" stroke-width="6"') + outlined(bolt(40, 40, 1.0, GOLD_L), width=3)
            + orb(64, 18, 6, ICE) + orb(16, 62, 6, ICE))


def mace_ball():
    return (line(8, 10, 24, 26, STEEL_M, 4) + outlined(spikes(44, 46, 16, 28, 10, STEEL_L))
            + outlined(c(44, 46, 18, STEEL_M)) + c(38, 40, 5, STEEL_L))


def silver_stakes():
    out = ""
    for i in range(8):
        out += rot(outlined(p("M40 6 L44 16 L44 26 L36 26 L36 16 Z", STEEL_L), width=3), i * 45)
    return out + outlined(c(40, 40, 8, GOLD_M))


def spiky_trap():
    jaw = p("M12 46 Q40 70 68 46 L64 42 Q40 60 16 42 Z", STEEL_M)
    teeth = spikes(40, 42, 14, 26, 9, STEEL_L)
    return outlined(teeth) + outlined(jaw) + outlined(c(40, 42, 12, STONE_D)) + c(40, 42, 5, RED_M)


def meteor():
    return (p("M6 10 L40 36 L30 44 Z", FIRE[1]) + p("M16 6 L44 32 L38 38 Z", FIRE[2]) + line(4, 26, 32, 46, FIRE[1], 5)
            + outlined(c(50, 50, 18, STONE_M)) + c(44, 46, 4, STONE_L) + c(56, 56, 3, STONE_D))


def recoiler():
    blade = p("M40 40 Q36 14 52 8 Q46 24 40 40 Z", STEEL_L)
    out = ""
    for ang in (0, 90, 180, 270):
        out += rot(outlined(blade, width=4), ang)
    return out + outlined(c(40, 40, 8, RED_M)) + c(40, 40, 3, INK)


def twin_dagger():
    return dagger(40, 40, 56, -40) + dagger(40, 40, 56, 40)


def lunar_projector():
    return (p("M34 40 L76 20 L76 60 Z", "#fff6c8", 'fill-opacity="0.5"')
            + outlined(p("M44 10 A30 30 0 1 0 44 70 A40 40 0 0 1 44 10 Z", "#f2ecc0")) + c(26, 34, 3, STONE_L)
            + c(24, 50, 2, STONE_L))


def arcane_orbs():
    return (e(40, 40, 30, 16, "none", f'stroke="{VIOLET[2]}" stroke-width="2" transform="rotate(-20 40 40)"')
            + orb(40, 40, 10, VIOLET) + orb(14, 48, 7, ICE) + orb(66, 32, 7, ICE) + orb(48, 58, 6, ICE))


def holy_lava():
    return (outlined(e(40, 60, 30, 10, FIRE[0])) + e(40, 58, 22, 6, FIRE[1]) + outlined(flame(40, 36, 1.2, FIRE))
            + line(40, 26, 40, 46, WHITE, 4) + line(33, 33, 47, 33, WHITE, 4))


def wooden_wand():
    return (outlined(r(36, 26, 8, 50, 3, WOOD_M, 'transform="rotate(35 40 50)"'))
            + outlined(p(star_points(52, 22, 14, 6), GOLD_M)) + p(star_points(52, 22, 6, 3), GOLD_L))


def steel_sword():
    return sword(40, 40, 66, 45)


def veteran_bow():
    bow = p("M22 10 Q62 40 22 70", "none", f'stroke="{WOOD_M}" stroke-width="7" stroke-linecap="round"')
    return (p("M22 10 Q62 40 22 70", "none", f'stroke="{INK}" stroke-width="12" stroke-linecap="round"') + bow
            + line(22, 10, 22, 70, WHITE, 2) + arrow(16, 40, 72, 40))


def ancient_scepter():
    return (outlined(r(36, 30, 8, 46, 3, GOLD_D, 'transform="rotate(30 40 52)"'))
            + outlined(c(52, 22, 14, GOLD_M)) + outlined(p("M52 10 L60 22 L52 34 L44 22 Z", GEM_BLUE[1]), width=3)
            + p("M52 14 L56 22 L52 22 Z", GEM_BLUE[2]))


def sacred_blade():
    return (p("M10 70 Q30 50 22 30", "none", f'stroke="{GOLD_L}" stroke-width="4" stroke-opacity="0.8"')
            + p("M70 70 Q50 50 58 30", "none", f'stroke="{GOLD_L}" stroke-width="4" stroke-opacity="0.8"')
            + sword(40, 40, 66, 0, blade=GOLD_L, hilt=GOLD_M, grip=RED_M))


def elfen_bow():
    bow = p("M24 8 Q66 40 24 72", "none", f'stroke="{LEAF_M}" stroke-width="7" stroke-linecap="round"')
    leaves = (e(30, 16, 7, 3, LEAF_L, 'transform="rotate(40 30 16)"') + e(30, 64, 7, 3, LEAF_L, 'transform="rotate(-40 30 64)"'))
    return (p("M24 8 Q66 40 24 72", "none", f'stroke="{INK}" stroke-width="12" stroke-linecap="round"') + bow + leaves
            + line(24, 8, 24, 72, WHITE, 2) + arrow(18, 40, 74, 40, shaft=GOLD_L, head=GEM_GREEN[1], fletch=LEAF_L))


def heal_endgame():
    bottle = p("M34 12 L46 12 L46 26 Q62 34 60 52 Q58 70 40 70 Q22 70 20 52 Q18 34 34 26 Z", "#f1e4e6")
    return (outlined(bottle) + p("M22 46 Q40 40 58 46 Q58 66 40 66 Q22 66 22 46 Z", RED_M) + r(32, 6, 16, 8, 3, WOOD_M)
            + e(32, 50, 4, 3, RED_L))


def gold_endgame():
    pouch = p("M28 24 Q20 34 18 50 Q18 68 40 68 Q62 68 62 50 Q60 34 52 24 Z", WOOD_L)
    return (outlined(pouch) + outlined(p("M26 18 L54 18 L50 26 L30 26 Z", WOOD_M), width=4) + line(30, 26, 50, 26, GOLD_M, 3)
            + outlined(c(40, 48, 10, GOLD_M), width=4) + c(40, 48, 6, "none", f'stroke="{GOLD_D}" stroke-width="2"'))


ICONS = [
    ("shooting_star", "active", shooting_star), ("guardian_eye", "active", guardian_eye),
    ("lightning_amulet", "active", lightning_amulet), ("rolling_stone", "active", rolling_stone),
    ("ice_shard", "active", ice_shard), ("magic_rune", "active", magic_rune), ("fireball", "active", fireball),
    ("boomerang", "active", boomerang), ("flying_dagger", "active", flying_dagger),
    ("solar_magnifier", "active", solar_magnifier), ("arcane_shield", "active", arcane_shield),
    ("holy_water", "active", holy_water),
    ("magnet", "passive", magnet), ("move_speed", "passive", move_speed), ("damage", "passive", damage),
    ("max_hp", "passive", max_hp), ("xp", "passive", xp), ("cooldown", "passive", cooldown),
    ("restore_hp", "passive", restore_hp), ("damage_reduction", "passive", damage_reduction),
    ("projectile_speed", "passive", projectile_speed), ("size", "passive", size), ("duration", "passive", duration),
    ("increased_gold", "passive", increased_gold), ("pierce", "passive", pierce),
    ("void_star", "evolved", void_star), ("time_gazer", "evolved", time_gazer), ("thunder_ring", "evolved", thunder_ring),
    ("mace_ball", "evolved", mace_ball), ("silver_stakes", "evolved", silver_stakes), ("spiky_trap", "evolved", spiky_trap),
    ("meteor", "evolved", meteor), ("recoiler", "evolved", recoiler), ("twin_dagger", "evolved", twin_dagger),
    ("lunar_projector", "evolved", lunar_projector), ("arcane_orbs", "evolved", arcane_orbs),
    ("holy_lava", "evolved", holy_lava),
    ("wooden_wand", "weapon", wooden_wand), ("steel_sword", "weapon", steel_sword), ("veteran_bow", "weapon", veteran_bow),
    ("ancient_scepter", "evolved_weapon", ancient_scepter), ("sacred_blade", "evolved_weapon", sacred_blade),
    ("elfen_bow", "evolved_weapon", elfen_bow),
    ("heal_endgame", "reward", heal_endgame), ("gold_endgame", "reward", gold_endgame),
]


def tile(group):
    fill, border = TILES[group]
    out = r(2, 2, 76, 76, 14, fill, f'stroke="{INK}" stroke-width="4"') + r(5, 5, 70, 70, 11, "none",
                                                                        f'stroke="{border}" stroke-width="3"')
    if group in ("evolved", "evolved_weapon"):  # an evolved form wears a second, inner gold line
        out += r(9, 9, 62, 62, 8, "none", f'stroke="{GOLD_M}" stroke-width="1.5" stroke-opacity="0.7"')
    return out


def main():
    manifest = []
    for name, group, draw in ICONS:
        sprite = "ability_" + name
        body = tile(group) + f'<g transform="translate(4 4) scale(0.9)">{draw()}</g>'
        with open(os.path.join(OUT, sprite + ".svg"), "w") as f:
            f.write(f"<!-- {sprite}: 1 frame(s) of {SIZE}x{SIZE}, drawn by tools/art/make_ability_icons.py -->\n")
            f.write(f'<svg xmlns="http://www.w3.org/2000/svg" width="{SIZE}" height="{SIZE}" viewBox="0 0 {SIZE} {SIZE}">\n'
                    f"{body}\n</svg>\n")
        manifest.append({"name": sprite, "frames": 1, "pivot": [0.5, 0.5], "ppu": 96})
    with open(os.path.join(OUT, "ability_icons.json"), "w") as f:
        json.dump({"sheets": manifest}, f, indent=1)
        f.write("\n")
    print(f"{len(manifest)} ability icons")


if __name__ == "__main__":
    main()
