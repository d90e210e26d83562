#!/usr/bin/env python3
"""Writes the art of the bosses built from the brute and the shooter (the
Mythos twins, the human slime, the jester, the demon knight and the red
humanoid) into assets/sprites/ (genboss_*.svg) and the manifest
assets/sprites/generic_boss_art.json. Run it again after changing a drawing:
    python3 tools/art/make_generic_boss_art.py

Each boss is drawn with the enemy rigs (tools/art/enemy_art/) in an outfit of
its own, on a frame twice an enemy's, and its template scales it to three or
four enemies' height. Besides the walk each has the poses its moves play:
brutes a swing (wind-up, blow, follow-through) and a charge lean; shooters a
cast (gather, release, recover) whose release frame carries the event that
fires the volley, so the shots leave when the pose says they do.
"""
import json
import os
import sys

sys.path.insert(0, os.path.dirname(__file__))

from make_sprites import svg  # noqa: E402
from enemy_art.blobs import slime  # noqa: E402
from enemy_art.kit import BOX, FEET, GLOW_CYAN, GLOW_RED, GLOW_YELLOW, INK, WHITE, Pen, el, line, path, ramp  # noqa: E402
from enemy_art.walkers import walker  # noqa: E402

OUT = os.path.join(os.path.dirname(__file__), "..", "..", "assets", "sprites")
SCALE = 2.0  # twice an enemy's frame: the detail holds when the template scales it up
SIZE = int(BOX * SCALE)
PIVOT = (0.5, round((BOX - FEET) / BOX, 4))
manifest = []


def human_slime(pen, look, phase):
    """A skin-toned slime that swallowed its last adventurer: his crown floats
    in it and his hair sticks out of the top."""
    out = slime(pen, look, phase) or ""
    out += pen.layer()
    # The slime's top moves with its squash: the hair rides on it.
    top = FEET - 2 - 38 * [1.0, 0.86, 1.0, 1.1][phase] * look.get("size", 1.0)
    hair = ramp("hair")
    pen.body(path(f"M40 {top + 6} Q41 {top - 6} 46 {top + 1} Q50 {top - 10} 54 {top + 1} Q59 {top - 6} 58 {top + 6} Z",
                  hair[1]))
    gold = ramp("gold")
    c = FEET - 5
    pen.over(path(f"M38 {c} L38 {c - 7} L42 {c - 4} L46 {c - 10} L50 {c - 4} L54 {c - 10} L58 {c - 4} L62 {c - 7} L62 {c} Z",
                  gold[1], 'opacity="0.7"'),
             el(50, c - 3, 1.8, 1.8, ramp("red")[1], 'opacity="0.8"'))
    return out + pen.layer()


# name, drawer, look, kind ("brute" or "shooter"), walk fps
BOSSES = [
    ("mythos", walker, {"skin": "violet", "cloth": "night", "armor": "gold", "hat": "horns", "horn": "bone", "w": 1.25,
                        "cape": ("violet", "gold"), "weapon": "scythe", "eyes": {"glow": GLOW_CYAN, "angry": True},
                        "mouth": "fangs", "pants": ramp("night")[0], "boots": ramp("gold")[0], "hand": ramp("violet")[1]},
     "brute", 7),
    ("mythos_blue", walker, {"skin": "crystal", "cloth": "navy", "armor": "steel", "hat": "horns", "horn": "cloth",
                             "w": 1.28, "cape": ("navy", "crystal"), "weapon": "scythe",
                             "eyes": {"glow": WHITE, "angry": True}, "mouth": "fangs", "pants": ramp("navy")[0],
                             "boots": ramp("steel")[0], "hand": ramp("crystal")[1], "marks": ["chain"]},
     "brute", 8),
    ("demon_knight", walker, {"skin": "gore", "cloth": "ash", "armor": "gore", "hat": "hornhelm", "w": 1.3,
                              "cape": ("gore", "night"), "weapon": "greatsword", "shield": "gore",
                              "eyes": {"glow": GLOW_RED, "angry": True}, "pants": ramp("ash")[0],
                              "boots": ramp("night")[0], "hand": ramp("ash")[1]},
     "brute", 6),
    ("human_slime", human_slime, {"ramp": "flesh", "crest": "drips", "size": 1.12, "angry": True}, "shooter", 6),
    ("jester", walker, {"skin": "skin", "cloth": "gold", "hat": "jester", "hat_a": "gold", "hat_b": "violet", "w": 1.1,
                        "marks": ["diamonds"], "pattern": "violet", "weapon": "cards", "mouth": "grin",
                        "face": ["paint"], "cape": ("violet", "red"), "pants": ramp("violet")[1],
                        "boots": ramp("gold")[0]},
     "shooter", 9),
    ("red_humanoid", walker, {"skin": "red", "head": "alien", "cloth": "fire", "legs": "robe", "w": 1.2,
                              "weapon": "staff_orb", "orb": ramp("fire")[2], "marks": ["sash"], "sash": "gold",
                              "cape": ("red", "night")},
     "shooter", 7),
]


def rig(drawer, look, phase):
    pen = Pen(SCALE)
    return (drawer(pen, look, phase) or "") + pen.layer()


def box(body):
    # A nested viewport per frame clips whatever reaches past it.
    return f'<svg x="0" y="0" width="{SIZE}" height="{SIZE}" viewBox="0 0 {BOX} {BOX}">{body}</svg>'


def posed(drawer, look, phase, tilt=0.0, sx=1.0, sy=1.0, over=""):
    """The rig leaning `tilt` degrees about its feet and squashed, with `over` drawn on top."""
    body = rig(drawer, look, phase)
    transform = f"translate(48 {FEET}) rotate({tilt}) scale({sx} {sy}) translate(-48 {-FEET})"
    return box(f'<g transform="{transform}">{body}</g>{over}')


def slash(color, opacity):
    """The blow's arc, in front of the body."""
    return (path("M14 58 Q48 18 84 52", "none", f'stroke="{color}" stroke-width="7" stroke-linecap="round" '
                                                f'opacity="{opacity}"') +
            path("M20 60 Q48 28 80 56", "none", f'stroke="{WHITE}" stroke-width="2.5" stroke-linecap="round" '
                                                f'opacity="{opacity}"'))


def speed_lines(color):
    return "".join(line(f"M{x} {y} l-14 0", color, 2.5, 'opacity="0.7"') for x, y in ((20, 40), (16, 56), (22, 72)))


def burst(color, r):
    return (el(48, 52, r, r, color, 'opacity="0.35"') + el(48, 52, r * 0.55, r * 0.55, color, 'opacity="0.8"') +
            el(48, 52, r * 0.25, r * 0.25, WHITE))


def write(name, frames, draw, fps, **extra):
    with open(os.path.join(OUT, name + ".svg"), "w") as f:
        f.write(f"<!-- {name}: {len(frames)} frame(s) of {SIZE}x{SIZE}, drawn by tools/art/make_generic_boss_art.py -->\n")
        parts = [f'<g transform="translate({i * SIZE},0)">{draw(frame)}</g>' for i, frame in enumerate(frames)]
        f.write(svg(SIZE * len(frames), SIZE, "\n".join(parts)))
    # One frame is one world unit; the template's scale gives the boss its size.
    entry = {"name": name, "frames": len(frames), "pivot": list(PIVOT), "ppu": SIZE, "fps": fps}
    entry.update(extra)
    manifest.append(entry)


def boss_sheets(name, drawer, look, kind, fps):
    stem = "genboss_" + name
    write(stem + "_walk", [0, 1, 2, 3], lambda p: posed(drawer, look, p), fps)
    accent = ramp(look.get("cloth", look.get("ramp", "red")))[2]
    if kind == "brute":
        # Wind-up, blow, follow-through: the blow lands as the move's wait ends.
        poses = [(-10, 1.0, 1.0, ""), (14, 1.04, 0.96, slash(accent, 0.9)), (7, 1.0, 1.0, slash(accent, 0.4))]
        write(stem + "_attack", poses, lambda q: posed(drawer, look, 0, q[0], q[1], q[2], q[3]), 10, loop=False)
        write(stem + "_charge", [1, 3], lambda p: posed(drawer, look, p, 16, 1.0, 0.97, speed_lines(accent)), 10)
    else:
        # Gather, release, recover; the release fires the volley, the end gives the walk back.
        poses = [(0, 1.08, 0.9, ""), (0, 0.96, 1.06, burst(accent, 16)), (0, 1.0, 1.0, burst(accent, 8))]
        write(stem + "_cast", poses, lambda q: posed(drawer, look, 0, q[0], q[1], q[2], q[3]), 5, loop=False,
              events=[{"time": 0.2, "function": "RangedAttackEvent"},
                      {"time": 0.58, "function": "RangedAttackEndedEvent"}])


def projectile(name, w, h, body, ppu=96):
    with open(os.path.join(OUT, name + ".svg"), "w") as f:
        f.write(f"<!-- {name}: {w}x{h}, drawn by tools/art/make_generic_boss_art.py -->\n")
        f.write(svg(w, h, body))
    manifest.append({"name": name, "frames": 1, "pivot": [0.5, 0.5], "ppu": ppu})


def glob():
    d, m, l = ramp("flesh")
    return (el(24, 24, 20, 18, INK) + el(24, 24, 17, 15, m) + el(24, 28, 13, 8, d, 'opacity="0.5"') +
            el(17, 17, 5, 3.5, l) + el(16, 16, 2, 1.5, WHITE))


def card():
    red = ramp("red")
    return (f'<rect x="6" y="2" width="28" height="40" rx="5" fill="{INK}"/>'
            f'<rect x="9" y="5" width="22" height="34" rx="3.5" fill="{WHITE}"/>'
            + path("M20 12 L27 22 L20 32 L13 22 Z", red[1]) + el(14, 10, 2, 2, red[1]) + el(26, 34, 2, 2, red[1]))


def fire_bolt():
    f = ramp("fire")
    return (el(24, 24, 21, 21, f[0], 'opacity="0.45"') + el(24, 24, 16, 16, f[1]) + el(24, 24, 10, 10, f[2]) +
            el(24, 24, 4.5, 4.5, GLOW_YELLOW) + el(20, 19, 2.2, 2.2, WHITE))


def main():
    os.makedirs(OUT, exist_ok=True)
    for entry in BOSSES:
        boss_sheets(*entry)
    projectile("genboss_shot_glob", 48, 48, glob())
    projectile("genboss_shot_card", 40, 44, card())
    projectile("genboss_shot_fire", 48, 48, fire_bolt())
    with open(os.path.join(OUT, "generic_boss_art.json"), "w") as f:
        json.dump({"sheets": manifest}, f, indent=1)
        f.write("\n")


if __name__ == "__main__":
    main()
