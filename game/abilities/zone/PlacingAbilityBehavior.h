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
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <string_view>
#include <vector>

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
    if (const K* level = this->AbilityLevel()) {
      GrowPool(placed_, MostOut(*level));
      OnLevelApplied(*level);
    }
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
  // The most of them out at once at `level`: the pool is grown to it when
  // the level is applied, so that a run at that level makes none later.
  virtual int MostOut(const K& level) const = 0;
  // Other pools that go with the ability.
  virtual void OnCleared() {}
  virtual void OnLevelApplied(const K&) {}

  // How many batches placed every `cooldown` (before the hero's multiplier)
  // can be out at once when each stays `life` seconds.
  static int BatchesOut(float life, float cooldown) {
    const float every = std::max(cooldown * HeroStats::Read().cooldownMultiplier, MIN_COOLDOWN);
    const float batches = std::floor(std::max(life, 0.0f) / every) + 1.0f;
    return static_cast<int>(std::min(batches, static_cast<float>(MAX_WARM)));
  }

  // Takes the pool up to `most` out at once and back, so that every object
  // has woken once (their own buffers made) and the list of those out has
  // room for them: a later placing at this level makes nothing.
  template <class X>
  static void GrowPool(LiveProjectiles<X>& live, int most) {
    if (live.PoolOf() == nullptr) return;
    const int missing = std::clamp(most, 0, MAX_WARM) - static_cast<int>(live.LiveCount());
    if (missing <= 0) return;
    std::vector<X*> taken;
    taken.reserve(static_cast<size_t>(missing));
    for (int i = 0; i < missing; ++i) {
      X* object = live.Take();
      if (object == nullptr) break;
      taken.push_back(object);
    }
    for (X* object : taken) {
      if constexpr (requires { object->Stop(); }) {
        object->Stop();
      } else {
        object->Clear();
      }
    }
  }

  static constexpr float MIN_COOLDOWN = 0.05f;  // game seconds; a shorter one is read as this
  static constexpr int MAX_WARM = 256;          // objects made ahead for one pool at most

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
