#pragma once
// A bomb: collected, it deals the hero's damage times its multiplier to
// every enemy alive.
#include "game/drops/DropBehavior.h"

namespace Brannoch::Drop {

class BombDropBehavior final : public DropBehavior {
  ENGINE_COMPONENT(BombDropBehavior)

 public:
  float damageMultiplier = 100.0f;  // times the hero's damage
  void Fields(Engine::FieldVisitor& v) override {
    DropBehavior::Fields(v);
    v("damageMultiplier", damageMultiplier);
  }
  void OnPickedUp() override;
};

}  // namespace Brannoch::Drop
