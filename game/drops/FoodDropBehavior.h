#pragma once
// Food: collected, it heals the hero.
#include "game/drops/DropBehavior.h"

namespace Brannoch::Drop {

class FoodDropBehavior final : public DropBehavior {
  ENGINE_COMPONENT(FoodDropBehavior)

 public:
  float hp = 20.0f;  // hit points healed
  void Fields(Engine::FieldVisitor& v) override {
    DropBehavior::Fields(v);
    v("hp", hp);
  }
  void OnPickedUp() override;
};

}  // namespace Brannoch::Drop
