#pragma once
// Thunder ring (the lightning amulet evolved): strikes on the same cadence
// without the splash, and every strike throws a ring of ball lightning
// from where it fell, evenly spaced from a random turn. The balls are plain
// player projectiles: their speed, lifetime and pierce are the template's.
#include "game/abilities/AbilityDataKinds.h"
#include "game/abilities/strike/StrikeAbilityBehavior.h"
#include "game/player/SimplePlayerProjectileBehavior.h"

namespace Brannoch::Abilities {

class ThunderRingAbilityBehavior final : public StrikeAbilityBehavior<ThunderRingAbilityData, ThunderRingAbilityLevel> {
  ENGINE_COMPONENT(ThunderRingAbilityBehavior)

 public:
  static constexpr std::string_view POOL_NAME = "Ball Lightning ability particle";
  static constexpr std::string_view BALL_POOL_NAME = "Ball Lightning Secondary Projectile";
  static constexpr int BALL_POOL_SIZE = 6;
  static constexpr float MAX_START_TURN = 180.0f;  // degrees; the ring's first ball turns at most this far

  Engine::Ref<Engine::GameObject> ballLightningPrefab;  // a SimplePlayerProjectileBehavior

  void Fields(Engine::FieldVisitor& v) override;
  void Strike(const ThunderRingAbilityLevel& level) override;

  LiveProjectiles<SimplePlayerProjectileBehavior>& Balls() { return balls_; }

 protected:
  std::string_view FlashPoolName() const override { return POOL_NAME; }
  void PrepareMore() override;
  void OnCleared() override { balls_.Destroy(); }
  void OnDestroy() override;

 private:
  void ThrowBalls(const ThunderRingAbilityLevel& level, Engine::Vec2 from);

  LiveProjectiles<SimplePlayerProjectileBehavior> balls_;
};

}  // namespace Brannoch::Abilities
