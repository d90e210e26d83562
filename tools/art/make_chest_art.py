#!/usr/bin/env python3
"""Writes the chest window's art into assets/sprites/ and its own manifest
(assets/sprites/chest_art.json), which the atlas packer packs with the rest.

The chest opens over six frames (closed, a squash of anticipation, the lid
lifting on a crack of light, the lid thrown back, the light at full), then
glows while its coins count. The window's frames, the reel slot, the button,
the coin, the spark and the rays behind the chest are drawn here as well,
in the palette of docs/art.md.  Run:  python3 tools/art/make_chest_art.py
"""
import json
import math
import os

OUT = os.path.join(os.path.dirname(__file__), "..", "..", "assets", "sprites")

INK = "#1b1726"
WOOD_D, WOOD_M, WOOD_L = "#5a3b28", "#8a5a3c", "#b07a4f"
GOLD_D, GOLD_M, GOLD_L = "#b07d1c", "#e8b64c", "#ffe08a"
RED_D = "#8c2f39"
NIGHT = "#141a24"

manifest = []


def svg(w, h, body, defs=""):
    return (f'<svg xmlns="http://www.w3.org/2000/svg" width="{w}" height="{h}" viewBox="0 0 {w} {h}">\n'
            f'<defs>{defs}</defs>\n{body}\n</svg>\n')


def write(name, w, h, frames, body_fn, pivot=(0.5, 0.5), ppu=96, defs="", **extra):
    parts = [f'<g transform="translate({i * w},0)">{body_fn(i)}</g>' for i in range(frames)]
    with open(os.path.join(OUT, name + ".svg"), "w") as f:
        f.write(f"<!-- {name}: {frames} frame(s) of {w}x{h}, drawn by tools/art/make_chest_art.py -->\n")
        f.write(svg(w * frames, h, "\n".join(parts), defs))
    entry = {"name": name, "frames": frames, "pivot": list(pivot), "ppu": ppu}
    entry.update(extra)
    manifest.append(entry)


def rr(x, y, w, h, r, color, extra=""):
    return f'<rect x="{x:.1f}" y="{y:.1f}" width="{w:.1f}" height="{h:.1f}" rx="{r:.1f}" fill="{color}" {extra}/>'


def path(d, color, extra=""):
    return f'<path d="{d}" fill="{color}" {extra}/>'


def circle(cx, cy, r, color, extra=""):
    return f'<circle cx="{cx:.1f}" cy="{cy:.1f}" r="{r:.1f}" fill="{color}" {extra}/>'


def star(cx, cy, outer, inner, points, color, extra="", turn=0.0):
    pts = []
    for k in range(points * 2):
        a = math.pi * k / points - math.pi / 2 + turn
        r = outer if k % 2 == 0 else inner
        pts.append(f"{cx + r * math.cos(a):.1f},{cy + r * math.sin(a):.1f}")
    return f'<polygon points="{" ".join(pts)}" fill="{color}" {extra}/>'


GLOW_DEFS = (f'<radialGradient id="glow"><stop offset="0" stop-color="{GOLD_L}" stop-opacity="1"/>'
             f'<stop offset="0.45" stop-color="{GOLD_M}" stop-opacity="0.55"/>'
             f'<stop offset="1" stop-color="{GOLD_M}" stop-opacity="0"/></radialGradient>')

# ---- the chest: a 200 x 200 frame, the body's foot at y 176 ----
W = 200


def chest_body(squash=1.0):
    """Front of the chest; `squash` < 1 presses it down and out."""
    h = 64 * squash
    w = 132 / math.sqrt(squash)
    x, y = (W - w) / 2, 176 - h
    s = INK
    out = rr(x, y, w, h, 8, WOOD_M, f'stroke="{s}" stroke-width="6"')
    out += rr(x + 6, y + h - 16, w - 12, 10, 4, WOOD_D)           # the shade at the foot
    for k in (1, 2):                                             # planks
        out += rr(x + 6, y + h * k / 3 - 1.5, w - 12, 3, 1.5, WOOD_D, 'opacity="0.7"')
    for bx in (x + 16, x + w - 34):                              # the gold bands
        out += rr(bx, y - 2, 18, h + 4, 3, GOLD_M, f'stroke="{s}" stroke-width="4"')
        out += rr(bx + 3, y + 2, 5, h - 4, 2, GOLD_L)
    cx = W / 2                                                   # the lock
    out += rr(cx - 13, y - 6, 26, 30, 6, GOLD_M, f'stroke="{s}" stroke-width="4"')
    out += circle(cx, y + 6, 4.5, INK) + rr(cx - 2, y + 8, 4, 9, 1.5, INK)
    return out, x, y, w


def chest_lid(x, y, w, lift, open_amount):
    """The lid over a body at (x, y, w): `lift` raises it, `open_amount` 0..1 throws it back."""
    s = INK
    if open_amount < 0.5:
        top = y - 40 - lift
        d = (f"M{x:.1f},{y - lift:.1f} L{x:.1f},{top + 18:.1f} Q{x:.1f},{top:.1f} {x + 24:.1f},{top:.1f} "
             f"L{x + w - 24:.1f},{top:.1f} Q{x + w:.1f},{top:.1f} {x + w:.1f},{top + 18:.1f} "
             f"L{x + w:.1f},{y - lift:.1f} Z")
        out = path(d, WOOD_L, f'stroke="{s}" stroke-width="6" stroke-linejoin="round"')
        out += rr(x + 8, top + 6, w - 16, 7, 3, "#d09a66")        # the light along the lid's crown
        for bx in (x + 16, x + w - 34):
            out += rr(bx, top - 1, 18, y - lift - top + 2, 3, GOLD_M, f'stroke="{s}" stroke-width="4"')
        return out
    # Thrown back: the inside of the lid shows, dark red velvet, tall and thin behind the body.
    top = y - 62
    d = (f"M{x + 6:.1f},{y - 4:.1f} L{x - 6:.1f},{top:.1f} L{x + w + 6:.1f},{top:.1f} L{x + w - 6:.1f},{y - 4:.1f} Z")
    out = path(d, WOOD_D, f'stroke="{s}" stroke-width="6" stroke-linejoin="round"')
    out += path(f"M{x + 14:.1f},{y - 8:.1f} L{x + 6:.1f},{top + 8:.1f} L{x + w - 6:.1f},{top + 8:.1f} "
                f"L{x + w - 14:.1f},{y - 8:.1f} Z", RED_D)
    return out


def treasure(x, y, w, amount):
    """Gold heaped inside an open chest, peeking over the rim."""
    out = ""
    for k in range(9):
        cx = x + 18 + (w - 36) * k / 8
        cy = y - 4 - 10 * math.sin(math.pi * k / 8) * amount
        out += circle(cx, cy, 11, GOLD_M, f'stroke="{INK}" stroke-width="3"')
        out += circle(cx - 3, cy - 3, 4, GOLD_L)
    out += star(W / 2 - 20, y - 22 * amount, 9, 3.5, 4, "#ffffff")
    return out


def light(cx, cy, radius, beams, spread):
    """The light leaving the open chest: a glow and a fan of beams."""
    out = circle(cx, cy, radius, "url(#glow)")
    for k in range(beams):
        a = -math.pi / 2 + (k - (beams - 1) / 2) * spread
        x1, y1 = cx + math.cos(a - 0.06) * radius * 1.6, cy + math.sin(a - 0.06) * radius * 1.6
        x2, y2 = cx + math.cos(a + 0.06) * radius * 1.6, cy + math.sin(a + 0.06) * radius * 1.6
        out += path(f"M{cx:.1f},{cy:.1f} L{x1:.1f},{y1:.1f} L{x2:.1f},{y2:.1f} Z", GOLD_L, 'opacity="0.55"')
    return out


def chest_frame(i):
    squash = {0: 1.0, 1: 0.9, 2: 1.04}.get(i, 1.0)
    body, x, y, w = chest_body(squash)
    shadow = f'<ellipse cx="{W / 2}" cy="182" rx="{w / 2 + 10:.1f}" ry="10" fill="{INK}" opacity="0.35"/>'
    if i <= 1:
        return shadow + chest_lid(x, y, w, 0, 0) + body
    if i == 2:  # the crack of light under a lid that lifts
        return (shadow + light(W / 2, y - 6, 40, 3, 0.35) + chest_lid(x, y, w, 12, 0) +
                rr(x + 6, y - 12, w - 12, 10, 4, GOLD_L) + body)
    if i == 3:
        return shadow + light(W / 2, y - 10, 62, 5, 0.32) + chest_lid(x, y, w, 30, 0.2) + treasure(x, y, w, 0.5) + body
    return (shadow + light(W / 2, y - 14, 78 + 6 * (i - 4), 7, 0.28) + chest_lid(x, y, w, 0, 1) +
            treasure(x, y, w, 1.0) + body)


def chest_glow_frame(i):
    body, x, y, w = chest_body()
    shadow = f'<ellipse cx="{W / 2}" cy="182" rx="{w / 2 + 10:.1f}" ry="10" fill="{INK}" opacity="0.35"/>'
    return (shadow + light(W / 2, y - 14, 80 + (6, 2, -2, 2)[i], 7, 0.28 + 0.02 * (i % 2)) + chest_lid(x, y, w, 0, 1) +
            treasure(x, y, w, 1.0) + body)


def chest_idle_frame(i):
    body, x, y, w = chest_body((1.0, 0.97)[i])
    shadow = f'<ellipse cx="{W / 2}" cy="182" rx="{w / 2 + 10:.1f}" ry="10" fill="{INK}" opacity="0.35"/>'
    return shadow + chest_lid(x, y, w, 0, 0) + body


def panel():
    """The window: dark wood boards in a gold frame; sliced, so corners keep their size."""
    out = rr(3, 3, 90, 90, 22, WOOD_D, f'stroke="{INK}" stroke-width="6"')
    out += rr(9, 9, 78, 78, 16, "#2b2030", f'stroke="{GOLD_M}" stroke-width="4"')
    out += rr(15, 15, 66, 66, 12, "#241b2a")
    for cx, cy in ((16, 16), (80, 16), (16, 80), (80, 80)):     # the rivets
        out += circle(cx, cy, 4.5, GOLD_L, f'stroke="{INK}" stroke-width="2"')
    return out


def slot():
    """A reel slot: a light inset tile the tier colour tints; sliced."""
    out = rr(2, 2, 60, 60, 16, "#e9e4f2", f'stroke="{INK}" stroke-width="4"')
    out += rr(8, 8, 48, 48, 11, "#ffffff", 'opacity="0.18"')
    out += rr(8, 40, 48, 14, 7, INK, 'opacity="0.18"')
    return out


def window_slot():
    """The dark window of a reel where the icons run."""
    out = rr(2, 2, 44, 44, 12, "#120e18", f'stroke="{INK}" stroke-width="3"')
    out += rr(6, 6, 36, 8, 4, "#ffffff", 'opacity="0.08"')
    return out


def button():
    out = rr(3, 5, 90, 86, 22, GOLD_D, f'stroke="{INK}" stroke-width="6"')
    out += rr(3, 3, 90, 80, 22, GOLD_M, f'stroke="{INK}" stroke-width="6"')
    out += rr(12, 10, 72, 18, 9, GOLD_L, 'opacity="0.8"')
    return out


def coin():
    out = circle(16, 16, 13, GOLD_M, f'stroke="{INK}" stroke-width="3"')
    out += circle(16, 16, 8, GOLD_D, 'opacity="0.5"')
    out += circle(12, 12, 3.5, GOLD_L)
    return out


def spark():
    out = circle(48, 48, 44, "url(#glow)")
    out += star(48, 48, 44, 7, 4, GOLD_L)
    out += star(48, 48, 26, 5, 4, "#ffffff", turn=math.pi / 4)
    return out


def rays():
    out = ""
    for k in range(16):
        a0 = 2 * math.pi * k / 16
        a1 = a0 + 2 * math.pi / 40
        out += path(f"M128,128 L{128 + 128 * math.cos(a0):.1f},{128 + 128 * math.sin(a0):.1f} "
                    f"L{128 + 128 * math.cos(a1):.1f},{128 + 128 * math.sin(a1):.1f} Z", GOLD_L, 'opacity="0.22"')
    return circle(128, 128, 128, "url(#rayglow)") + out


def ribbon():
    """The title's ribbon; sliced across its middle."""
    out = path("M2,14 L22,14 L22,58 L2,58 L12,36 Z", RED_D, f'stroke="{INK}" stroke-width="4" stroke-linejoin="round"')
    out += path("M94,14 L74,14 L74,58 L94,58 L84,36 Z", RED_D, f'stroke="{INK}" stroke-width="4" stroke-linejoin="round"')
    out += rr(14, 6, 68, 44, 8, "#c9434a", f'stroke="{INK}" stroke-width="4"')
    out += rr(20, 11, 56, 8, 4, "#ef7a6a", 'opacity="0.8"')
    return out


RAY_DEFS = (f'<radialGradient id="rayglow"><stop offset="0" stop-color="{GOLD_L}" stop-opacity="0.6"/>'
            f'<stop offset="1" stop-color="{GOLD_M}" stop-opacity="0"/></radialGradient>')


def main():
    write("chest_reveal", W, W, 6, chest_frame, (0.5, 0.1), defs=GLOW_DEFS, fps=14, loop=False)
    write("chest_glow", W, W, 4, chest_glow_frame, (0.5, 0.1), defs=GLOW_DEFS, fps=6)
    write("chest_idle", W, W, 2, chest_idle_frame, (0.5, 0.1), fps=3)
    write("chest_panel", 96, 96, 1, lambda i: panel(), border=[30, 30, 30, 30])
    write("chest_slot", 64, 64, 1, lambda i: slot(), border=[20, 20, 20, 20])
    write("chest_reel", 48, 48, 1, lambda i: window_slot(), border=[16, 16, 16, 16])
    write("chest_button", 96, 96, 1, lambda i: button(), border=[30, 30, 30, 30])
    write("chest_coin", 32, 32, 1, lambda i: coin())
    write("chest_spark", 96, 96, 1, lambda i: spark(), defs=GLOW_DEFS)
    write("chest_rays", 256, 256, 1, lambda i: rays(), defs=RAY_DEFS)
    write("chest_ribbon", 96, 64, 1, lambda i: ribbon(), border=[30, 20, 30, 20])
    with open(os.path.join(OUT, "chest_art.json"), "w") as f:
        json.dump({"sheets": manifest}, f, indent=1)
        f.write("\n")


if __name__ == "__main__":
    main()
