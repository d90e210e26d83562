#pragma once
// One possible drop of an enemy: what may fall and how likely, rolled on its
// own when the enemy dies.
#include "engine/core/Fields.h"
#include "game/drops/DropType.h"

namespace Brannoch {

struct EnemyDropData {
  Brannoch::DropType dropType = Brannoch::DropType::SmallGem;  // by name or number in content
  float chance = 0.0f;                                         // percent, 0..100; 0 never drops (the roll is skipped)

  Brannoch::DropType DropType() const { return dropType; }
  float Chance() const { return chance; }

  void Fields(Engine::FieldVisitor& v) {
    v("dropType", dropType);
    v("chance", chance);
  }
};

}  // namespace Brannoch
