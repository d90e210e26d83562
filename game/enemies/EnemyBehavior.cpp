/*
 * Runs an enemy's life from Play to the end of its dissolve. Play computes the life's HP and speed
 * from the authored values, the stage and the wave override, so the override has to be set before
 * it. Step then moves the enemy, while TakeDamage subtracts HP, starts the hit reactions and hands
 * over to Die at zero. Die raises the death event, then clears effects and the override, and the
 * dissolve ends by deactivating the object. Flash and dissolve draw through a material owned by
 * this enemy, which is swapped with the shared one as they start and finish.
 */
#include "game/enemies/EnemyBehavior.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <functional>
#include <string>

#include "engine/animation/Animator.h"
#include "engine/core/Random.h"
#include "engine/core/StringHash.h"
#include "engine/log/Log.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/render/Material.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/scene/World.h"
#include "engine/time/Time.h"
#include "game/core/GameController.h"
#include "game/core/RunDamageStatistics.h"
#include "game/core/StageController.h"
#include "game/core/StageData.h"
#include "game/player/PlayerBehavior.h"
#include "game/player/ProjectileBehavior.h"
#include "game/services/audio/IAudioManager.h"
#include "game/services/easing/EasingExtensions.h"
#include "game/services/easing/EasingManager.h"
#include "game/ui/WorldSpaceTextManager.h"

namespace Brannoch::Enemy {

namespace {

constexpr int32_t HIT_HASH = Engine::StringHash("Hit");
const int MOVE_X = Engine::Animator::StringToHash("MoveX");
const int MOVE_Y = Engine::Animator::StringToHash("MoveY");

// One hit sound a frame for the whole horde. Kept with the world it was
// played in, so a new world's frame 1 is not mistaken for an old world's.
struct HitSoundFrame {
  // Compared and never dereferenced in this code, so a pointer to a world that is gone does no
  // harm here.
  const Engine::World* world = nullptr;
  uint64_t frame = 0;
};
HitSoundFrame g_lastHitSound;

// Drops z: chase, knockback and facing are worked out in the plane, and the callers put the old z
// back when they write a position.
Engine::Vec2 Planar(Engine::Vec3 v) {
  return {v.x, v.y};
}

// The unit vector, or zero for a length of 1e-5 or less (no division by nothing).
Engine::Vec2 SafeNormalize(Engine::Vec2 v) {
  const float length = std::sqrt(v.x * v.x + v.y * v.y);
  return length > 1e-5f ? Engine::Vec2{v.x / length, v.y / length} : Engine::Vec2{};
}

// Lets distance and direction tests skip the square root; the limit it is compared with must then
// be squared too.
float SquaredLength(Engine::Vec2 v) {
  return v.x * v.x + v.y * v.y;
}

// Built on first use and kept for the program's life, so Dissolve can return a reference to it.
const DissolveSettings& DefaultDissolve() {
  static const DissolveSettings settings;
  return settings;
}

}  // namespace

// Gives the frame number without its world, so the value may come from a world other than the
// caller's.
uint64_t EnemyBehavior::LastFrameHitSound() {
  return g_lastHitSound.frame;
}

// Visits the authored values and component references. HP left, effects, timers and materials are
// not visited, which is why Awake and Play build them from these.
void EnemyBehavior::Fields(Engine::FieldVisitor& v) {
  v("speed", speed);
  v("damage", damage);
  v("hp", hp);
  v("canBeKickedBack", canBeKickedBack);
  v("knockbackResistance", knockbackResistance);
  v("shouldFadeIn", shouldFadeIn);
  v("rb", rb);
  v("spriteRenderer", spriteRenderer);
  v("dissolveSettings", dissolveSettings);
  v("shadowSprite", shadowSprite);
  v("enemyCollider", enemyCollider);
  v("enemyAnimator", enemyAnimator);
  v("hitScaleAmount", hitScaleAmount);
  v("hitColor", hitColor);
  v("animatorDisableDistance", animatorDisableDistance);
}

void EnemyBehavior::Awake() {
  if (Engine::SpriteRenderer* sprite = spriteRenderer.Get()) {
    // The body's resting material is remembered here, with the default sprite material standing in
    // when it has none, so UseSharedMaterial has something to go back to.
    sharedMaterial_ = sprite->SharedMaterial();
    if (!sharedMaterial_) sharedMaterial_ = Engine::Material::DefaultSprite();
    // A copy of its own: overlay and dissolve values written to the shared material would show on
    // whatever else draws with it.
    effectsMaterial_ = std::make_shared<Engine::Material>(*sharedMaterial_);
  }
  // The authored alpha has to be read before a death fades the shadow to 0, because Play restores
  // the shadow from it.
  if (Engine::SpriteRenderer* shadow = shadowSprite.Get()) shadowAlpha_ = shadow->color.a;
  // An enemy placed by hand (a test, a scene) is alive before anyone plays it.
  speed_ = speed;
  maxHP_ = hp;
  hp_ = hp;
}

// Falls back to the shared defaults when no asset is set, so callers never have to deal with null.
const DissolveSettings& EnemyBehavior::Dissolve() const {
  const DissolveSettings* settings = dissolveSettings.Get();
  return settings != nullptr ? *settings : DefaultDissolve();
}

// ---- life ----

void EnemyBehavior::Play() {
  const StageData* stage = StageController::Stage();
  speed_ = speed;
  // The stage multiplier comes first and the wave override works on its result: authored 10 HP at
  // a stage factor of 3 passes 30 to ApplyHPOverride. Without a stage the factor is 1.
  maxHP_ = (stage != nullptr ? stage->enemyHP : 1.0f) * hp;
  if (waveOverride_ != nullptr) {
    maxHP_ = waveOverride_->ApplyHPOverride(maxHP_);
    speed_ = waveOverride_->ApplySpeedOverride(speed_);
  }
  hp_ = maxHP_;
  died_ = false;
  IsMoving = true;
  animPaused_ = false;
  lastAnimDir_ = {};
  // A new life starts with no number owed and the speed recomputed: the last
  // life's damage and slows must not leak into this one.
  damageTextValue_ = 0.0f;
  speedDirty_ = true;
  cachedSpeedMultiplier_ = 1.0f;

  // Undoes what the last death left: the faded shadow, the disabled collider, and possibly an
  // animator still frozen at speed 0 by distance. The animator's speed has to agree with
  // animPaused_ above, or SetAnimatorFrozen would skip a change it needs to make.
  if (Engine::SpriteRenderer* shadow = shadowSprite.Get()) shadow->color.a = shadowAlpha_;
  if (Engine::Collider2D* collider = enemyCollider.Get()) collider->SetEnabled(true);
  if (Engine::Animator* animator = enemyAnimator.Get()) animator->speed = 1.0f;
  UseSharedMaterial();

  if (shouldFadeIn) {
    if (Engine::SpriteRenderer* sprite = spriteRenderer.Get()) {
      fadeIn_.Stop();
      sprite->SetAlpha(0.0f);
      fadeIn_ = Easing::EasingExtensions::DoAlpha(*sprite, 1.0f, FADE_IN_DURATION);
    }
  }

  // Faces the target at once, so the first frame does not show the direction of the previous life.
  // On top of its target the enemy gets a zero direction.
  bool hasTarget = false;
  const Engine::Vec2 target = Target(hasTarget);
  if (hasTarget) WriteAnimDirection(SafeNormalize(target - Position2D()));
}

// HP goes to 0 first because IsAlive and Step read hp_, not died_. On an enemy already dying, Die
// returns early and no second death event is raised.
void EnemyBehavior::Kill() {
  hp_ = 0.0f;
  Die(false);
}

void EnemyBehavior::Die(bool flash) {
  // A second call in one life would restart the dissolve, and its late end
  // could deactivate the enemy after the pool handed it out again.
  if (died_) return;
  died_ = true;
  // Off before the event, so handlers already find the body out of the way of further contacts.
  if (Engine::Collider2D* collider = enemyCollider.Get()) collider->SetEnabled(false);
  damageFlash_.Stop();

  // Raised while the wave override and the effects are still in place: a handler that asks for
  // GetDropData gets the wave's table. Moving the clean-up at the end of this method above this
  // line would give it the enemy's own table instead.
  onEnemyDied.Raise(this);

  kickBack_.Stop();
  // KickBack switches simulation off and leaves its finish handler to switch it on again. The push
  // was just stopped, so the body is restored here directly.
  if (Engine::Rigidbody2D* body = rb.Get()) body->SetSimulated(true);
  fadeIn_.Stop();
  // A death during the fade-in would otherwise dissolve a half-transparent body.
  if (Engine::SpriteRenderer* sprite = spriteRenderer.Get(); sprite != nullptr && shouldFadeIn) sprite->SetAlpha(1.0f);
  StartDissolve(flash);

  speedEffects_.clear();
  damageEffects_.clear();
  speedDirty_ = true;
  // The override is a borrowed pointer, so it is dropped with the life that used it. The spawner
  // has to set one again before the next Play.
  waveOverride_ = nullptr;
  OverrideMovement = false;
}

// Tints the body from clear to the dissolve color. Negative durations become 0, which happens
// after a flash when the settings last less than the flash's 0.1 seconds.
void EnemyBehavior::EaseDissolveOverlay(float duration) {
  if (!effectsMaterial_) return;
  effectsMaterial_->SetColor(Engine::Material::OverlayId(), Engine::Color::Clear());
  dissolveOverlay_ = Easing::EasingExtensions::DoColor(GetGameObject(), effectsMaterial_, Engine::Material::OverlayId(),
                                                       Dissolve().dissolveColor, duration > 0.0f ? duration : 0.0f);
}

void EnemyBehavior::StartDissolve(bool flash) {
  const DissolveSettings& settings = Dissolve();
  const float duration = settings.duration > 0.0f ? settings.duration : 0.0f;
  UseEffectsMaterial();
  // The handlers hold a Ref instead of `this`, since the enemy may be destroyed before the timed
  // action ends; Get then gives null and they do nothing.
  Engine::Ref<EnemyBehavior> self(this);
  if (flash) {
    FlashHit(false, [self, duration] {
      // The flash takes 0.05 seconds up and 0.05 down, and the tint gets what remains. With a
      // duration of 0.5 it runs 0.4 seconds, so flash and tint together still last 0.5.
      if (EnemyBehavior* enemy = self.Get()) enemy->EaseDissolveOverlay(duration - 0.1f);
    });
  } else {
    EaseDissolveOverlay(duration);
  }

  if (effectsMaterial_) {
    effectsMaterial_->SetFloat(Engine::Material::DisolveId(), 0.0f);
    // Runs 0.02 seconds longer than the tint and the shadow fade, because its finish handler
    // switches the object off: with a duration of 0.5 they are set to end at 0.5 and this at 0.52.
    dissolve_ = Easing::EasingExtensions::DoFloat(GetGameObject(), effectsMaterial_, Engine::Material::DisolveId(),
                                                  1.0f, duration + 0.02f);
    dissolve_.SetEasingCurve(settings.dissolveCurve);
  } else {
    // No body sprite to dissolve: the same wait, then back to the pool.
    dissolve_ = Easing::EasingManager::DoAfter(GetGameObject(), duration + 0.02f, {});
  }
  dissolve_.SetOnFinish([self] {
    EnemyBehavior* enemy = self.Get();
    if (enemy == nullptr) return;
    if (enemy->effectsMaterial_) {
      // The effects material stays with the enemy for its next life, so tint and dissolve amount
      // go back to neutral before a later flash shows it again.
      enemy->effectsMaterial_->SetColor(Engine::Material::OverlayId(), Engine::Color::Clear());
      enemy->effectsMaterial_->SetFloat(Engine::Material::DisolveId(), 0.0f);
    }
    enemy->GetGameObject().SetActive(false);
    enemy->UseSharedMaterial();
  });

  if (Engine::SpriteRenderer* shadow = shadowSprite.Get()) {
    shadowFade_.Stop();
    shadowFade_ = Easing::EasingExtensions::DoAlpha(*shadow, 0.0f, duration);
  }
}

// ---- movement ----

Engine::Vec2 EnemyBehavior::Position2D() const {
  return Planar(GetTransform().Position());
}

// The middle of the collider's bounds, which can differ from the transform's position when the
// collider is offset. Without a collider the position serves.
Engine::Vec2 EnemyBehavior::Center() const {
  if (const Engine::Collider2D* collider = enemyCollider.Get()) {
    const Engine::Rect bounds = collider->Bounds();
    return {bounds.x + bounds.width * 0.5f, bounds.y + bounds.height * 0.5f};
  }
  return Position2D();
}

bool EnemyBehavior::IsVisible() const {
  const Engine::SpriteRenderer* sprite = spriteRenderer.Get();
  return sprite != nullptr && sprite->IsVisible();
}

// Reports no target without a hero even when a custom point is set, which matches Step, where
// hasPlayer is checked before the custom point is used.
Engine::Vec2 EnemyBehavior::Target(bool& hasTarget) const {
  const PlayerBehavior* player = PlayerBehavior::Player();
  hasTarget = player != nullptr;
  if (!hasTarget) return {};
  if (IsMovingToCustomPoint) return CustomPoint;
  return Planar(player->GetTransform().Position());
}

void EnemyBehavior::Step(float dt, Engine::Vec2 playerPosition, bool hasPlayer) {
  if (hp_ <= 0.0f || !IsMoving || !hasPlayer) return;
  const Engine::Vec2 target = IsMovingToCustomPoint ? CustomPoint : playerPosition;
  Engine::Transform& transform = GetTransform();
  Engine::Vec3 position = transform.Position();

  // A straight-line walk needs no target: it goes on past the hero, and takes its pace from
  // OverrideSpeed, so speed_ and the speed effects do not change it. The direction is normalized,
  // so its length does not matter for the pace.
  if (OverrideMovement) {
    const Engine::Vec2 step = SafeNormalize(OverrideDirection) * (OverrideSpeed * dt);
    transform.SetPosition({position.x + step.x, position.y + step.y, position.z});
    if (SquaredLength(OverrideDirection - lastAnimDir_) > ANIM_DIRECTION_EPSILON) {
      WriteAnimDirection(OverrideDirection);
    }
    return;
  }

  const Engine::Vec2 toTarget = target - Planar(position);
  const float distanceSquared = SquaredLength(toTarget);
  // The limit is squared: 1e-4 means within 0.01 world units. Stopping there keeps the enemy from
  // jittering around the point.
  if (distanceSquared < 1e-4f) return;  // arrived

  // The product is rebuilt only after effects changed or a life began, not per frame. Two effects
  // with modifiers 0.5 and 0.8 give 0.4, so a speed of 2 becomes 0.8 units per second.
  if (speedDirty_) {
    float multiplier = 1.0f;
    for (const AppliedEffect& applied : speedEffects_) multiplier *= applied.effect.Modifier();
    cachedSpeedMultiplier_ = multiplier;
    speedDirty_ = false;
  }
  const Engine::Vec2 direction = SafeNormalize(toTarget);
  const Engine::Vec2 step = direction * (speed_ * cachedSpeedMultiplier_ * dt);
  transform.SetPosition({position.x + step.x, position.y + step.y, position.z});

  // Both sides are squared: at the default 12 the limit is 144, so an enemy 13 units away (169)
  // walks on with its animation frozen.
  if (distanceSquared < animatorDisableDistance * animatorDisableDistance) {
    SetAnimatorFrozen(false);
    // For unit vectors a squared change of 0.01 is a turn of about 6 degrees; smaller turns are
    // not sent to the animator. The comparison is with the last direction written, so slow turning
    // adds up until it passes the limit.
    if (SquaredLength(direction - lastAnimDir_) > ANIM_DIRECTION_EPSILON) WriteAnimDirection(direction);
  } else {
    SetAnimatorFrozen(true);
  }
}

void EnemyBehavior::WriteAnimDirection(Engine::Vec2 direction) {
  lastAnimDir_ = direction;
  if (Engine::Animator* animator = enemyAnimator.Get()) {
    animator->SetFloat(MOVE_X, direction.x);
    animator->SetFloat(MOVE_Y, direction.y);
  }
}

// Touches the animator only when the state flips, as Step calls this each frame of a normal chase.
void EnemyBehavior::SetAnimatorFrozen(bool frozen) {
  if (animPaused_ == frozen) return;
  animPaused_ = frozen;
  if (Engine::Animator* animator = enemyAnimator.Get()) animator->speed = frozen ? 0.0f : 1.0f;
}

// ---- effects ----

void EnemyBehavior::AddEffect(const Effect& effect) {
  std::vector<AppliedEffect>& list = effect.GetEffectType() == EffectType::Speed ? speedEffects_ : damageEffects_;
  for (const AppliedEffect& applied : list) {
    // Identity is the caller's object, by address: the same object again is ignored, while an
    // equal copy elsewhere counts as a second effect and multiplies in.
    if (applied.identity == &effect) return;
  }
  // Stores a copy beside the address, so the modifier can still be read if the original goes away.
  list.push_back({&effect, effect});
  speedDirty_ = true;
}

void EnemyBehavior::AddEffects(const std::vector<Effect>& effects) {
  for (const Effect& effect : effects) AddEffect(effect);
}

// Needs the very object that was passed to AddEffect; an equal copy at another address matches
// nothing and the call has no effect.
void EnemyBehavior::RemoveEffect(const Effect& effect) {
  std::vector<AppliedEffect>& list = effect.GetEffectType() == EffectType::Speed ? speedEffects_ : damageEffects_;
  for (size_t i = 0; i < list.size(); ++i) {
    if (list[i].identity == &effect) {
      list.erase(list.begin() + static_cast<std::ptrdiff_t>(i));
      speedDirty_ = true;
      return;
    }
  }
}

// Computed afresh on each call, with the override applied to the authored damage before the
// factors. Authored 5 without an override, at a stage factor of 2 and one effect of 1.5, gives 15.
float EnemyBehavior::GetDamage() const {
  float d = damage;
  if (waveOverride_ != nullptr) d = waveOverride_->ApplyDamageOverride(d);
  const StageData* stage = StageController::Stage();
  if (stage != nullptr) d *= stage->enemyDamage;
  for (const AppliedEffect& applied : damageEffects_) d *= applied.effect.Modifier();
  return d;
}

// Returns a reference, with a static empty table for an enemy without data. The caller should not
// keep it past the death, when the override is dropped.
const std::vector<EnemyDropData>& EnemyBehavior::GetDropData() const {
  static const std::vector<EnemyDropData> none;
  const std::vector<EnemyDropData>& own = data_ != nullptr ? data_->enemyDrop : none;
  return waveOverride_ != nullptr ? waveOverride_->ApplyDropOverride(own) : own;
}

// ---- hits ----

void EnemyBehavior::TakeDamage(float amount) {
  if (!TakesHits()) return;
  if (!std::isfinite(amount)) {
    // A NaN HP would be an enemy nothing can kill.
    Engine::Log::Write(Engine::LogLevel::Warning, "enemy.damage_not_finite",
                       "enemy '" + GetGameObject().Name() + "': damage " + std::to_string(amount) + " ignored");
    return;
  }
  hp_ -= amount;
  // HP is not clamped: 5 HP hit for 8 raises the event with -3, so a listener drawing a bar has to
  // expect values below zero.
  onHealthChanged.Raise(hp_, maxHP_);
  ShowDamageNumber(amount);
  PlayHitSound();
  if (hp_ <= 0.0f) {
    Die(true);
    return;
  }
  // A running flash or squash is left to finish. Starting another flash would replace its handle
  // and finish callback, and a new squash would take the half-squashed width for the resting one.
  if (!damageFlash_.IsActive()) FlashHit(true, {});
  if (!squash_.IsActive()) Squash();
}

void EnemyBehavior::TakeDamage(float amount, AbilityType source) {
  // The statistics refuse a non-finite amount as the damage call does.
  if (TakesHits()) {
    // Recorded before the damage lands: a killing hit would leave TakesHits false and go
    // uncounted.
    if (auto* statistics = GetWorld()->Services().Get<RunDamageStatistics>()) statistics->Record(source, amount);
  }
  TakeDamage(amount);
}

void EnemyBehavior::ShowDamageNumber(float amount) {
  damageTextValue_ += amount;
  const double now = Engine::Time::UnscaledTimeSinceStart();
  // Small or rapid hits are summed until a number is due. A hit of 3 at 10.0 s shows "3", 4 at
  // 10.1 s waits, and 5 at 10.25 s shows "9". Three hits of 0.4 stay silent until the sum reaches
  // 1.2, shown as "1".
  if (now - lastTimeDamageText_ <= DAMAGE_TEXT_INTERVAL || damageTextValue_ < 1.0f) return;
  if (UI::WorldSpaceTextManager* numbers = UI::WorldSpaceTextManager::Instance()) {
    const Engine::Vec2 at = Position2D();
    // Halves to even under the default rounding mode; a value beyond any
    // integer would be undefined to convert, so it is written as a float.
    char text[32];
    if (damageTextValue_ < 1.0e15f) {
      std::snprintf(text, sizeof text, "%lld", static_cast<long long>(std::nearbyint(damageTextValue_)));
    } else {
      std::snprintf(text, sizeof text, "%.0f", static_cast<double>(damageTextValue_));
    }
    numbers->SpawnText({at.x + Engine::Random::Range(-0.1f, 0.1f), at.y + Engine::Random::Value() * 0.1f}, text);
  }
  // Cleared even when there is no text manager, so the sum does not pile up unseen.
  damageTextValue_ = 0.0f;
  lastTimeDamageText_ = now;
}

void EnemyBehavior::PlayHitSound() {
  const Engine::World* world = GetWorld();
  const uint64_t frame = Engine::Time::FrameCount();
  if (g_lastHitSound.world == world && g_lastHitSound.frame == frame) return;
  const double now = Engine::Time::UnscaledTimeSinceStart();
  // An enemy refused by its own interval returns without claiming the frame, so another enemy hit
  // in the same frame can still sound.
  if (now - lastTimeHitSound_ <= HIT_SOUND_INTERVAL) return;
  if (Audio::IAudioManager* audio = GameController::AudioManager()) audio->PlaySound(HIT_HASH, 1.0f, 1.0f);
  g_lastHitSound = {world, frame};
  lastTimeHitSound_ = now;
}

// Fades the overlay up to hitColor; FlashDown takes it back and FlashEnded runs the callback.
// Without an effects material the callback runs at once, inside this call, so callers cannot count
// on a delay.
void EnemyBehavior::FlashHit(bool resetMaterial, std::function<void()> onFinish) {
  UseEffectsMaterial();
  flashResetsMaterial_ = resetMaterial;
  flashOnFinish_ = std::move(onFinish);
  if (!effectsMaterial_) {
    FlashEnded();
    return;
  }
  // The hit color at alpha 0 rather than plain clear, so only the strength changes during the fade
  // and the hue stays put.
  const Engine::Color clear{hitColor.r, hitColor.g, hitColor.b, 0.0f};
  effectsMaterial_->SetColor(Engine::Material::OverlayId(), clear);
  Engine::Ref<EnemyBehavior> self(this);
  damageFlash_ = Easing::EasingExtensions::DoColor(GetGameObject(), effectsMaterial_, Engine::Material::OverlayId(),
                                                   hitColor, FLASH_HALF_DURATION);
  damageFlash_.SetOnFinish([self] {
    if (EnemyBehavior* enemy = self.Get()) enemy->FlashDown();
  });
}

void EnemyBehavior::FlashDown() {
  const Engine::Color clear{hitColor.r, hitColor.g, hitColor.b, 0.0f};
  Engine::Ref<EnemyBehavior> self(this);
  damageFlash_ = Easing::EasingExtensions::DoColor(GetGameObject(), effectsMaterial_, Engine::Material::OverlayId(),
                                                   clear, FLASH_HALF_DURATION);
  damageFlash_.SetOnFinish([self] {
    if (EnemyBehavior* enemy = self.Get()) enemy->FlashEnded();
  });
}

void EnemyBehavior::FlashEnded() {
  // On death the flag is false: the dissolve goes on using the effects material, and a swap back
  // here would hide it.
  if (flashResetsMaterial_) UseSharedMaterial();
  std::function<void()> onFinish;
  // Emptied before the call, so a callback that starts a new flash does not have its own callback
  // wiped afterwards.
  onFinish.swap(flashOnFinish_);
  if (onFinish) onFinish();
}

void EnemyBehavior::Squash() {
  Engine::Transform& transform = GetTransform();
  const float x = transform.LocalScale().x;
  // Width shrinks and height grows by the same share: at 0.2 a scale of (1, 1) goes to (0.8, 1.2).
  // Width is taken from the current x, so a mirrored -1 becomes -0.8 and keeps its facing; height
  // rests at 1.
  const Engine::Vec3 squashed{x * (1.0f - hitScaleAmount), 1.0f + hitScaleAmount, 1.0f};
  Engine::Ref<EnemyBehavior> self(this);
  squash_ = Easing::EasingExtensions::DoLocalScale(transform, squashed, SQUASH_HALF_DURATION);
  squash_.SetEasing(Easing::EasingType::SineOut).SetOnFinish([self, x] {
    EnemyBehavior* enemy = self.Get();
    if (enemy == nullptr) return;
    enemy->squash_ =
        Easing::EasingExtensions::DoLocalScale(enemy->GetTransform(), {x, 1.0f, 1.0f}, SQUASH_HALF_DURATION);
    enemy->squash_.SetEasing(Easing::EasingType::SineInOut);
  });
}

// Does not look at canBeKickedBack: OnTriggerEnter2D checks it, and other callers have to do so
// themselves. From exactly the same spot the direction is zero and the enemy stays where it is.
void EnemyBehavior::KickBack(Engine::Vec3 fromPosition) {
  Engine::Transform& transform = GetTransform();
  const Engine::Vec3 position = transform.Position();
  const Engine::Vec2 direction = SafeNormalize(Planar(position) - Planar(fromPosition));
  // Heavy kinds resist part of the push; a NaN resistance counts as none.
  const float resisted = std::isfinite(knockbackResistance) ? std::clamp(knockbackResistance, 0.0f, 1.0f) : 0.0f;
  // A resistance of 0.25 leaves 0.45 of the 0.6 units; at 1 the enemy does not move.
  const float distance = KICK_BACK_DISTANCE * (1.0f - resisted);
  if (Engine::Rigidbody2D* body = rb.Get()) body->SetSimulated(false);
  kickBack_.Stop();
  const Engine::Vec3 target{position.x + direction.x * distance, position.y + direction.y * distance, position.z};
  Engine::Ref<EnemyBehavior> self(this);
  kickBack_ = Easing::EasingExtensions::DoPosition(transform, target, KICK_BACK_DURATION);
  kickBack_.SetEasing(Easing::EasingType::ExpoOut).SetOnFinish([self] {
    EnemyBehavior* enemy = self.Get();
    if (enemy == nullptr) return;
    if (Engine::Rigidbody2D* body = enemy->rb.Get()) body->SetSimulated(true);
  });
}

void EnemyBehavior::OnTriggerEnter2D(Engine::Collider2D& other) {
  if (!IsAlive()) return;
  const ProjectileBehavior* projectile = other.GetGameObject().GetComponentInParent<ProjectileBehavior>();
  if (projectile == nullptr) return;
  const PlayerBehavior* player = PlayerBehavior::Player();
  const float playerDamage = player != nullptr ? player->Damage() : 0.0f;
  // Without a hero the amount is 0, yet it still goes through TakeDamage and its hit reactions.
  const float amount = playerDamage * projectile->DamageMultiplier;
  if (projectile->SourceAbility.has_value()) {
    TakeDamage(amount, *projectile->SourceAbility);
  } else {
    TakeDamage(amount);
  }
  // A companion plays its own attack on the same contact (BoulderProjectileBehavior).
  if (!IsAlive()) return;
  if (projectile->KickBack && canBeKickedBack) {
    // The push is away from the hero's center, not from the projectile, so a shot that strikes
    // from behind still drives the enemy outward.
    const Engine::Vec2 center = PlayerBehavior::CenterPosition();
    KickBack({center.x, center.y, 0.0f});
  }
  if (!projectile->Effects.empty()) AddEffects(projectile->Effects);
}

// ---- materials ----

void EnemyBehavior::UseEffectsMaterial() {
  Engine::SpriteRenderer* sprite = spriteRenderer.Get();
  // The comparison makes repeated calls cheap, so callers need not track which material is on.
  if (sprite != nullptr && effectsMaterial_ && sprite->CurrentMaterial() != effectsMaterial_) {
    sprite->SetMaterial(effectsMaterial_);
  }
}

void EnemyBehavior::UseSharedMaterial() {
  Engine::SpriteRenderer* sprite = spriteRenderer.Get();
  if (sprite != nullptr && sharedMaterial_ && sprite->CurrentMaterial() != sharedMaterial_) {
    sprite->SetMaterial(sharedMaterial_);
  }
}

}  // namespace Brannoch::Enemy
