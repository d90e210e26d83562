"""Shared pieces of the enemy drawings: the enemy colour ramps, the frame and
a few shapes every family uses.

Every enemy is drawn in the same 96 x 96 box, its feet (or the point it hovers
over) at FEET, and scaled into its frame; the outline width is divided by the
scale, so a bat and a giant carry the same ink weight on screen.
"""
import re

from make_sprites import (INK, el, path, rr, GOB_D, GOB_M, GOB_L, SLIME_D, SLIME_M, SLIME_L, RED_D, RED_M, RED_L,
                          STONE_D, STONE_M, STONE_L, WOOD_D, WOOD_M, WOOD_L, GOLD_D, GOLD_M, GOLD_L, STEEL_D, STEEL_M,
                          STEEL_L, DIRT_D, DIRT_M, DIRT_L, LEAF_D, LEAF_M, LEAF_L, SKIN, SKIN_D, HAIR, HAIR_L)

__all__ = ["INK", "el", "path", "rr", "line", "ramp", "outlined", "FEET", "BOX", "frame"]

FEET = 90  # where the feet stand in the 96 box
BOX = 96

# ---- enemy ramps (dark, mid, light); docs/art.md lists them ----
R = {
    "goblin": (GOB_D, GOB_M, GOB_L),
    "slime": (SLIME_D, SLIME_M, SLIME_L),
    "red": (RED_D, RED_M, RED_L),
    "stone": (STONE_D, STONE_M, STONE_L),
    "wood": (WOOD_D, WOOD_M, WOOD_L),
    "gold": (GOLD_D, GOLD_M, GOLD_L),
    "steel": (STEEL_D, STEEL_M, STEEL_L),
    "dirt": (DIRT_D, DIRT_M, DIRT_L),
    "leaf": (LEAF_D, LEAF_M, LEAF_L),
    "skin": (SKIN_D, SKIN, "#ffe2c2"),
    "hair": (HAIR, HAIR_L, "#9a6244"),
    "bone": ("#a89c80", "#e3dcc6", "#fbf6e6"),
    "pale": ("#8f8cb3", "#c9c6e3", "#ecebf8"),
    "fire": ("#a8391c", "#e8702a", "#ffc05a"),
    "jelly": ("#2a7d94", "#4fc3d9", "#a8eef5"),
    "violet": ("#4b2f7a", "#7d52c2", "#b89af0"),
    "shade": ("#1f1a33", "#3a3157", "#6b5f99"),
    "flesh": ("#8c3f4a", "#c96b6b", "#f0a3a0"),
    "wasp": ("#b08a1c", "#f2c933", "#fff08a"),
    "bat": ("#3d2f4a", "#5e4a70", "#8a74a0"),
    "gore": ("#5c1520", "#9c2232", "#d9505a"),
    "rot": ("#5c6b5a", "#87997f", "#b1c2a6"),
    "drowned": ("#4d5a73", "#7f8fa8", "#aab8cc"),
    "bile": ("#6e6a38", "#a8a35e", "#cfca8a"),
    "ogre": ("#7a5a38", "#b08a5a", "#d9b483"),
    "lime": ("#3f7a3a", "#6cc15a", "#a8ec8a"),
    "pumpkin": ("#a5501a", "#e8862e", "#ffb860"),
    "cloth": ("#8d8a99", "#d6d3de", "#f7f5fa"),
    "crystal": ("#2f5f8a", "#5fa8e0", "#c2ecff"),
    "navy": ("#232a4a", "#38407a", "#5d67a8"),
    "plum": ("#4a2440", "#7a3a66", "#a8608f"),
    "moss": ("#3b4a2a", "#5c7040", "#86985c"),
    "sand": ("#9a8052", "#c8aa74", "#e8d4a2"),
    "night": ("#141a24", "#232a38", "#3a4455"),
    "ash": ("#3a3a40", "#5a5a64", "#80808c"),
}
GLOW_RED = "#ff4a3a"
GLOW_GREEN = "#9dff6a"
GLOW_CYAN = "#b3f0ff"
GLOW_YELLOW = "#ffe35a"
WHITE = "#ffffff"


def ramp(name):
    return R[name]


def line(d, color, width=2.5, extra=""):
    return path(d, "none", f'stroke="{color}" stroke-width="{width}" stroke-linecap="round" '
                           f'stroke-linejoin="round" {extra}')


def outlined(parts, width):
    """The parts twice: an ink silhouette `width` wide, then the fills."""
    ink = []
    for p in parts:
        q = re.sub(r'fill="(?!none")[^"]*"', f'fill="{INK}"', p)
        q = re.sub(r'stroke="[^"]*"', f'stroke="{INK}"', q)
        if 'stroke-width' in q:  # a stroked line: widen it by the outline on each side
            q = re.sub(r'stroke-width="([0-9.]+)"', lambda m: f'stroke-width="{float(m.group(1)) + width:.1f}"', q)
        else:
            q = q.replace("/>", f' stroke="{INK}" stroke-width="{width:.1f}" stroke-linejoin="round"/>')
        ink.append(q)
    return "<g>" + "".join(ink) + "</g><g>" + "".join(parts) + "</g>"


class Pen:
    """What a drawer writes into one frame: the silhouette parts, the detail
    drawn over them, and the outline width for this enemy's scale."""

    def __init__(self, scale):
        self.parts = []
        self.detail = []
        self.width = 4.6 / scale

    def body(self, *shapes):
        self.parts.extend(shapes)

    def over(self, *shapes):
        self.detail.extend(shapes)

    def layer(self):
        """Closes a layer: what comes after is outlined above what came before."""
        out = outlined(self.parts, self.width) + "".join(self.detail)
        self.parts, self.detail = [], []
        return out


def frame(drawer, look, scale, phase):
    """One frame: the drawing at `phase` scaled into a (96 * scale) square."""
    pen = Pen(scale)
    svg = drawer(pen, look, phase)
    svg = (svg or "") + pen.layer()
    return f'<g transform="scale({scale:.4f})">{svg}</g>'


def eyes(pen, cx, cy, gap, r, color=INK, shine=True, angry=False, glow=None):
    """Two eyes `gap` apart; a glow colour fills them with a light ring."""
    for side in (-1, 1):
        x = cx + side * gap / 2
        if glow:
            pen.over(el(x, cy, r + 1.2, r + 1.2, glow, 'opacity="0.35"'), el(x, cy, r, r * 0.9, glow))
        else:
            pen.over(el(x, cy, r, r * 1.2, color))
            if shine:
                pen.over(el(x + r * 0.3, cy - r * 0.45, r * 0.38, r * 0.42, WHITE))
        if angry:
            pen.over(line(f"M{x - side * r * 1.6:.1f} {cy - r * 2.0:.1f} L{x + side * r * 0.6:.1f} {cy - r * 1.1:.1f}",
                          INK, 2.4))
