#!/usr/bin/env python3
"""Draws the three heroes who join Wren, Isolde and Bram into assets/sprites/.

They walk on the same rig as the first three (make_sprites.hero), so their
walk cycles, sizes and outline weight match; what tells them apart is drawn
here: the knight Corwin in steel with a plumed helm, a sword and a round
shield; the ember witch Maeve in red with a gold circlet and a short wand;
the wanderer Tamsin in dirt brown under a wide straw hat with a pack on her
back (she picks her weapon when a run starts). Writes its own manifest,
assets/sprites/hero_art.json, packed into the atlas with the others.
Run it again after changing a drawing:  python3 tools/art/make_hero_art.py
"""
import json
import os
import sys

sys.path.insert(0, os.path.dirname(__file__))
import make_sprites as ms  # noqa: E402
from make_sprites import (DIRT_D, DIRT_L, DIRT_M, GEM_RED, GOLD_D, GOLD_L, GOLD_M, HAIR, HAIR_L, INK,  # noqa: E402
                          RED_D, RED_L, RED_M, STEEL_D, STEEL_L, STEEL_M, TEAL_L, TEAL_M, WOOD_D, WOOD_L, WOOD_M,
                          el, path, rr, silhouette)

KNIGHT_LOOK = {"cloak": (STEEL_D, STEEL_M, STEEL_L), "scarf": RED_M, "belt": GOLD_M, "hair": (HAIR, HAIR_L),
               "head": "helm", "weapon": "sword_shield"}
WITCH_LOOK = {"cloak": (RED_D, RED_M, RED_L), "scarf": TEAL_M, "belt": GOLD_L, "hair": (HAIR_L, DIRT_L),
              "head": "circlet", "weapon": "wand"}
WANDERER_LOOK = {"cloak": (DIRT_D, DIRT_M, DIRT_L), "scarf": TEAL_L, "belt": WOOD_D, "hair": (GOLD_D, GOLD_M),
                 "head": "straw_hat", "weapon": "pack"}

_rig_weapon = ms.weapon_parts
_rig_headgear = ms.headgear


def weapon_parts(look, view, bob):
    """The new heroes' gear as outlined parts, and whether it is behind the body in this view."""
    kind = look["weapon"]
    if kind == "sword_shield":
        blade, behind = _rig_weapon(dict(look, weapon="sword"), view, bob)
        if view == "left":
            shield = [el(34, 72 + bob, 13, 16, STEEL_M), el(34, 72 + bob, 7, 9, RED_M), el(34, 72 + bob, 3, 3.5, GOLD_L)]
            return blade + shield, False
        if view == "up":
            return blade + [el(48, 72 + bob, 16, 13, STEEL_D), el(48, 72 + bob, 10, 8, STEEL_M)], False
        shield = [el(22, 76 + bob, 13, 15, STEEL_M), el(22, 76 + bob, 8, 10, RED_M), el(22, 76 + bob, 3, 3.5, GOLD_L)]
        return blade + shield, behind
    if kind == "wand":
        x = 30 if view == "left" else 76
        tip = el(x, 58 + bob, 6, 6, GOLD_L)
        return [rr(x - 2.5, 60 + bob, 5, 26, 2, WOOD_L, f'transform="rotate(-18 {x} 74)"'), tip], view == "up"
    if kind == "pack":
        if view == "left":
            return [rr(54, 54 + bob, 20, 30, 6, WOOD_M), rr(52, 48 + bob, 24, 10, 5, TEAL_M)], True
        if view == "up":
            return [rr(28, 54 + bob, 40, 34, 8, WOOD_M), rr(25, 48 + bob, 46, 11, 5, TEAL_M),
                    rr(36, 64 + bob, 24, 12, 4, WOOD_D)], False
        return [rr(26, 50 + bob, 44, 12, 6, TEAL_M)], True
    return _rig_weapon(look, view, bob)


def headgear(look, view, bob):
    """Helm, circlet and straw hat, over the hair with their own outline."""
    head = look["head"]
    if head == "helm":
        x0, x1 = (26, 68) if view == "left" else (24, 72)
        # Open-faced: the cheek guards come down beside the eyes, which stay visible.
        low = 40
        dome = path(f"M{x0} {low + 6 + bob} Q{x0 - 2} {12 + bob} 48 {10 + bob} Q{x1 + 2} {12 + bob} {x1} {low + 6 + bob} "
                    f"L{x1 - 7} {low + 6 + bob} Q{x1 - 8} {low - 12 + bob} 48 {low - 14 + bob} "
                    f"Q{x0 + 8} {low - 12 + bob} {x0 + 7} {low + 6 + bob} Z", STEEL_M)
        if view == "left":
            # The profile faces left: the helm covers the back of the head and leaves the face free.
            dome = path(f"M24 {32 + bob} Q26 {12 + bob} 48 {10 + bob} Q70 {12 + bob} 69 {50 + bob} L54 {52 + bob} "
                        f"Q54 {34 + bob} 40 {30 + bob} Q30 {30 + bob} 24 {32 + bob} Z", STEEL_M)
        if view == "up":
            dome = path(f"M{x0} {48 + bob} Q{x0 - 2} {12 + bob} 48 {10 + bob} Q{x1 + 2} {12 + bob} {x1} {48 + bob} "
                        f"Q48 {54 + bob} {x0} {48 + bob} Z", STEEL_M)
        plume = path(f"M44 {12 + bob} Q40 {-2 + bob} 56 {0 + bob} Q66 {4 + bob} 64 {16 + bob} Q56 {8 + bob} 50 {12 + bob} Z",
                     RED_M)
        out = silhouette([plume, dome], 4)
        if view == "down":
            out += rr(46, 13 + bob, 4, 12, 2, STEEL_L)
        elif view == "up":
            out += path(f"M34 {22 + bob} Q48 {14 + bob} 62 {22 + bob}", "none",
                        f'stroke="{STEEL_L}" stroke-width="3" stroke-linecap="round"')
        return out
    if head == "circlet":
        if view == "up":
            return rr(28, 24 + bob, 40, 4, 2, GOLD_M)
        if view == "left":
            return rr(28, 26 + bob, 30, 4, 2, GOLD_M) + el(31, 28 + bob, 3, 3, GEM_RED[1])
        return rr(27, 25 + bob, 42, 4, 2, GOLD_M) + silhouette([el(48, 27 + bob, 4, 4.5, GEM_RED[1])], 2) + \
            el(47, 25.5 + bob, 1.3, 1.3, "#ffffff")
    if head == "straw_hat":
        cx = 44 if view == "left" else 48
        brim = el(cx, 24 + bob, 38, 9, GOLD_M)
        crown = path(f"M{cx - 17} {24 + bob} Q{cx - 16} {4 + bob} {cx} {4 + bob} Q{cx + 16} {4 + bob} {cx + 17} {24 + bob} Z",
                     GOLD_M)
        return silhouette([brim, crown], 4) + rr(cx - 17, 16 + bob, 34, 5, 2, RED_M) + \
            path(f"M{cx - 30} {24 + bob} Q{cx} {30 + bob} {cx + 30} {24 + bob}", "none",
                 f'stroke="{GOLD_L}" stroke-width="2.5" stroke-linecap="round"')
    return _rig_headgear(look, view, bob)


def main():
    ms.weapon_parts = weapon_parts
    ms.headgear = headgear
    ms.manifest = []
    os.makedirs(ms.OUT, exist_ok=True)
    ms.hero_sheets("knight", KNIGHT_LOOK)
    ms.hero_sheets("witch", WITCH_LOOK)
    ms.hero_sheets("wanderer", WANDERER_LOOK)
    for sheet in ms.manifest:
        source = os.path.join(ms.OUT, sheet["name"] + ".svg")
        with open(source) as f:
            text = f.read()
        with open(source, "w") as f:
            f.write(text.replace("drawn by tools/art/make_sprites.py", "drawn by tools/art/make_hero_art.py", 1))
    with open(os.path.join(ms.OUT, "hero_art.json"), "w") as f:
        json.dump({"sheets": ms.manifest}, f, indent=1)
        f.write("\n")
    print(f"{len(ms.manifest)} hero sheets")


if __name__ == "__main__":
    main()
