#pragma once
// The goblin warlord: it walks after the hero, leaps out of sight while a red
// circle hunts the hero and falls onto the circle, dashes along a growing
// stripe, and throws axes that rise and glide through the hero like the
// mask's ground hands. One loop on game time from Play to death.
//
// Its death ends every part of a move at once: the circle goes, a jump or a
// fall in the air stops (no slam lands after death), the stripe hides, the
// axes leave the field and its effects still attached are removed.
#include <cstdint>
#include <memory>
#include <vector>

#include "engine/core/Fields.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/math/Vector.h"
#include "engine/render/SpriteRenderer.h"
#include "game/bosses/mask/EnemyMaskHandBehavior.h"
#include "game/enemies/EnemyBehavior.h"
#include "game/services/easing/EasingManager.h"
#include "game/services/easing/IEasingCoroutine.h"
#include "game/services/pool/PoolComponent.h"

namespace Brannoch {
class WarningCircleBehavior;
}

namespace Brannoch::Enemy {

class GoblinWarlordBehavior : public EnemyBehavior {
  ENGINE_COMPONENT(GoblinWarlordBehavior)

 public:
  static constexpr float FALL_HEIGHT = 8.0f;            // world units above the landing point
  static constexpr float TAKE_OFF_STEP = 0.4f;          // world units toward the hero while leaping
  static constexpr float CIRCLE_GROWTH = 0.3f;          // seconds
  static constexpr float CIRCLE_STAY = 100.0f;          // seconds; the fall takes it away long before
  static constexpr float CIRCLE_DRAG_PER_FRAME = 3.0f;  // times the frame time: its share of the way each frame
  static constexpr float CHARGE_HIT_REACH = 0.6f;       // world units between centres
  static constexpr float BETWEEN_AXES = 0.7f;           // game seconds
  static constexpr float AFTER_CHARGE = 0.25f;          // game seconds

  // Authored.
  Engine::Vec2 fenceOffset{};
  // Jump slam.
  Engine::Ref<Engine::GameObject> slamImpactVfx;
  float warningDuration = 2.0f;
  float fallDuration = 0.4f;
  float slamRadius = 1.2f;
  float slamDamageMultiplier = 2.0f;
  Engine::Ref<Engine::GameObject> visuals;  // hidden while it is in the air
  float jumpAnimVisibleTime = 0.35f;
  Engine::Ref<Engine::GameObject> jumpWindVfx;
  Engine::Ref<Engine::Transform> jumpVfxPoint;
  // Charge.
  Engine::Ref<Engine::SpriteRenderer> chargeSprite;  // a sliced stripe, its up axis along the dash
  float chargeSpriteDistance = 2.0f;
  float chargeWarningDuration = 0.6f;
  float chargeMovementDuration = 0.7f;
  float chargeMovementSpeed = 7.0f;
  int32_t chargesCount = 2;
  float chargeHitDistance = 0.6f;
  Engine::Vec2 verticalOffset{0.0f, 0.1f};
  Engine::Ref<Engine::GameObject> chargeHitVfx;
  Engine::Ref<Engine::Transform> chargeHitPoint;
  // Axes.
  Engine::Ref<Engine::GameObject> attackVfx;
  Engine::Ref<Engine::Transform> attackVfxPoint;
  Engine::Ref<Engine::GameObject> axePrefab;  // an EnemyMaskHandBehavior
  int32_t axeCount = 3;
  float axeSpeed = 5.0f;
  float axeDamageMultiplier = 1.0f;
  float followDuration = 1.2f;

  // What it is doing, for the tests and the bot's reader.
  enum class Move { Idle, Following, Jumping, Airborne, Falling, ChargeWarning, Charging, Throwing };

  void Fields(Engine::FieldVisitor& v) override;
  void Awake() override;
  void Play() override;
  void Die(bool flash) override;

  Move CurrentMove() const { return move_; }
  bool SlamFinished() const { return slamFinished_; }
  bool HasHitPlayer() const { return hasHitPlayer_; }
  const WarningCircleBehavior* JumpCircle() const { return circle_.Get(); }
  const std::vector<Engine::Ref<EnemyMaskHandBehavior>>& ActiveAxes() const { return activeAxes_; }

  // The landing: the effect, the sound and the hurt within `slamRadius` of `target`.
  void Slam(Engine::Vec2 target);
  // Where the charge's hit point goes for the facing the animator holds.
  Engine::Vec2 ChargeHitOffset() const;

  // One move each, as the loop runs them (a test may start one on its own).
  Engine::Routine JumpSlam();
  Engine::Routine Charge();
  Engine::Routine AxeAttack();

 private:
  Engine::Routine Loop();
  Engine::Routine Follow();

  Engine::Vec2 AimAtHero() const;
  void Face(Engine::Vec2 direction);
  void PlaceChargeHitPoint();
  void HurtHero(float multiplier);
  void PlaySound(const char* name);
  void PlayEffect(const Engine::Ref<Engine::GameObject>& effect, Engine::Transform* at, bool attached, float seconds);
  void SetVisualsShown(bool shown);
  void EndJump();
  void PutAxesAway();
  void SetFlags(bool charging, bool attacking, bool jumping);

  Move move_ = Move::Idle;
  bool slamFinished_ = false;
  bool hasHitPlayer_ = false;
  Engine::Vec2 stripeSize_{};
  bool stripeSizeKnown_ = false;
  std::unique_ptr<Pool::PoolComponent<EnemyMaskHandBehavior>> axePool_;
  std::vector<Engine::Ref<EnemyMaskHandBehavior>> activeAxes_;
  Engine::Ref<WarningCircleBehavior> circle_;
  Easing::IEasingCoroutine leap_;
  Easing::IEasingCoroutine fall_;
  Engine::RoutineHandle loop_;
};

}  // namespace Brannoch::Enemy
