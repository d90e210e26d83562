#pragma once
// The mask: a floating mask that chases the hero and, in turn, calls three
// ground hands out of the earth around the hero and charges up a ring of
// shots whose first points at the hero. The ring leaves on its charging
// animation's event (EnemyMaskEventsHandler), which a dead mask ignores.
//
// Its hands and shots come from pools of its own; it remembers those in
// flight so that its death takes them all off the field at once.
#include <cstdint>
#include <memory>
#include <vector>

#include "engine/animation/Animator.h"
#include "engine/core/Event.h"
#include "engine/core/Fields.h"
#include "engine/core/GameObject.h"
#include "game/bosses/mask/EnemyMaskHandBehavior.h"
#include "game/bosses/mask/EnemyMaskProjectile.h"
#include "game/enemies/EnemyBehavior.h"
#include "game/services/pool/PoolComponent.h"

namespace Brannoch::Enemy {

class EnemyMaskBehavior : public EnemyBehavior {
  ENGINE_COMPONENT(EnemyMaskBehavior)

 public:
  static constexpr const char* PROJECTILE_POOL = "Mask Enemy Projectile";
  static constexpr const char* HAND_POOL = "Mask Enemy Hand";
  static constexpr int32_t HANDS_PER_VOLLEY = 3;
  static constexpr float BETWEEN_HANDS = 0.7f;  // game seconds after each hand

  // Authored.
  Engine::Ref<Engine::GameObject> projectilePrefab;  // an EnemyMaskProjectile
  Engine::Ref<Engine::GameObject> handPrefab;        // an EnemyMaskHandBehavior
  float attackCooldown = 3.0f;
  int32_t projectilesCount = 4;
  Engine::Ref<Engine::Animator> animator;  // reads "Is Charging"
  float handDamage = 1.0f;                 // times the stage's enemy damage
  float handSpeed = 5.0f;                  // world units a second of a hand's glide

  void Fields(Engine::FieldVisitor& v) override;
  void Awake() override;
  void OnDestroy() override;
  void Play() override;
  // Stops its routine and takes its hands and shots off the field.
  void Die(bool flash) override;

  // The charging animation's event: the ring. Ignored once dead.
  void WaveAttack();
  // One hand near the hero, as the volley places them; null when none fits.
  EnemyMaskHandBehavior* PlaceHand();

  // Hands and shots in flight.
  size_t InFlight() const { return inFlight_.size(); }
  bool IsCharging() const;

 private:
  struct Flying {
    Engine::Ref<SimpleEnemyProjectileBehavior> projectile;
    Engine::EventHandle finished;
  };

  Engine::Routine Behaviour();
  void Remember(SimpleEnemyProjectileBehavior& projectile);
  void Forget(SimpleEnemyProjectileBehavior* projectile);
  void SetCharging(bool charging);

  std::unique_ptr<Pool::PoolComponent<EnemyMaskProjectile>> projectilePool_;
  std::unique_ptr<Pool::PoolComponent<EnemyMaskHandBehavior>> handPool_;
  std::vector<Flying> inFlight_;
  Engine::RoutineHandle routine_;
};

}  // namespace Brannoch::Enemy
