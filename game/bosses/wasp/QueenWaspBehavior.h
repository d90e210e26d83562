#pragma once
// The queen wasp: she follows the hero, charges a few times along a stripe
// that shows her lane as it grows, follows again, then lobs volleys of
// honey mines at where the hero stands. Each mine leaves her sting on a
// "Shoot" event of her shooting clip; the volley lasts until enough have.
// One routine on game time runs the cycle from Play until death; Die stops
// it, clears every mine and resets her animator flags, and a "Shoot" that
// still arrives afterwards throws nothing.
#include <cstdint>
#include <memory>
#include <vector>

#include "engine/core/Fields.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/math/Vector.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/time/Routine.h"
#include "game/bosses/wasp/HoneyMineBehavior.h"
#include "game/enemies/EnemyBehavior.h"
#include "game/services/pool/PoolComponent.h"

namespace Brannoch::Enemy {

class QueenWaspBehavior : public EnemyBehavior {
  ENGINE_COMPONENT(QueenWaspBehavior)

 public:
  static constexpr int32_t MINE_POOL_SIZE = 10;
  // A volley whose "Shoot" events do not come (no animator, a clip without
  // them) ends after this long, seconds.
  static constexpr float VOLLEY_GIVE_UP = 4.0f;
  // The lane the bot is told of is this wide, world units.
  static constexpr float LANE_WIDTH = 1.6f;

  enum class Move { Idle, Following, ChargeWarning, Charging, Shooting };

  // Authored.
  Engine::Vec2 fenceOffset{};
  Engine::Ref<Engine::SpriteRenderer> chargeSprite;  // the warning stripe, its up axis along the dash
  float chargeSpriteDistance = 5.0f;                 // its full length, world units
  float chargeWarningDuration = 1.0f;
  float chargeMovementDuration = 0.6f;
  float chargeMovementSpeed = 8.0f;
  int32_t chargesCount = 2;
  Engine::Ref<Engine::ParticleSystem> shootParticle;
  int32_t minesAmount = 3;   // mines a volley
  int32_t attacksCount = 2;  // volleys
  float timeBetweenAttacks = 1.0f;
  Engine::Ref<Engine::GameObject> minePrefab;
  Engine::Ref<Engine::Transform> mineSpawnPosition;  // a child at the sting
  float mineDamageMultiplier = 1.0f;
  float followingPlayerDuration = 3.0f;

  void Fields(Engine::FieldVisitor& v) override;
  void Awake() override;
  void Play() override;
  void Die(bool flash) override;
  void OnDisable() override;

  // The shooting clip's event: one mine toward the hero. Nothing once she is dead.
  void Shoot();

  Move CurrentMove() const { return move_; }
  int32_t PlacedMines() const { return placedMines_; }
  const std::vector<Engine::Ref<HoneyMineBehavior>>& ActiveMines() const { return activeMines_; }
  // +1 facing right, -1 facing left.
  float Facing() const;

 private:
  Engine::Routine Behave();
  Engine::Routine Follow();
  Engine::Routine Charge();
  Engine::Routine PlaceMines();
  void FaceToward(Engine::Vec2 direction);
  Engine::Transform* Body() const;
  void ShowStripe(bool shown);
  void ForgetMine(HoneyMineBehavior* mine);
  void ClearMines();
  void ResetPose();

  std::unique_ptr<Pool::PoolComponent<HoneyMineBehavior>> minesPool_;
  std::vector<Engine::Ref<HoneyMineBehavior>> activeMines_;
  std::vector<Engine::EventHandle> mineHandles_;  // beside activeMines_, one each
  Engine::RoutineHandle routine_;
  Move move_ = Move::Idle;
  int32_t placedMines_ = 0;
  Engine::Vec2 chargeDirection_{0.0f, 1.0f};
};

}  // namespace Brannoch::Enemy
