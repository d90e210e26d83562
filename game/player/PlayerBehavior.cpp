/*
 * Drives the hero from spawn to death and back, with the health bar as the shared gate: while it
 * reads zero, the frame update, healing and damage all return early, until Revive refills it.
 * Awake settles the character data first, because the visual, the bar and the damage and HP stats
 * read it. Each frame applies damage from enemies in contact, then animates and moves the hero
 * against the field. Trigger contacts maintain the list of enemies behind that damage, and a hit
 * that empties the bar starts the delayed death event.
 */
#include "game/player/PlayerBehavior.h"

#include <cfloat>
#include <cmath>
#include <string>

#include "engine/core/StringHash.h"
#include "engine/log/Log.h"
#include "engine/physics/Collider2D.h"
#include "engine/scene/CurrentService.h"
#include "engine/scene/World.h"
#include "engine/time/Time.h"
#include "game/enemies/EnemyBehavior.h"
#include "game/enemies/SimpleEnemyProjectileBehavior.h"
#include "game/field/StageFieldManager.h"
#include "game/meta/IUpgradeValues.h"
#include "game/player/IPositionValidator.h"
#include "game/player/PlayerStatFormulas.h"
#include "game/save/CharactersSave.h"
#include "game/save/SaveKeys.h"
#include "game/save/SaveManager.h"
#include "game/services/audio/AudioManager.h"
#include "game/services/easing/EasingManager.h"
#include "game/services/input/InputManager.h"
#include "game/services/vibration/VibrationManager.h"

namespace Brannoch {

namespace {
// Hashed at compile time, so playing a sound passes an integer and builds no string.
constexpr int32_t DEATH_SOUND = Engine::StringHash("Death");
constexpr int32_t REVIVE_SOUND = Engine::StringHash("Revive");
constexpr int32_t RECEIVING_DAMAGE_SOUND = Engine::StringHash("Receiving Damage");

// One clock for contact damage, the animation lock and the vibration limit, so that their stored
// times stay comparable.
double Now() {
  return Engine::Time::TimeSinceStart();
}

Engine::Vec2 Flat(Engine::Vec3 v) {
  return {v.x, v.y};
}
}  // namespace

// ---- statics ----

PlayerBehavior* PlayerBehavior::Player() {
  return Engine::FindCurrentService<PlayerBehavior>();
}

// Falls back in three steps: the visual's marker, the player's marker, then the player object's
// own position. Without a player it returns the zero vector, which a caller cannot tell from a
// hero standing at the origin.
Engine::Vec2 PlayerBehavior::CenterPosition() {
  PlayerBehavior* player = Player();
  if (player == nullptr) return {};
  if (ICharacterBehavior* character = player->Character()) {
    if (Engine::Transform* center = character->CenterTransform()) return Flat(center->Position());
  }
  if (Engine::Transform* center = player->centerPoint.Get()) return Flat(center->Position());
  return Flat(player->GetGameObject().GetTransform().Position());
}

// Reads the player's own marker and not the visual's, so it can differ from CenterPosition when
// the visual carries one.
Engine::Transform* PlayerBehavior::CenterTransform() {
  PlayerBehavior* player = Player();
  return player != nullptr ? player->centerPoint.Get() : nullptr;
}

// ---- creation ----

void PlayerBehavior::Fields(Engine::FieldVisitor& v) {
  // Authored values only. Working results such as speed_ are left out because Awake derives them
  // from these through the Recalculate* calls.
  v("charactersDatabase", charactersDatabase);
  v("speed", speed);
  v("defaultMagnetRadius", defaultMagnetRadius);
  v("xpMultiplier", xpMultiplier);
  v("cooldownMultiplier", cooldownMultiplier);
  v("initialDamageReductionPercent", initialDamageReductionPercent);
  v("initialProjectileSpeedMultiplier", initialProjectileSpeedMultiplier);
  v("initialSizeMultiplier", initialSizeMultiplier);
  v("initialDurationMultiplier", initialDurationMultiplier);
  v("initialGoldMultiplier", initialGoldMultiplier);
  v("healthbar", healthbar);
  v("centerPoint", centerPoint);
  v("collisionHelper", collisionHelper);
  v("reviveParticle", reviveParticle);
  v("reviveBackgroundSpriteRenderer", reviveBackgroundSpriteRenderer);
  v("reviveBottomSpriteRenderer", reviveBottomSpriteRenderer);
  v("reviveBackgroundAlpha", reviveBackgroundAlpha);
  v("reviveBottomAlpha", reviveBottomAlpha);
  v("reviveBackgroundSpawnDelay", reviveBackgroundSpawnDelay);
  v("reviveBottomSpawnDelay", reviveBottomSpawnDelay);
  v("reviveBackgroundHideDelay", reviveBackgroundHideDelay);
  v("reviveBottomHideDelay", reviveBottomHideDelay);
  v("fenceOffset", fenceOffset);
  v("enemyInsideDamageInterval", enemyInsideDamageInterval);
  v("attackAnimLockDuration", attackAnimLockDuration);
}

void PlayerBehavior::Awake() {
  // Must come first: it leaves data_ non-null, and CreateCharacter, the bar's Init and the damage
  // and HP recalculations dereference it without a test.
  SelectCharacter();
  CreateCharacter();
  GetWorld()->Services().Register(*this);

  // The rest of the class uses the bar without a null test, so one has to exist before the stats
  // are computed.
  if (!healthbar) {
    Engine::Log::Write(Engine::LogLevel::Warning, "player.no_healthbar",
                       "player '" + GetGameObject().Name() + "' has no health bar; one without a bar is added");
    healthbar = GetGameObject().AddComponent<HealthbarBehavior>();
  }
  // Starts from the bare base HP; RecalculateMaxHP below then brings in the Health upgrade.
  healthbar->Init(data_->baseHP);
  healthbar->SetAutoHideWhenMax(true);
  healthbar->SetAutoShowOnChanged(true);

  // A multiplier of 1 is neutral, so these calls copy the authored bases and apply upgrades
  // already bought.
  RecalculateMagnetRadius(1.0f);
  RecalculateMoveSpeed(1.0f);
  RecalculateDamage(1.0f);
  RecalculateMaxHP(1.0f);
  RecalculateXPMuliplier(1.0f);
  RecalculateCooldownMuliplier(1.0f);
  // Takes a percent and not a multiplier, so its neutral value is 0.
  RecalculateDamageReduction(0.0f);
  RecalculateProjectileSpeedMultiplier(1.0f);
  RecalculateSizeMultiplier(1.0f);
  RecalculateDurationMultiplier(1.0f);
  RecalculateGoldMultiplier(1.0f);

  isMovingAlowed_ = true;
  lookDirection_ = {1, 0};
}

// Tries the saved id, then character 0, then the built-in fallback, so data_ is never null
// afterwards. Without a save service or a characters save the id stays 0.
void PlayerBehavior::SelectCharacter() {
  int32_t selected = 0;
  if (auto* saves = GetWorld()->Services().Get<Save::SaveManager>()) {
    if (auto* characters = saves->GetSave<Save::CharactersSave>(Save::CHARACTERS_SAVE_KEY)) {
      selected = characters->SelectedCharacterId();
    }
  }
  const CharactersDatabase* database = charactersDatabase.Get();
  data_ = database != nullptr ? database->GetCharacterData(selected) : nullptr;
  // An id of 0 is excluded because the retry below would only repeat the lookup that just failed.
  if (data_ == nullptr && database != nullptr && selected != 0) {
    // An edited save, or a character removed by an update: play the first one.
    Engine::Log::Write(Engine::LogLevel::Warning, "player.unknown_character",
                       "selected character " + std::to_string(selected) + " is not in '" + charactersDatabase.Path() +
                           "' (" + std::to_string(database->CharactersCount()) + " characters); playing character 0");
    data_ = database->GetCharacterData(0);
  }
  if (data_ == nullptr) {
    Engine::Log::Write(Engine::LogLevel::Error, "player.no_characters",
                       "player '" + GetGameObject().Name() +
                           "' has no characters database with a character; "
                           "playing an invisible hero with the default numbers");
    data_ = &fallbackData_;
  }
  // Written as negated comparisons so that NaN is caught too: NaN >= 1 is false, and a plain `< 1`
  // test would let it through.
  if (!(data_->baseHP >= 1.0f) || !(data_->baseDamage >= 1.0f)) {
    Engine::Log::Write(Engine::LogLevel::Warning, "player.character_numbers",
                       "character '" + data_->name + "' has baseHP " + std::to_string(data_->baseHP) +
                           " and baseDamage " + std::to_string(data_->baseDamage) +
                           "; both must be at least 1, "
                           "1 is used for the one below");
    // The database entry is const, so the correction is made on the hero's own copy and data_ is
    // pointed at that.
    fallbackData_ = *data_;
    if (!(fallbackData_.baseHP >= 1.0f)) fallbackData_.baseHP = 1.0f;
    if (!(fallbackData_.baseDamage >= 1.0f)) fallbackData_.baseDamage = 1.0f;
    data_ = &fallbackData_;
  }
}

void PlayerBehavior::CreateCharacter() {
  const Engine::GameObject* prefab = data_->prefab.Get();
  if (prefab == nullptr) {
    if (data_ != &fallbackData_) {
      Engine::Log::Write(Engine::LogLevel::Warning, "player.character_no_prefab",
                         "character '" + data_->name + "' has no visual template; the hero is invisible");
    }
    return;
  }
  // Parented to the player's transform, so the visual follows when Move shifts the hero.
  Engine::GameObject* visual = GetWorld()->Instantiate(*prefab, &GetGameObject().GetTransform());
  if (visual == nullptr) return;
  visual->GetTransform().ResetLocal();
  character_ = visual->GetComponentInChildren<ICharacterBehavior>(true);
  if (character_ == nullptr) {
    Engine::Log::Write(Engine::LogLevel::Warning, "player.character_no_behavior",
                       "the visual of character '" + data_->name + "' carries no CharacterBehavior");
    return;
  }
  // The interface pointer alone cannot tell when the visual is destroyed. The component reference
  // can, and Character() checks it before handing out the pointer; if this cast fails, Character()
  // returns null.
  characterComponent_ = dynamic_cast<Engine::Component*>(character_);
}

void PlayerBehavior::OnDestroy() {
  // Enemies can outlive the hero, so each contact's death handler is taken off its enemy. Going
  // from the back means erasing never shifts an entry still to be visited.
  for (size_t i = enemiesInside_.size(); i > 0; --i) ForgetContact(i - 1);
  GetWorld()->Services().Unregister(*this);
}

ICharacterBehavior* PlayerBehavior::Character() const {
  return characterComponent_ ? character_ : nullptr;
}

// Looked up on each call, so a recalculation sees the service as it is then. Null is fine: the
// formulas fall back to neutral values.
const IUpgradeValues* PlayerBehavior::Upgrades() const {
  return GetWorld()->Services().Get<IUpgradeValues>();
}

// ---- stats ----

bool PlayerBehavior::IsInsideMagnetRadius(Engine::Vec3 target) const {
  // Compares squared distances, which saves a square root. The z difference counts as well.
  return (GetGameObject().GetTransform().Position() - target).SqrMagnitude() <= magnetRadiusSqr_;
}

// Stores the square that IsInsideMagnetRadius compares with: a radius of 0.75 and a multiplier of
// 2 give 1.5, stored as 2.25.
void PlayerBehavior::RecalculateMagnetRadius(float magnetRadiusMultiplier) {
  const float radius = defaultMagnetRadius * magnetRadiusMultiplier;
  magnetRadiusSqr_ = radius * radius;
}

void PlayerBehavior::RecalculateMoveSpeed(float moveSpeedMultiplier) {
  speed_ = speed * moveSpeedMultiplier;
}

void PlayerBehavior::RecalculateDamage(float damageMultiplier) {
  damage_ = PlayerStatFormulas::Damage(data_->baseDamage, damageMultiplier, Upgrades());
}

void PlayerBehavior::RecalculateMaxHP(float maxHPMultiplier) {
  healthbar->ChangeMaxHP(PlayerStatFormulas::MaxHP(data_->baseHP, maxHPMultiplier, Upgrades()), true);
}

void PlayerBehavior::RecalculateXPMuliplier(float multiplier) {
  xpMultiplier_ = xpMultiplier * multiplier;
}

void PlayerBehavior::RecalculateCooldownMuliplier(float multiplier) {
  cooldownMultiplier_ = cooldownMultiplier * multiplier;
}

void PlayerBehavior::RecalculateDamageReduction(float damageReductionPercent) {
  damageReductionMultiplier_ =
      PlayerStatFormulas::DamageReductionMultiplier(initialDamageReductionPercent, damageReductionPercent, Upgrades());
}

void PlayerBehavior::RecalculateProjectileSpeedMultiplier(float multiplier) {
  projectileSpeedMultiplier_ = initialProjectileSpeedMultiplier * multiplier;
}

void PlayerBehavior::RecalculateSizeMultiplier(float multiplier) {
  sizeMultiplier_ = initialSizeMultiplier * multiplier;
}

void PlayerBehavior::RecalculateDurationMultiplier(float multiplier) {
  durationMultiplier_ = initialDurationMultiplier * multiplier;
}

void PlayerBehavior::RecalculateGoldMultiplier(float multiplier) {
  goldMultiplier_ = initialGoldMultiplier * multiplier;
}

// A percentage restore does not get the Healing upgrade's points, unlike Heal.
void PlayerBehavior::RestoreHP(float hpPercent) {
  // Healing a dead hero would bring it back without a revive.
  if (healthbar->IsZero()) return;
  healthbar->AddPercentage(hpPercent);
}

void PlayerBehavior::Heal(float hp) {
  if (healthbar->IsZero()) return;
  healthbar->AddHP(PlayerStatFormulas::Healing(hp, Upgrades()));
}

// Sets the deadline from now, so locks do not add up: with 0.25 s, two calls 0.1 s apart release
// the walk animation 0.35 s after the first.
void PlayerBehavior::NotifyAttackAnim() {
  nextAllowedMovementAnimTime_ = Now() + attackAnimLockDuration;
}

bool PlayerBehavior::CanUpdateMovementAnim() const {
  return Now() >= nextAllowedMovementAnimTime_;
}

// ---- every frame ----

Engine::Vec2 PlayerBehavior::MovementInput() const {
  const auto* input = GetWorld()->Services().Get<Input::InputManager>();
  return input != nullptr ? input->MovementValue() : Engine::Vec2{};
}

void PlayerBehavior::Update() {
  if (healthbar->IsZero()) return;
  // Comes before the movement check, so a hero locked in place still takes contact damage.
  StepContactDamage(Now());
  if (!isMovingAlowed_) return;

  const Engine::Vec2 movement = MovementInput();
  const float length = movement.Magnitude();
  ICharacterBehavior* character = Character();
  if (character != nullptr) {
    const bool animate = CanUpdateMovementAnim();
    // During an attack lock the walk stops but the facing is left alone, since SetDirection is
    // skipped.
    character->SetSpeed(animate ? length : 0.0f);
    if (animate) character->SetDirection(length > 0.01f ? movement : Engine::Vec2{});
  }
  // In effect a test for zero input, as the relative term is always smaller than the length
  // itself. Returning here keeps the last lookDirection_ for a hero who stands still or while time
  // is stopped; the animation above has already been told.
  if (std::fabs(length) < std::fmax(1e-6f * std::fabs(length), 8.0f * FLT_MIN) || Engine::Time::TimeScale() <= 0.0f) {
    return;
  }
  Move(movement, length);
}

void PlayerBehavior::StepContactDamage(double now) {
  // Backwards, so a dropped entry does not skip the next one.
  for (size_t i = enemiesInside_.size(); i > 0; --i) {
    if (i > enemiesInside_.size()) continue;  // a hit's side effects shortened the list
    Enemy::EnemyBehavior* enemy = enemiesInside_[i - 1].enemy.Get();
    // Destroyed, or back in its pool without a contact exit: it is not touching the hero any more.
    if (enemy == nullptr || !enemy->IsActiveAndEnabled()) {
      ForgetContact(i - 1);
      continue;
    }
    // With an interval of 2 s, an enemy that hit at 10.0 hits again on the first frame after 12.0.
    // The time is stamped even if TakeDamage ignores the hit, so an enemy touching an invincible
    // hero keeps its rhythm.
    if (now - enemy->LastTimeDamagedPlayer > enemyInsideDamageInterval) {
      enemy->LastTimeDamagedPlayer = static_cast<float>(now);
      TakeDamage(enemy->GetDamage());
    }
  }
}

void PlayerBehavior::Move(Engine::Vec2 movement, float length) {
  Engine::Transform& transform = GetGameObject().GetTransform();
  // The input's length is kept, so a half-pushed stick walks at half speed: 0.02 s at speed 2 is a
  // step of 0.04, and an x input of 0.5 moves 0.02.
  const float step = Engine::Time::DeltaTime() * speed_;
  // One axis at a time, so a hero pushing diagonally into a border slides along it.
  Engine::Vec3 position = transform.Position();
  const Engine::Vec2 alongX{position.x + movement.x * step, position.y};
  if (AcceptsStep(position.XY(), alongX)) position.x = alongX.x;
  // Starts from the x just settled, so y is tested at the place where the hero would really stand.
  const Engine::Vec2 alongY{position.x, position.y + movement.y * step};
  if (AcceptsStep(position.XY(), alongY)) position.y = alongY.y;
  transform.SetPosition(position);

  // Puts the contact collider back on the hero's origin, so that an offset of its own cannot build
  // up.
  if (PlayerEnemyCollisionHelper* helper = collisionHelper.Get()) {
    helper->GetGameObject().GetTransform().SetLocalPosition({});
  }
  // Unit length for those who aim by it: input (0.3, 0.4) has length 0.5 and gives (0.6, 0.8). The
  // threshold avoids dividing by a tiny length.
  lookDirection_ = length > 1e-5f ? movement / length : Engine::Vec2{};
}

bool PlayerBehavior::AcceptsStep(Engine::Vec2 from, Engine::Vec2 to) const {
  const Engine::ServiceTable& services = GetWorld()->Services();
  // A validator takes precedence over the field and judges only the target position, so `from` is
  // not used on that path.
  if (services.Get<IPositionValidator>() == nullptr) {
    if (const auto* field = services.Get<StageFieldManager>()) return field->AcceptsStep(from, to, fenceOffset);
  }
  return AcceptsPosition(to);
}

bool PlayerBehavior::AcceptsPosition(Engine::Vec2 position) const {
  const Engine::ServiceTable& services = GetWorld()->Services();
  if (const auto* validator = services.Get<IPositionValidator>()) {
    return validator->ValidatePosition(position, fenceOffset, true);
  }
  if (const auto* field = services.Get<StageFieldManager>())
    return field->ValidatePosition(position, fenceOffset, true);
  // With neither service present, movement is unrestricted.
  return true;
}

// ---- contacts ----

int PlayerBehavior::FindContact(const Enemy::EnemyBehavior* enemy) const {
  for (size_t i = 0; i < enemiesInside_.size(); ++i) {
    // A destroyed enemy's entry also resolves to null, so a null `enemy` could match it;
    // CheckTriggerExit2D tests the pointer for that reason.
    if (enemiesInside_[i].enemy.Get() == enemy) return static_cast<int>(i);
  }
  return -1;
}

void PlayerBehavior::ForgetContact(size_t index) {
  if (index >= enemiesInside_.size()) return;
  // A pooled enemy keeps its event for its next life: the handler must not stay behind.
  if (Enemy::EnemyBehavior* enemy = enemiesInside_[index].enemy.Get()) {
    enemy->onEnemyDied.Remove(enemiesInside_[index].diedHandle);
  }
  // Erased last, because the entry holds the handle needed above. Later entries move down by one,
  // so loops that call this run backwards.
  enemiesInside_.erase(enemiesInside_.begin() + static_cast<std::ptrdiff_t>(index));
}

void PlayerBehavior::CheckTriggerEnter2D(Engine::Collider2D& collision) {
  Engine::GameObject& other = collision.GetGameObject();
  if (invincible_) return;
  // Outside the enemy layer only projectiles matter. They hit once on entry and are not listed as
  // contacts.
  if (other.Layer() != ENEMY_LAYER) {
    if (const auto* projectile = other.GetComponentInParent<Enemy::SimpleEnemyProjectileBehavior>()) {
      TakeDamage(projectile->Damage());
    }
    return;
  }
  Enemy::EnemyBehavior* enemy = other.GetComponentInParent<Enemy::EnemyBehavior>();
  // An enemy already in the list is skipped, so a second collider of the same enemy adds neither
  // another hit nor another handler.
  if (enemy == nullptr || FindContact(enemy) >= 0) return;
  // The entry hit below counts as the first one, so StepContactDamage waits a full interval before
  // the next.
  enemy->LastTimeDamagedPlayer = static_cast<float>(Now());
  // The handler holds a reference and not `this`, so a death raised after the hero is gone finds
  // null and does nothing.
  Engine::Ref<PlayerBehavior> self(this);
  const Engine::EventHandle handle = enemy->onEnemyDied.Add([self](Enemy::EnemyBehavior* died) {
    if (PlayerBehavior* player = self.Get()) player->OnEnemyDied(died);
  });
  enemiesInside_.push_back({enemy, handle});
  TakeDamage(enemy->GetDamage());
}

void PlayerBehavior::CheckTriggerExit2D(Engine::Collider2D& collision) {
  Engine::GameObject& other = collision.GetGameObject();
  if (other.Layer() != ENEMY_LAYER) return;
  // Removed even while invincible: an enemy that left during the revive would
  // otherwise keep hurting the hero from anywhere once it is vulnerable again.
  const Enemy::EnemyBehavior* enemy = other.GetComponentInParent<Enemy::EnemyBehavior>();
  const int index = FindContact(enemy);
  if (enemy != nullptr && index >= 0) ForgetContact(static_cast<size_t>(index));
}

// Runs from the enemy's own event, so ForgetContact removes this handler while that event is being
// raised.
void PlayerBehavior::OnEnemyDied(Enemy::EnemyBehavior* enemy) {
  const int index = FindContact(enemy);
  if (index >= 0) ForgetContact(static_cast<size_t>(index));
}

// ---- damage, death and revive ----

void PlayerBehavior::TakeDamage(float damage) {
  // The zero check also keeps further hits on a dead hero from running Die again.
  if (invincible_ || healthbar->IsZero()) return;
  if (!std::isfinite(damage) || damage < 0.0f) return;  // a broken number must not heal or poison the HP
  // With a reduction of 20 percent the multiplier is 0.8, so a hit of 10 takes 8 HP.
  healthbar->Subtract(damageReductionMultiplier_ * damage);
  ICharacterBehavior* character = Character();
  if (character != nullptr) character->FlashHit();

  // The fatal hit returns early, so Die's sound and strong vibration replace the ordinary hit
  // feedback.
  if (healthbar->IsZero()) {
    Die();
    return;
  }
  const double now = Now();
  // Several hits within 0.05 s share one vibration, while the sound is requested for each. The far
  // negative start value lets the first hit through.
  if (now - lastTimeVibrated_ > HIT_VIBRATION_INTERVAL) {
    if (auto* vibration = GetWorld()->Services().Get<Vibration::VibrationManager>()) vibration->LightVibration();
    lastTimeVibrated_ = now;
  }
  if (auto* audio = GetWorld()->Services().Get<Audio::AudioManager>()) audio->PlaySound(RECEIVING_DAMAGE_SOUND);
}

void PlayerBehavior::Die() {
  if (ICharacterBehavior* character = Character()) {
    character->PlayDefeatAnimation();
    character->SetSortingOrder(DEAD_SORTING_ORDER);
  }
  backgroundOverlay_.Show(reviveBackgroundSpriteRenderer.Get(), reviveBackgroundAlpha, reviveBackgroundSpawnDelay,
                          Flat(GetGameObject().GetTransform().Position()));
  bottomOverlay_.Show(reviveBottomSpriteRenderer.Get(), reviveBottomAlpha, reviveBottomSpawnDelay, std::nullopt);
  if (auto* audio = GetWorld()->Services().Get<Audio::AudioManager>()) audio->PlaySound(DEATH_SOUND);
  if (auto* vibration = GetWorld()->Services().Get<Vibration::VibrationManager>()) vibration->StrongVibration();
  // Stops an earlier countdown, so one death raises the event once.
  deathRoutine_.Stop();
  deathRoutine_ = Easing::EasingManager::DoAfter(*this, DEATH_EVENT_DELAY, [this] { onPlayerDied.Raise(); });
}

void PlayerBehavior::Revive() {
  // A revive within the 0.5 s delay cancels the pending death event, which would otherwise report
  // a living hero as dead.
  deathRoutine_.Stop();
  ICharacterBehavior* character = Character();
  if (character != nullptr) character->PlayReviveAnimation();
  if (Engine::ParticleSystem* particle = reviveParticle.Get()) particle->Play();

  // Movement returns after 1 s and damage after 3 s, which leaves the hero 2 s to walk clear of
  // enemies.
  isMovingAlowed_ = false;
  invincible_ = true;
  healthbar->ResetHP(REVIVE_REFILL_DURATION);
  // Stays on top until the movement timer below puts the order back to 0.
  if (character != nullptr) character->SetSortingOrder(DEAD_SORTING_ORDER);
  backgroundOverlay_.Hide(reviveBackgroundSpriteRenderer.Get(), reviveBackgroundHideDelay);
  bottomOverlay_.Hide(reviveBottomSpriteRenderer.Get(), reviveBottomHideDelay);
  if (auto* audio = GetWorld()->Services().Get<Audio::AudioManager>()) audio->PlaySound(REVIVE_SOUND);

  // Old timers are stopped before new ones start. Otherwise, with revives at 0 s and 2 s, the
  // first invincibility timer would end the second's protection at 3 s instead of 5 s.
  reviveMoveRoutine_.Stop();
  reviveMoveRoutine_ = Easing::EasingManager::DoAfter(*this, REVIVE_MOVE_DELAY, [this] {
    isMovingAlowed_ = true;
    // Asks for the character again, because the visual may have been destroyed during the delay.
    if (ICharacterBehavior* revived = Character()) revived->SetSortingOrder(0);
  });
  reviveInvincibleRoutine_.Stop();
  reviveInvincibleRoutine_ =
      Easing::EasingManager::DoAfter(*this, REVIVE_INVINCIBLE_DURATION, [this] { invincible_ = false; });
}

}  // namespace Brannoch
