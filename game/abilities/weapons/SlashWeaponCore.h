#pragma once
// What the two slash weapons (sword and sacred blade) share: the slash pool,
// the slashes out in the world, the enemy query, the attack animation and the
// direction markers whose local rotations turn each slash of a volley.
#include <cstdint>
#include <memory>
#include <string_view>
#include <vector>

#include "engine/core/Transform.h"
#include "engine/math/Vector.h"
#include "game/abilities/AbilityType.h"
#include "game/abilities/weapons/LiveList.h"
#include "game/abilities/weapons/SwordSlashBehavior.h"
#include "game/abilities/weapons/WeaponAnimation.h"
#include "game/abilities/weapons/WeaponTargeting.h"
#include "game/services/pool/PoolComponent.h"

namespace Brannoch::Weapons {

class SlashWeaponCore {
 public:
  using SlashPool = Pool::PoolComponent<SwordSlashBehavior>;

  SlashWeaponCore(AbilityType source, std::string_view attackSound);
  SlashWeaponCore(const SlashWeaponCore&) = delete;
  SlashWeaponCore& operator=(const SlashWeaponCore&) = delete;

  // The pool of `prefab`'s clones under `name`; a missing template is logged by `owner`'s name.
  void CreatePool(std::string_view name, Engine::GameObject* prefab, int size, std::string_view owner);
  bool HasPool() const { return pool_ != nullptr; }
  const SlashPool* GetPool() const { return pool_.get(); }
  void DestroyPool();

  // A slash at `position`, its +x turned to `angle` degrees; the attack sound plays.
  SwordSlashBehavior* Slash(Engine::Vec2 position, float angle, float size, float damage);
  // Sweeps every slash out in the world back to the pool.
  void DisableLive();
  size_t LiveCount() const { return live_.Count(); }

  // The local rotation of marker i, in degrees; a marker missing from the
  // authored list turns nothing (logged once by `owner`'s name).
  float MarkerAngle(const std::vector<Engine::Ref<Engine::Transform>>& markers, int i, std::string_view owner);

  WeaponAnimation& Animation() { return animation_; }
  WeaponTargeting& Targeting() { return targeting_; }

  // Degrees of the turn from +x to `direction` (0 for the zero vector).
  static float AngleOf(Engine::Vec2 direction);

 private:
  AbilityType source_;
  int32_t attackSoundHash_;
  std::unique_ptr<SlashPool> pool_;
  LiveList<SwordSlashBehavior> live_;
  WeaponTargeting targeting_;
  WeaponAnimation animation_;
  bool warnedMarkers_ = false;
};

}  // namespace Brannoch::Weapons
