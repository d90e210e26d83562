#pragma once
// What the two star abilities share: a pool of stars, the ring of those
// out, its angle and its opening (radiusMultiplier, tweened 0 -> 1 as a
// ring grows and 1 -> 0 as it hides), and the placement after each frame's
// updates. The star angle turns at the level's angular speed x the hero's
// projectile-speed multiplier; the radius is the level's x the hero's size
// multiplier x the opening.
#include <vector>

#include "engine/core/Fields.h"
#include "engine/time/Time.h"
#include "game/abilities/AbilityBehavior.h"
#include "game/abilities/common/HeroStats.h"
#include "game/abilities/common/LiveProjectiles.h"
#include "game/abilities/orbit/OrbitRing.h"
#include "game/abilities/orbit/ShootingStarProjectile.h"
#include "game/services/easing/EasingManager.h"

namespace Brannoch::Abilities {

template <class T, class K>
class StarRingAbilityBehavior : public AbilityBehavior<T, K> {
 public:
  Engine::Ref<Engine::GameObject> starPrefab;

  void Fields(Engine::FieldVisitor& v) override { v("starPrefab", starPrefab); }
  void Awake() override { PreparePool(); }

  void LateUpdate() override {
    const K* level = this->AbilityLevel();
    if (level == nullptr) return;
    const HeroStats hero = HeroStats::Read();
    this->GetTransform().SetPosition({hero.center.x, hero.center.y, 0.0f});
    angle_ = WrapDegrees(angle_ + level->AngularSpeed() * hero.projectileSpeedMultiplier * Engine::Time::DeltaTime());
    PlaceOnRing(stars_, hero.center, angle_, level->Radius() * hero.sizeMultiplier * radiusMultiplier_,
                [](const ShootingStarProjectile& star) { return star.GetGameObject().ActiveSelf(); });
  }

  void Clear() override {
    OnClearing();
    radiusTween_.Stop();
    StopStars();
    pool_.Destroy();
    AbilityBehavior<T, K>::Clear();
  }

  void OnDestroy() override {
    radiusTween_.Stop();
    pool_.Destroy();
    AbilityBehavior<T, K>::OnDestroy();
  }

  const std::vector<Engine::Ref<ShootingStarProjectile>>& Stars() const { return stars_; }
  float RadiusMultiplier() const { return radiusMultiplier_; }

 protected:
  virtual std::string_view PoolName() const = 0;
  virtual AbilityType StarSource() const = 0;
  virtual void OnClearing() {}

  void PreparePool() {
    if (starPrefab.Get() != nullptr) pool_.Prepare(PoolName(), starPrefab.Get(), POOL_SIZE, this->TypeName());
  }

  // A ring of `count` stars growing in, and the ring opening.
  void SpawnStars(int32_t count, float damage) {
    PreparePool();
    const HeroStats hero = HeroStats::Read();
    this->GetTransform().SetPosition({hero.center.x, hero.center.y, 0.0f});
    for (int32_t i = 0; i < count; ++i) {
      ShootingStarProjectile* star = pool_.Take();
      if (star == nullptr) break;
      star->Init();
      star->KickBack = true;
      star->DamageMultiplier = damage;
      star->SourceAbility = StarSource();
      star->GetGameObject().GetTransform().SetPosition({hero.center.x, hero.center.y, 0.0f});
      star->Grow(hero.sizeMultiplier);
      stars_.push_back(star);
    }
    TweenRadius(0.0f, 1.0f);
  }

  // Every star out stopped (tween stopped, scale 1) and forgotten.
  void StopStars() {
    for (const Engine::Ref<ShootingStarProjectile>& ref : stars_) {
      if (ShootingStarProjectile* star = ref.Get(); star != nullptr && star->GetGameObject().ActiveSelf()) star->Stop();
    }
    stars_.clear();
  }

  // Starting a radius tween stops the one running: an old close must not fight a new opening.
  void TweenRadius(float from, float to) {
    radiusTween_.Stop();
    radiusMultiplier_ = from;
    radiusTween_ = Easing::EasingManager::DoFloat(*this, from, to, ShootingStarProjectile::TWEEN_DURATION,
                                                  [this](float value) { radiusMultiplier_ = value; });
    radiusTween_.SetEasing(Easing::EasingType::SineOut);
  }
  void StopRadiusTween() { radiusTween_.Stop(); }

  std::vector<Engine::Ref<ShootingStarProjectile>> stars_;

 private:
  static constexpr int POOL_SIZE = 6;

  LiveProjectiles<ShootingStarProjectile> pool_;
  Easing::IEasingCoroutine radiusTween_;
  float angle_ = 0.0f;
  float radiusMultiplier_ = 1.0f;
};

}  // namespace Brannoch::Abilities
