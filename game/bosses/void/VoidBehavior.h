#pragma once
// The void: a caster that never walks. It opens five black holes about the
// arena (never on itself, the hero or one another), calls a shade out of each
// in turn, and closes them; meanwhile, every few seconds it blinks to a
// free spot of the arena and, while its holes are open, makes each of them
// spit three rings. The two cycles run side by side as small state machines
// on game time in its own Update and share whether the holes are open and
// whether it is charging. Its death closes everything: the holes and their
// shots go, a pending ring never leaves, and its shades die with it (still
// counted as kills, with their drops).
#include <cstdint>
#include <memory>
#include <vector>

#include "engine/animation/Animator.h"
#include "engine/core/Event.h"
#include "engine/core/Fields.h"
#include "engine/core/GameObject.h"
#include "engine/math/Vector.h"
#include "game/bosses/void/VoidBlackHoleBehavior.h"
#include "game/enemies/EnemyBehavior.h"
#include "game/enemies/SimpleEnemyProjectileBehavior.h"
#include "game/services/pool/PoolComponent.h"

namespace Brannoch {
class BossFenceBehavior;
}

namespace Brannoch::Enemy {

class VoidBehavior : public EnemyBehavior {
  ENGINE_COMPONENT(VoidBehavior)

 public:
  static constexpr int HOLES = 5;
  static constexpr int SHADES = 5;
  static constexpr int HOLE_TRIES = 20;
  static constexpr int TELEPORT_TRIES = 50;
  static constexpr int CHARGES = 3;
  static constexpr float INSIDE_WALL = 1.0f;  // holes and blinks keep this far from the fence
  // The holes' cycle, game seconds.
  static constexpr double BETWEEN_HOLES = 0.1;
  static constexpr double HOLES_OPEN_BEFORE_SHADES = 2.0;
  static constexpr double BETWEEN_SHADES = 2.0;
  static constexpr double REST_AFTER_CLOSING = 1.0;
  // The blinks' cycle, game seconds.
  static constexpr double BEFORE_TELEPORT = 5.0;
  static constexpr double AFTER_TELEPORT = 4.0;
  static constexpr double BETWEEN_CHARGES = 0.6;
  // A blink animation that never sends "Teleport" still moves it this long after the trigger.
  static constexpr double TELEPORTED_AT_THE_LATEST = 1.5;
  static constexpr const char* TELEPORT_EVENT = "Teleport";

  // Authored.
  Engine::Ref<Engine::GameObject> blackHolePrefab;
  Engine::Ref<Engine::Animator> animator;  // trigger "Teleport", bool "Is Charging"
  Engine::Ref<Engine::GameObject> projectilePrefab;
  float blackHoleDamage = 5.0f;  // a second in a hole, before the stage's enemy damage

  enum class HolesMove { Idle, Opening, Open, Summoning, WaitingForCharge, Resting };
  enum class BlinkMove { Idle, Waiting, Teleported, Charging };

  void Fields(Engine::FieldVisitor& v) override;
  void Awake() override;
  void OnDestroy() override;
  void Play() override;
  void Die(bool flash) override;
  void Update() override;

  // The blink animation's event: moves it to the spot chosen, once.
  void Teleport();

  bool IsHolesActive() const { return isHolesActive_; }
  bool IsCharging() const { return isCharging_; }
  bool IsTeleporting() const { return isTeleporting_; }
  Engine::Vec2 TeleportDestination() const { return teleportDestination_; }
  HolesMove CurrentHolesMove() const { return holesMove_; }
  BlinkMove CurrentBlinkMove() const { return blinkMove_; }
  const std::vector<Engine::Ref<VoidBlackHoleBehavior>>& OpenHoles() const { return blackHoles_; }
  size_t LivingShades() const { return shades_.size(); }
  const Pool::PoolComponent<VoidBlackHoleBehavior>* HolesPool() const { return holesPool_.get(); }

 private:
  struct Shade {
    Engine::Ref<EnemyBehavior> enemy;
    Engine::EventHandle died;
  };
  double Now() const;
  const BossFenceBehavior* Fence() const;
  void StepHoles(double now);
  void StepBlink(double now);
  void OpenHole();
  void SummonShade(int index);
  void CloseHoles();
  void TryTeleport();
  void ChargeHoles();
  void SetCharging(bool charging);
  void ForgetShade(EnemyBehavior* shade);
  void KillShades();
  void ClearAllHoles();

  std::unique_ptr<Pool::PoolComponent<VoidBlackHoleBehavior>> holesPool_;
  std::unique_ptr<Pool::PoolComponent<SimpleEnemyProjectileBehavior>> projectilesPool_;
  std::vector<Engine::Ref<VoidBlackHoleBehavior>> blackHoles_;
  std::vector<Shade> shades_;
  HolesMove holesMove_ = HolesMove::Idle;
  double holesNext_ = 0.0;
  int holesStep_ = 0;  // the hole being opened, or the shade being called
  BlinkMove blinkMove_ = BlinkMove::Idle;
  double blinkNext_ = 0.0;
  int chargesDone_ = 0;
  double teleportTriggeredAt_ = 0.0;
  bool isTeleporting_ = false;
  Engine::Vec2 teleportDestination_{};
  bool isHolesActive_ = false;
  bool isCharging_ = false;
  bool warnedMissingEvent_ = false;
};

}  // namespace Brannoch::Enemy
