#pragma once
// The magic rune's mine: a plain burst.
#include "engine/core/StringHash.h"
#include "game/abilities/zone/MineBehavior.h"

namespace Brannoch::Abilities {

class MagicRuneMineBehavior final : public MineBehavior {
  ENGINE_COMPONENT(MagicRuneMineBehavior)

 public:
  static constexpr int32_t EXPLOSION_SOUND = Engine::StringHash("Magic Rune Explosion");

 protected:
  int32_t ExplosionSound() const override { return EXPLOSION_SOUND; }
};

}  // namespace Brannoch::Abilities
