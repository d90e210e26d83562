#!/usr/bin/env python3
"""Writes the game's SVG art sheets into assets/sprites/ and the atlas manifest.

The art is drawn here as code so walk cycles stay consistent frame to frame;
the SVG files it writes are the sources the build rasterises. Run it again
after changing a drawing:  python3 tools/art/make_sprites.py
Palette and proportions: docs/art.md.
"""
import json
import math
import os

OUT = os.path.join(os.path.dirname(__file__), "..", "..", "assets", "sprites")

# ---- the palette (docs/art.md) ----
INK = "#1b1726"
NIGHT = "#141a24"
GRASS_D, GRASS_M, GRASS_L = "#2e4a39", "#3d6647", "#5d8c52"
DIRT_D, DIRT_M, DIRT_L = "#5e4330", "#7a5a3e", "#a07a52"
STONE_D, STONE_M, STONE_L = "#4f5666", "#6f7787", "#9aa3b2"
WOOD_D, WOOD_M, WOOD_L = "#5a3b28", "#8a5a3c", "#b07a4f"
LEAF_D, LEAF_M, LEAF_L = "#24503a", "#35744a", "#5fa35a"
TEAL_D, TEAL_M, TEAL_L = "#1f6673", "#2f8f9d", "#5fc2c0"
SKIN, SKIN_D = "#f2c79a", "#d9a273"
HAIR, HAIR_L = "#5a3424", "#7d4a30"
GOLD_D, GOLD_M, GOLD_L = "#b07d1c", "#e8b64c", "#ffe08a"
RED_D, RED_M, RED_L = "#8c2f39", "#c9434a", "#ef7a6a"
GOB_D, GOB_M, GOB_L = "#4f6e2c", "#7fa34a", "#a8c96a"
SLIME_D, SLIME_M, SLIME_L = "#7a2f6b", "#c24f9a", "#ef8fc8"
GEM_BLUE = ("#2a6fb0", "#4fc3f7", "#b3ecff")
GEM_GREEN = ("#2f8a4a", "#5fd37a", "#c2f5c8")
GEM_RED = ("#9c2a3a", "#f0506a", "#ffc0c8")
STEEL_D, STEEL_M, STEEL_L = "#5d6678", "#aab4c4", "#e6ecf5"

manifest = []


def svg(w, h, body, defs=""):
    return (f'<svg xmlns="http://www.w3.org/2000/svg" width="{w}" height="{h}" viewBox="0 0 {w} {h}">\n'
            f'<defs>{defs}</defs>\n{body}\n</svg>\n')


def write(name, w, h, frames, body_fn, pivot, ppu=96, defs="", **clip):
    """A sheet of `frames` columns of w x h; body_fn(i) draws frame i at the origin."""
    parts = []
    for i in range(frames):
        parts.append(f'<g transform="translate({i * w},0)">{body_fn(i)}</g>')
    with open(os.path.join(OUT, name + ".svg"), "w") as f:
        f.write(f"<!-- {name}: {frames} frame(s) of {w}x{h}, drawn by tools/art/make_sprites.py -->\n")
        f.write(svg(w * frames, h, "\n".join(parts), defs))
    entry = {"name": name, "frames": frames, "pivot": list(pivot), "ppu": ppu}
    entry.update(clip)
    manifest.append(entry)


def outlined(shapes, width=5):
    """Draws shapes twice: a dark, thick silhouette pass, then the fills on top."""
    outline = "".join(s.replace("FILL", INK).replace("/>", f' stroke="{INK}" stroke-width="{width}" stroke-linejoin="round"/>')
                      for s in shapes)
    fill = "".join(s for s in shapes)
    return f"<g>{outline}</g><g>{fill}</g>"


def fill(shape, color):
    return shape.replace('FILL"', color + '"', 1) if 'fill="FILL"' in shape else shape


def el(cx, cy, rx, ry, color, extra=""):
    return f'<ellipse cx="{cx:.1f}" cy="{cy:.1f}" rx="{rx:.1f}" ry="{ry:.1f}" fill="{color}" {extra}/>'


def rr(x, y, w, h, r, color, extra=""):
    return f'<rect x="{x:.1f}" y="{y:.1f}" width="{w:.1f}" height="{h:.1f}" rx="{r:.1f}" fill="{color}" {extra}/>'


def path(d, color, extra=""):
    return f'<path d="{d}" fill="{color}" {extra}/>'


def silhouette(parts, width=5):
    """parts: list of SVG elements; outline pass uses the same geometry in ink."""
    import re
    ink = []
    for p in parts:
        q = re.sub(r'fill="[^"]*"', f'fill="{INK}"', p)
        q = q.replace("/>", f' stroke="{INK}" stroke-width="{width}" stroke-linejoin="round"/>')
        ink.append(q)
    return "<g>" + "".join(ink) + "</g><g>" + "".join(parts) + "</g>"


# ---------------------------------------------------------------- hero
HW, HH = 96, 112  # frame; feet at y = 104, head top near 12 -> ~0.95 units at 96 ppu


# Each playable character is the same walker in its own clothes: the cloak's
# three tones, the scarf and belt, the hair, what it wears on its head and
# the weapon it carries. The silhouette differs by the headgear and the weapon
# (the swordsman's blade, the mage's hat and staff, the ranger's hood and bow).
HERO_LOOK = {"cloak": (TEAL_D, TEAL_M, TEAL_L), "scarf": RED_M, "belt": GOLD_M, "hair": (HAIR, HAIR_L),
             "head": None, "weapon": "sword"}
MAGE_LOOK = {"cloak": (STONE_D, STONE_M, STONE_L), "scarf": TEAL_M, "belt": GOLD_L, "hair": (STEEL_L, "#ffffff"),
             "head": "hat", "weapon": "staff"}
RANGER_LOOK = {"cloak": (WOOD_D, WOOD_M, WOOD_L), "scarf": TEAL_L, "belt": DIRT_D, "hair": (RED_D, RED_M),
               "head": "hood", "weapon": "bow"}


def weapon_parts(look, view, bob):
    """The weapon as outlined parts, and whether it belongs behind the body in this view."""
    kind = look["weapon"]
    if kind == "sword":
        if view == "left":
            return [rr(61, 34 + bob, 6, 36, 2, STEEL_M, f'transform="rotate(-24 64 52)"')], True
        return [rr(62, 28 + bob, 6, 38, 2, STEEL_M, 'transform="rotate(28 65 47)"'),
                rr(56, 58 + bob, 18, 5, 2, GOLD_M, 'transform="rotate(28 65 60)"')], view == "down"
    if kind == "staff":
        x = 22 if view == "left" else 78
        return [rr(x - 3, 22 + bob, 6, 80, 3, WOOD_M), el(x, 20 + bob, 8, 8, GEM_BLUE[1])], view == "up"
    # bow: a crescent across the back
    if view == "left":
        return [path(f"M66 {26 + bob} Q86 {56 + bob} 64 {88 + bob} Q76 {56 + bob} 66 {26 + bob} Z", WOOD_M)], True
    return [path(f"M60 {26 + bob} Q88 {54 + bob} 62 {86 + bob} Q78 {54 + bob} 60 {26 + bob} Z", WOOD_M)], view == "down"


def headgear(look, view, bob):
    """What covers the head, drawn over the hair with its own outline."""
    cd, cm, cl = look["cloak"]
    if look["head"] == "hat":
        tip = 34 if view == "left" else 50
        return silhouette([el(48, 24 + bob, 31, 7, cd),
                           path(f"M30 {24 + bob} Q40 {14 + bob} {tip} {5 + bob} Q58 {14 + bob} 66 {24 + bob} Z", cd)], 4) + \
            rr(31, 18 + bob, 34, 5, 2, look["belt"]) + el(tip, 6.5 + bob, 2.5, 2.5, GOLD_L)
    if look["head"] == "hood":
        if view == "up":
            return silhouette([path(f"M24 {44 + bob} Q22 {12 + bob} 48 {6 + bob} Q74 {12 + bob} 72 {44 + bob} Z", cm)], 4) + \
                path(f"M36 {22 + bob} Q48 {14 + bob} 60 {22 + bob}", "none", f'stroke="{cl}" stroke-width="3" stroke-linecap="round"')
        x0 = 26 if view == "left" else 25
        return silhouette([path(f"M{x0} {42 + bob} Q24 {10 + bob} 48 {6 + bob} Q72 {10 + bob} 71 {42 + bob} "
                                f"Q64 {26 + bob} 48 {24 + bob} Q32 {26 + bob} {x0} {42 + bob} Z", cm)], 4) + \
            path(f"M34 {16 + bob} Q46 {10 + bob} 58 {14 + bob}", "none", f'stroke="{cl}" stroke-width="3" stroke-linecap="round"')
    return ""


def hero(view, phase, walking, look=HERO_LOOK):
    """view: down, up, left. phase 0..3 (walk) or 0..1 (idle)."""
    cloak_d, cloak_m, cloak_l = look["cloak"]
    hair, hair_l = look["hair"]
    if walking:
        bob = [0, -3, 0, -3][phase]
        lift_a = [0, -6, 0, 0][phase]
        lift_b = [0, 0, 0, -6][phase]
        swing = [5, 0, -5, 0][phase]
    else:
        bob = [0, 1][phase]
        lift_a = lift_b = 0
        swing = 0
    feet = 104
    parts = []
    detail = []
    weapon, behind = weapon_parts(look, view, bob)
    if view in ("down", "up"):
        # legs
        parts.append(rr(34, 84 + bob * 0.3 + lift_a, 12, feet - 84 + 1, 5, "#3b2f4a"))
        parts.append(rr(50, 84 + bob * 0.3 + lift_b, 12, feet - 84 + 1, 5, "#3b2f4a"))
        parts.append(rr(32, feet - 8 + lift_a, 15, 9, 4, WOOD_D))
        parts.append(rr(49, feet - 8 + lift_b, 15, 9, 4, WOOD_D))
        # the weapon on the back (behind the body when facing down)
        if behind:
            parts = weapon + parts
        # cloak
        cloak = path(f"M30 {58 + bob} Q48 {50 + bob} 66 {58 + bob} L73 {90 + bob} Q48 {96 + bob} 23 {90 + bob} Z",
                     cloak_m)
        parts.append(cloak)
        # hands
        parts.append(el(24 - swing * 0.2, 80 + bob + swing * 0.4, 6, 6, SKIN))
        parts.append(el(72 + swing * 0.2, 80 + bob - swing * 0.4, 6, 6, SKIN))
        # head
        parts.append(el(48, 38 + bob, 23, 22, SKIN if view == "down" else hair))
        if not behind:
            parts += weapon
        if view == "down":
            detail.append(path(f"M39 {57 + bob} L48 {90 + bob} L57 {57 + bob} Z", cloak_l, 'opacity="0.9"'))
            detail.append(rr(27, 78 + bob, 42, 6, 3, look["belt"]))
            detail.append(path(f"M32 {56 + bob} Q48 {66 + bob} 64 {56 + bob} Q48 {60 + bob} 32 {56 + bob} Z", look["scarf"]))
            # hair with a fringe
            detail.append(path(f"M25 {40 + bob} Q26 {14 + bob} 48 {15 + bob} Q71 {14 + bob} 71 {40 + bob} "
                               f"Q66 {30 + bob} 60 {29 + bob} Q56 {35 + bob} 50 {29 + bob} Q44 {35 + bob} 38 {29 + bob} "
                               f"Q30 {30 + bob} 25 {40 + bob} Z", hair))
            detail.append(path(f"M34 {22 + bob} Q44 {16 + bob} 54 {19 + bob}", "none",
                               f'stroke="{hair_l}" stroke-width="3" stroke-linecap="round"'))
            detail.append(el(39, 43 + bob, 3, 4.2, INK))
            detail.append(el(57, 43 + bob, 3, 4.2, INK))
            detail.append(el(40, 41.5 + bob, 1.1, 1.3, "#ffffff"))
            detail.append(el(58, 41.5 + bob, 1.1, 1.3, "#ffffff"))
            detail.append(el(33, 50 + bob, 3.5, 2, "#e89a86", 'opacity="0.7"'))
            detail.append(el(63, 50 + bob, 3.5, 2, "#e89a86", 'opacity="0.7"'))
        else:
            detail.append(path(f"M30 {60 + bob} Q48 {70 + bob} 66 {60 + bob} L70 {86 + bob} Q48 {92 + bob} 26 {86 + bob} Z",
                               cloak_d, 'opacity="0.55"'))
            detail.append(path(f"M32 {56 + bob} Q48 {64 + bob} 64 {56 + bob} Q48 {59 + bob} 32 {56 + bob} Z", look["scarf"]))
            detail.append(path(f"M36 {24 + bob} Q48 {18 + bob} 60 {24 + bob}", "none",
                               f'stroke="{hair_l}" stroke-width="3" stroke-linecap="round"'))
    else:  # left profile
        back_leg = rr(44 + swing, 84 + lift_b, 11, feet - 84 + 1, 5, "#2c2338")
        front_leg = rr(40 - swing, 84 + lift_a, 11, feet - 84 + 1, 5, "#3b2f4a")
        parts.append(back_leg)
        parts.append(rr(39 + swing, feet - 8 + lift_b, 15, 9, 4, WOOD_D))
        if behind:
            parts += weapon
        parts.append(front_leg)
        parts.append(rr(35 - swing, feet - 8 + lift_a, 15, 9, 4, WOOD_D))
        parts.append(path(f"M34 {58 + bob} Q50 {50 + bob} 62 {58 + bob} L68 {90 + bob} Q48 {96 + bob} 28 {88 + bob} Z",
                          cloak_m))
        if not behind:
            parts += weapon
        parts.append(el(46 + swing * 0.8, 80 + bob, 6, 6, SKIN))
        parts.append(el(46, 38 + bob, 22, 22, SKIN))
        detail.append(path(f"M34 {57 + bob} Q46 {66 + bob} 60 {57 + bob} Q46 {60 + bob} 34 {57 + bob} Z", look["scarf"]))
        detail.append(rr(31, 78 + bob, 35, 6, 3, look["belt"]))
        detail.append(path(f"M30 {30 + bob} Q34 {13 + bob} 52 {15 + bob} Q70 {18 + bob} 68 {44 + bob} "
                           f"Q66 {54 + bob} 60 {56 + bob} Q58 {40 + bob} 48 {30 + bob} Q40 {32 + bob} 30 {30 + bob} Z", hair))
        detail.append(el(34, 43 + bob, 3, 4.2, INK))
        detail.append(el(35, 41.5 + bob, 1.1, 1.3, "#ffffff"))
        detail.append(el(30, 50 + bob, 3.2, 2, "#e89a86", 'opacity="0.7"'))
    return silhouette(parts) + "".join(detail) + headgear(look, view, bob)


STEPS = [{"time": 0.0, "function": "Footstep"}, {"time": 0.222, "function": "Footstep"}]


def hero_sheets(prefix="hero", look=HERO_LOOK):
    # Every walk clip, the mirrored right one included, says when a foot lands.
    for view in ("down", "up", "left"):
        write(f"{prefix}_idle_{view}", HW, HH, 2, lambda i, v=view: hero(v, i, False, look), (0.5, 0.07), fps=2.5)
        write(f"{prefix}_walk_{view}", HW, HH, 4, lambda i, v=view: hero(v, i, True, look), (0.5, 0.07), fps=9,
              events=STEPS)
    # Fallen: the front view laid on its back, head to the left, centred on where the feet stood.
    write(f"{prefix}_defeat", 128, 84, 1,
          lambda i: f'<g transform="translate(8,92) rotate(-90)">{hero("down", 0, False, look)}</g>', (0.5, 0.3),
          fps=1, loop=False)
    # Right is the left profile mirrored.
    for kind, n, fps in (("idle", 2, 2.5), ("walk", 4, 9)):
        clip = {"fps": fps, "events": STEPS} if kind == "walk" else {"fps": fps}
        write(f"{prefix}_{kind}_right", HW, HH, n,
              lambda i, k=kind: f'<g transform="translate({HW},0) scale(-1,1)">{hero("left", i, k == "walk", look)}</g>',
              (0.5, 0.07), **clip)


# ---------------------------------------------------------------- goblin
def goblin(phase):
    bob = [0, -3, 0, -3][phase]
    swing = [6, 0, -6, 0][phase]
    lift = [0, -5, 0, -5][phase]
    feet = 92
    parts = [
        rr(44 + swing, 72 + (lift if phase == 3 else 0), 10, feet - 72, 4, GOB_D),
        rr(36 - swing, 72 + (lift if phase == 1 else 0), 10, feet - 72, 4, GOB_M),
        # club behind
        path(f"M62 {70 + bob} L76 {30 + bob} Q84 {26 + bob} 84 {36 + bob} L68 {72 + bob} Z", WOOD_M),
        # tunic
        path(f"M28 {52 + bob} Q46 {44 + bob} 64 {52 + bob} L68 {80 + bob} Q46 {86 + bob} 24 {80 + bob} Z", WOOD_M),
        el(64, 66 + bob, 6, 6, GOB_M),
        # head with long ears
        path(f"M22 {34 + bob} L2 {22 + bob} L20 {44 + bob} Z", GOB_M),
        path(f"M70 {34 + bob} L92 {20 + bob} L72 {44 + bob} Z", GOB_M),
        el(46, 36 + bob, 25, 21, GOB_M),
    ]
    detail = [
        path(f"M28 {54 + bob} Q46 {60 + bob} 64 {54 + bob}", "none", f'stroke="{WOOD_D}" stroke-width="3"'),
        rr(26, 70 + bob, 40, 5, 2, RED_M),
        path(f"M8 {26 + bob} L20 {40 + bob} L22 {34 + bob} Z", GOB_L, 'opacity="0.6"'),
        path(f"M86 {24 + bob} L72 {40 + bob} L70 {34 + bob} Z", GOB_L, 'opacity="0.6"'),
        el(40, 26 + bob, 12, 5, GOB_L, 'opacity="0.55"'),
        el(37, 38 + bob, 5, 4.5, "#ffe35a"),
        el(56, 38 + bob, 5, 4.5, "#ffe35a"),
        el(38, 38.5 + bob, 2, 3, INK),
        el(57, 38.5 + bob, 2, 3, INK),
        path(f"M32 {31 + bob} L43 {34 + bob}", "none", f'stroke="{INK}" stroke-width="2.5" stroke-linecap="round"'),
        path(f"M61 {31 + bob} L50 {34 + bob}", "none", f'stroke="{INK}" stroke-width="2.5" stroke-linecap="round"'),
        path(f"M38 {48 + bob} Q47 {53 + bob} 56 {48 + bob}", "none", f'stroke="{INK}" stroke-width="2.5" stroke-linecap="round"'),
        path(f"M41 {49 + bob} L43 {53 + bob} L45 {50 + bob} Z", "#ffffff"),
        path(f"M76 {32 + bob} L80 {28 + bob}", "none", f'stroke="{WOOD_L}" stroke-width="3" stroke-linecap="round"'),
    ]
    return silhouette(parts) + "".join(detail)


# ---------------------------------------------------------------- slime
def slime(phase):
    sx, sy = [(1.0, 1.0), (1.1, 0.86), (1.0, 1.0), (0.92, 1.1)][phase]
    base = 88
    w, h = 36 * sx, 46 * sy
    top = base - h
    blob = path(f"M{48 - w} {base} Q{48 - w - 4} {top + h * 0.35} {48 - w * 0.4} {top + 4} "
                f"Q48 {top - 6} {48 + w * 0.4} {top + 4} Q{48 + w + 4} {top + h * 0.35} {48 + w} {base} "
                f"Q48 {base + 6} {48 - w} {base} Z", SLIME_M)
    eye_y = top + h * 0.48
    detail = [
        path(f"M{48 - w + 6} {base - 4} Q48 {base + 2} {48 + w - 6} {base - 4} Q48 {base - 10} {48 - w + 6} {base - 4} Z",
             SLIME_D, 'opacity="0.6"'),
        el(48 - w * 0.42, top + h * 0.3, 8 * sx, 5 * sy, SLIME_L, 'opacity="0.9"'),
        el(48 - w * 0.46, top + h * 0.27, 3.5, 2.5, "#ffffff", 'opacity="0.85"'),
        el(40, eye_y, 5, 6.5 * sy, INK),
        el(58, eye_y, 5, 6.5 * sy, INK),
        el(41.5, eye_y - 2, 1.8, 2, "#ffffff"),
        el(59.5, eye_y - 2, 1.8, 2, "#ffffff"),
        path(f"M44 {eye_y + 9} Q49 {eye_y + 13} 54 {eye_y + 9}", "none",
             f'stroke="{INK}" stroke-width="2.5" stroke-linecap="round"'),
    ]
    return silhouette([blob]) + "".join(detail)


# ---------------------------------------------------------------- pickups
def gem(colors):
    d, m, l = colors
    parts = [path("M20 3 L36 18 L20 45 L4 18 Z", m)]
    detail = [path("M4 18 L36 18 L20 45 Z", d, 'opacity="0.55"'),
              path("M20 3 L28 18 L20 18 L12 18 Z", l, 'opacity="0.85"'),
              path("M11 12 L16 8", "none", 'stroke="#ffffff" stroke-width="2.5" stroke-linecap="round"')]
    return silhouette(parts, 4) + "".join(detail)


def coin(phase):
    rx = [15, 10, 3, 10][phase]
    parts = [el(20, 20, rx + 1.5, 16.5, GOLD_D), el(20, 20, rx, 15, GOLD_M)]
    detail = []
    if rx > 5:
        detail += [el(20, 20, rx * 0.62, 9.5, "none", f'stroke="{GOLD_D}" stroke-width="2"'),
                   el(20 - rx * 0.35, 14, rx * 0.22, 3, GOLD_L, 'opacity="0.9"')]
    else:
        detail += [rr(19, 6, 2, 28, 1, GOLD_L, 'opacity="0.8"')]
    return silhouette(parts, 4) + "".join(detail)


# ---------------------------------------------------------------- pickups
# The fourth and largest gem is gold: loot owns gold, and the biggest reward
# should read as the richest one at a glance.
GEM_GOLD = (GOLD_D, GOLD_M, GOLD_L)


def large_gem():
    d, m, l = GEM_GOLD
    parts = [path("M26 3 L48 22 L26 57 L4 22 Z", m)]
    detail = [path("M4 22 L48 22 L26 57 Z", d, 'opacity="0.55"'),
              path("M26 3 L37 22 L26 22 L15 22 Z", l, 'opacity="0.85"'),
              path("M15 22 L26 57 L37 22", "none", f'stroke="{d}" stroke-width="1.5" opacity="0.7"'),
              path("M13 15 L20 10", "none", 'stroke="#ffffff" stroke-width="3" stroke-linecap="round"')]
    return silhouette(parts, 4) + "".join(detail)


def food():
    """A roast leg: a bone handle and a browned drumstick."""
    parts = [el(22, 20, 15, 13, WOOD_M), rr(30, 26, 12, 7, 3, SKIN),
             el(43, 26, 4, 4, SKIN), el(43, 33, 4, 4, SKIN)]
    detail = [el(20, 23, 11, 8, WOOD_D, 'opacity="0.45"'), el(17, 14, 6, 3.5, WOOD_L, 'opacity="0.9"'),
              rr(31, 28, 10, 2.5, 1, SKIN_D, 'opacity="0.6"')]
    return silhouette(parts, 4) + "".join(detail)


def magnet():
    """A horseshoe magnet, red with steel tips, open end up."""
    body = "M8 8 L18 8 L18 26 A8 8 0 0 0 34 26 L34 8 L44 8 L44 26 A18 18 0 0 1 8 26 Z"
    parts = [path(body, RED_M)]
    detail = [rr(8, 6, 10, 8, 2, STEEL_L), rr(34, 6, 10, 8, 2, STEEL_L),
              path("M11 27 A15 15 0 0 0 21 40", "none", f'stroke="{RED_L}" stroke-width="2.5" stroke-linecap="round"'),
              path("M33 40 A15 15 0 0 0 41 30", "none", f'stroke="{RED_D}" stroke-width="2.5" stroke-linecap="round"')]
    return silhouette(parts, 4) + "".join(detail)


def bomb():
    """A round bomb with a lit fuse: ink-dark iron, a gold spark."""
    parts = [el(24, 30, 17, 17, STONE_D), rr(20, 10, 8, 6, 2, STONE_M)]
    detail = [el(18, 24, 6, 4.5, STONE_L, 'opacity="0.8"'),
              path("M24 10 Q27 4 33 5", "none", f'stroke="{WOOD_L}" stroke-width="2.5" stroke-linecap="round"'),
              path("M34 0.5 L35.5 4 L39 5 L35.5 6 L34 9.5 L32.5 6 L29 5 L32.5 4 Z", GOLD_L)]
    return silhouette(parts, 4) + "".join(detail)


def chest():
    """A small wooden chest with gold bands and lock."""
    parts = [rr(4, 16, 48, 28, 4, WOOD_M), path("M4 20 Q4 6 28 6 Q52 6 52 20 Z", WOOD_L)]
    detail = [rr(4, 18, 48, 4, 1, GOLD_D), rr(12, 8, 5, 36, 1, GOLD_M), rr(39, 8, 5, 36, 1, GOLD_M),
              rr(24, 18, 8, 10, 2, GOLD_L), rr(27, 22, 2, 4, 1, INK),
              rr(6, 36, 44, 6, 2, WOOD_D, 'opacity="0.6"')]
    return silhouette(parts, 4) + "".join(detail)


def pickup_sheets():
    write("gem_gold", 52, 60, 1, lambda i: large_gem(), (0.5, 0.5), ppu=128)
    write("drop_food", 52, 40, 1, lambda i: food(), (0.5, 0.5), ppu=128)
    write("drop_magnet", 52, 48, 1, lambda i: magnet(), (0.5, 0.5), ppu=128)
    write("drop_bomb", 48, 52, 1, lambda i: bomb(), (0.5, 0.4), ppu=128)
    write("drop_chest", 56, 48, 1, lambda i: chest(), (0.5, 0.2), ppu=128)


# ---------------------------------------------------------------- ground
def wrapped(fn, size):
    """Draws fn(x, y) at the nine wrap offsets so features crossing an edge tile seamlessly."""
    return "".join(fn(dx, dy) for dx in (-size, 0, size) for dy in (-size, 0, size))


def rng(seed):
    state = [seed]

    def next_value():
        state[0] = (state[0] * 1103515245 + 12345) & 0x7fffffff
        return state[0] / 0x7fffffff
    return next_value


def grass_tile(seed, size=128):
    r = rng(seed)
    body = [rr(0, 0, size, size, 0, GRASS_M)]
    patches = [(r() * size, r() * size, 18 + r() * 22, 10 + r() * 14) for _ in range(7)]
    for (x, y, a, b) in patches:
        body.append(wrapped(lambda dx, dy, x=x, y=y, a=a, b=b: el(x + dx, y + dy, a, b, GRASS_D, 'opacity="0.35"'), size))
    lights = [(r() * size, r() * size, 10 + r() * 14, 6 + r() * 8) for _ in range(5)]
    for (x, y, a, b) in lights:
        body.append(wrapped(lambda dx, dy, x=x, y=y, a=a, b=b: el(x + dx, y + dy, a, b, GRASS_L, 'opacity="0.22"'), size))
    blades = [(6 + r() * (size - 12), 8 + r() * (size - 12)) for _ in range(16)]
    for (x, y) in blades:
        body.append(path(f"M{x:.1f} {y:.1f} l-2 -6 M{x:.1f} {y:.1f} l1 -7 M{x:.1f} {y:.1f} l4 -5", "none",
                         f'stroke="{GRASS_L}" stroke-width="1.6" stroke-linecap="round" opacity="0.75"'))
    return "".join(body)


def dirt_tile(seed, size=128):
    r = rng(seed)
    body = [rr(0, 0, size, size, 0, DIRT_M)]
    for _ in range(8):
        x, y, a, b = r() * size, r() * size, 14 + r() * 20, 8 + r() * 12
        body.append(wrapped(lambda dx, dy, x=x, y=y, a=a, b=b: el(x + dx, y + dy, a, b, DIRT_D, 'opacity="0.3"'), size))
    for _ in range(14):
        x, y, s = 6 + r() * (size - 12), 6 + r() * (size - 12), 1.5 + r() * 2.5
        body.append(el(x, y + 1, s, s * 0.7, DIRT_D) + el(x, y, s, s * 0.7, DIRT_L))
    return "".join(body)


# ---------------------------------------------------------------- props
def tree():
    parts = [path("M54 150 Q58 120 56 96 L72 96 Q70 120 76 150 Q65 154 54 150 Z", WOOD_M),
             el(64, 70, 46, 40, LEAF_D), el(40, 62, 26, 24, LEAF_M), el(86, 60, 26, 24, LEAF_M),
             el(63, 42, 32, 28, LEAF_M)]
    detail = [el(52, 34, 16, 11, LEAF_L, 'opacity="0.8"'), el(88, 52, 11, 8, LEAF_L, 'opacity="0.7"'),
              el(34, 56, 10, 7, LEAF_L, 'opacity="0.7"'), el(64, 96, 34, 8, LEAF_D, 'opacity="0.8"'),
              path("M62 150 Q64 126 62 104", "none", f'stroke="{WOOD_D}" stroke-width="3"')]
    return silhouette(parts) + "".join(detail)


def rock():
    parts = [path("M6 40 Q4 22 18 14 Q30 4 46 10 Q60 16 58 34 Q58 44 44 46 L16 46 Q6 46 6 40 Z", STONE_M)]
    detail = [path("M14 20 Q28 10 44 14 Q32 16 22 26 Z", STONE_L, 'opacity="0.9"'),
              path("M10 40 Q32 46 56 36 L56 40 Q40 48 14 45 Z", STONE_D, 'opacity="0.7"'),
              path("M36 24 L42 32", "none", f'stroke="{STONE_D}" stroke-width="2" stroke-linecap="round"')]
    return silhouette(parts, 4) + "".join(detail)


def bush():
    parts = [el(20, 32, 16, 13, LEAF_M), el(44, 32, 16, 13, LEAF_M), el(32, 22, 17, 15, LEAF_M)]
    detail = [el(28, 16, 8, 5, LEAF_L, 'opacity="0.8"'), el(46, 26, 6, 4, LEAF_L, 'opacity="0.7"'),
              el(32, 40, 22, 4, LEAF_D, 'opacity="0.7"'), el(22, 28, 2.5, 2.5, RED_L), el(40, 20, 2.5, 2.5, RED_L),
              el(48, 34, 2.5, 2.5, RED_L)]
    return silhouette(parts, 4) + "".join(detail)


def flowers():
    out = []
    for (x, y, c) in ((8, 16, "#f6e27a"), (18, 10, "#ffffff"), (26, 18, "#f39ac0"), (14, 20, "#ffffff")):
        out.append(path(f"M{x} {y + 2} l0 6", "none", f'stroke="{LEAF_D}" stroke-width="1.5"'))
        for k in range(5):
            a = k * 2 * math.pi / 5
            out.append(el(x + 2.6 * math.cos(a), y + 2.6 * math.sin(a), 2, 2, c))
        out.append(el(x, y, 1.4, 1.4, GOLD_M))
    return "".join(out)


def crate():
    parts = [rr(4, 8, 48, 44, 4, WOOD_M)]
    detail = [rr(4, 8, 48, 10, 3, WOOD_L), rr(8, 22, 40, 3, 1, WOOD_D), rr(8, 36, 40, 3, 1, WOOD_D),
              path("M10 48 L46 22", "none", f'stroke="{WOOD_D}" stroke-width="3" stroke-linecap="round"')]
    return silhouette(parts, 4) + "".join(detail)


def fence_post():
    """A sharpened stake with a rope band: the ring of a boss arena."""
    parts = [path("M8 58 L8 14 L14 4 L20 14 L20 58 Q14 62 8 58 Z", WOOD_M)]
    detail = [path("M14 8 L18 14 L18 56 L15 57 Z", WOOD_L, 'opacity="0.7"'),
              rr(6, 24, 16, 5, 2, DIRT_L), rr(6, 29, 16, 2, 1, DIRT_D, 'opacity="0.8"'),
              el(14, 58, 9, 3, INK, 'opacity="0.35"')]
    return silhouette(parts, 4) + "".join(detail)


def dirt_patch(seed, w=256, h=160):
    r = rng(seed)
    blobs = [el(w / 2, h / 2, w * 0.36, h * 0.3, DIRT_M)]
    for _ in range(6):
        blobs.append(el(w * (0.25 + r() * 0.5), h * (0.3 + r() * 0.4), w * (0.1 + r() * 0.12), h * (0.12 + r() * 0.12), DIRT_M))
    body = [f'<g filter="url(#feather)">{"".join(blobs)}</g>']
    for _ in range(9):
        x, y = w * (0.3 + r() * 0.4), h * (0.3 + r() * 0.4)
        body.append(el(x, y, 10 + r() * 16, 6 + r() * 8, DIRT_D, 'opacity="0.3"'))
    for _ in range(12):
        x, y, sz = w * (0.25 + r() * 0.5), h * (0.3 + r() * 0.4), 1.5 + r() * 2.5
        body.append(el(x, y + 1, sz, sz * 0.7, DIRT_D) + el(x, y, sz, sz * 0.7, DIRT_L))
    return "".join(body)


FEATHER = '<filter id="feather" x="-20%" y="-20%" width="140%" height="140%"><feGaussianBlur stdDeviation="7"/></filter>'


# ---------------------------------------------------------------- title
def title_emblem(size=320):
    """The loading screen's crest: a round wooden shield with a steel rim, the
    hero's sword crossed over it, a teal banner below and leaves at the sides."""
    c = size / 2
    leaves = []
    for side in (-1, 1):
        for k in range(5):
            a = math.radians(135 + k * 24) if side < 0 else math.radians(45 - k * 24)
            x, y = c + math.cos(a) * 132, c + 18 - math.sin(a) * 120
            leaves.append(el(x, y, 20, 11, LEAF_M if k % 2 else LEAF_L,
                             f'transform="rotate({math.degrees(-a) + (90 if side < 0 else -90):.1f} {x:.1f} {y:.1f})"'))
    shield = [el(c, c, 112, 112, STEEL_M), el(c, c, 98, 98, WOOD_M)]
    planks = [path(f"M{c + dx:.1f} {c - 96:.1f} L{c + dx:.1f} {c + 96:.1f}", "none",
                   f'stroke="{WOOD_D}" stroke-width="4" opacity="0.7"') for dx in (-48, 0, 48)]
    boss = [el(c, c, 30, 30, STEEL_M), el(c - 8, c - 9, 12, 9, STEEL_L, 'opacity="0.8"')]
    rivets = [el(c + math.cos(math.radians(a)) * 105, c + math.sin(math.radians(a)) * 105, 4.5, 4.5, STEEL_D)
              for a in range(0, 360, 45)]
    blade = path(f"M{c - 10} {c + 64} L{c - 10} {c - 118} L{c} {c - 140} L{c + 10} {c - 118} L{c + 10} {c + 64} Z", STEEL_L)
    edge = path(f"M{c} {c - 132} L{c} {c + 60}", "none", f'stroke="{STEEL_M}" stroke-width="3"')
    guard = rr(c - 44, c + 62, 88, 16, 7, GOLD_M)
    grip = rr(c - 8, c + 76, 16, 44, 5, WOOD_D)
    pommel = el(c, c + 126, 13, 13, GOLD_M)
    sword = silhouette([blade, guard, grip, pommel], 6) + edge + el(c - 22, c + 66, 10, 4, GOLD_L, 'opacity="0.9"')
    banner = silhouette([path(f"M{c - 120} {c + 70} Q{c} {c + 104} {c + 120} {c + 70} L{c + 132} {c + 108} "
                              f"Q{c} {c + 140} {c - 132} {c + 108} Z", TEAL_M)], 6)
    banner += path(f"M{c - 116} {c + 80} Q{c} {c + 112} {c + 116} {c + 80}", "none",
                   f'stroke="{TEAL_L}" stroke-width="4" opacity="0.8"')
    return "".join(leaves) + silhouette(shield, 8) + "".join(planks) + silhouette(boss, 5) + "".join(rivets) + sword + banner


def shadow():
    return el(48, 20, 44, 16, "url(#soft)")


SOFT = ('<radialGradient id="soft"><stop offset="0" stop-color="#000" stop-opacity="0.62"/>'
        '<stop offset="0.55" stop-color="#000" stop-opacity="0.42"/>'
        '<stop offset="1" stop-color="#000" stop-opacity="0"/></radialGradient>')
# Clear in the middle, opaque white at the rim: the camera's darkening
# overlay, tinted by the stage's shadow colour.
CAMERA_VIGNETTE = ('<radialGradient id="camera_vignette" cx="0.5" cy="0.5" r="0.71"><stop offset="0.45" stop-color="#fff" stop-opacity="0"/>'
                   '<stop offset="0.8" stop-color="#fff" stop-opacity="0.55"/>'
                   '<stop offset="1" stop-color="#fff" stop-opacity="1"/></radialGradient>')
GLOW = ('<radialGradient id="glow"><stop offset="0" stop-color="#fff" stop-opacity="1"/>'
        '<stop offset="0.35" stop-color="#fff" stop-opacity="0.6"/>'
        '<stop offset="1" stop-color="#fff" stop-opacity="0"/></radialGradient>')


VIGNETTE = (f'<radialGradient id="vignette" r="0.75"><stop offset="0.05" stop-color="{NIGHT}" stop-opacity="0"/>'
            f'<stop offset="0.16" stop-color="{NIGHT}" stop-opacity="0.75"/>'
            f'<stop offset="0.4" stop-color="{NIGHT}" stop-opacity="1"/></radialGradient>')
RING = (f'<radialGradient id="ring"><stop offset="0.55" stop-color="{GOLD_M}" stop-opacity="0"/>'
        f'<stop offset="0.8" stop-color="{GOLD_L}" stop-opacity="0.7"/>'
        f'<stop offset="1" stop-color="{GOLD_M}" stop-opacity="0"/></radialGradient>')


def main():
    os.makedirs(OUT, exist_ok=True)
    hero_sheets()
    hero_sheets("mage", MAGE_LOOK)
    hero_sheets("ranger", RANGER_LOOK)
    # The fallen hero's two overlays: the night closing in around it, and a
    # warm ring at its feet that the revive lifts away.
    write("fx_death_vignette", 128, 128, 1, lambda i: rr(0, 0, 128, 128, 0, "url(#vignette)"), (0.5, 0.5), ppu=8,
          defs=VIGNETTE)
    write("fx_revive_ring", 128, 64, 1,
          lambda i: el(64, 32, 60, 28, "url(#ring)") + el(64, 32, 44, 19, "none", f'stroke="{GOLD_L}" stroke-width="3" opacity="0.8"'),
          (0.5, 0.5), ppu=96, defs=RING)
    write("goblin_walk", 96, 96, 4, goblin, (0.5, 0.06), fps=8)
    write("slime_walk", 96, 96, 4, slime, (0.5, 0.08), fps=6)
    # Every enemy kind's walk sheet (tools/art/enemy_art/).
    import enemy_art
    enemy_art.draw_all(write)
    write("shadow", 96, 40, 1, lambda i: shadow(), (0.5, 0.5), defs=SOFT)
    write("gem_blue", 40, 48, 1, lambda i: gem(GEM_BLUE), (0.5, 0.5), ppu=128)
    write("gem_green", 40, 48, 1, lambda i: gem(GEM_GREEN), (0.5, 0.5), ppu=128)
    write("gem_red", 40, 48, 1, lambda i: gem(GEM_RED), (0.5, 0.5), ppu=128)
    write("coin_spin", 40, 40, 4, coin, (0.5, 0.5), ppu=128, fps=10)
    pickup_sheets()
    for k in range(3):
        write(f"ground_grass_{k}", 128, 128, 1, lambda i, k=k: grass_tile(11 + k * 7), (0.5, 0.5), ppu=64)
    write("ground_dirt_0", 128, 128, 1, lambda i: dirt_tile(5), (0.5, 0.5), ppu=64)
    write("ground_patch_0", 256, 160, 1, lambda i: dirt_patch(9), (0.5, 0.5), ppu=64, defs=FEATHER)
    write("ground_patch_1", 256, 160, 1, lambda i: dirt_patch(23), (0.5, 0.5), ppu=64, defs=FEATHER)
    write("prop_tree", 128, 160, 1, lambda i: tree(), (0.5, 0.05))
    write("prop_rock", 64, 52, 1, lambda i: rock(), (0.5, 0.12))
    write("prop_bush", 64, 48, 1, lambda i: bush(), (0.5, 0.12))
    write("prop_flowers", 34, 30, 1, lambda i: flowers(), (0.5, 0.2))
    write("prop_crate", 56, 56, 1, lambda i: crate(), (0.5, 0.08))
    write("fx_glow", 64, 64, 1, lambda i: el(32, 32, 31, 31, "url(#glow)"), (0.5, 0.5), ppu=64, defs=GLOW)
    write("fx_vignette", 128, 72, 1, lambda i: rr(0, 0, 128, 72, 0, "url(#camera_vignette)"), (0.5, 0.5), ppu=64,
          defs=CAMERA_VIGNETTE)
    write("fence_post", 28, 64, 1, lambda i: fence_post(), (0.5, 0.08))
    write("fx_spark", 32, 32, 1, lambda i: path("M16 1 L19 13 L31 16 L19 19 L16 31 L13 19 L1 16 L13 13 Z", "#ffffff"),
          (0.5, 0.5), ppu=64)
    write("ui_panel", 48, 48, 1,
          lambda i: rr(2, 2, 44, 44, 12, "#1c2233", f'stroke="{GOLD_M}" stroke-width="3" fill-opacity="0.92"'),
          (0, 0), ppu=96, border=[16, 16, 16, 16])
    write("ui_bar", 16, 10, 1, lambda i: rr(0.5, 0.5, 15, 9, 4, "#ffffff"), (0, 0.5), ppu=96, border=[5, 4, 5, 4])
    # The touch stick: a translucent ring the knob travels in, and the knob.
    write("ui_stick_base", 128, 128, 1,
          lambda i: el(64, 64, 60, 60, "#1c2233", f'fill-opacity="0.45" stroke="{STEEL_L}" stroke-opacity="0.7" stroke-width="4"')
          + el(64, 64, 40, 40, "none", f'stroke="{STEEL_L}" stroke-opacity="0.25" stroke-width="2"'),
          (0.5, 0.5), ppu=96)
    write("ui_stick_knob", 64, 64, 1,
          lambda i: el(32, 34, 27, 27, INK, 'fill-opacity="0.5"')
          + el(32, 31, 26, 26, TEAL_M, f'stroke="{TEAL_L}" stroke-width="3"')
          + el(26, 24, 10, 7, "#ffffff", 'fill-opacity="0.35"'),
          (0.5, 0.5), ppu=96)
    # Language buttons: a quiet tab, and the chosen one lit in gold.
    write("ui_lang_tab", 48, 48, 1,
          lambda i: rr(2, 2, 44, 44, 10, "#232a3d", f'stroke="{STEEL_M}" stroke-opacity="0.6" stroke-width="2"'),
          (0, 0), ppu=96, border=[14, 14, 14, 14])
    write("ui_lang_tab_selected", 48, 48, 1,
          lambda i: rr(2, 2, 44, 44, 10, "#3a3320", f'stroke="{GOLD_L}" stroke-width="3"'),
          (0, 0), ppu=96, border=[14, 14, 14, 14])
    # The selection arrow beside a focused button: points right, at the button
    # on its left; the one on the right is the same sprite mirrored.
    write("ui_select_arrow", 40, 40, 1,
          lambda i: silhouette([path("M6 8 L32 20 L6 32 L12 20 Z", GOLD_L)], width=4),
          (1, 0.5), ppu=96)
    # The loading screen's title crest.
    write("ui_title_emblem", 320, 320, 1, lambda i: title_emblem(), (0.5, 0.5), ppu=96)
    with open(os.path.join(OUT, "atlas.json"), "w") as f:
        json.dump({"image": "sprites.png", "sheets": manifest}, f, indent=1)
        f.write("\n")


if __name__ == "__main__":
    main()
