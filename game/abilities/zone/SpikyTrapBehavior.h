#pragma once
// The spiky trap's mine: it bursts as a rune does and scatters its spikes
// evenly around, starting at a random turn in [0, 180] degrees. The spikes
// are plain player projectiles from the trap ability's own pool
// (ISpikeLauncher); without a launcher it bursts alone.
#include <cstdint>

#include "engine/core/Object.h"
#include "engine/core/StringHash.h"
#include "game/abilities/zone/MineBehavior.h"

namespace Brannoch::Abilities {

class ISpikeLauncher {
 public:
  virtual ~ISpikeLauncher() = default;
  // One spike from `from` along `direction` (unit), hurting by `damageMultiplier`.
  virtual void LaunchSpike(Engine::Vec2 from, Engine::Vec2 direction, float damageMultiplier) = 0;
};

class SpikyTrapBehavior final : public MineBehavior {
  ENGINE_COMPONENT(SpikyTrapBehavior)

 public:
  static constexpr int32_t EXPLOSION_SOUND = Engine::StringHash("Spiky Trap Explosion");
  static constexpr float MAX_START_ANGLE = 180.0f;  // degrees

  // ---- set at set-up ----
  int32_t spikesCount = 6;
  float spikeDamageMultiplier = 10.0f;
  Engine::Ref<ISpikeLauncher> spikes;

  // The turn of spike `i` of `count` from straight up, after the first
  // random `startAngle`: each adds 360 / count, the first included.
  static float SpikeAngle(float startAngle, int32_t i, int32_t count);

 protected:
  int32_t ExplosionSound() const override { return EXPLOSION_SOUND; }
  void OnExploded(Engine::Vec2 at) override;
};

}  // namespace Brannoch::Abilities
