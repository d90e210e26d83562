#!/usr/bin/env python3
"""Writes the mask's and the goblin warlord's art into assets/sprites/
(mask_*.svg, warlord_*.svg) and its manifest assets/sprites/mask_art.json,
packed into the atlas with the rest. Run it again after changing a drawing:
    python3 tools/art/make_mask_art.py

Both bosses throw things that rise out of the ground (the mask's hands, the
warlord's axes): each rises from a dark crack in the earth, so the crack is
what a player learns to watch. The animation events the fights run on sit
on the last frames of the rise, the sink and the mask's charging loop.
"""
import math
import os

from make_sprites import (GOB_D, GOB_L, GOB_M, GOLD_D, GOLD_L, GOLD_M, INK, RED_D, RED_L, RED_M, STEEL_D, STEEL_L,
                          STEEL_M, STONE_D, STONE_M, WOOD_D, WOOD_L, WOOD_M, el, path, rr, silhouette, svg)
import json

OUT = os.path.join(os.path.dirname(__file__), "..", "..", "assets", "sprites")
manifest = []

BONE_D, BONE_M, BONE_L = "#b8a58a", "#e3d5b8", "#fbf3e0"
VIOLET_D, VIOLET_M, VIOLET_L = "#3b1f5c", "#7a44b8", "#c59bff"


def write(name, w, h, frames, body_fn, pivot, ppu=96, defs="", mirror=False, **clip):
    """A sheet of `frames` columns; body_fn(i) draws frame i at the origin, mirrored left-right when asked."""
    parts = []
    for i in range(frames):
        flip = f" translate({w},0) scale(-1,1)" if mirror else ""
        parts.append(f'<g transform="translate({i * w},0){flip}">{body_fn(i)}</g>')
    with open(os.path.join(OUT, name + ".svg"), "w") as f:
        f.write(f"<!-- {name}: {frames} frame(s) of {w}x{h}, drawn by tools/art/make_mask_art.py -->\n")
        f.write(svg(w * frames, h, "\n".join(parts), defs))
    entry = {"name": name, "frames": frames, "pivot": list(pivot), "ppu": ppu}
    entry.update(clip)
    manifest.append(entry)


def stroke(d, color, width, extra=""):
    return f'<path d="{d}" fill="none" stroke="{color}" stroke-width="{width}" stroke-linecap="round" {extra}/>'


# ---------------------------------------------------------------- the mask
MW, MH = 160, 176  # about 3.3 x 3.7 units at 48 ppu; the pivot is its shadow on the ground

AURA = (f'<radialGradient id="aura"><stop offset="0" stop-color="{VIOLET_L}" stop-opacity="0.55"/>'
        f'<stop offset="0.6" stop-color="{VIOLET_M}" stop-opacity="0.25"/>'
        f'<stop offset="1" stop-color="{VIOLET_D}" stop-opacity="0"/></radialGradient>'
        f'<radialGradient id="eye"><stop offset="0" stop-color="#ffffff"/>'
        f'<stop offset="0.4" stop-color="{VIOLET_L}"/><stop offset="1" stop-color="{VIOLET_M}" stop-opacity="0"/>'
        f'</radialGradient>')


def mask(bob, glow, mouth, ring):
    """A carved bone mask floating above its shadow: horns, a crest of feathers, violet eyes."""
    y = 16 + bob
    parts = [
        # the crest of feathers behind
        path(f"M40 {y + 40} L22 {y + 2} L54 {y + 28} Z", RED_M),
        path(f"M60 {y + 28} L58 {y - 10} L74 {y + 24} Z", RED_D),
        path(f"M86 {y + 24} L102 {y - 10} L100 {y + 28} Z", RED_D),
        path(f"M106 {y + 28} L138 {y + 2} L120 {y + 40} Z", RED_M),
        # horns
        path(f"M36 {y + 50} Q6 {y + 40} 12 {y + 6} Q24 {y + 34} 46 {y + 40} Z", BONE_D),
        path(f"M124 {y + 50} Q154 {y + 40} 148 {y + 6} Q136 {y + 34} 114 {y + 40} Z", BONE_D),
        # the face
        path(f"M34 {y + 46} Q34 {y + 20} 80 {y + 18} Q126 {y + 20} 126 {y + 46} L120 {y + 92} "
             f"Q104 {y + 124} 80 {y + 128} Q56 {y + 124} 40 {y + 92} Z", BONE_M),
    ]
    detail = [
        path(f"M44 {y + 40} Q60 {y + 26} 80 {y + 26} Q70 {y + 34} 50 {y + 50} Z", BONE_L, 'opacity="0.8"'),
        # brow ridge and painted stripes
        stroke(f"M46 {y + 52} Q80 {y + 40} 114 {y + 52}", BONE_D, 5),
        stroke(f"M48 {y + 86} L40 {y + 100}", RED_M, 5), stroke(f"M112 {y + 86} L120 {y + 100}", RED_M, 5),
        stroke(f"M80 {y + 28} L80 {y + 44}", RED_M, 5),
        # eye holes with their glow
        path(f"M50 {y + 60} Q62 {y + 52} 72 {y + 62} Q62 {y + 74} 50 {y + 60} Z", INK),
        path(f"M110 {y + 60} Q98 {y + 52} 88 {y + 62} Q98 {y + 74} 110 {y + 60} Z", INK),
        el(62, y + 63, 8 + glow * 6, 6 + glow * 5, "url(#eye)"),
        el(98, y + 63, 8 + glow * 6, 6 + glow * 5, "url(#eye)"),
        # nose ridge and the mouth, open wider as it charges
        path(f"M80 {y + 66} L74 {y + 86} L86 {y + 86} Z", BONE_D),
        path(f"M60 {y + 100} Q80 {y + 94} 100 {y + 100} Q80 {y + 106 + mouth} 60 {y + 100} Z", INK),
        path(f"M66 {y + 100} L70 {y + 106} L74 {y + 99} Z", BONE_L),
        path(f"M94 {y + 100} L90 {y + 106} L86 {y + 99} Z", BONE_L),
        # the gold band on the chin
        stroke(f"M60 {y + 116} Q80 {y + 124} 100 {y + 116}", GOLD_M, 4),
    ]
    aura = el(80, y + 70, 70 + ring * 8, 62 + ring * 8, "url(#aura)")
    shadow = el(80, 164, 40 - bob, 8, "#000000", 'opacity="0.28"')
    runes = ""
    if ring > 0:
        for k in range(8):
            a = k * math.pi / 4 + ring * 0.4
            rx, ry = 80 + math.cos(a) * (50 + ring * 10), y + 70 + math.sin(a) * (44 + ring * 8)
            runes += el(rx, ry, 4, 4, VIOLET_L, f'opacity="{0.4 + 0.15 * ring:.2f}"')
    return shadow + aura + silhouette(parts) + "".join(detail) + runes


def mask_float(i):
    return mask([0, -4, -6, -4][i], 0.2, 0, 0)


def mask_charge(i):
    # Gathers for five frames and lets go on the last: the ring leaves there.
    return mask([-2, -5, -7, -8, -8, 2][i], [0.4, 0.7, 1.0, 1.3, 1.6, 0.6][i], [2, 4, 6, 9, 12, 16][i],
                [1, 1.5, 2, 2.5, 3, 0.5][i])


# ---------------------------------------------------------------- the ground hand
HW, HH = 72, 88  # about 1.1 x 1.4 units at 64 ppu; pivot at the crack


def crack(open_):
    w = 16 + 14 * open_
    return (el(36, 80, w, 5 + 3 * open_, INK, 'opacity="0.85"') +
            stroke(f"M{36 - w} 80 L{36 - w - 6} 77 M{36 + w} 80 L{36 + w + 6} 83", INK, 2.5, 'opacity="0.7"'))


def hand(rise, spread):
    """A bony violet hand `rise` (0..1) out of the ground, fingers `spread` (0..1) apart."""
    top = 80 - 66 * rise
    if rise <= 0.02:
        return crack(0.6)
    parts = [rr(24, top + 26, 24, 80 - top - 26, 8, VIOLET_M)]
    for k, (dx, length) in enumerate([(-13, 20), (-5, 26), (3, 27), (11, 22)]):
        a = (k - 1.5) * 0.18 * spread
        x0, y0 = 36 + dx * 0.7, top + 28
        x1, y1 = x0 + math.sin(a) * length + dx * 0.3, y0 - math.cos(a) * length
        parts.append(path(f"M{x0 - 4:.1f} {y0:.1f} L{x1 - 3:.1f} {y1:.1f} L{x1 + 3:.1f} {y1 - 2:.1f} "
                          f"L{x0 + 4:.1f} {y0:.1f} Z", VIOLET_M))
    parts.append(path(f"M26 {top + 40} L12 {top + 28} L16 {top + 24} L30 {top + 32} Z", VIOLET_M))  # thumb
    detail = [stroke(f"M30 {top + 34} L30 {78}", VIOLET_L, 3, 'opacity="0.6"'),
              el(36, top + 34, 9, 6, VIOLET_D, 'opacity="0.6"'),
              el(36, top + 34, 3, 3, VIOLET_L)]
    clip_id = f"ground{int(rise * 100)}"
    body = silhouette(parts, 4) + "".join(detail)
    return (crack(1.0) + f'<clipPath id="{clip_id}"><rect x="0" y="0" width="{HW}" height="81"/></clipPath>'
            f'<g clip-path="url(#{clip_id})">{body}</g>')


def hand_rise(i):
    return hand([0.0, 0.35, 0.75, 1.0][i], [0.2, 0.5, 0.8, 1.0][i])


def hand_glide(i):
    return hand(1.0, [1.0, 0.75][i])


def hand_sink(i):
    return hand([0.85, 0.45, 0.0][i], [0.8, 0.4, 0.2][i])


# ---------------------------------------------------------------- the mask's shot (points left)
def mask_shot(i):
    tail = [0, 4][i]
    return (path(f"M6 16 Q20 4 44 {10 - tail / 2} L38 16 L44 {22 + tail / 2} Q20 28 6 16 Z", VIOLET_M,
                 f'stroke="{INK}" stroke-width="3" stroke-linejoin="round"') +
            el(16, 16, 8, 6, VIOLET_L) + el(14, 16, 3.5, 3, "#ffffff"))


# ---------------------------------------------------------------- the goblin warlord (drawn facing right)
WW, WH = 168, 168  # about 3.5 units at 48 ppu; pivot at the feet


def warlord(bob=0, step=0, lean=0, arm=0, crouch=0, axe_up=False, glow=0.0):
    """A broad goblin chief in iron and furs with a great axe: `step` swings the legs, `arm` the axe arm."""
    y = bob + crouch
    feet = 152
    legs = [
        rr(64 + step, 112 + y, 18, feet - 112 - y, 6, GOB_D),
        rr(88 - step, 112 + y, 18, feet - 112 - y, 6, GOB_M),
        rr(58 + step, feet - 10, 28, 12, 5, WOOD_D),
        rr(84 - step, feet - 10, 28, 12, 5, WOOD_D),
    ]
    ax, ay = 122 + lean, 78 + y - arm
    handle_top = (ax + 16, ay - 58) if axe_up else (ax + 30, ay - 30)
    axe = [
        path(f"M{ax - 3} {ay + 14} L{handle_top[0] - 3} {handle_top[1]} L{handle_top[0] + 3} {handle_top[1] + 2} "
             f"L{ax + 4} {ay + 16} Z", WOOD_M),
        path(f"M{handle_top[0] - 4} {handle_top[1] + 2} Q{handle_top[0] - 26} {handle_top[1] + 16} "
             f"{handle_top[0] - 16} {handle_top[1] + 34} L{handle_top[0] + 2} {handle_top[1] + 14} Z", STEEL_M),
        path(f"M{handle_top[0] + 4} {handle_top[1] - 2} Q{handle_top[0] + 28} {handle_top[1] - 14} "
             f"{handle_top[0] + 20} {handle_top[1] - 32} L{handle_top[0]} {handle_top[1] - 10} Z", STEEL_M),
    ]
    body = [
        # fur cloak behind
        path(f"M{44 + lean} {60 + y} Q{30 + lean} {100 + y} 40 {124 + y} L128 {124 + y} Q{136 + lean} {96 + y} "
             f"{122 + lean} {60 + y} Z", WOOD_D),
        # torso in iron
        path(f"M{54 + lean} {62 + y} Q{84 + lean} {50 + y} {114 + lean} {62 + y} L110 {118 + y} Q84 {126 + y} "
             f"58 {118 + y} Z", STEEL_D),
        el(84 + lean, 88 + y, 24, 22, STEEL_M),
        # the big head with long ears and a horned iron crown
        path(f"M{52 + lean} {38 + y} L{20 + lean} {22 + y} L{50 + lean} {50 + y} Z", GOB_M),
        path(f"M{118 + lean} {38 + y} L{150 + lean} {22 + y} L{120 + lean} {50 + y} Z", GOB_M),
        el(86 + lean, 44 + y, 32, 26, GOB_M),
        path(f"M{58 + lean} {30 + y} L{56 + lean} {6 + y} L{70 + lean} {24 + y} L{86 + lean} {2 + y} "
             f"L{102 + lean} {24 + y} L{116 + lean} {6 + y} L{114 + lean} {30 + y} Z", GOLD_M),
        # the arm that holds the axe
        el(ax, ay, 12, 12, GOB_M),
    ]
    detail = [
        path(f"M{58 + lean} {30 + y} L{114 + lean} {30 + y} L{112 + lean} {36 + y} L{60 + lean} {36 + y} Z", GOLD_D),
        el(86 + lean, 10 + y, 4, 4, RED_L),
        el(72 + lean, 46 + y, 6, 5, "#ffe35a"), el(100 + lean, 46 + y, 6, 5, "#ffe35a"),
        el(74 + lean, 46.5 + y, 2.5, 3.5, INK), el(102 + lean, 46.5 + y, 2.5, 3.5, INK),
        stroke(f"M{64 + lean} {39 + y} L{78 + lean} {43 + y}", INK, 3),
        stroke(f"M{108 + lean} {39 + y} L{94 + lean} {43 + y}", INK, 3),
        path(f"M{72 + lean} {58 + y} Q{86 + lean} {66 + y} {100 + lean} {58 + y} Q{86 + lean} {62 + y} "
             f"{72 + lean} {58 + y} Z", INK),
        path(f"M{76 + lean} {59 + y} L{78 + lean} {52 + y} L{81 + lean} {60 + y} Z", BONE_L),
        path(f"M{96 + lean} {59 + y} L{94 + lean} {52 + y} L{91 + lean} {60 + y} Z", BONE_L),
        stroke(f"M{62 + lean} {84 + y} Q84 {96 + y} {108 + lean} {84 + y}", RED_M, 6),
        el(84 + lean, 88 + y, 8, 8, GOLD_M),
        stroke(f"M{40 + lean} {70 + y} L36 {112 + y}", WOOD_L, 3, 'opacity="0.5"'),
    ]
    glow_ring = el(84, 100 + y, 60, 50, RED_L, f'opacity="{glow:.2f}"') if glow > 0 else ""
    shadow = el(84, feet + 2, 46, 9, "#000000", 'opacity="0.3"')
    return shadow + glow_ring + silhouette(legs + body) + "".join(detail) + silhouette(axe)


def warlord_walk(i):
    return warlord(bob=[0, -3, 0, -3][i], step=[6, 0, -6, 0][i])


def warlord_jump(i):
    # A crouch, the spring, and the leap out of sight.
    return warlord(crouch=[8, 2, -14][i], lean=[0, 2, 4][i], arm=[0, 8, 16][i], axe_up=i > 0)


def warlord_slam(i):
    # Falling axe-first, the blow, and rising from it.
    return warlord(crouch=[-10, 10, 4][i], arm=[20, -14, -6][i], axe_up=i == 0, lean=[2, 6, 2][i])


def warlord_charge(i):
    return warlord(bob=[0, -2][i], step=[10, -10][i], lean=8, glow=0.18)


def warlord_attack(i):
    return warlord(arm=[6, 20, -10, 0][i], axe_up=i in (1, 2), lean=[0, -4, 8, 2][i])


# ---------------------------------------------------------------- the thrown axe (rises like a hand)
AW, AH = 72, 80


def axe(rise, turn):
    top = 76 - 56 * rise
    if rise <= 0.02:
        return crack(0.6).replace("36", "36")
    cx, cy = 36, top + 26
    head = (f'<g transform="rotate({turn:.0f} {cx} {cy})">' +
            silhouette([rr(cx - 3, cy - 24, 6, 46, 3, WOOD_M),
                        path(f"M{cx + 2} {cy - 22} Q{cx + 26} {cy - 18} {cx + 22} {cy + 2} L{cx + 2} {cy - 4} Z",
                             STEEL_M)], 4) +
            stroke(f"M{cx + 8} {cy - 18} Q{cx + 22} {cy - 14} {cx + 19} {cy - 2}", STEEL_L, 2.5) + "</g>")
    clip_id = f"axe{int(rise * 100)}{int(turn)}"
    return (crack(1.0) + f'<clipPath id="{clip_id}"><rect x="0" y="0" width="{AW}" height="80"/></clipPath>'
            f'<g clip-path="url(#{clip_id})">{head}</g>')


def axe_rise(i):
    return axe([0.0, 0.5, 1.0][i], [0, -20, -40][i])


def axe_spin(i):
    return axe(1.0, -90 * i)


def axe_sink(i):
    return axe([0.6, 0.0][i], [-20, 0][i])


# ---------------------------------------------------------------- effects and the dash stripe
def dust():
    return (el(32, 32, 28, 28, STONE_M, 'opacity="0.55"') + el(26, 26, 14, 12, "#c9c3b6", 'opacity="0.5"'))


def shard():
    return path("M4 16 L16 4 L28 16 L16 28 Z", GOLD_L, f'stroke="{GOLD_D}" stroke-width="2"')


STRIPE = (f'<linearGradient id="warstripe" x1="0" y1="1" x2="0" y2="0">'
          f'<stop offset="0%" stop-color="{RED_M}" stop-opacity="0.6"/>'
          f'<stop offset="100%" stop-color="{RED_L}" stop-opacity="0.25"/></linearGradient>')


def dash_stripe():
    # Sliced: its rounded ends keep their shape however long the dash.
    return (f'<rect x="4" y="4" width="56" height="120" rx="26" fill="url(#warstripe)"/>'
            f'<rect x="4" y="4" width="56" height="120" rx="26" fill="none" stroke="{RED_L}" stroke-width="4" '
            f'stroke-opacity="0.8"/>'
            f'<path d="M16 74 L32 56 L48 74" fill="none" stroke="{RED_L}" stroke-width="6" stroke-linecap="round" '
            f'stroke-linejoin="round" stroke-opacity="0.8"/>')


def main():
    os.makedirs(OUT, exist_ok=True)
    write("mask_float", MW, MH, 4, mask_float, (0.5, 0.07), ppu=48, defs=AURA, fps=4)
    write("mask_charge", MW, MH, 6, mask_charge, (0.5, 0.07), ppu=48, defs=AURA, fps=4,
          events=[{"time": 1.3, "function": "WaveAttack"}])
    write("mask_hand_rise", HW, HH, 4, hand_rise, (0.5, 0.09), ppu=64, fps=10, loop=False,
          events=[{"time": 0.35, "function": "HandAppeared"}])
    write("mask_hand_glide", HW, HH, 2, hand_glide, (0.5, 0.09), ppu=64, fps=6)
    write("mask_hand_sink", HW, HH, 3, hand_sink, (0.5, 0.09), ppu=64, fps=10, loop=False,
          events=[{"time": 0.25, "function": "HandHidden"}])
    write("mask_shot", 48, 32, 2, mask_shot, (0.3, 0.5), ppu=64, fps=10)
    for side, mirror in (("right", False), ("left", True)):
        write(f"warlord_walk_{side}", WW, WH, 4, warlord_walk, (0.5, 0.08), ppu=48, mirror=mirror, fps=7)
        write(f"warlord_jump_{side}", WW, WH, 3, warlord_jump, (0.5, 0.08), ppu=48, mirror=mirror, fps=8,
              loop=False)
        write(f"warlord_slam_{side}", WW, WH, 3, warlord_slam, (0.5, 0.08), ppu=48, mirror=mirror, fps=6,
              loop=False)
        write(f"warlord_charge_{side}", WW, WH, 2, warlord_charge, (0.5, 0.08), ppu=48, mirror=mirror, fps=10)
        write(f"warlord_attack_{side}", WW, WH, 4, warlord_attack, (0.5, 0.08), ppu=48, mirror=mirror, fps=8)
    write("warlord_axe_rise", AW, AH, 3, axe_rise, (0.5, 0.05), ppu=64, fps=10, loop=False,
          events=[{"time": 0.25, "function": "HandAppeared"}])
    write("warlord_axe_spin", AW, AH, 4, axe_spin, (0.5, 0.05), ppu=64, fps=14)
    write("warlord_axe_sink", AW, AH, 2, axe_sink, (0.5, 0.05), ppu=64, fps=10, loop=False,
          events=[{"time": 0.15, "function": "HandHidden"}])
    write("warlord_dust", 64, 64, 1, lambda i: dust(), (0.5, 0.5), ppu=64)
    write("warlord_shard", 32, 32, 1, lambda i: shard(), (0.5, 0.5), ppu=64)
    write("warlord_dash_stripe", 64, 128, 1, lambda i: dash_stripe(), (0.5, 0.0), ppu=64, defs=STRIPE,
          border=[28, 28, 28, 28])
    with open(os.path.join(OUT, "mask_art.json"), "w") as f:
        json.dump({"sheets": manifest}, f, indent=1)
        f.write("\n")


if __name__ == "__main__":
    main()
