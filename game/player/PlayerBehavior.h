#pragma once
// The hero of a run: creates the selected character's visual, moves it from
// the input service's movement vector inside the field, holds its health in
// a health bar, takes contact damage from enemies and hits from enemy
// projectiles, dies and revives, and owns every stat abilities, drops and
// upgrades read. One per game scene, registered in its world's services
// while it lives (Player()).
//
// Each Recalculate* replaces its stat from the base, so callers pass their
// complete multiplier (or percent), never an increment.
#include <vector>

#include "engine/content/AssetRef.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Event.h"
#include "engine/core/Fields.h"
#include "engine/core/Transform.h"
#include "engine/math/Vector.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/SpriteRenderer.h"
#include "game/player/CharacterData.h"
#include "game/player/DeathOverlay.h"
#include "game/player/HealthbarBehavior.h"
#include "game/player/ICharacterBehavior.h"
#include "game/player/PlayerEnemyCollisionHelper.h"
#include "game/services/easing/EasingManager.h"
#include "game/services/easing/IEasingCoroutine.h"

namespace Brannoch {

class IUpgradeValues;
namespace Enemy {
class EnemyBehavior;
}
namespace Save {
class CharactersSave;
}

class PlayerBehavior : public Engine::Behaviour {
  ENGINE_COMPONENT(PlayerBehavior)

 public:
  static constexpr int ENEMY_LAYER = 7;
  static constexpr int DEAD_SORTING_ORDER = 102;             // above the field's objects while dead or reviving
  static constexpr float DEATH_EVENT_DELAY = 0.5f;           // game seconds from HP 0 to onPlayerDied
  static constexpr float REVIVE_REFILL_DURATION = 1.0f;      // game seconds
  static constexpr float REVIVE_MOVE_DELAY = 1.0f;           // game seconds
  static constexpr float REVIVE_INVINCIBLE_DURATION = 3.0f;  // game seconds
  static constexpr float HIT_VIBRATION_INTERVAL = 0.05f;     // game seconds

  // The player of the current world's game scene, or null.
  static PlayerBehavior* Player();
  // Where enemies aim: the character's centre marker, else the player's.
  static Engine::Vec2 CenterPosition();
  // The player's centre marker (drops fly to it), or null.
  static Engine::Transform* CenterTransform();

  // ---- authored ----
  Engine::AssetRef<CharactersDatabase> charactersDatabase;
  float speed = 2.0f;                     // world units per second [>= 0.01]
  float defaultMagnetRadius = 0.75f;      // world units [>= 0.1]
  float xpMultiplier = 1.0f;              // [>= 1]
  float cooldownMultiplier = 1.0f;        // [0.1, 1]
  int initialDamageReductionPercent = 0;  // [0, 100]
  float initialProjectileSpeedMultiplier = 1.0f;
  float initialSizeMultiplier = 1.0f;
  float initialDurationMultiplier = 1.0f;
  float initialGoldMultiplier = 1.0f;
  Engine::Ref<HealthbarBehavior> healthbar;
  Engine::Ref<Engine::Transform> centerPoint;
  Engine::Ref<PlayerEnemyCollisionHelper> collisionHelper;
  Engine::Ref<Engine::ParticleSystem> reviveParticle;
  Engine::Ref<Engine::SpriteRenderer> reviveBackgroundSpriteRenderer;
  Engine::Ref<Engine::SpriteRenderer> reviveBottomSpriteRenderer;
  float reviveBackgroundAlpha = 0.6f;  // overlay opacity after death, 0..1
  float reviveBottomAlpha = 0.8f;
  float reviveBackgroundSpawnDelay = 0.0f;  // real seconds before each overlay fades in at death
  float reviveBottomSpawnDelay = 0.2f;
  float reviveBackgroundHideDelay = 0.2f;  // real seconds before each overlay fades out at revive
  float reviveBottomHideDelay = 0.0f;
  Engine::Vec2 fenceOffset{0.3f, 0.4f};    // the hero's half extent, tested against boss fences
  float enemyInsideDamageInterval = 2.0f;  // game seconds between hits of an enemy that stays in contact
  float attackAnimLockDuration = 0.25f;    // game seconds an attack animation holds the walk animation

  void Fields(Engine::FieldVisitor& v) override;
  void Awake() override;
  void Update() override;
  void OnDestroy() override;

  // ---- stats, in the order the creation runs them ----
  virtual bool IsInsideMagnetRadius(Engine::Vec3 target) const;
  virtual void RecalculateMagnetRadius(float magnetRadiusMultiplier);
  virtual void RecalculateMoveSpeed(float moveSpeedMultiplier);
  virtual void RecalculateDamage(float damageMultiplier);
  virtual void RecalculateMaxHP(float maxHPMultiplier);
  virtual void RecalculateXPMuliplier(float multiplier);
  virtual void RecalculateCooldownMuliplier(float multiplier);
  virtual void RecalculateDamageReduction(float damageReductionPercent);
  virtual void RecalculateProjectileSpeedMultiplier(float multiplier);
  virtual void RecalculateSizeMultiplier(float multiplier);
  virtual void RecalculateDurationMultiplier(float multiplier);
  virtual void RecalculateGoldMultiplier(float multiplier);
  // HP += the maximum x percent / 100, capped at the maximum.
  virtual void RestoreHP(float hpPercent);
  // Food: `hp` plus the Healing upgrade's points. Ignored while dead.
  virtual void Heal(float hp);
  virtual void Revive();
  virtual void CheckTriggerEnter2D(Engine::Collider2D& collision);
  virtual void CheckTriggerExit2D(Engine::Collider2D& collision);
  virtual void OnEnemyDied(Enemy::EnemyBehavior* enemy);
  virtual void TakeDamage(float damage);

  void AddPierce(int value) { pierceBonus_ += value; }
  void ResetPierce() { pierceBonus_ = 0; }
  // Abilities that play an attack animation hold the walk animation for a moment.
  void NotifyAttackAnim();
  bool CanUpdateMovementAnim() const;

  const CharacterData* Data() const { return data_; }
  ICharacterBehavior* Character() const;
  HealthbarBehavior* Healthbar() const { return healthbar.Get(); }
  float Damage() const { return damage_; }
  float MagnetRadiusSqr() const { return magnetRadiusSqr_; }
  float Speed() const { return speed_; }
  float XPMultiplier() const { return xpMultiplier_; }
  float CooldownMultiplier() const { return cooldownMultiplier_; }
  float DamageReductionMultiplier() const { return damageReductionMultiplier_; }
  float ProjectileSpeedMultiplier() const { return projectileSpeedMultiplier_; }
  float SizeMultiplier() const { return sizeMultiplier_; }
  float DurationMultiplier() const { return durationMultiplier_; }
  float GoldMultiplier() const { return goldMultiplier_; }
  int PierceBonus() const { return pierceBonus_; }
  Engine::Vec2 LookDirection() const { return lookDirection_; }
  bool IsMovingAlowed() const { return isMovingAlowed_; }
  void SetIsMovingAlowed(bool allowed) { isMovingAlowed_ = allowed; }
  bool IsInvincible() const { return invincible_; }
  // The input service's movement vector this frame (zero without one).
  Engine::Vec2 MovementInput() const;
  // Enemies in contact now (for tests and the debug overlay).
  size_t EnemiesInsideCount() const { return enemiesInside_.size(); }

  Engine::Event<> onPlayerDied;  // 0.5 s of game time after the HP reaches 0

 protected:
  const CharacterData* data_ = nullptr;
  float damage_ = 0.0f;
  float xpMultiplier_ = 1.0f;
  float goldMultiplier_ = 1.0f;
  float magnetRadiusSqr_ = 0.0f;
  Engine::Vec2 lookDirection_{1, 0};

 private:
  struct EnemyContact {
    Engine::Ref<Enemy::EnemyBehavior> enemy;
    Engine::EventHandle diedHandle;
  };

  void SelectCharacter();
  void CreateCharacter();
  void StepContactDamage(double now);
  void Move(Engine::Vec2 movement, float length);
  // A step the field takes (see StageFieldManager::AcceptsStep).
  bool AcceptsStep(Engine::Vec2 from, Engine::Vec2 to) const;
  bool AcceptsPosition(Engine::Vec2 position) const;
  void ForgetContact(size_t index);
  int FindContact(const Enemy::EnemyBehavior* enemy) const;
  void Die();
  const IUpgradeValues* Upgrades() const;

  CharacterData fallbackData_;  // used when the database has no character at all
  Engine::Ref<Engine::Component> characterComponent_;
  ICharacterBehavior* character_ = nullptr;  // read only while characterComponent_ is alive
  std::vector<EnemyContact> enemiesInside_;
  float speed_ = 0.0f;
  float cooldownMultiplier_ = 1.0f;
  float damageReductionMultiplier_ = 1.0f;
  float projectileSpeedMultiplier_ = 1.0f;
  float sizeMultiplier_ = 1.0f;
  float durationMultiplier_ = 1.0f;
  int pierceBonus_ = 0;
  bool isMovingAlowed_ = true;
  bool invincible_ = false;
  double nextAllowedMovementAnimTime_ = 0.0;
  double lastTimeVibrated_ = -1.0e9;
  Easing::IEasingCoroutine deathRoutine_;
  Easing::IEasingCoroutine reviveMoveRoutine_;
  Easing::IEasingCoroutine reviveInvincibleRoutine_;
  DeathOverlay backgroundOverlay_;
  DeathOverlay bottomOverlay_;
};

}  // namespace Brannoch
