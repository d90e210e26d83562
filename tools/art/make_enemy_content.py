#!/usr/bin/env python3
"""Writes the enemy content from the kinds table (tools/art/enemy_art/kinds.py):
the enemies database, one template and one animator controller per kind, and
the lineup scene that shows them all. Run it after changing the table, then
the content check:  python3 tools/art/make_enemy_content.py
"""
import json
import os
import sys

sys.path.insert(0, os.path.dirname(__file__))

from enemy_art import FRAMES, sheet_name, stem  # noqa: E402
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
    return {"kind": "AnimatorController",
            "parameters": [{"name": "MoveX", "type": "Float"}, {"name": "MoveY", "type": "Float"}],
            "defaultState": "Walk", "states": [{"name": "Walk", "clip": sheet_name(entry)}], "transitions": []}


def template(entry):
    s = entry["scale"]
    # The body's middle, where hits land: a flier's body floats about half a
    # frame above its shadow, a walker's is a third of the way up.
    center = 0.5 * s if entry["fly"] else 0.34 * s
    radius = 0.26 * s if entry["fly"] else 0.28 * s
    shadow = (0.42 if entry["fly"] else 0.58) * s
    behaviour = {
        "speed": entry["speed"], "damage": entry["damage"], "hp": entry["hp"],
        "canBeKickedBack": not entry["heavy"], "shouldFadeIn": entry["fade"],
        "rb": {"ref": "root"}, "spriteRenderer": {"ref": "body"}, "shadowSprite": {"ref": "shadow"},
        "enemyCollider": {"ref": "root"}, "enemyAnimator": {"ref": "body"},
        "dissolveSettings": "enemies/dissolve_shade.json" if entry["fade"] else "enemies/dissolve.json",
        "hitScaleAmount": 0.1 if entry["heavy"] else 0.2, "hitColor": entry["hit"], "animatorDisableDistance": 12,
    }
    return {"kind": "Template", "object": {
        "name": entry["name"], "id": "root", "layer": ENEMY_LAYER,
        "components": [
            {"type": "EnemyBehavior", "fields": behaviour},
            {"type": "Rigidbody2D", "fields": {"bodyType": "Kinematic"}},
            {"type": "CircleCollider2D", "fields": {"isTrigger": True, "radius": r3(radius), "offset": [0, r3(center)]}},
        ],
        "children": [
            {"name": "Shadow", "id": "shadow", "position": [0, 0.02, 0], "scale": [r3(shadow), r3(shadow), 1],
             "components": [{"type": "SpriteRenderer", "fields": {"sprite": "shadow", "sortingOrder": SHADOW_ORDER}}]},
            {"name": "Body", "id": "body", "components": [
                {"type": "SpriteRenderer", "fields": {"sprite": f"{sheet_name(entry)}_0"}},
                {"type": "Animator", "fields": {"controller": f"animation/enemies/{stem(entry['name'])}.json"}}]},
        ]}}


def database():
    return {"kind": "EnemiesDatabase", "enemies": [
        {"type": e["name"], "prefab": {"template": f"templates/enemies/{stem(e['name'])}.json"},
         "icon": f"{sheet_name(e)}_0",
         "enemyDrop": [{"dropType": kind, "chance": chance} for kind, chance in e["drops"]]}
        for e in KINDS]}


def dissolve(color, duration):
    return {"kind": "DissolveSettings", "duration": duration, "dissolveColor": color}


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
            # Never played, so they stand still and only walk on the spot.
            objects.append({"template": f"templates/enemies/{stem(entry['name'])}.json", "position": [r3(x), r3(y), 0]})
    return {"kind": "Scene", "objects": objects}


def main():
    for entry in KINDS:
        dump(f"animation/enemies/{stem(entry['name'])}.json", controller(entry))
        dump(f"templates/enemies/{stem(entry['name'])}.json", template(entry))
    dump("enemies/enemies_database.json", database())
    dump("enemies/dissolve.json", dissolve("#1b1726", 0.5))
    dump("enemies/dissolve_shade.json", dissolve("#b3f0ff", 0.6))
    dump("scenes/enemy_lineup.json", lineup())
    print(f"{len(KINDS)} kinds, {FRAMES} frames each")


if __name__ == "__main__":
    main()
