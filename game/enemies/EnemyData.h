#pragma once
// The enemy kinds as authored: one entry per kind. Kinds are data, not
// classes: an entry names the behaviour template it is cloned from (shared by
// every kind that acts alike), its numbers, its look and its drop table. The
// spawner builds one prototype per kind from the template with the entry
// applied (EnemyLook), and pools clones of that, so a spawn costs nothing
// for the look.
#include <cstdint>
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "engine/animation/AnimatorControllerData.h"
#include "engine/content/AssetRef.h"
#include "engine/core/Fields.h"
#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "engine/math/Vector.h"
#include "game/enemies/EnemyDropData.h"
#include "game/enemies/EnemyType.h"

namespace Brannoch {

struct EnemyData {
  EnemyType type = EnemyType::Pumpkin;
  Engine::Ref<Engine::GameObject> prefab;  // the behaviour template; its root carries an EnemyBehavior
  std::string icon;                        // sprite shown in menus and the kill list

  // ---- numbers: the kind's own, replacing the template's ----
  float hp = 1.0f;                   // before the stage's multiplier
  float damage = 1.0f;               // contact damage before the stage's and the wave's
  float speed = 1.0f;                // world units per second
  float knockbackResistance = 0.0f;  // 0 is pushed the full distance, 1 (or more) stands firm
  float size = 1.0f;                 // scales the body, the shadow and the collider of the template

  // ---- look: empty keeps the template's ----
  std::string sprite;                                          // the body's first frame before the animator runs
  Engine::AssetRef<Engine::AnimatorControllerData> animation;  // walk set; reads "MoveX", "MoveY"
  Engine::Color tint = Engine::Color::White();                 // multiplies the body sprite's colour
  float shadowScale = 1.0f;                                    // the shadow's size relative to the body's
  float hover = 0.0f;                                          // world units the body floats above its shadow (fliers)

  std::vector<EnemyDropData> enemyDrop;  // rolled independently on death

  EnemyType Type() const { return type; }
  Engine::GameObject* Prefab() const { return prefab.Get(); }
  const std::vector<EnemyDropData>& EnemyDrop() const { return enemyDrop; }

  void Fields(Engine::FieldVisitor& v) {
    v("type", type);
    v("prefab", prefab);
    v("icon", icon, Engine::AssetNameKind::Sprite);
    v("hp", hp);
    v("damage", damage);
    v("speed", speed);
    v("knockbackResistance", knockbackResistance);
    v("size", size);
    v("sprite", sprite, Engine::AssetNameKind::Sprite);
    v("animation", animation);
    v("tint", tint);
    v("shadowScale", shadowScale);
    v("hover", hover);
    v("enemyDrop", enemyDrop);
  }
};

}  // namespace Brannoch
