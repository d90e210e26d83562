#!/usr/bin/env python3
"""Writes the black dragon's art into assets/sprites/ (dragon_*.svg) and its
manifest assets/sprites/dragon_art.json, packed into the atlas with the rest.
Run it again after changing a drawing:
    python3 tools/art/make_dragon_art.py

The dragon is the grandest thing on the field: four units from wing tip to
wing tip, obsidian scales lit from inside by ember cracks, so it reads at a
glance against the red ground of its own fire. Views down, up, left and right
for the walk, the breath and the charge; the burning ground is one pose,
reared up facing the player with the wings spread wide.

The clips carry the animation events the fight listens to: the breath lasts
exactly its clip ("FireBreathStart" at 0, "FireBreathEnd" at its end), and the
burning-ground clip starts the lava after its wind-up and stops it at its end.
"""
import json
import math
import os

from make_sprites import GOLD_L, INK, RED_D, RED_L, RED_M, svg

OUT = os.path.join(os.path.dirname(__file__), "..", "..", "assets", "sprites")
manifest = []

W = H = 160  # one frame; at 40 pixels a unit the dragon stands four units wide
PPU = 40
PIVOT = (0.5, 0.14)  # its feet

# Obsidian scales, a violet sheen, ember light from inside.
SCALE_D, SCALE_M, SCALE_L = "#17121f", "#2b2238", "#4a3b5e"
MEMBRANE_D, MEMBRANE_M = "#2a1424", "#4a2036"
HORN, HORN_L = "#c9b89a", "#efe4cc"
EMBER_D, EMBER_M, EMBER_L = "#b8321c", "#ff7a2a", "#ffd36a"

DEFS = (f'<radialGradient id="ember" cx="50%" cy="50%" r="50%">'
        f'<stop offset="0%" stop-color="{EMBER_L}"/><stop offset="55%" stop-color="{EMBER_M}"/>'
        f'<stop offset="100%" stop-color="{EMBER_D}" stop-opacity="0"/></radialGradient>'
        f'<linearGradient id="belly" x1="0" y1="0" x2="0" y2="1">'
        f'<stop offset="0%" stop-color="{SCALE_L}"/><stop offset="100%" stop-color="{SCALE_M}"/></linearGradient>'
        f'<linearGradient id="membrane" x1="0" y1="0" x2="0" y2="1">'
        f'<stop offset="0%" stop-color="{MEMBRANE_M}"/><stop offset="100%" stop-color="{MEMBRANE_D}"/></linearGradient>')

OUTLINE = f'stroke="{INK}" stroke-width="3" stroke-linejoin="round"'


def p(d, fill, extra=OUTLINE):
    return f'<path d="{d}" fill="{fill}" {extra}/>'


def e(cx, cy, rx, ry, fill, extra=OUTLINE):
    return f'<ellipse cx="{cx:.1f}" cy="{cy:.1f}" rx="{rx:.1f}" ry="{ry:.1f}" fill="{fill}" {extra}/>'


def glow(cx, cy, r, opacity=1.0):
    return f'<circle cx="{cx:.1f}" cy="{cy:.1f}" r="{r:.1f}" fill="url(#ember)" fill-opacity="{opacity:.2f}"/>'


def wing(side, root, span, lift, spread=1.0):
    """A bat wing from the shoulder `root`: three fingers, membrane between.
    side is +1 (right) or -1 (left); lift raises the tips (the flap)."""
    rx, ry = root
    tips = []
    for i, (angle, length) in enumerate(((-62, 1.0), (-30, 0.92), (2, 0.74))):
        a = math.radians(angle - 0.7 * lift * (1.0 - i * 0.3))
        length *= span * spread
        tips.append((rx + side * math.cos(a) * length, ry + math.sin(a) * length))
    elbow = (rx + side * span * 0.34, ry - span * 0.38 - lift * 0.25)
    # The trailing edge scallops between finger tips, sagging toward the body.
    d = f"M{rx:.1f} {ry:.1f} L{elbow[0]:.1f} {elbow[1]:.1f} L{tips[0][0]:.1f} {tips[0][1]:.1f}"
    prev = tips[0]
    for tip in tips[1:]:
        mx, my = (prev[0] + tip[0]) / 2 - side * 4, (prev[1] + tip[1]) / 2 + 10
        d += f" Q{mx:.1f} {my:.1f} {tip[0]:.1f} {tip[1]:.1f}"
        prev = tip
    d += f" Q{(prev[0] + rx) / 2:.1f} {ry + 14:.1f} {rx:.1f} {ry + 8:.1f} Z"
    bones = "".join(f'<path d="M{elbow[0]:.1f} {elbow[1]:.1f} L{t[0]:.1f} {t[1]:.1f}" stroke="{SCALE_L}" '
                    f'stroke-width="2.5" stroke-linecap="round" fill="none"/>' for t in tips)
    arm = (f'<path d="M{rx:.1f} {ry:.1f} L{elbow[0]:.1f} {elbow[1]:.1f}" stroke="{SCALE_M}" stroke-width="6" '
           f'stroke-linecap="round" fill="none"/>')
    claw = "".join(p(f"M{elbow[0]:.1f} {elbow[1] - 2:.1f} l{side * 3:.1f} -7 l{side * 2:.1f} 7 Z", HORN) for _ in [0])
    return p(d, "url(#membrane)") + bones + arm + claw


def horns(cx, cy, back, flip=1.0):
    """Two swept horns from a head at (cx, cy); back is how far they sweep away (+up)."""
    out = ""
    for side in (-1, 1):
        x0 = cx + side * 7 * flip
        out += p(f"M{x0:.1f} {cy - 4:.1f} Q{x0 + side * 10:.1f} {cy - back * 0.6:.1f} "
                 f"{x0 + side * 14:.1f} {cy - back:.1f} Q{x0 + side * 5:.1f} {cy - back * 0.5:.1f} "
                 f"{x0 - side * 2:.1f} {cy - 1:.1f} Z", HORN)
    return out


def spine(points):
    return "".join(p(f"M{x - 4:.1f} {y + 2:.1f} L{x:.1f} {y - 7:.1f} L{x + 4:.1f} {y + 2:.1f} Z", SCALE_L,
                     f'stroke="{INK}" stroke-width="1.5" stroke-linejoin="round"') for x, y in points)


def cracks(cx, cy, scale, bright):
    """Ember cracks in the chest, brighter as the fire builds."""
    op = 0.55 + 0.45 * bright
    lines = [(-8, -10, -2, 2), (-2, 2, -6, 12), (6, -8, 2, 4), (2, 4, 8, 14), (-2, 2, 2, 4)]
    out = glow(cx, cy, 14 * scale * (0.8 + bright * 0.6), 0.35 + 0.5 * bright)
    for x0, y0, x1, y1 in lines:
        out += (f'<path d="M{cx + x0 * scale:.1f} {cy + y0 * scale:.1f} L{cx + x1 * scale:.1f} {cy + y1 * scale:.1f}" '
                f'stroke="{EMBER_L if bright > 0.5 else EMBER_M}" stroke-width="2" stroke-opacity="{op:.2f}" '
                f'stroke-linecap="round"/>')
    return out


def tail(d, width=9):
    return (f'<path d="{d}" stroke="{INK}" stroke-width="{width + 4}" fill="none" stroke-linecap="round"/>'
            f'<path d="{d}" stroke="{SCALE_M}" stroke-width="{width}" fill="none" stroke-linecap="round"/>')


def fire_at_mouth(x, y, size, dx=0.0, dy=1.0):
    if size <= 0:
        return ""
    tip = (x + dx * size * 1.6, y + dy * size * 1.6)
    return (glow(x + dx * size * 0.6, y + dy * size * 0.6, size * 1.3, 0.9) +
            p(f"M{x - dy * size * 0.5:.1f} {y + dx * size * 0.5:.1f} Q{tip[0]:.1f} {tip[1]:.1f} "
              f"{x + dy * size * 0.5:.1f} {y - dx * size * 0.5:.1f} Z", EMBER_M,
              f'stroke="{EMBER_L}" stroke-width="1.5" fill-opacity="0.9"'))


def front(frame, flap, jaw=0.0, glow_level=0.0, crouch=0.0, rear=0.0, spread=1.0):
    """Facing the player (moving down)."""
    bob = math.sin(frame * math.pi / 2) * 2 - crouch * 6 + rear * -10
    cx, by = 80, 96 + bob
    out = tail(f"M{cx} {by} Q{cx + 30} {by - 10} {cx + 40} {by - 30} T{cx + 56} {by - 46}", 7)
    out += p(f"M{cx + 56} {by - 46} l4 -9 l5 9 Z", SCALE_L)
    out += wing(-1, (cx - 14, by - 14), 62, flap, spread) + wing(1, (cx + 14, by - 14), 62, flap, spread)
    # Hind legs, then the body over them.
    step = math.sin(frame * math.pi / 2) * 3
    out += e(cx - 18, 128 - step, 9, 8, SCALE_M) + e(cx + 18, 128 + step, 9, 8, SCALE_M)
    out += e(cx, by, 24, 28, SCALE_D)
    out += e(cx, by + 4, 15, 20, "url(#belly)", f'stroke="{INK}" stroke-width="1.5"')
    out += "".join(f'<path d="M{cx - 12} {by - 6 + i * 7} Q{cx} {by - 2 + i * 7} {cx + 12} {by - 6 + i * 7}" '
                   f'stroke="{SCALE_D}" stroke-width="1.5" fill="none"/>' for i in range(4))
    out += cracks(cx, by + 2, 1.0, glow_level)
    # Fore claws.
    out += e(cx - 14, by + 24 - step * 0.5, 6, 5, SCALE_M) + e(cx + 14, by + 24 + step * 0.5, 6, 5, SCALE_M)
    for side in (-1, 1):
        for k in (-3, 0, 3):
            out += p(f"M{cx + side * 14 + k - 1:.1f} {by + 27:.1f} l1 5 l1 -5 Z", HORN, f'stroke="{INK}" stroke-width="1"')
    # Neck and head, low and forward.
    hy = by - 26 + crouch * 4 - rear * 4
    out += e(cx, hy + 10, 10, 12, SCALE_M)
    out += horns(cx, hy - 2, 20 + rear * 4)
    out += e(cx, hy, 15, 13, SCALE_M)
    out += e(cx, hy + 9 + jaw * 3, 10, 7 + jaw * 3, SCALE_D)  # snout, lower jaw dropping open
    if jaw > 0:
        out += e(cx, hy + 11 + jaw * 3, 6, 2 + jaw * 3, EMBER_D, f'stroke="{INK}" stroke-width="1.5"')
    out += p(f"M{cx - 12} {hy - 6} l-7 -6 l9 2 Z", SCALE_L) + p(f"M{cx + 12} {hy - 6} l7 -6 l-9 2 Z", SCALE_L)
    for side in (-1, 1):  # eyes
        out += glow(cx + side * 7, hy - 2, 5, 0.9)
        out += e(cx + side * 7, hy - 2, 3, 1.8, EMBER_L, f'stroke="{INK}" stroke-width="1"')
    out += e(cx - 3, hy + 12, 1.2, 1, INK, "") + e(cx + 3, hy + 12, 1.2, 1, INK, "")
    out += fire_at_mouth(cx, hy + 16 + jaw * 4, jaw * 9)
    return out


def back(frame, flap, jaw=0.0, glow_level=0.0, crouch=0.0):
    """Seen from behind (moving up): spine ridges, wings over the body."""
    bob = math.sin(frame * math.pi / 2) * 2 - crouch * 6
    cx, by = 80, 94 + bob
    step = math.sin(frame * math.pi / 2) * 3
    out = e(cx - 18, 128 - step, 9, 8, SCALE_M) + e(cx + 18, 128 + step, 9, 8, SCALE_M)
    out += horns(cx, by - 36, 18)
    out += e(cx, by - 34, 13, 11, SCALE_M)
    out += fire_at_mouth(cx, by - 44, jaw * 8, 0.0, -1.0)
    out += e(cx, by, 25, 29, SCALE_D)
    out += spine([(cx, by - 22 + i * 9) for i in range(6)])
    out += glow(cx, by + 6, 10, 0.25 + glow_level * 0.5)
    out += wing(-1, (cx - 14, by - 14), 66, flap) + wing(1, (cx + 14, by - 14), 66, flap)
    out += tail(f"M{cx} {by + 22} Q{cx - 6} {by + 40} {cx - 26} {by + 44} T{cx - 52} {by + 36}")
    out += p(f"M{cx - 52} {by + 36} l-8 -6 l2 10 Z", SCALE_L)
    return out


def side(frame, flap, jaw=0.0, glow_level=0.0, crouch=0.0, sweep=0.0):
    """Facing right: the long neck and open jaw, one wing raised behind."""
    bob = math.sin(frame * math.pi / 2) * 2 - crouch * 6
    cx, by = 74, 100 + bob
    step = math.sin(frame * math.pi / 2) * 4
    out = wing(-1, (cx - 4, by - 18), 60 - sweep * 14, flap - sweep * 30, 1.0 - sweep * 0.2)
    out += tail(f"M{cx - 18} {by + 4} Q{cx - 44} {by + 10} {cx - 56} {by - 8} T{cx - 70} {by - 30}")
    out += p(f"M{cx - 70} {by - 30} l-4 -10 l9 4 Z", SCALE_L)
    out += e(cx - 14 + step, 128, 8, 7, SCALE_M) + e(cx + 12 - step, 128, 8, 7, SCALE_M)
    out += e(cx, by, 30, 20, SCALE_D)
    out += spine([(cx - 18 + i * 8, by - 18 + abs(i - 2) * 1.5) for i in range(5)])
    out += e(cx + 2, by + 8, 20, 9, "url(#belly)", f'stroke="{INK}" stroke-width="1.5"')
    out += cracks(cx + 4, by + 6, 0.8, glow_level)
    # Neck reaching forward and down to the head.
    hx, hy = cx + 38 + crouch * 4 + sweep * 4, by - 20 + crouch * 8
    out += p(f"M{cx + 18} {by - 12} Q{cx + 30} {by - 30} {hx - 4} {hy - 6} L{hx} {hy + 8} "
             f"Q{cx + 28} {by - 8} {cx + 22} {by + 4} Z", SCALE_M)
    out += p(f"M{hx - 6} {hy - 8} Q{hx - 18} {hy - 22} {hx - 26} {hy - 24} Q{hx - 14} {hy - 12} {hx - 8} {hy - 2} Z", HORN)
    out += e(hx + 4, hy, 12, 9, SCALE_M)
    # Upper jaw and the lower one hinging open.
    out += p(f"M{hx + 8} {hy - 6} L{hx + 24} {hy - 1} L{hx + 22} {hy + 4} L{hx + 6} {hy + 4} Z", SCALE_M)
    a = jaw * 0.5
    out += p(f"M{hx + 6} {hy + 4} L{hx + 20} {hy + 4 + 12 * math.sin(a)} L{hx + 18} {hy + 8 + 12 * math.sin(a)} "
             f"L{hx + 2} {hy + 8} Z", SCALE_D)
    out += glow(hx + 6, hy - 3, 5, 0.9) + e(hx + 6, hy - 3, 3, 1.8, EMBER_L, f'stroke="{INK}" stroke-width="1"')
    out += fire_at_mouth(hx + 24, hy + 4 + 6 * math.sin(a), jaw * 9, 1.0, 0.15)
    out += wing(1, (cx + 6, by - 18), 54 - sweep * 12, flap + 8 - sweep * 30, 1.0 - sweep * 0.25)
    if sweep > 0:  # the rush of the charge
        out += "".join(f'<path d="M{cx - 40 - i * 6} {by - 10 + i * 10} l-26 0" stroke="{GOLD_L}" '
                       f'stroke-opacity="0.55" stroke-width="2.5" stroke-linecap="round"/>' for i in range(3))
    return out


def mirrored(body):
    return f'<g transform="translate({W},0) scale(-1,1)">{body}</g>'


VIEWS = {
    "down": lambda f, **k: front(f, **k),
    "up": lambda f, **k: back(f, **{x: y for x, y in k.items() if x in ("flap", "jaw", "glow_level", "crouch")}),
    "right": lambda f, **k: side(f, **{x: y for x, y in k.items() if x != "rear" and x != "spread"}),
    "left": lambda f, **k: mirrored(side(f, **{x: y for x, y in k.items() if x != "rear" and x != "spread"})),
}


def sheet(name, frames, draw, fps, loop=True, events=None):
    parts = [f'<g transform="translate({i * W},0)">{draw(i)}</g>' for i in range(frames)]
    with open(os.path.join(OUT, name + ".svg"), "w") as f:
        f.write(f"<!-- {name}: {frames} frame(s) of {W}x{H}, drawn by tools/art/make_dragon_art.py -->\n")
        f.write(svg(W * frames, H, "\n".join(parts), DEFS))
    entry = {"name": name, "frames": frames, "pivot": list(PIVOT), "ppu": PPU, "fps": fps, "loop": loop}
    if events:
        entry["events"] = events
    manifest.append(entry)


BREATH_FRAMES, BREATH_FPS = 4, 2.5  # 1.6 s: as long as the breath lasts
BURN_FRAMES, BURN_FPS = 6, 2.5      # 2.4 s: the lava falls from 0.3 s to the end


def stripe():
    # The charge's lane, sliced: its middle stretches to the dash's length, the
    # chevrons at the far end point the way the dragon will come.
    chevrons = "".join(f'<path d="M10 {y + 20} L32 {y} L54 {y + 20}" fill="none" stroke="{GOLD_L}" '
                       f'stroke-width="5" stroke-linecap="round" stroke-linejoin="round" stroke-opacity="0.85"/>'
                       for y in (8, 30))
    grad = (f'<linearGradient id="lane" x1="0" y1="1" x2="0" y2="0">'
            f'<stop offset="0%" stop-color="{RED_M}" stop-opacity="0.65"/>'
            f'<stop offset="100%" stop-color="{RED_L}" stop-opacity="0.35"/></linearGradient>')
    body = (f'<rect x="3" y="3" width="58" height="122" rx="20" fill="url(#lane)" stroke="{RED_L}" stroke-width="3"/>'
            + chevrons)
    return grad, body


def lava():
    """The burning pool itself (the flames are particles on top)."""
    grad = (f'<radialGradient id="lava" cx="50%" cy="50%" r="50%">'
            f'<stop offset="0%" stop-color="{EMBER_L}"/><stop offset="45%" stop-color="{EMBER_M}"/>'
            f'<stop offset="80%" stop-color="{EMBER_D}"/><stop offset="100%" stop-color="{RED_D}" stop-opacity="0"/>'
            f'</radialGradient>')
    blobs = "".join(f'<ellipse cx="{64 + 30 * math.cos(a):.1f}" cy="{32 + 14 * math.sin(a):.1f}" rx="9" ry="5" '
                    f'fill="{EMBER_L}" fill-opacity="0.7"/>' for a in (0.4, 2.1, 3.7, 5.2))
    crust = "".join(f'<path d="M{64 + 40 * math.cos(a):.1f} {32 + 20 * math.sin(a):.1f} l{8 * math.cos(a + 1):.1f} '
                    f'{4 * math.sin(a + 1):.1f}" stroke="{INK}" stroke-width="3" stroke-opacity="0.6" '
                    f'stroke-linecap="round"/>' for a in (0.2, 1.3, 2.5, 3.3, 4.4, 5.6))
    return grad, f'<ellipse cx="64" cy="32" rx="62" ry="30" fill="url(#lava)"/>' + blobs + crust


def flame():
    grad = (f'<radialGradient id="flame" cx="50%" cy="60%" r="55%">'
            f'<stop offset="0%" stop-color="#fff4c8"/><stop offset="40%" stop-color="{EMBER_L}"/>'
            f'<stop offset="75%" stop-color="{EMBER_M}"/><stop offset="100%" stop-color="{EMBER_D}" stop-opacity="0"/>'
            f'</radialGradient>')
    return grad, (f'<path d="M16 2 Q26 14 24 22 Q22 30 16 30 Q10 30 8 22 Q6 14 16 2 Z" fill="url(#flame)"/>')


def one(name, w, h, body, defs, pivot, ppu, **extra):
    with open(os.path.join(OUT, name + ".svg"), "w") as f:
        f.write(f"<!-- {name}: {w}x{h}, drawn by tools/art/make_dragon_art.py -->\n")
        f.write(svg(w, h, body, defs))
    entry = {"name": name, "frames": 1, "pivot": list(pivot), "ppu": ppu}
    entry.update(extra)
    manifest.append(entry)


def main():
    os.makedirs(OUT, exist_ok=True)
    breath_events = [{"time": 0.0, "function": "FireBreathStart"},
                     {"time": BREATH_FRAMES / BREATH_FPS, "function": "FireBreathEnd"}]
    for view, draw in VIEWS.items():
        sheet(f"dragon_walk_{view}", 4, lambda i, d=draw: d(i, flap=[0, 14, 24, 10][i]), 5)
        sheet(f"dragon_breath_{view}", BREATH_FRAMES,
              lambda i, d=draw: d(0, flap=-6, jaw=[0.6, 1.0, 1.0, 0.7][i], glow_level=[0.6, 1.0, 0.9, 0.6][i]),
              BREATH_FPS, loop=False, events=breath_events)
        sheet(f"dragon_charge_{view}", 2,
              lambda i, d=draw: d(i, flap=-20 + i * 6, crouch=1.0, **({"sweep": 1.0} if d is VIEWS["right"]
                                                                        or d is VIEWS["left"] else {})), 8)
    burn_events = [{"time": 0.3, "function": "BurningGroundStart"},
                   {"time": BURN_FRAMES / BURN_FPS, "function": "BurningGroundEnd"}]
    sheet("dragon_burning_ground", BURN_FRAMES,
          lambda i: front(0, flap=[10, 28, 34, 30, 34, 20][i], jaw=[0.3, 0.8, 1.0, 1.0, 0.9, 0.5][i],
                          glow_level=[0.6, 1.0, 1.0, 1.0, 1.0, 0.7][i], rear=[0.3, 1.0, 1.0, 1.0, 1.0, 0.5][i],
                          spread=1.12),
          BURN_FPS, loop=False, events=burn_events)
    defs, body = stripe()
    one("dragon_charge_stripe", 64, 128, body, defs, (0.5, 0.0), 64, border=[24, 24, 24, 56])
    defs, body = lava()
    one("dragon_lava", 128, 64, body, defs, (0.5, 0.5), 96)
    defs, body = flame()
    one("dragon_flame", 32, 32, body, defs, (0.5, 0.5), 96)
    with open(os.path.join(OUT, "dragon_art.json"), "w") as f:
        json.dump({"sheets": manifest}, f, indent=1)
        f.write("\n")


if __name__ == "__main__":
    main()
