#pragma once
// An experience gem: collected, it adds its experience (before the hero's
// multiplier, which the experience manager applies).
#include <cstdint>

#include "game/drops/DropBehavior.h"

namespace Brannoch {

class GemBehavior final : public DropBehavior {
  ENGINE_COMPONENT(GemBehavior)

 public:
  int32_t xp = 1;  // experience points, raw

  float XP() const { return static_cast<float>(xp); }

  void Fields(Engine::FieldVisitor& v) override {
    DropBehavior::Fields(v);
    v("xp", xp);
  }
  void OnPickedUp() override;
};

}  // namespace Brannoch
