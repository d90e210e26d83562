#pragma once
// One possible drop of an enemy: what may fall and how likely, rolled on its
// own when the enemy dies.
#include <cstdint>

#include "engine/core/Fields.h"

namespace Brannoch {

// Completed by the drops feature (game/drops/DropType.h); the table stores the
// kind by value, so content writes the number ("dropType": 0 for a small gem).
enum class DropType : int32_t;

struct EnemyDropData {
  int32_t dropType = 0;  // a DropType value
  float chance = 0.0f;   // percent, 0..100; 0 never drops (the roll is skipped)

  Brannoch::DropType DropType() const { return static_cast<Brannoch::DropType>(dropType); }
  float Chance() const { return chance; }

  void Fields(Engine::FieldVisitor& v) {
    v("dropType", dropType);
    v("chance", chance);
  }
};

}  // namespace Brannoch
