#pragma once
// What the abilities that put things on the ground share (the holy bottles,
// the runes and traps): the pool of what they place, the list of those
// still out, and one routine in game time that places a batch and waits the
// effective cooldown. Unlike the projectile abilities, the routine is not
// restarted by a level change: a bottle already on its way or a rune lying
// armed keeps the numbers it was given, and the next pass reads the new
// level. Clear stops the routine and takes the pool's objects with it.
//
// P is the placed kind (see LiveProjectiles for what it must offer).
#include <cstdint>
#include <string_view>

#include "engine/core/Fields.h"
#include "engine/time/Routine.h"
#include "game/abilities/AbilityBehavior.h"
#include "game/abilities/common/HeroStats.h"
#include "game/abilities/common/LiveProjectiles.h"

namespace Brannoch::Abilities {

template <class T, class K, class P>
class PlacingAbilityBehavior : public AbilityBehavior<T, K> {
 public:
  void Awake() override { PreparePool(); }

  void SetAbilityLevel(int32_t levelId) override {
    AbilityBehavior<T, K>::SetAbilityLevel(levelId);
    PreparePool();
    if (running_ || this->AbilityLevel() == nullptr || !this->IsActiveAndEnabled()) return;
    routine_ = this->StartRoutine(Cycle());
    running_ = true;
  }

  void Clear() override {
    StopCycle();
    OnCleared();
    placed_.Destroy();
    AbilityBehavior<T, K>::Clear();
  }

  void OnDestroy() override {
    placed_.Destroy();
    AbilityBehavior<T, K>::OnDestroy();
  }

  LiveProjectiles<P>& Placed() { return placed_; }

 protected:
  virtual std::string_view PoolName() const = 0;
  virtual int PoolSize() const = 0;
  virtual Engine::GameObject* PlacedTemplate() const = 0;
  // One pass of the routine with the level in force now.
  virtual void PlaceBatch(const K& level) = 0;
  // The level's cooldown before the hero's multiplier.
  virtual float CooldownOf(const K& level) const = 0;
  // Other pools that go with the ability.
  virtual void OnCleared() {}

  // The template may be set after the object woke (a test, a behaviour added
  // in code); a level applied without one says so once.
  void PreparePool() {
    Engine::GameObject* prefab = PlacedTemplate();
    if (prefab == nullptr && (warned_ || this->AbilityLevel() == nullptr)) return;
    warned_ = warned_ || prefab == nullptr;
    placed_.Prepare(PoolName(), prefab, PoolSize(), this->TypeName());
  }

 private:
  void StopCycle() {
    this->StopRoutine(routine_);
    routine_ = {};
    running_ = false;
  }

  Engine::Routine Cycle() {
    while (true) {
      const K* level = this->AbilityLevel();
      if (level == nullptr) {
        co_await Engine::NextFrame{};
        continue;
      }
      PlaceBatch(*level);
      const float wait = CooldownOf(*level) * HeroStats::Read().cooldownMultiplier;
      if (wait > 0.0f) {
        co_await Engine::WaitForSeconds{wait};
      } else {
        co_await Engine::NextFrame{};
      }
    }
  }

  LiveProjectiles<P> placed_;
  Engine::RoutineHandle routine_;
  bool running_ = false;
  bool warned_ = false;
};

}  // namespace Brannoch::Abilities
