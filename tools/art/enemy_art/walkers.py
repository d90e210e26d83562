"""The two-legged enemies: one front-facing rig (legs, body, arms, head) in
many outfits. What tells them apart at a glance is the head (goblin ears, a
skull, a tusked ogre jaw, a dome), what is on it (hood, helmet, crown, jester
hat, straw hat, horns), the weapon and the gait: walkers swing their arms,
the dead reach forward and sway, ghouls stoop.
"""
from .kit import INK, el, path, rr, line, ramp, FEET, WHITE, GLOW_RED, GLOW_GREEN, GLOW_YELLOW, GLOW_CYAN, eyes

HIP = 68
SHOULDER = 48
HEAD_Y = 30


def gait(look, phase):
    """bob, left foot lift, right foot lift, arm swing, body tilt (degrees)."""
    if look.get("arms") == "reach":  # the dead shuffle: little lift, a heavy sway
        return [0, -1.5, 0, -1.5][phase], [0, -3, 0, 0][phase], [0, 0, 0, -3][phase], 0, [-4, 0, 4, 0][phase]
    return [0, -2.5, 0, -2.5][phase], [0, -5, 0, 0][phase], [0, 0, 0, -5][phase], [5, 0, -5, 0][phase], 0


def walker(pen, look, phase):
    skin_d, skin_m, skin_l = ramp(look["skin"])
    cloth_d, cloth_m, cloth_l = ramp(look.get("cloth", "wood"))
    w = look.get("w", 1.0)
    hunch = look.get("hunch", 0)
    bob, lift_a, lift_b, swing, tilt = gait(look, phase)

    def X(x):
        return 48 + (x - 48) * w

    head_y = HEAD_Y + hunch + bob
    top = SHOULDER + hunch * 0.6 + bob
    out = []

    # ---- behind the body: cape, a weapon carried on the back ----
    cape = look.get("cape")
    if cape:
        outer, lining = ramp(cape[0]), ramp(cape[1])
        sway = [0, 1.5, 0, -1.5][phase]
        pen.body(path(f"M{X(30)} {top} Q48 {top - 6} {X(66)} {top} L{X(76) + sway} {FEET - 4} "
                      f"Q48 {FEET + 2} {X(20) + sway} {FEET - 4} Z", outer[1]))
        pen.over(path(f"M{X(31)} {top + 3} L{X(22) + sway} {FEET - 6} L{X(30)} {FEET - 8} Z", lining[1]),
                 path(f"M{X(65)} {top + 3} L{X(74) + sway} {FEET - 6} L{X(66)} {FEET - 8} Z", lining[1]))
    back = look.get("back")
    if back:
        weapon(pen, back, look, phase, bob, behind=True)
    out.append(pen.layer())

    # ---- legs (or a robe to the ground) ----
    legs = look.get("legs", "legs")
    pants = look.get("pants", INK)
    boots = look.get("boots", ramp("wood")[0])
    if legs == "legs":
        for x, lift in ((39, lift_a), (57, lift_b)):
            pen.body(rr(X(x) - 5 * w, HIP + bob * 0.3 + lift, 10 * w, FEET - HIP - 1, 4, pants))
            pen.body(rr(X(x) - 6.5 * w, FEET - 8 + lift, 13 * w, 8, 3.5, boots))
        if look.get("bony_legs"):
            pen.over(line(f"M{X(39)} {HIP + 4} L{X(39)} {FEET - 9 + lift_a}", ramp("bone")[2], 2),
                     line(f"M{X(57)} {HIP + 4} L{X(57)} {FEET - 9 + lift_b}", ramp("bone")[2], 2))
    elif legs == "robe":
        hem = [0, 2, 0, -2][phase]
        pen.body(path(f"M{X(30)} {top + 6} L{X(22) + hem} {FEET} Q48 {FEET + 3} {X(74) + hem} {FEET} L{X(66)} {top + 6} Z",
                      cloth_m))
        pen.over(path(f"M{X(40)} {top + 14} L{X(34) + hem} {FEET - 1} M{X(56)} {top + 14} L{X(62) + hem} {FEET - 1}",
                      "none", f'stroke="{cloth_d}" stroke-width="2.5" opacity="0.7"'))

    # ---- body ----
    hem_y = HIP + 6 + bob
    pen.body(path(f"M{X(32)} {top} Q48 {top - 6} {X(64)} {top} L{X(67)} {hem_y} Q48 {hem_y + 5} {X(29)} {hem_y} Z",
                  cloth_m))
    if look.get("armor"):
        a_d, a_m, a_l = ramp(look["armor"])
        pen.over(path(f"M{X(34)} {top + 1} Q48 {top - 4} {X(62)} {top + 1} L{X(60)} {top + 16} Q48 {top + 20} {X(36)} {top + 16} Z",
                      a_m),
                 el(X(33), top + 2, 8 * w, 6, a_l), el(X(63), top + 2, 8 * w, 6, a_l),
                 line(f"M48 {top + 2} L48 {top + 17}", a_d, 2))
    else:
        pen.over(path(f"M{X(33)} {top + 2} Q48 {top + 8} {X(63)} {top + 2}", "none",
                      f'stroke="{cloth_l}" stroke-width="2.5" opacity="0.8"'),
                 path(f"M{X(58)} {top + 4} L{X(64)} {hem_y - 1} L{X(56)} {hem_y + 1} Z", cloth_d, 'opacity="0.55"'))
    for mark in look.get("marks", ()):
        body_mark(pen, mark, look, X, top, hem_y, bob, phase)
    belt = look.get("belt")
    if belt:
        pen.over(rr(X(30), HIP - 2 + bob, 38 * w, 5, 2, belt))
    out.append(pen.layer())

    # ---- arms and hands ----
    arms = look.get("arms", "swing")
    hand = look.get("hand", skin_m)
    if arms == "reach":
        up = [0, 2, 0, -2][phase]
        for side, lift in ((-1, up), (1, -up)):
            x0 = X(48 + side * 14)
            pen.body(rr(x0 - 5, top + 4 + lift, 10, 16, 5, cloth_m if look.get("sleeves", True) else skin_m))
            pen.body(el(x0, top + 20 + lift, 6.5, 5.5, hand))
            pen.over(line(f"M{x0 - 4} {top + 24 + lift} l-1 3 M{x0} {top + 25 + lift} l0 3 M{x0 + 4} {top + 24 + lift} l1 3",
                          INK, 1.8))
    else:
        for side, s in ((-1, swing), (1, -swing)):
            hx = X(48 + side * 20) - s * 0.2 * side
            hy = HIP - 2 + bob + s * 0.5 * side
            pen.body(path(f"M{X(48 + side * 14)} {top + 2} L{hx - 3} {hy} L{hx + 3} {hy} Z", cloth_m))
            pen.body(el(hx, hy, 5.5, 5.5, hand))
            if arms == "claws":
                pen.over(line(f"M{hx - 3} {hy + 4} l-1 5 M{hx} {hy + 5} l0 5 M{hx + 3} {hy + 4} l1 5", ramp("bone")[2], 1.8))
    out.append(pen.layer())

    # ---- head ----
    head(pen, look, head_y, phase)
    out.append(pen.layer())
    hat = look.get("hat")
    if hat:
        headgear(pen, hat, look, head_y, phase)
        out.append(pen.layer())
    if look.get("shield"):
        s_d, s_m, s_l = ramp(look["shield"])
        sx, sy = X(29), HIP - 8 + bob
        pen.body(el(sx, sy, 11, 13, s_m))
        pen.over(el(sx, sy, 7, 9, "none", f'stroke="{s_l}" stroke-width="2.5"'), el(sx, sy, 3, 3, ramp("gold")[1]))
        out.append(pen.layer())
    if look.get("weapon"):
        weapon(pen, look["weapon"], look, phase, bob, behind=False)
        out.append(pen.layer())
    body = "".join(out)
    return f'<g transform="rotate({tilt} 48 {FEET})">{body}</g>' if tilt else body


def body_mark(pen, mark, look, X, top, hem_y, bob, phase):
    bone = ramp("bone")
    if mark == "ribs":
        for k in range(3):
            y = top + 6 + k * 5
            pen.over(line(f"M{X(38)} {y} Q48 {y + 3} {X(58)} {y}", bone[2], 2.4))
        pen.over(line(f"M48 {top + 3} L48 {hem_y - 4}", bone[2], 2.6))
    elif mark == "torn":
        pen.over(path(f"M{X(30)} {hem_y - 1} l4 -7 l3 6 l4 -5 l3 5 l5 -8 l3 8 l4 -4 l3 5 l4 -6 l3 6 Z",
                      ramp(look["skin"])[1]))
    elif mark == "bandage":
        pen.over(line(f"M{X(32)} {top + 6} L{X(64)} {top + 16}", ramp("cloth")[1], 4),
                 line(f"M{X(34)} {top + 16} L{X(62)} {top + 8}", ramp("cloth")[2], 3))
    elif mark == "belly":
        pen.over(el(48, top + 15, 12 * look.get("w", 1), 9, ramp(look["skin"])[1]),
                 el(48, top + 17, 1.5, 1.5, ramp(look["skin"])[0]))
    elif mark == "diamonds":
        a, b = ramp(look.get("pattern", "violet"))[1], ramp("gold")[1]
        for k, x in enumerate((36, 48, 60)):
            y = top + 9
            pen.over(path(f"M{X(x)} {y - 6} l5 6 l-5 6 l-5 -6 Z", a if k % 2 else look.get("pattern2", b)))
    elif mark == "sash":
        pen.over(line(f"M{X(33)} {top + 2} L{X(62)} {hem_y - 2}", ramp(look.get("sash", "red"))[1], 4.5))
    elif mark == "skulls":
        for x in (38, 58):
            pen.over(el(X(x), hem_y - 6, 3.5, 3.2, bone[1]), el(X(x) - 1.2, hem_y - 6.3, 0.9, 0.9, INK),
                     el(X(x) + 1.2, hem_y - 6.3, 0.9, 0.9, INK))
    elif mark == "apron":
        pen.over(rr(X(38), top + 10, 20 * look.get("w", 1), hem_y - top - 10, 3, ramp("cloth")[1]))
    elif mark == "patches":
        pen.over(rr(X(36), top + 12, 7, 7, 1, ramp("dirt")[2]), rr(X(55), top + 5, 6, 6, 1, ramp("wood")[2]))
    elif mark == "chain":
        for k in range(4):
            pen.over(el(X(36) + k * 7 * look.get("w", 1), top + 6 + k * 3, 3, 2, "none",
                        f'stroke="{ramp("steel")[1]}" stroke-width="1.6"'))


def head(pen, look, hy, phase):
    skin_d, skin_m, skin_l = ramp(look["skin"])
    kind = look.get("head", "round")
    eye = look.get("eyes", {})
    glow = eye.get("glow")
    if kind == "goblin":
        pen.body(path(f"M34 {hy} L10 {hy - 10} L32 {hy + 10} Z", skin_m), path(f"M62 {hy} L86 {hy - 10} L64 {hy + 10} Z", skin_m),
                 el(48, hy + 2, 18, 15, skin_m))
        pen.over(path(f"M16 {hy - 7} L32 {hy + 5} L33 {hy} Z", skin_l, 'opacity="0.6"'),
                 path(f"M80 {hy - 7} L64 {hy + 5} L63 {hy} Z", skin_l, 'opacity="0.6"'),
                 el(44, hy - 6, 9, 3.5, skin_l, 'opacity="0.55"'))
        eyes(pen, 48, hy + 1, 13, 3.6, glow=glow or GLOW_YELLOW)
        pen.over(el(48 - 6.5, hy + 1.5, 1.4, 2.4, INK), el(48 + 6.5, hy + 1.5, 1.4, 2.4, INK),
                 line(f"M41 {hy + 10} Q48 {hy + 13} 55 {hy + 10}", INK, 2.2), path(f"M44 {hy + 10.5} l1.5 3 l1.5 -2.5 Z", WHITE))
        return
    if kind == "skull":
        b_d, b_m, b_l = ramp("bone")
        pen.body(el(48, hy, 16, 15, b_m), rr(39, hy + 8, 18, 10, 4, b_m))
        pen.over(el(42, hy + 1, 4.5, 5, INK), el(54, hy + 1, 4.5, 5, INK), path(f"M48 {hy + 6} l-2 4 l4 0 Z", INK),
                 line(f"M42 {hy + 14} L54 {hy + 14} M45 {hy + 12} l0 4 M48 {hy + 12} l0 4 M51 {hy + 12} l0 4", INK, 1.6),
                 el(43, hy - 8, 6, 3, b_l, 'opacity="0.8"'))
        g = glow or GLOW_RED
        pen.over(el(42, hy + 1.5, 1.8, 1.8, g), el(54, hy + 1.5, 1.8, 1.8, g))
        return
    if kind == "ogre":
        pen.body(el(48, hy + 3, 16, 14, skin_m), rr(35, hy + 6, 26, 13, 6, skin_m))
        pen.body(el(31, hy + 2, 4, 5, skin_m), el(65, hy + 2, 4, 5, skin_m))
        pen.over(el(44, hy - 5, 8, 3, skin_l, 'opacity="0.6"'), line(f"M40 {hy - 1} L46 {hy + 1} M56 {hy - 1} L50 {hy + 1}", INK, 2.6),
                 el(43, hy + 3, 2.2, 2.2, INK), el(53, hy + 3, 2.2, 2.2, INK),
                 line(f"M40 {hy + 13} Q48 {hy + 11} 56 {hy + 13}", INK, 2.2),
                 path(f"M40 {hy + 13} l1 -6 l3 5 Z", ramp("bone")[2]), path(f"M56 {hy + 13} l-1 -6 l-3 5 Z", ramp("bone")[2]))
        return
    if kind == "alien":
        pen.body(el(48, hy - 2, 20, 18, skin_m), path(f"M38 {hy + 8} Q48 {hy + 22} 58 {hy + 8} Z", skin_m))
        pen.over(el(42, hy - 12, 9, 4, skin_l, 'opacity="0.7"'),
                 el(40, hy + 2, 6, 4, INK, 'transform="rotate(20 40 {0})"'.format(hy + 2)),
                 el(56, hy + 2, 6, 4, INK, 'transform="rotate(-20 56 {0})"'.format(hy + 2)),
                 el(41.5, hy + 0.5, 1.6, 1.2, WHITE), el(57.5, hy + 0.5, 1.6, 1.2, WHITE),
                 line(f"M46 {hy + 12} L50 {hy + 12}", INK, 1.8))
        for x in (40, 56):
            pen.body(line(f"M{x} {hy - 16} L{x + (x - 48) * 0.6} {hy - 26}", skin_m, 2.5))
            pen.body(el(x + (x - 48) * 0.6, hy - 27, 3, 3, GLOW_GREEN))
        return
    # round faces: humans, zombies, ghouls, vampires
    pen.body(el(48, hy, 16, 15.5, skin_m))
    if look.get("ears"):
        pen.body(path(f"M33 {hy - 2} L26 {hy - 10} L34 {hy + 5} Z", skin_m), path(f"M63 {hy - 2} L70 {hy - 10} L62 {hy + 5} Z", skin_m))
    pen.over(el(43, hy - 8, 7, 3, skin_l, 'opacity="0.6"'))
    hair(pen, look, hy)
    if glow:
        eyes(pen, 48, hy + 1, 12, 2.6, glow=glow, angry=eye.get("angry", False))
    else:
        eyes(pen, 48, hy + 1, 12, 2.4, color=eye.get("color", INK), angry=eye.get("angry", False))
    mouth = look.get("mouth", "line")
    if mouth == "line":
        pen.over(line(f"M45 {hy + 9} L51 {hy + 9}", INK, 2))
    elif mouth == "grin":
        pen.over(line(f"M42 {hy + 8} Q48 {hy + 12} 54 {hy + 8}", INK, 2))
    elif mouth == "open":
        pen.over(el(48, hy + 9.5, 4, 3 + [0, 1, 0, 1][phase], INK))
    elif mouth == "fangs":
        pen.over(line(f"M43 {hy + 8} Q48 {hy + 10} 53 {hy + 8}", INK, 2),
                 path(f"M44.5 {hy + 8.6} l1.4 3.6 l1.4 -3.2 Z", WHITE), path(f"M49.5 {hy + 8.9} l1.4 3.4 l1.4 -3.7 Z", WHITE))
    elif mouth == "stitched":
        pen.over(line(f"M41 {hy + 9} L55 {hy + 9} M43 {hy + 7} l0 4 M46 {hy + 7} l0 4 M49 {hy + 7} l0 4 M52 {hy + 7} l0 4",
                      INK, 1.6))
    for mark in look.get("face", ()):
        if mark == "beard":
            pen.over(path(f"M36 {hy + 4} Q48 {hy + 26} 60 {hy + 4} Q56 {hy + 12} 48 {hy + 12} Q40 {hy + 12} 36 {hy + 4} Z",
                          look.get("beard", ramp("hair")[0])))
        elif mark == "eyepatch":
            pen.over(el(42, hy + 1, 4.2, 4, INK), line(f"M33 {hy - 5} L60 {hy - 7}", INK, 1.8))
        elif mark == "scar":
            pen.over(line(f"M53 {hy - 6} L58 {hy + 6}", ramp("red")[0], 1.8))
        elif mark == "stitches":
            pen.over(line(f"M38 {hy - 9} L56 {hy - 12} M41 {hy - 12} l1 5 M46 {hy - 13} l1 5 M51 {hy - 14} l1 5",
                          INK, 1.4))
        elif mark == "blush":
            pen.over(el(38, hy + 6, 3, 1.8, "#e89a86", 'opacity="0.7"'), el(58, hy + 6, 3, 1.8, "#e89a86", 'opacity="0.7"'))
        elif mark == "mask":
            pen.over(path(f"M34 {hy - 4} L62 {hy - 4} L60 {hy + 4} L36 {hy + 4} Z", INK, 'opacity="0.85"'),
                     el(42, hy, 2, 2, GLOW_YELLOW), el(54, hy, 2, 2, GLOW_YELLOW))
        elif mark == "rot":
            pen.over(el(55, hy + 4, 3.5, 2.5, ramp(look["skin"])[0]), el(39, hy - 3, 2.5, 2, ramp(look["skin"])[0]))
        elif mark == "paint":
            pen.over(line(f"M36 {hy + 3} l6 0 M54 {hy + 3} l6 0", WHITE, 2), el(48, hy + 2, 1.8, 1.8, ramp("red")[1]))


def hair(pen, look, hy):
    style = look.get("hair")
    if not style:
        return
    h_d, h_m, h_l = ramp(look.get("hair_color", "hair"))
    if style == "short":
        pen.over(path(f"M32 {hy - 1} Q32 {hy - 17} 48 {hy - 17} Q64 {hy - 17} 64 {hy - 1} Q58 {hy - 9} 48 {hy - 8} "
                      f"Q38 {hy - 9} 32 {hy - 1} Z", h_m))
    elif style == "long":
        pen.over(path(f"M31 {hy + 10} Q28 {hy - 18} 48 {hy - 17} Q68 {hy - 18} 65 {hy + 10} L60 {hy + 2} Q60 {hy - 8} 48 {hy - 8} "
                      f"Q36 {hy - 8} 36 {hy + 2} Z", h_m))
    elif style == "messy":
        pen.over(path(f"M32 {hy - 2} l-2 -8 l6 2 l1 -8 l6 4 l5 -7 l4 7 l6 -5 l1 8 l6 -2 l-2 9 Q48 {hy - 8} 32 {hy - 2} Z", h_m))
    elif style == "mohawk":
        pen.over(path(f"M44 {hy - 12} l-1 -10 l4 3 l1 -7 l3 6 l3 -4 l-1 12 Z", h_m))
    elif style == "slick":
        pen.over(path(f"M32 {hy - 1} Q30 {hy - 18} 48 {hy - 17} Q66 {hy - 18} 64 {hy - 1} L56 {hy - 9} L48 {hy - 3} L40 {hy - 9} Z",
                      h_m), line(f"M38 {hy - 13} Q46 {hy - 16} 54 {hy - 14}", h_l, 2))
    elif style == "tufts":
        pen.over(path(f"M33 {hy - 4} l-4 -6 l7 1 Z", h_m), path(f"M63 {hy - 4} l4 -6 l-7 1 Z", h_m))


def headgear(pen, hat, look, hy, phase):
    c = ramp(look.get("hat_color", look.get("cloth", "wood")))
    steel, gold = ramp("steel"), ramp("gold")
    if hat == "hood":
        pen.body(path(f"M30 {hy + 10} Q26 {hy - 22} 48 {hy - 22} Q70 {hy - 22} 66 {hy + 10} Q64 {hy - 8} 48 {hy - 9} "
                      f"Q32 {hy - 8} 30 {hy + 10} Z", c[1]))
        pen.over(line(f"M38 {hy - 16} Q48 {hy - 20} 58 {hy - 16}", c[2], 2.4))
    elif hat == "tallhood":
        pen.body(path(f"M30 {hy + 12} Q26 {hy - 14} 48 {hy - 34} Q70 {hy - 14} 66 {hy + 12} Q64 {hy - 8} 48 {hy - 9} "
                      f"Q32 {hy - 8} 30 {hy + 12} Z", c[1]))
        pen.over(line(f"M40 {hy - 16} Q46 {hy - 26} 48 {hy - 30}", c[2], 2.4))
    elif hat == "helmet":
        pen.body(path(f"M31 {hy - 1} Q31 {hy - 20} 48 {hy - 20} Q65 {hy - 20} 65 {hy - 1} Z", steel[1]),
                 rr(46, hy - 4, 4, 11, 1.5, steel[1]))
        pen.over(el(42, hy - 14, 6, 3, steel[2], 'opacity="0.9"'), rr(31, hy - 4, 34, 3, 1, steel[0]))
    elif hat == "crown":
        pen.body(path(f"M35 {hy - 9} L35 {hy - 22} L40 {hy - 15} L44 {hy - 25} L48 {hy - 15} L52 {hy - 25} L56 {hy - 15} "
                      f"L61 {hy - 22} L61 {hy - 9} Z", gold[1]))
        pen.over(el(48, hy - 12, 2.2, 2.2, ramp("red")[1]), el(39, hy - 12, 1.6, 1.6, ramp("jelly")[1]),
                 el(57, hy - 12, 1.6, 1.6, ramp("jelly")[1]))
    elif hat == "jester":
        a, b = ramp(look.get("hat_a", "red")), ramp(look.get("hat_b", "violet"))
        flop = [0, 2, 0, -2][phase]
        pen.body(path(f"M32 {hy - 6} Q30 {hy - 22} 18 {hy - 26 + flop} Q34 {hy - 28} 48 {hy - 14} Z", a[1]),
                 path(f"M64 {hy - 6} Q66 {hy - 22} 78 {hy - 26 - flop} Q62 {hy - 28} 48 {hy - 14} Z", b[1]),
                 path(f"M32 {hy - 6} Q48 {hy - 16} 64 {hy - 6} Z", a[1]),
                 el(18, hy - 26 + flop, 3.5, 3.5, gold[1]), el(78, hy - 26 - flop, 3.5, 3.5, gold[1]))
        pen.over(rr(31, hy - 8, 34, 4, 2, gold[1]))
    elif hat == "straw":
        pen.body(el(48, hy - 8, 26, 6, ramp("sand")[1]), path(f"M37 {hy - 8} Q38 {hy - 22} 48 {hy - 22} Q58 {hy - 22} 59 {hy - 8} Z",
                                                              ramp("sand")[1]))
        pen.over(rr(37, hy - 12, 22, 3.5, 1.5, ramp("red")[1]), line(f"M26 {hy - 7} Q48 {hy - 3} 70 {hy - 7}", ramp("sand")[0], 1.6))
    elif hat == "bandana":
        pen.body(path(f"M32 {hy - 3} Q32 {hy - 18} 48 {hy - 18} Q64 {hy - 18} 64 {hy - 3} Z", c[1]),
                 path(f"M63 {hy - 7} l10 -2 l-4 6 l6 4 l-11 -2 Z", c[1]))
        pen.over(el(40, hy - 12, 1.4, 1.4, WHITE), el(50, hy - 14, 1.4, 1.4, WHITE), el(57, hy - 10, 1.4, 1.4, WHITE))
    elif hat == "cap":
        pen.body(path(f"M33 {hy - 5} Q33 {hy - 18} 48 {hy - 18} Q63 {hy - 18} 63 {hy - 5} Z", c[1]), el(48, hy - 5, 17, 3, c[0]))
    elif hat == "horns":
        h = ramp(look.get("horn", "bone"))
        pen.body(path(f"M36 {hy - 10} Q26 {hy - 16} 28 {hy - 30} Q34 {hy - 20} 42 {hy - 14} Z", h[1]),
                 path(f"M60 {hy - 10} Q70 {hy - 16} 68 {hy - 30} Q62 {hy - 20} 54 {hy - 14} Z", h[1]))
    elif hat == "captain":
        pen.body(path(f"M31 {hy - 2} Q31 {hy - 18} 48 {hy - 19} Q65 {hy - 18} 65 {hy - 2} Z", steel[1]),
                 path(f"M44 {hy - 18} Q46 {hy - 34} 60 {hy - 34} Q54 {hy - 28} 52 {hy - 18} Z", ramp("red")[1]))
        pen.over(rr(31, hy - 5, 34, 4, 1.5, gold[1]), el(41, hy - 13, 5, 2.5, steel[2]))
    elif hat == "feathers":
        for k, (dx, col) in enumerate(((-14, "red"), (-7, "gold"), (0, "jelly"), (7, "gold"), (14, "red"))):
            pen.body(el(48 + dx, hy - 20 + abs(dx) * 0.4, 3.5, 10, ramp(col)[1],
                        f'transform="rotate({dx * 2} {48 + dx} {hy - 12})"'))
        pen.body(rr(33, hy - 12, 30, 6, 3, ramp("wood")[1]))
    elif hat == "hornhelm":
        a = ramp(look.get("armor", "ash"))
        pen.body(path(f"M36 {hy - 8} Q22 {hy - 14} 22 {hy - 30} Q30 {hy - 20} 40 {hy - 16} Z", ramp("bone")[1]),
                 path(f"M60 {hy - 8} Q74 {hy - 14} 74 {hy - 30} Q66 {hy - 20} 56 {hy - 16} Z", ramp("bone")[1]),
                 path(f"M31 {hy + 10} Q30 {hy - 20} 48 {hy - 20} Q66 {hy - 20} 65 {hy + 10} Q48 {hy + 16} 31 {hy + 10} Z", a[1]))
        pen.over(rr(36, hy - 1, 24, 4, 2, INK), rr(38, hy - 0.5, 20, 2.5, 1.2, GLOW_RED),
                 el(42, hy - 13, 6, 3, a[2], 'opacity="0.8"'))
    elif hat == "pot":
        pen.body(path(f"M33 {hy - 6} L35 {hy - 20} L61 {hy - 20} L63 {hy - 6} Z", ramp("ash")[1]), rr(30, hy - 8, 36, 4, 2, ramp("ash")[0]))
    elif hat == "wizard":
        pen.body(el(48, hy - 8, 22, 5, c[1]), path(f"M34 {hy - 8} Q44 {hy - 18} 56 {hy - 38} Q56 {hy - 18} 62 {hy - 8} Z", c[1]))
        pen.over(el(56, hy - 37, 2.5, 2.5, gold[2]))


def weapon(pen, kind, look, phase, bob, behind):
    """Held in the right hand (the viewer's right), or carried across the back."""
    w = look.get("w", 1.0)
    hx, hy = 48 + 20 * w, HIP - 2 + bob
    wood, steel, gold, fire = ramp("wood"), ramp("steel"), ramp("gold"), ramp("fire")
    if kind == "club":
        pen.body(path(f"M{hx - 2} {hy + 2} L{hx + 6} {hy - 28} Q{hx + 14} {hy - 34} {hx + 14} {hy - 22} L{hx + 3} {hy + 3} Z", wood[1]))
        pen.over(line(f"M{hx + 8} {hy - 24} l3 -4", wood[2], 2.4))
    elif kind == "bigclub":
        pen.body(path(f"M{hx - 3} {hy + 3} L{hx + 4} {hy - 30} Q{hx + 18} {hy - 42} {hx + 20} {hy - 24} L{hx + 4} {hy + 4} Z", wood[1]))
        for dy in (-34, -26, -18):
            pen.body(path(f"M{hx + 14} {hy + dy} l6 -2 l-4 5 Z", steel[2]))
    elif kind == "sword":
        pen.body(rr(hx - 2.5, hy - 34, 5, 32, 2, steel[2]), rr(hx - 8, hy - 4, 16, 4, 2, gold[1]), rr(hx - 2, hy, 4, 7, 1.5, wood[0]))
        pen.over(line(f"M{hx} {hy - 31} L{hx} {hy - 6}", steel[1], 1.4))
    elif kind == "axe":
        pen.body(rr(hx - 2, hy - 30, 4.5, 38, 2, wood[1]),
                 path(f"M{hx + 2} {hy - 28} Q{hx + 16} {hy - 32} {hx + 16} {hy - 18} Q{hx + 10} {hy - 20} {hx + 2} {hy - 16} Z", steel[1]))
        pen.over(line(f"M{hx + 14} {hy - 28} Q{hx + 17} {hy - 24} {hx + 15} {hy - 19}", steel[2], 1.8))
    elif kind == "spear":
        pen.body(rr(hx - 2, hy - 50, 4, 62, 2, wood[1]), path(f"M{hx} {hy - 62} l5 12 l-10 0 Z", steel[2]))
    elif kind == "pitchfork":
        pen.body(rr(hx - 2, hy - 44, 4, 56, 2, wood[1]), rr(hx - 8, hy - 46, 16, 3.5, 1.5, steel[1]))
        for dx in (-7, 0, 7):
            pen.body(rr(hx + dx - 1.3, hy - 58, 2.6, 13, 1.2, steel[1]))
    elif kind == "torch":
        f = [0, 1.5, -1, 1][phase]
        pen.body(rr(hx - 2.5, hy - 22, 5, 26, 2, wood[1]),
                 path(f"M{hx - 7} {hy - 22} Q{hx - 8 + f} {hy - 34} {hx + f} {hy - 42} Q{hx + 8} {hy - 32} {hx + 7} {hy - 22} Z", fire[1]))
        pen.over(path(f"M{hx - 3} {hy - 23} Q{hx - 3} {hy - 31} {hx + f * 0.5} {hy - 35} Q{hx + 4} {hy - 29} {hx + 3} {hy - 23} Z", fire[2]))
    elif kind == "bow":
        bx = 48 - 22 * w
        pen.body(path(f"M{bx + 2} {hy - 34} Q{bx - 12} {hy - 12} {bx + 2} {hy + 10} Q{bx - 6} {hy - 12} {bx + 2} {hy - 34} Z", wood[1]))
        pen.over(line(f"M{bx + 2} {hy - 34} L{bx + 2} {hy + 10}", ramp("cloth")[2], 1))
    elif kind in ("staff_orb", "staff_skull"):
        sx = 48 - 22 * w
        pen.body(rr(sx - 2.5, hy - 48, 5, 62, 2, wood[0] if kind == "staff_skull" else wood[1]))
        if kind == "staff_orb":
            pen.body(el(sx, hy - 52, 7, 7, look.get("orb", ramp("jelly")[1])))
            pen.over(el(sx - 2, hy - 54, 2.4, 2, WHITE, 'opacity="0.8"'))
        else:
            pen.body(el(sx, hy - 53, 7.5, 7, ramp("bone")[1]))
            pen.over(el(sx - 2.6, hy - 53, 1.8, 1.8, GLOW_GREEN), el(sx + 2.6, hy - 53, 1.8, 1.8, GLOW_GREEN),
                     el(sx, hy - 53, 12, 12, GLOW_GREEN, f'opacity="{[0.12, 0.2, 0.28, 0.2][phase]}"'))
    elif kind == "dagger":
        pen.body(path(f"M{hx} {hy - 20} l3 14 l-6 0 Z", steel[2]), rr(hx - 5, hy - 6, 10, 3, 1.5, gold[1]))
    elif kind == "hammer":
        pen.body(rr(hx - 2, hy - 28, 4.5, 36, 2, wood[1]), rr(hx - 9, hy - 36, 18, 11, 2.5, steel[1]))
        pen.over(rr(hx - 8, hy - 35, 6, 3, 1, steel[2]))
    elif kind == "scythe":
        pen.body(rr(hx - 2, hy - 50, 4, 60, 2, wood[0]),
                 path(f"M{hx} {hy - 50} Q{hx - 26} {hy - 54} {hx - 34} {hy - 36} Q{hx - 20} {hy - 46} {hx} {hy - 44} Z", steel[1]))
    elif kind == "cleaver":
        pen.body(rr(hx - 2, hy - 6, 4, 10, 1.5, wood[0]), path(f"M{hx - 3} {hy - 6} L{hx - 3} {hy - 24} L{hx + 12} {hy - 24} "
                                                               f"L{hx + 10} {hy - 6} Z", steel[1]))
        pen.over(el(hx + 6, hy - 20, 1.6, 1.6, INK), line(f"M{hx - 2} {hy - 9} L{hx + 9} {hy - 9}", ramp("gore")[1], 2))
    elif kind == "greatsword":
        pen.body(rr(hx - 4, hy - 52, 8, 50, 2.5, ramp("ash")[2]), rr(hx - 11, hy - 4, 22, 5, 2, ramp("gore")[1]),
                 rr(hx - 2.5, hy, 5, 9, 1.5, INK))
        pen.over(line(f"M{hx} {hy - 48} L{hx} {hy - 8}", GLOW_RED, 1.4, 'opacity="0.8"'))
    elif kind == "cards":
        for k in range(3):
            pen.body(rr(hx - 6 + k * 5, hy - 14 - k * 2, 8, 11, 1.5, WHITE, f'transform="rotate({k * 15 - 15} {hx} {hy})"'))
        pen.over(el(hx + 1, hy - 9, 1.8, 1.8, ramp("red")[1]))
    elif kind == "sack":
        pen.body(el(hx + 6, hy - 4, 10, 11, ramp("sand")[1]))
        pen.over(line(f"M{hx + 2} {hy - 14} l8 0", ramp("sand")[0], 2), el(hx + 6, hy - 2, 2.2, 2.2, ramp("gold")[1]))
