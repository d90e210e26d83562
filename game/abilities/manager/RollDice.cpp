/*
 * Both draws go straight to the engine's random stream; WorldDice keeps no state.
 */
#include "game/abilities/manager/RollDice.h"

#include "engine/core/Random.h"

namespace Brannoch::Abilities {

float WorldDice::Value() {
  return Engine::Random::Value();
}

int32_t WorldDice::Range(int32_t n) {
  return Engine::Random::Range(n);
}

}  // namespace Brannoch::Abilities
