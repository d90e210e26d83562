#pragma once
// What the guardian eye and the time gazer share: a circle around the hero
// (its trigger collider and its drawing follow the hero after each frame's
// updates and take the level's radius x the hero's size multiplier) that
// hurts an enemy when it enters and again every effective damage cooldown
// while it stays.
//
// The list of enemies inside holds handles, and an entry whose enemy is no
// longer alive (dead, dissolving, back in its pool) is dropped before each
// pass: a pooled enemy that died inside would otherwise be hurt again when
// it comes back to life somewhere else. The engine also reports an exit
// when the enemy's collider is disabled, which drops the entry the same way.
#include <string_view>
#include <vector>

#include "engine/core/Fields.h"
#include "engine/core/Transform.h"
#include "engine/physics/CircleCollider2D.h"
#include "engine/time/Time.h"
#include "game/abilities/AbilityBehavior.h"
#include "game/abilities/common/AbilitySounds.h"
#include "game/abilities/common/HeroStats.h"
#include "game/abilities/common/PlayerAttackAnimation.h"
#include "game/enemies/EnemyBehavior.h"

namespace Brannoch::Abilities {

template <class T, class K>
class AuraAbilityBehavior : public AbilityBehavior<T, K> {
 public:
  static constexpr std::string_view BLOCK_TRIGGER = "Block";
  static constexpr float BLOCK_INTERVAL = 0.25f;  // game seconds between two block animations
  static constexpr float SOUND_INTERVAL = 5.0f;   // game seconds between two aura sounds
  static constexpr size_t EXPECTED_INSIDE = 256;  // entries reserved up front

  Engine::Ref<Engine::Transform> visuals;  // the drawn circle, one world unit across
  Engine::Ref<Engine::CircleCollider2D> abilityCollider;

  void Fields(Engine::FieldVisitor& v) override {
    v("visuals", visuals);
    v("abilityCollider", abilityCollider);
  }

  void Awake() override {
    inside_.reserve(EXPECTED_INSIDE);
    scratch_.reserve(EXPECTED_INSIDE);
  }

  void OnTriggerEnter2D(Engine::Collider2D& other) override {
    const K* level = this->AbilityLevel();
    Enemy::EnemyBehavior* enemy = other.GetGameObject().template GetComponentInParent<Enemy::EnemyBehavior>();
    if (level == nullptr || enemy == nullptr || !enemy->IsAlive() || IndexOf(enemy) >= 0) return;
    const double now = Engine::Time::TimeSinceStart();
    inside_.push_back({enemy, now});
    animation_.Fire(BLOCK_TRIGGER, BLOCK_INTERVAL);
    OnEntered(*enemy);
    enemy->TakeDamage(level->Damage() * HeroStats::Read().damage, AuraSource());
  }

  void OnTriggerExit2D(Engine::Collider2D& other) override {
    Enemy::EnemyBehavior* enemy = other.GetGameObject().template GetComponentInParent<Enemy::EnemyBehavior>();
    const int index = enemy != nullptr ? IndexOf(enemy) : -1;
    if (index < 0) return;
    inside_.erase(inside_.begin() + index);
    OnLeft(*enemy);
  }

  void Update() override {
    const K* level = this->AbilityLevel();
    if (level == nullptr) return;
    DropTheDead();
    const HeroStats hero = HeroStats::Read();
    const double now = Engine::Time::TimeSinceStart();
    const double cooldown = static_cast<double>(level->DamageCooldown()) * hero.cooldownMultiplier;
    // A hit may end a life and change the list (a death's news): walk a copy of the handles.
    scratch_.clear();
    for (const Inside& entry : inside_) scratch_.push_back(entry.enemy);
    for (const Engine::Ref<Enemy::EnemyBehavior>& ref : scratch_) {
      Enemy::EnemyBehavior* enemy = ref.Get();
      const int index = enemy != nullptr ? IndexOf(enemy) : -1;
      if (index < 0 || !enemy->IsAlive()) continue;
      Inside& entry = inside_[static_cast<size_t>(index)];
      if (now - entry.lastHurt <= cooldown) continue;
      entry.lastHurt = now;
      enemy->TakeDamage(level->Damage() * hero.damage, AuraSource());
    }
    if (PlaysSoundInUpdate()) PlayPeriodicSound(now);
  }

  void LateUpdate() override {
    const K* level = this->AbilityLevel();
    if (level == nullptr) return;
    const HeroStats hero = HeroStats::Read();
    this->GetTransform().SetPosition({hero.center.x, hero.center.y, 0.0f});
    const float radius = level->FieldRadius() * hero.sizeMultiplier;
    if (Engine::Transform* circle = visuals.Get()) circle->SetLocalScale({2.0f * radius, 2.0f * radius, 1.0f});
    if (Engine::CircleCollider2D* collider = abilityCollider.Get(); collider != nullptr && collider->radius != radius) {
      collider->SetRadius(radius);
    }
    if (!PlaysSoundInUpdate()) PlayPeriodicSound(Engine::Time::TimeSinceStart());
  }

  void Clear() override {
    for (const Inside& entry : inside_) {
      if (Enemy::EnemyBehavior* enemy = entry.enemy.Get()) OnLeft(*enemy);
    }
    inside_.clear();
    AbilityBehavior<T, K>::Clear();
  }

  size_t InsideCount() const { return inside_.size(); }
  bool IsInside(const Enemy::EnemyBehavior* enemy) const { return IndexOf(enemy) >= 0; }

 protected:
  virtual AbilityType AuraSource() const = 0;
  virtual int32_t SoundHash() const = 0;
  virtual bool PlaysSoundInUpdate() const { return true; }
  virtual void OnEntered(Enemy::EnemyBehavior&) {}
  virtual void OnLeft(Enemy::EnemyBehavior&) {}

 private:
  struct Inside {
    Engine::Ref<Enemy::EnemyBehavior> enemy;
    double lastHurt;  // game time
  };

  int IndexOf(const Enemy::EnemyBehavior* enemy) const {
    for (size_t i = 0; i < inside_.size(); ++i) {
      if (inside_[i].enemy.Get() == enemy) return static_cast<int>(i);
    }
    return -1;
  }

  void DropTheDead() {
    for (size_t i = 0; i < inside_.size();) {
      Enemy::EnemyBehavior* enemy = inside_[i].enemy.Get();
      if (enemy != nullptr && enemy->IsAlive() && !enemy->IsDying() && enemy->GetGameObject().ActiveInHierarchy()) {
        ++i;
        continue;
      }
      if (enemy != nullptr) OnLeft(*enemy);
      inside_.erase(inside_.begin() + static_cast<std::ptrdiff_t>(i));
    }
  }

  void PlayPeriodicSound(double now) {
    if (now - lastTimeSound_ <= SOUND_INTERVAL) return;
    PlayAbilitySound(SoundHash());
    lastTimeSound_ = now;
  }

  std::vector<Inside> inside_;
  std::vector<Engine::Ref<Enemy::EnemyBehavior>> scratch_;
  PlayerAttackAnimation animation_;
  double lastTimeSound_ = -100.0;
};

}  // namespace Brannoch::Abilities
