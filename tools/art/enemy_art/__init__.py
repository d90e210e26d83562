"""The enemy drawings: one walk sheet per enemy kind (see kinds.py)."""
import re

from .kinds import KINDS
from .kit import BOX, FEET, Pen

FRAMES = 4


def stem(name):
    """Zombie_1 -> zombie_1, GoblinNo1 -> goblin_no1, OgreWarior -> ogre_warior."""
    return re.sub(r"(?<=[a-z0-9])(?=[A-Z])", "_", name).lower()


def sheet_name(entry):
    return f"enemy_{stem(entry['name'])}_walk"


def right_sheet_name(entry):
    """The mirrored sheet of a kind drawn in profile, or None."""
    return sheet_name(entry) + "_right" if entry["profile"] else None


def frame_size(entry):
    return int(round(BOX * entry["scale"]))


def draw_frame(entry, phase):
    size = frame_size(entry)
    pen = Pen(entry["scale"])
    body = (entry["draw"](pen, entry["look"], phase) or "") + pen.layer()
    # A nested viewport per frame clips whatever reaches past it, so a long
    # weapon never bleeds into the next frame of the sheet.
    return f'<svg x="0" y="0" width="{size}" height="{size}" viewBox="0 0 {BOX} {BOX}">{body}</svg>'


def draw_all(write):
    """Writes every kind's walk sheet through make_sprites' `write`."""
    pivot_y = round((BOX - FEET) / BOX, 4)
    for entry in KINDS:
        size = frame_size(entry)
        # Every frame is one world unit; the database entry's `size` scales it
        # to the kind's height, so the ink weight stays the same on screen.
        write(sheet_name(entry), size, size, FRAMES, lambda i, e=entry: draw_frame(e, i), (0.5, pivot_y), ppu=size,
              fps=entry["fps"])
        if entry["profile"]:
            write(right_sheet_name(entry), size, size, FRAMES,
                  lambda i, e=entry, w=size: f'<g transform="translate({w},0) scale(-1,1)">{draw_frame(e, i)}</g>',
                  (0.5, pivot_y), ppu=size, fps=entry["fps"])
