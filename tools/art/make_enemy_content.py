#!/usr/bin/env python3
"""Writes the enemy content from the kinds table (tools/art/enemy_art/kinds.py):
the enemies database (each entry naming its behaviour template, the chaser
or the flier), one animator controller per kind, the flier template, and the
lineup scene that shows them all. Run it after changing the table, then
the content check:  python3 tools/art/make_enemy_content.py
"""
import json
import os
import sys

sys.path.insert(0, os.path.dirname(__file__))

from enemy_art import FRAMES, right_sheet_name, sheet_name, stem  # noqa: E402
from enemy_art.kinds import KINDS  # noqa: E402

CONTENT = os.path.join(os.path.dirname(__file__), "..", "..", "content")
ENEMY_LAYER = 7
SHADOW_ORDER = -5000  # below every body on the y-sorted layer


def dump(rel, value):
    path = os.path.join(CONTENT, rel)
    os.makedirs(os.path.dirname(path), exist_ok=True)
    with open(path, "w") as f:
        json.dump(value, f, indent=2)
        f.write("\n")


def r3(x):
    return round(x, 3)


def controller(entry):
    walk = {"name": "Walk", "clip": sheet_name(entry)}
    if right_sheet_name(entry):  # a profile faces the way it walks
        walk.update({"directionX": "MoveX", "directionY": "MoveY", "directions": [
            {"clip": sheet_name(entry), "x": -1, "y": 0}, {"clip": right_sheet_name(entry), "x": 1, "y": 0}]})
    return {"kind": "AnimatorController",
            "parameters": [{"name": "MoveX", "type": "Float"}, {"name": "MoveY", "type": "Float"}],
            "defaultState": "Walk", "states": [walk], "transitions": []}


CHASER = "templates/enemies/enemy_chaser.json"
FLIER = "templates/enemies/enemy_flier.json"
# The kinds that shoot or charge walk like the chasers but with their own
# behaviour; its templates (hand-authored beside the chaser) hold its numbers.
OWN_TEMPLATES = {
    "Plant": "templates/enemies/enemy_spitter.json",
    "GoblinShaman": "templates/enemies/enemy_hexer.json",
    "Necromancer": "templates/enemies/enemy_hexer.json",
    "JesterRange": "templates/enemies/enemy_juggler.json",
    # and two that charge along a path they first show on the ground
    "OgreGrunt": "templates/enemies/enemy_brute.json",
    "UndeadWolf": "templates/enemies/enemy_lunger.json",
}
WALKER_SHADOW = 0.85  # of the chaser's shadow: a little narrower than the body
FLIER_SHADOW = 1.0


def knockback_resistance(entry):
    if entry["heavy"]:
        return 1.0
    return 0.6 if entry["tier"] in ("elite", "giant") else 0.0


def flier_template():
    """The chaser's flying cousin: its body floats half a unit up in the
    drawing, so hits aim there, over a smaller shadow."""
    return {"kind": "Template", "object": {
        "name": "Flying Enemy", "layer": ENEMY_LAYER,
        "components": [
            {"type": "EnemyBehavior", "fields": {
                "speed": 1.0, "damage": 1.0, "hp": 1.0, "canBeKickedBack": True, "shouldFadeIn": True,
                "spriteRenderer": {"ref": "body"}, "dissolveSettings": "enemies/dissolve_default.json",
                "shadowSprite": {"ref": "shadow"}, "enemyCollider": {"ref": "collider"}, "enemyAnimator": {"ref": "body"},
                "hitScaleAmount": 0.2, "hitColor": "#ffffffff", "animatorDisableDistance": 12}},
            {"id": "collider", "type": "CircleCollider2D", "fields": {"isTrigger": True, "radius": 0.26, "offset": [0, 0.5]}},
        ],
        "children": [
            {"name": "Shadow", "id": "shadow", "position": [0, 0.02, 0], "scale": [0.45, 0.45, 1],
             "components": [{"type": "SpriteRenderer", "fields": {"sprite": "shadow", "sortingOrder": SHADOW_ORDER}}]},
            {"name": "Body", "id": "body", "components": [
                {"type": "SpriteRenderer", "fields": {"sprite": "enemy_bat_walk_0"}},
                {"type": "Animator", "fields": {"controller": "animation/enemies/bat.json"}}]},
        ]}}


def entry_json(e):
    first = f"{sheet_name(e)}_0"
    template = OWN_TEMPLATES.get(e["name"], FLIER if e["fly"] else CHASER)
    return {"type": e["name"], "prefab": {"template": template}, "icon": first,
            "hp": e["hp"], "damage": e["damage"], "speed": e["speed"], "knockbackResistance": knockback_resistance(e),
            "size": e["scale"], "sprite": first, "animation": f"animation/enemies/{stem(e['name'])}.json",
            "tint": [1, 1, 1, 1], "shadowScale": FLIER_SHADOW if e["fly"] else WALKER_SHADOW, "hover": 0,
            "enemyDrop": [{"dropType": kind, "chance": chance} for kind, chance in e["drops"]]}


def database():
    return {"kind": "EnemiesDatabase", "enemies": [entry_json(e) for e in KINDS]}


def shown(e, x, y):
    """A kind as the spawner dresses it, without the behaviour: a lineup
    stands still, and its walk plays on the spot."""
    s = e["scale"]
    shadow = (0.45 * FLIER_SHADOW if e["fly"] else 0.7 * WALKER_SHADOW) * s
    return {"name": e["name"], "position": [r3(x), r3(y), 0], "children": [
        {"name": "Shadow", "position": [0, 0.02, 0], "scale": [r3(shadow), r3(shadow), 1],
         "components": [{"type": "SpriteRenderer", "fields": {"sprite": "shadow", "sortingOrder": SHADOW_ORDER}}]},
        {"name": "Body", "scale": [r3(s), r3(s), 1], "components": [
            {"type": "SpriteRenderer", "fields": {"sprite": f"{sheet_name(e)}_0"}},
            {"type": "Animator", "fields": {"controller": f"animation/enemies/{stem(e['name'])}.json"}}]}]}


def lineup():
    """Every kind standing in rows by tier, the elites at the back, labelled."""
    objects = [
        {"name": "Main Camera", "tag": "MainCamera", "position": [0, 0, -10], "components": [
            {"type": "Camera", "fields": {"orthographicSize": 6.6, "backgroundColor": [0.08, 0.1, 0.11, 1],
                                          "pixelSnap": True, "ySortedLayers": [0]}}]},
        {"name": "Ground", "components": [
            {"type": "SpriteRenderer", "fields": {"sprite": "ground_grass_0", "drawMode": "Tiled", "size": [30, 16],
                                                  "sortingLayer": -10}}]},
    ]
    per_row = 10
    rows = [KINDS[i:i + per_row] for i in range(0, len(KINDS), per_row)]
    top = 4.4  # the feet of the first row
    for r, row in enumerate(rows):
        y = top - r * 1.9
        for c, entry in enumerate(row):
            x = (c - (len(row) - 1) / 2) * (2.05 if len(row) == per_row else 2.3)
            objects.append(shown(entry, x, y))
    return {"kind": "Scene", "objects": objects}


def main():
    for entry in KINDS:
        dump(f"animation/enemies/{stem(entry['name'])}.json", controller(entry))
    dump("enemies/enemies_database.json", database())
    dump(FLIER, flier_template())
    dump("scenes/enemy_lineup.json", lineup())
    print(f"{len(KINDS)} kinds, {FRAMES} frames each")


if __name__ == "__main__":
    main()
