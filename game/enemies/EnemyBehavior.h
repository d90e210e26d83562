#pragma once
// An enemy of the horde, common or boss: its hit points, its walk toward the
// hero, the effects that slow it or change what it deals, the reactions to a
// hit (number, sound, flash, squash, knockback) and the dissolve on death.
// Every hurt goes through TakeDamage, so the reactions happen once per hit
// whoever dealt it. Pooled enemies live many lives: Play starts a clean one
// and Die leaves nothing behind for the next.
//
// A horde is thousands of these, so an enemy has no Update of its own: the
// spawner walks its dense list of the living once a frame and calls Step on
// each, with the hero's position read once for all. A subclass that acts on
// its own (a ranged enemy, a boss) overrides Update for that and switches
// IsMoving off while it acts. Reactions to hits run on the timed-action
// service, which only holds the enemies that were hit.
#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "engine/content/AssetRef.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Event.h"
#include "engine/core/Fields.h"
#include "engine/math/Vector.h"
#include "game/abilities/AbilityType.h"
#include "game/enemies/DissolveSettings.h"
#include "game/enemies/EnemyData.h"
#include "game/enemies/waves/WaveOverride.h"
#include "game/player/Effect.h"
#include "game/services/easing/EasingManager.h"
#include "game/services/easing/IEasingCoroutine.h"

namespace Engine {
class Animator;
class Collider2D;
class Material;
class Rigidbody2D;
class SpriteRenderer;
}  // namespace Engine

namespace Brannoch::Enemy {

class EnemyBehavior : public Engine::Behaviour {
  ENGINE_COMPONENT(EnemyBehavior)

 public:
  static constexpr float KICK_BACK_DISTANCE = 0.6f;       // world units
  static constexpr float KICK_BACK_DURATION = 0.15f;      // game seconds
  static constexpr float DAMAGE_TEXT_INTERVAL = 0.2f;     // real seconds between one enemy's numbers
  static constexpr float HIT_SOUND_INTERVAL = 0.2f;       // real seconds between one enemy's hit sounds
  static constexpr float FLASH_HALF_DURATION = 0.05f;     // game seconds up, and again down
  static constexpr float SQUASH_HALF_DURATION = 0.07f;    // game seconds in, and again out
  static constexpr float FADE_IN_DURATION = 0.2f;         // game seconds
  static constexpr float ANIM_DIRECTION_EPSILON = 0.01f;  // squared change before the animator is written

  // ---- authored ----
  float speed = 1.0f;   // world units per second
  float damage = 1.0f;  // contact damage before the stage's and the wave's
  float hp = 1.0f;      // before the stage's multiplier
  bool canBeKickedBack = true;
  float knockbackResistance = 0.0f;  // share of the push it resists: 0 the full distance, 1 none
  bool shouldFadeIn = false;
  Engine::Ref<Engine::Rigidbody2D> rb;  // switched off during a knockback
  Engine::Ref<Engine::SpriteRenderer> spriteRenderer;
  Engine::AssetRef<DissolveSettings> dissolveSettings;  // none: the defaults
  Engine::Ref<Engine::SpriteRenderer> shadowSprite;
  Engine::Ref<Engine::Collider2D> enemyCollider;
  Engine::Ref<Engine::Animator> enemyAnimator;  // reads "MoveX" and "MoveY"
  float hitScaleAmount = 0.2f;
  Engine::Color hitColor = Engine::Color::White();
  float animatorDisableDistance = 12.0f;  // world units from the target

  void Fields(Engine::FieldVisitor& v) override;
  void Awake() override;
  void OnTriggerEnter2D(Engine::Collider2D& other) override;

  // ---- the run's operations, in slot order ----
  // (Re)starts the enemy once it is placed; the spawner calls it.
  virtual void Play();
  // The per-frame chase: `dt` game seconds toward `playerPosition` (or the
  // custom point, or along a horde's line). Nothing without a hero.
  void Step(float dt, Engine::Vec2 playerPosition, bool hasPlayer);
  // Starts the death: the news, the flash (with `flash`), the dissolve, and
  // back to the pool at its end. Once per life; callers set HP to 0 first.
  virtual void Die(bool flash);

  // The one way to hurt an enemy: `damage` is final (the caller applied its
  // factors). Dead or invulnerable enemies ignore it; a non-finite one is refused.
  virtual void TakeDamage(float damage);
  // A hit of an ability: the same, and the run's statistics count it for
  // `source` when the enemy could take it.
  void TakeDamage(float damage, AbilityType source);
  // Pushed KICK_BACK_DISTANCE away from `fromPosition`, when it allows it.
  virtual void KickBack(Engine::Vec3 fromPosition);
  // The same effect object twice counts once. Effects stay until removed or death.
  virtual void AddEffect(const Effect& effect);
  void AddEffects(const std::vector<Effect>& effects);
  virtual void RemoveEffect(const Effect& effect);
  // Dies now without the flash; the death news still goes out.
  virtual void Kill();

  // Contact damage of one hit on the hero: the wave's override, the stage's multiplier, the damage effects.
  virtual float GetDamage() const;
  // The drop table in force: the wave's when it overrides it.
  const std::vector<EnemyDropData>& GetDropData() const;

  // Sets the base damage (a test or a summoner; templates author `damage`).
  void SetDamage(float value) { damage = value; }
  void SetData(const EnemyData* data) { data_ = data; }
  const EnemyData* Data() const { return data_; }
  // Held, not copied: the wave outlives its enemies' lives (Die forgets it).
  void SetWaveOverride(const WaveOverride* waveOverride) { waveOverride_ = waveOverride; }
  const WaveOverride* GetWaveOverride() const { return waveOverride_; }

  // ---- queries ----
  bool IsAlive() const { return hp_ > 0.0f; }
  // Whether a hit would land now: alive and not invulnerable.
  bool TakesHits() const { return hp_ > 0.0f && !IsInvulnerable; }
  bool IsVisible() const;
  Engine::Vec2 Center() const;
  Engine::Vec2 Position2D() const;
  float HP() const { return hp_; }
  float MaxHP() const { return maxHP_; }
  void SetHP(float value) { hp_ = value; }
  float Speed() const { return speed_; }
  void SetSpeed(float value) { speed_ = value; }
  bool IsDying() const { return died_; }
  bool IsAnimatorFrozen() const { return animPaused_; }
  // The product of the speed effects as used by the last step.
  float CachedSpeedMultiplier() const { return cachedSpeedMultiplier_; }
  // Damage waiting for its number (below 1, or inside the interval).
  float PendingDamageText() const { return damageTextValue_; }

  // ---- run-time state other features set ----
  bool IsInvulnerable = false;
  bool ShouldSpawnChestOnDeath = false;
  bool IsMoving = false;
  bool IsMovingToCustomPoint = false;
  Engine::Vec2 CustomPoint{};
  bool OverrideMovement = false;  // a horde's straight line
  Engine::Vec2 OverrideDirection{};
  float OverrideSpeed = 0.0f;
  float LastTimeDamagedPlayer = 0.0f;  // game time

  Engine::Event<EnemyBehavior*> onEnemyDied;
  Engine::Event<float, float> onHealthChanged;  // the HP left, MaxHP

  // The frame in which any enemy last played the hit sound (all enemies share one sound a frame).
  static uint64_t LastFrameHitSound();

 protected:
  // Flashes the body in `hitColor`; back to the shared material after it when `resetMaterial`.
  void FlashHit(bool resetMaterial, std::function<void()> onFinish);

 private:
  struct AppliedEffect {
    const void* identity;  // the effect object it was added from; compared, never read
    Effect effect;
  };

  void ShowDamageNumber(float damage);
  void PlayHitSound();
  void Squash();
  void StartDissolve(bool flash);
  void EaseDissolveOverlay(float duration);
  void FlashDown();
  void FlashEnded();
  void WriteAnimDirection(Engine::Vec2 direction);
  void SetAnimatorFrozen(bool frozen);
  Engine::Vec2 Target(bool& hasTarget) const;
  Engine::Material* EffectsMaterial();
  void UseEffectsMaterial();
  void UseSharedMaterial();
  const DissolveSettings& Dissolve() const;

  friend class EnemiesSpawner;
  size_t spawnerIndex_ = SIZE_MAX;  // its place in the spawner's list of the living, kept by the spawner

  float speed_ = 0.0f;
  float hp_ = 0.0f;
  float maxHP_ = 0.0f;
  bool died_ = false;  // Die ran for this life
  const EnemyData* data_ = nullptr;
  const WaveOverride* waveOverride_ = nullptr;

  std::vector<AppliedEffect> speedEffects_;
  std::vector<AppliedEffect> damageEffects_;
  float cachedSpeedMultiplier_ = 1.0f;
  bool speedDirty_ = true;

  std::shared_ptr<Engine::Material> sharedMaterial_;
  std::shared_ptr<Engine::Material> effectsMaterial_;
  float shadowAlpha_ = 1.0f;
  Engine::Vec2 lastAnimDir_{};
  bool animPaused_ = false;

  float damageTextValue_ = 0.0f;
  double lastTimeDamageText_ = -1.0e9;  // real time
  double lastTimeHitSound_ = -1.0e9;    // real time

  bool flashResetsMaterial_ = false;
  std::function<void()> flashOnFinish_;  // of the running flash

  Easing::IEasingCoroutine damageFlash_;
  Easing::IEasingCoroutine squash_;
  Easing::IEasingCoroutine fadeIn_;
  Easing::IEasingCoroutine kickBack_;
  Easing::IEasingCoroutine dissolve_;
  Easing::IEasingCoroutine dissolveOverlay_;
  Easing::IEasingCoroutine shadowFade_;
};

}  // namespace Brannoch::Enemy
