#!/usr/bin/env python3
"""Writes the casters' art into assets/sprites/ (void_*.svg and caster_*.svg)
and its manifest assets/sprites/void_art.json, packed into the atlas with
the rest. Run it again after changing a drawing:
    python3 tools/art/make_void_art.py

The void is the one thing on the field drawn in deep violet with a pale
eye; its holes are the same violet, so a player reads "its" on sight. The
three casters wear the common goblin shaman's and necromancer's bodies
(read from their sheets) under a boss's marks: a headdress, a staff's glow,
a cloud of ghost-light, each in its own colour, and a cast pose that lights
up before the ring leaves.
"""
import json
import math
import os
import re

from make_sprites import GOLD_L, GOLD_M, INK, RED_M, svg

OUT = os.path.join(os.path.dirname(__file__), "..", "..", "assets", "sprites")
manifest = []

VOID_D, VOID_M, VOID_L = "#2a1740", "#5a2f8a", "#a66cf0"
VOID_EYE = "#f3e9ff"


def write(name, w, h, frames, body_fn, pivot, ppu=96, defs="", **clip):
    parts = [f'<g transform="translate({i * w},0)">{body_fn(i)}</g>' for i in range(frames)]
    with open(os.path.join(OUT, name + ".svg"), "w") as f:
        f.write(f"<!-- {name}: {frames} frame(s) of {w}x{h}, drawn by tools/art/make_void_art.py -->\n")
        f.write(svg(w * frames, h, "\n".join(parts), defs))
    entry = {"name": name, "frames": frames, "pivot": list(pivot), "ppu": ppu}
    entry.update(clip)
    manifest.append(entry)


# ---------------------------------------------------------------- the void
VW, VH = 96, 128

VOID_DEFS = (f'<radialGradient id="vglow"><stop offset="0" stop-color="{VOID_L}" stop-opacity="0.75"/>'
             f'<stop offset="1" stop-color="{VOID_L}" stop-opacity="0"/></radialGradient>'
             f'<linearGradient id="vrobe" x1="0" y1="0" x2="0" y2="1"><stop offset="0" stop-color="{VOID_M}"/>'
             f'<stop offset="1" stop-color="{VOID_D}"/></linearGradient>')


def void_body(bob=0.0, glow=0.0, squash=1.0, alpha=1.0):
    """A hooded shape floating over its shadow: robe, hood, one pale eye, two shards."""
    cx = VW / 2
    top = 14 + bob
    w = 30 * squash
    robe = (f'M{cx} {top} Q{cx + w} {top + 8} {cx + w + 4} {top + 62} Q{cx + w} {top + 96} {cx + 10} {top + 104} '
            f'L{cx} {top + 94} L{cx - 10} {top + 104} Q{cx - w} {top + 96} {cx - w - 4} {top + 62} '
            f'Q{cx - w} {top + 8} {cx} {top} Z')
    hood = f'M{cx - 18 * squash} {top + 40} Q{cx} {top + 10} {cx + 18 * squash} {top + 40} Q{cx} {top + 50} {cx - 18 * squash} {top + 40} Z'
    shards = "".join(
        f'<path d="M{cx + dx} {top + 58 + dy} l5 -10 l5 10 l-5 10 Z" fill="{VOID_L}" stroke="{INK}" stroke-width="2"/>'
        for dx, dy in ((-44, -bob * 2), (34, bob * 2)))
    halo = f'<circle cx="{cx}" cy="{top + 50}" r="{40 + 10 * glow}" fill="url(#vglow)" opacity="{0.25 + 0.6 * glow}"/>'
    return (f'<g opacity="{alpha}">{halo}'
            f'<path d="{robe}" fill="url(#vrobe)" stroke="{INK}" stroke-width="5" stroke-linejoin="round"/>'
            f'<path d="{hood}" fill="{INK}"/>'
            f'<ellipse cx="{cx}" cy="{top + 37}" rx="{5 + 2 * glow}" ry="{4 + 2 * glow}" fill="{VOID_EYE}"/>'
            f'<ellipse cx="{cx}" cy="{top + 37}" rx="2" ry="2" fill="{VOID_L}"/>'
            f'{shards}</g>')


def void_idle(i):
    return void_body(bob=3 * math.sin(i * math.pi / 2))


def void_charge(i):
    return void_body(bob=-2, glow=0.5 + 0.5 * (i % 2))


TELEPORT_FRAMES = 8


def void_teleport(i):
    # Folds into a sliver (frames 0-3), moves on the event, unfolds (4-7).
    t = i / 3.0 if i < 4 else (7 - i) / 3.0
    squash = max(0.08, 1.0 - t)
    return void_body(glow=t, squash=squash, alpha=max(0.2, 1.0 - 0.7 * t))


write("void_idle", VW, VH, 4, void_idle, (0.5, 0.06), fps=5, defs=VOID_DEFS)
write("void_charge", VW, VH, 2, void_charge, (0.5, 0.06), fps=8, defs=VOID_DEFS)
write("void_teleport", VW, VH, TELEPORT_FRAMES, void_teleport, (0.5, 0.06), fps=10, loop=False, defs=VOID_DEFS,
      events=[{"time": 0.4, "function": "Teleport"}])

# ---------------------------------------------------------------- its holes
HW, HH = 128, 64
HOLE_DEFS = (f'<radialGradient id="hole"><stop offset="0" stop-color="#05020a"/>'
             f'<stop offset="0.6" stop-color="{VOID_D}"/><stop offset="0.92" stop-color="{VOID_M}"/>'
             f'<stop offset="1" stop-color="{VOID_L}"/></radialGradient>')


def hole(scale, turn):
    rx, ry = 60 * scale, 28 * scale
    swirl = "".join(
        f'<path d="M{64 + rx * 0.2 * math.cos(a)} {32 + ry * 0.2 * math.sin(a)} '
        f'Q{64 + rx * 0.7 * math.cos(a + 0.8)} {32 + ry * 0.7 * math.sin(a + 0.8)} '
        f'{64 + rx * 0.9 * math.cos(a + 1.6)} {32 + ry * 0.9 * math.sin(a + 1.6)}" fill="none" '
        f'stroke="{VOID_L}" stroke-opacity="0.55" stroke-width="3"/>'
        for a in (turn + k * 2 * math.pi / 3 for k in range(3)))
    return (f'<ellipse cx="64" cy="32" rx="{rx}" ry="{ry}" fill="url(#hole)" stroke="{INK}" stroke-width="3"/>'
            f'{swirl}')


write("void_hole", HW, HH, 4, lambda i: hole(1.0, i * math.pi / 6), (0.5, 0.5), ppu=64, fps=8, defs=HOLE_DEFS)
write("void_hole_hide", HW, HH, 5, lambda i: hole(1.0 - i * 0.22, i * math.pi / 4), (0.5, 0.5), ppu=64, fps=10,
      loop=False, defs=HOLE_DEFS, events=[{"time": 0.45, "function": "Hidden"}])


# ---------------------------------------------------------------- shots
def orb(core, rim, spikes=0):
    points = ""
    if spikes:
        pts = []
        for k in range(spikes * 2):
            r = 15 if k % 2 == 0 else 9
            a = k * math.pi / spikes
            pts.append(f"{16 + r * math.cos(a):.1f},{16 + r * math.sin(a):.1f}")
        points = f'<polygon points="{" ".join(pts)}" fill="{rim}" stroke="{INK}" stroke-width="2"/>'
    return (f'{points}<circle cx="16" cy="16" r="11" fill="{rim}" stroke="{INK}" stroke-width="2.5"/>'
            f'<circle cx="16" cy="16" r="6" fill="{core}"/><circle cx="13" cy="13" r="2.5" fill="#ffffff" opacity="0.8"/>')


write("void_shot", 32, 32, 1, lambda i: orb(VOID_EYE, VOID_L, 4), (0.5, 0.5))
write("caster_shaman_orb", 32, 32, 1, lambda i: orb("#eaffc0", "#7fd34a"), (0.5, 0.5))
write("caster_chief_orb", 32, 32, 1, lambda i: orb(GOLD_L, "#f08a2a", 5), (0.5, 0.5))
write("caster_necro_skull", 32, 32, 1, lambda i: (
    '<path d="M6 16 Q6 4 16 4 Q26 4 26 16 L24 22 L20 22 L20 27 L12 27 L12 22 L8 22 Z" fill="#d8f5e8" '
    f'stroke="{INK}" stroke-width="2.5"/><circle cx="12" cy="15" r="3" fill="#3c8f6a"/>'
    '<circle cx="20" cy="15" r="3" fill="#3c8f6a"/>'), (0.5, 0.5))


# ---------------------------------------------------------------- the casters
def enemy_frames(sheet):
    """The inner drawings of a common enemy's sheet, one per frame."""
    with open(os.path.join(OUT, sheet + ".svg")) as f:
        text = f.read()
    return re.findall(r'<g transform="translate\([0-9.]+,0\)">(<svg .*?</svg>)</g>', text, re.S)


CW, CH = 112, 112


def placed(frame):
    # The enemy's 86 px frame, centred at the bottom of ours.
    return frame.replace('<svg x="0" y="0" width="86" height="86"', '<svg x="13" y="24" width="86" height="86"', 1)


def aura(color, strength):
    return (f'<ellipse cx="56" cy="70" rx="{40 + 8 * strength}" ry="{44 + 8 * strength}" fill="{color}" '
            f'opacity="{0.18 + 0.3 * strength}"/>')


def headdress(colors):
    feathers = "".join(
        f'<ellipse cx="{56 + dx}" cy="20" rx="5" ry="15" transform="rotate({dx * 2.2} {56 + dx} 34)" fill="{c}" '
        f'stroke="{INK}" stroke-width="2.5"/>'
        for dx, c in zip((-13, -5, 5, 13), colors))
    return feathers + f'<rect x="38" y="30" width="36" height="8" rx="3" fill="{GOLD_M}" stroke="{INK}" stroke-width="2.5"/>'


def sparks(color, i):
    out = ""
    for k in range(5):
        a = k * 2 * math.pi / 5 + i * 0.6
        r = 18 + 10 * i
        out += (f'<circle cx="{56 + r * math.cos(a):.1f}" cy="{62 + 0.8 * r * math.sin(a):.1f}" r="{2 + i}" '
                f'fill="{color}" opacity="{0.9 - 0.15 * i}"/>')
    return out


CASTERS = {
    # name: (common sheet, aura colour, spark colour, marks)
    "caster_shaman": ("enemy_goblin_shaman_walk", "#7fd34a", "#eaffc0", lambda: ""),
    "caster_chief": ("enemy_goblin_shaman_walk", "#f08a2a", GOLD_L,
                     lambda: headdress((RED_M, GOLD_L, "#f08a2a", RED_M))),
    "caster_necro": ("enemy_necromancer_walk", "#3c8f6a", "#b8ffd8",
                     lambda: '<path d="M30 22 Q56 2 82 22" fill="none" stroke="#b8ffd8" stroke-width="3" '
                             'stroke-dasharray="4 5" opacity="0.8"/>'),
}

for name, (sheet, glow, spark, marks) in CASTERS.items():
    frames = enemy_frames(sheet)
    if len(frames) < 4:
        raise SystemExit(f"{sheet}: expected 4 frames, found {len(frames)}")
    write(f"{name}_walk", CW, CH, 4, lambda i, f=frames, g=glow, m=marks: aura(g, 0) + placed(f[i]) + m(),
          (0.5, 0.02), fps=7)
    # The cast: the glow swells and sparks spread; the ring leaves on frame 3.
    write(f"{name}_cast", CW, CH, 5,
          lambda i, f=frames, g=glow, s=spark, m=marks: aura(g, min(1.0, i / 3)) + placed(f[0]) + m() +
          (sparks(s, i) if i else ""),
          (0.5, 0.02), fps=5, loop=False, events=[{"time": 0.6, "function": "WaveAttack"}])

with open(os.path.join(OUT, "void_art.json"), "w") as f:
    json.dump({"sheets": manifest}, f, indent=1)
    f.write("\n")
print(f"void_art: {len(manifest)} sheets")
