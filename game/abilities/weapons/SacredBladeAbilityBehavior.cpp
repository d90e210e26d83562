/*
 * Runs a repeating attack as a coroutine: find a target, swing a volley of slashes at it, rest,
 * search again. SetAbilityLevel makes sure the pools exist, sweeps away what is still out and
 * restarts AttackRoutine, which for each slash calls core_.Slash and LaunchWave with the same
 * angle. The routine shares anchor_ and hasAnchor_ with LaunchWave and the public getters, so just
 * one routine may run at a time. Clear stops the routine, ends the live slashes and waves, and
 * then destroys both pools.
 */
#include "game/abilities/weapons/SacredBladeAbilityBehavior.h"

#include <algorithm>
#include <string>

#include "engine/log/Log.h"
#include "engine/time/Time.h"
#include "game/enemies/EnemyBehavior.h"
#include "game/player/PlayerBehavior.h"
#include "game/services/easing/EasingType.h"

namespace Brannoch {

namespace {
// Asked for at each use, so a change of the multiplier during a volley shows in the next wait.
float CooldownMultiplier() {
  const PlayerBehavior* player = PlayerBehavior::Player();
  return player != nullptr ? player->CooldownMultiplier() : 1.0f;
}
}  // namespace

void SacredBladeAbilityBehavior::Fields(Engine::FieldVisitor& v) {
  v("slashPrefab", slashPrefab);
  v("wavePrefab", wavePrefab);
  v("shashDirections", shashDirections);
  v("attackRange", attackRange);
  v("enemyLayer", enemyLayer);
  v("attackAnimDelay", attackAnimDelay);
}

void SacredBladeAbilityBehavior::Awake() {
  EnsurePools();
}

// Runs from Awake and again at each valid level, filling in whichever pool is still absent. A
// missing template is reported only once Data() is there; until then it is passed over in silence.
void SacredBladeAbilityBehavior::EnsurePools() {
  const bool report = Data() != nullptr && !warnedNoPrefab_;
  // With report set, CreatePool is called even without a template, because it is what logs the
  // error.
  if (!core_.HasPool() && (slashPrefab.IsValid() || report))
    core_.CreatePool(SLASH_POOL_NAME, slashPrefab.Get(), SLASH_POOL_SIZE, TypeName());
  if (wavePool_ == nullptr) {
    if (Engine::GameObject* wave = wavePrefab.Get()) {
      wavePool_ = std::make_unique<WavePool>(WAVE_POOL_NAME, *wave, WAVE_POOL_SIZE);
      waves_.Reserve(WAVE_POOL_SIZE + 1);
    } else if (report) {
      Engine::Log::Write(Engine::LogLevel::Error, "weapon.no_wave",
                         std::string(TypeName()) + " has no wave template; its slashes throw no waves");
    }
  }
  // Raised on the first call with data whether or not a template was missing, so the errors come
  // at most once.
  if (report) warnedNoPrefab_ = true;
}

float SacredBladeAbilityBehavior::AbilityCooldown() const {
  const auto* level = AbilityLevel();
  return (level != nullptr ? level->AbilityCooldown() : 0.0f) * CooldownMultiplier();
}

void SacredBladeAbilityBehavior::EndLive() {
  core_.DisableLive();
  waves_.EndAll([](SimplePlayerProjectileBehavior& wave) { wave.Clear(); });
  // A stopped routine never reaches its own reset of the flag, so it is cleared here.
  hasAnchor_ = false;
}

void SacredBladeAbilityBehavior::SetAbilityLevel(int32_t levelId) {
  AbilityBehavior::SetAbilityLevel(levelId);
  // Without a record for the level, a routine already running is left as it is.
  if (AbilityLevel() == nullptr) return;
  EnsurePools();
  EndLive();
  core_.Animation().FindPlayerAnimator();
  // The old routine must stop before the new one starts, or two would swing at once and overwrite
  // each other's anchor.
  StopRoutine(routine_);
  routine_ = StartRoutine(AttackRoutine());
}

void SacredBladeAbilityBehavior::Clear() {
  // Stopped first, so that no slash or wave is launched while the pools are being taken down.
  StopRoutine(routine_);
  EndLive();
  core_.DestroyPool();
  if (wavePool_ != nullptr) wavePool_->Destroy();
  wavePool_.reset();
  AbilityBehavior::Clear();
}

void SacredBladeAbilityBehavior::LaunchWave(float angle, float damage) {
  if (wavePool_ == nullptr) return;
  SimplePlayerProjectileBehavior* wave = wavePool_->GetEntity();
  if (wave == nullptr) return;
  wave->KickBack = false;
  wave->DamageMultiplier = damage;
  wave->SourceAbility = AbilityType::SacredBlade;
  // Turning +x by the slash's angle sends the wave the way its slash points, from the anchor and
  // not from where the hero is now.
  wave->Init(anchor_, Engine::Vec2{1.0f, 0.0f}.Rotated(angle));
  // It widens as it leaves: the template's rotating part eases this growth (sine out).
  wave->ScaleRotatingPart({0.0f, 1.0f, 0.0f}, {1.0f, 1.0f, 0.0f});
  waves_.Track(*wave);
}

bool SacredBladeAbilityBehavior::TargetStillThere(const Engine::Ref<Enemy::EnemyBehavior>& target) const {
  const Enemy::EnemyBehavior* enemy = target.Get();
  // A dead target is no target, even while it dissolves or after its pool
  // handed the same object out again.
  if (enemy == nullptr || !enemy->IsAlive() || !enemy->GetGameObject().ActiveInHierarchy()) return false;
  const Engine::Vec3 p = enemy->GetGameObject().GetTransform().Position();
  const Engine::Vec2 offset = Engine::Vec2{p.x, p.y} - PlayerBehavior::CenterPosition();
  // Compares squares to spare a root. With a range of 6, an offset of (3, 4) gives 25 against 36
  // and the volley goes on; (5, 5) gives 50 and ends it.
  return offset.SqrMagnitude() <= attackRange * attackRange;
}

Engine::Routine SacredBladeAbilityBehavior::AttackRoutine() {
  while (true) {
    hasAnchor_ = false;
    Enemy::EnemyBehavior* found = nullptr;
    while ((found = core_.Targeting().ClosestEnemy(PlayerBehavior::CenterPosition(), attackRange,
                                                   static_cast<uint32_t>(enemyLayer))) == nullptr) {
      co_await Engine::NextFrame{};
    }
    // Held as a handle because the enemy may be gone after a wait; the raw pointer is not used
    // past the first one.
    const Engine::Ref<Enemy::EnemyBehavior> target(found);
    anchor_ = PlayerBehavior::CenterPosition();
    hasAnchor_ = true;
    const Engine::Vec3 targetPosition = found->GetGameObject().GetTransform().Position();
    // Fixed for the whole volley: later slashes do not turn after a target that moves.
    const Engine::Vec2 direction = (Engine::Vec2{targetPosition.x, targetPosition.y} - anchor_).Normalized();

    // The level is read afresh after every wait: the record may not outlive one.
    const auto* level = AbilityLevel();
    int count = level != nullptr ? level->SlashesCount() : 0;
    for (int i = 0; i < count && level != nullptr; ++i) {
      // The first slash needs no check, as the target was found without a wait in between.
      if (i > 0 && !TargetStillThere(target)) break;
      core_.Animation().PlayIfDue(Engine::Time::TimeSinceStart(), direction,
                                  Weapons::WeaponAnimation::AttackTriggerId(), attackAnimDelay);
      // A target straight along +y gives 90 degrees; a marker turned by 30 makes it 120.
      const float angle =
          Weapons::SlashWeaponCore::AngleOf(direction) + core_.MarkerAngle(shashDirections, i, TypeName());
      core_.Slash(anchor_, angle, level->SlashSize(), level->Damage());
      LaunchWave(angle, level->WaveDamage());
      co_await Engine::WaitForSeconds{level->TimeBetweenSlashes() * CooldownMultiplier()};
      level = AbilityLevel();
    }
    hasAnchor_ = false;
    // Waiting a frame keeps the outer loop from spinning without end while there is no level.
    if (level == nullptr) {
      co_await Engine::NextFrame{};
      continue;
    }
    // Each slash, the last included, was followed by a wait, so the full count is taken off. A
    // cooldown of 2 with three slashes 0.3 apart leaves a rest of 1.1 seconds.
    const float rest =
        AbilityCooldown() - level->TimeBetweenSlashes() * CooldownMultiplier() * static_cast<float>(count);
    if (rest > 0.0f) {
      co_await Engine::WaitForSeconds{rest};
    } else if (count <= 0) {
      co_await Engine::NextFrame{};  // an empty volley let no time pass
    }
    // Otherwise the next search starts at once: the volley's own waits have let time pass.
  }
}

}  // namespace Brannoch
