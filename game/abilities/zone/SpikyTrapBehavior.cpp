/*
 * Scatters a ring of spikes through the launcher once the mine's own burst has dealt its damage.
 */
#include "game/abilities/zone/SpikyTrapBehavior.h"

#include "engine/core/Random.h"
#include "game/abilities/common/EnemyQueries.h"

namespace Brannoch::Abilities {

float SpikyTrapBehavior::SpikeAngle(float startAngle, int32_t i, int32_t count) {
  // From a start of 30 with six spikes the turns are 90, 150 and so on to 390, which is 30 again.
  return startAngle + 360.0f / static_cast<float>(count) * static_cast<float>(i + 1);
}

void SpikyTrapBehavior::OnExploded(Engine::Vec2 at) {
  ISpikeLauncher* launcher = spikes.Get();
  if (launcher == nullptr || spikesCount <= 0) return;
  const float start = Engine::Random::Range(0.0f, MAX_START_ANGLE);
  for (int32_t i = 0; i < spikesCount; ++i) {
    launcher->LaunchSpike(at, UpTurnedBy(SpikeAngle(start, i, spikesCount)), spikeDamageMultiplier);
  }
}

}  // namespace Brannoch::Abilities
