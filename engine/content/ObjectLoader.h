#pragma once
// Builds object trees from content JSON. An object is
//   {"name": "Player", "id": "player", "active": true, "layer": 0, "tag": "Player",
//    "position": [x, y, z], "rotation": degrees, "scale": [x, y, z],
//    "components": [{"type": "PlayerBehavior", "id": "pb", "fields": {...}}],
//    "children": [ ...objects... ]}
// or an instance of a template with overrides:
//   {"template": "templates/enemy.json", "name": "Boss", "position": [...],
//    "components": [{"type": "EnemyBehavior", "fields": {"hp": 50}}]}
// Objects are created in `scene` without any lifecycle call; the caller makes
// them live. References ({"ref": id}) resolve when ctx.ResolveReferences runs.
#include "engine/core/Fields.h"

namespace Engine {

class AssetStore;
class GameObject;
class Scene;
class Transform;

GameObject* LoadObjectTree(const Json& object, Scene& scene, Transform* parent, ReadContext& ctx, AssetStore& assets);

// A scene file {"kind": "Scene", "objects": [...]}; `first`/`count` load a slice
// of the roots so that big scenes can load over several frames.
void LoadSceneRoots(const Json& file, Scene& scene, size_t first, size_t count, ReadContext& ctx, AssetStore& assets);

}  // namespace Engine
