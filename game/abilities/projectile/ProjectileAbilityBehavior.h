#pragma once
// What the projectile-throwing abilities share: the template their pool is
// made from, the list of their live projectiles, and one attack routine in
// game time that a level change restarts at once (the live projectiles of
// the old level are stopped first, so the first volley of the new one
// leaves immediately). Clear stops the routine and every flight and takes
// the pool's objects with the ability.
//
// P is the projectile kind (see LiveProjectiles for what it must offer).
// Subclasses give the pool's name and size and the attack routine.
#include <cstdint>
#include <string_view>

#include "engine/core/Fields.h"
#include "engine/time/Routine.h"
#include "game/abilities/AbilityBehavior.h"
#include "game/abilities/common/HeroStats.h"
#include "game/abilities/common/LiveProjectiles.h"

namespace Brannoch::Abilities {

template <class T, class K, class P>
class ProjectileAbilityBehavior : public AbilityBehavior<T, K> {
 public:
  Engine::Ref<Engine::GameObject> projectilePrefab;  // the projectile template

  void Fields(Engine::FieldVisitor& v) override { v("projectilePrefab", projectilePrefab); }

  void Awake() override { PreparePool(); }

  void SetAbilityLevel(int32_t levelId) override {
    AbilityBehavior<T, K>::SetAbilityLevel(levelId);
    Restart();
  }

  void Clear() override {
    this->StopRoutine(routine_);
    routine_ = {};
    OnStopped();
    projectiles_.Destroy();
    AbilityBehavior<T, K>::Clear();
  }

  void OnDestroy() override {
    projectiles_.Destroy();
    AbilityBehavior<T, K>::OnDestroy();
  }

  LiveProjectiles<P>& Projectiles() { return projectiles_; }

 protected:
  virtual std::string_view PoolName() const = 0;
  virtual int PoolSize() const = 0;
  // The attack of the current level; restarted by every level change.
  virtual Engine::Routine Attack() = 0;
  // Anything besides the routine and the flights that a restart or Clear must stop.
  virtual void OnStopped() {}

  // Stops the running attack and its flights, then starts it afresh.
  void Restart() {
    this->StopRoutine(routine_);
    routine_ = {};
    OnStopped();
    projectiles_.StopAll();
    PreparePool();
    if (this->AbilityLevel() == nullptr || !this->IsActiveAndEnabled()) return;
    routine_ = this->StartRoutine(Attack());
  }

  // The template may be set after the object woke (a test, a behaviour added in code).
  void PreparePool() {
    if (projectilePrefab.Get() != nullptr)
      projectiles_.Prepare(PoolName(), projectilePrefab.Get(), PoolSize(), this->TypeName());
  }

  // The shared volley: `count` spawns `spacing` seconds apart, then the rest
  // of the effective cooldown, so one cycle lasts the cooldown (a negative
  // rest ends at the next frame). The first spawn leaves at once.
  template <class Spawn>
  static Engine::Routine Volley(ProjectileAbilityBehavior& self, Spawn spawn) {
    while (true) {
      const K* level = self.AbilityLevel();
      if (level == nullptr) {
        co_await Engine::NextFrame{};
        continue;
      }
      const int32_t count = self.VolleyCount(*level);
      const float spacing = self.VolleySpacing(*level);
      for (int32_t i = 0; i < count; ++i) {
        spawn(*level, i);
        co_await Engine::WaitForSeconds{spacing};
      }
      const float rest =
          self.VolleyCooldown(*level) * HeroStats::Read().cooldownMultiplier - spacing * static_cast<float>(count);
      if (rest > 0.0f) {
        co_await Engine::WaitForSeconds{rest};
      } else {
        co_await Engine::NextFrame{};
      }
    }
  }

  // The volley's numbers, for the kinds that use it.
  virtual int32_t VolleyCount(const K&) const { return 0; }
  virtual float VolleySpacing(const K&) const { return 0.0f; }
  virtual float VolleyCooldown(const K&) const { return 1.0f; }

 private:
  LiveProjectiles<P> projectiles_;
  Engine::RoutineHandle routine_;
};

}  // namespace Brannoch::Abilities
