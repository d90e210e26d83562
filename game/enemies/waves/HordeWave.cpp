/*
 * Places one pack of enemies around the view and steers them frame by frame. OnClipStart spawns
 * the pack a single time through SpawnHorde, which fixes the formation point, gives each enemy a
 * slot in the line and takes over its movement. PrepareFrame then drives the listed enemies:
 * toward their slots during Form, and along a recorded direction or after the hero during Charge.
 * The enemies list, phase and phaseTimer carry the state between frames, and an empty list ends
 * the steering.
 */
#include "game/enemies/waves/HordeWave.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <string>

#include "engine/core/Random.h"
#include "engine/render/Camera.h"
#include "game/core/CameraManager.h"
#include "game/enemies/EnemiesSpawner.h"
#include "game/enemies/EnemyBehavior.h"  // the spawner's pools need the whole type
#include "game/player/PlayerBehavior.h"

namespace Brannoch::Timeline {

namespace {

constexpr size_t RESERVED_ENEMIES = 256;  // a bigger horde grows its list once, at its spawn

Engine::Vec2 Planar(Engine::Vec3 v) {
  return {v.x, v.y};
}

// The unit vector, or zero for a length of 1e-5 or less.
Engine::Vec2 UnitOrZero(Engine::Vec2 v) {
  // The threshold avoids a division by zero when an enemy already stands on its target; a zero
  // direction comes out instead.
  const float length = std::sqrt(v.x * v.x + v.y * v.y);
  return length > 1e-5f ? Engine::Vec2{v.x / length, v.y / length} : Engine::Vec2{};
}

// The view's centre and half height: the camera manager's while it serves, else the main camera's.
bool View(Engine::Vec2& centre, float& halfHeight) {
  if (CameraManager::Instance() != nullptr && CameraManager::HalfHeight() > 0.0f) {
    centre = CameraManager::Position();
    halfHeight = CameraManager::HalfHeight();
    return true;
  }
  if (const Engine::Camera* camera = Engine::Camera::Main()) {
    centre = Planar(camera->GetTransform().Position());
    halfHeight = camera->EffectiveSize();
    return true;
  }
  return false;
}

// Leaves `position` untouched when there is no hero, so a caller can load its fallback beforehand,
// as SpawnHorde does.
bool PlayerPosition(Engine::Vec2& position) {
  const PlayerBehavior* player = PlayerBehavior::Player();
  if (player == nullptr) return false;
  position = Planar(player->GetTransform().Position());
  return true;
}

void KeepFinite(Engine::ReadContext& ctx, std::string_view field, float& value, float fallback) {
  if (std::isfinite(value)) return;
  char text[64];
  std::snprintf(text, sizeof text, " is not a number; using %g", static_cast<double>(fallback));
  ctx.Push(field);
  ctx.Problem(std::string(field) + text);
  ctx.Pop();
  value = fallback;
}

}  // namespace

void HordeWave::Fields(Engine::FieldVisitor& v) {
  WaveAsset::Fields(v);
  v("enemyCount", enemyCount);
  v("radiusJitter", radiusJitter);
  v("speedMultiplier", speedMultiplier);
  v("useFormPhase", useFormPhase);
  v("formDuration", formDuration);
  v("formationSpacing", formationSpacing);
  v("moveStyle", moveStyle);
  v("lockAfter", lockAfter);
  v("directionMode", directionMode);
  v("fixedDirection", fixedDirection);
  v("customAngleDeg", customAngleDeg);
}

void HordeWave::CheckFields(Engine::ReadContext& ctx) {
  ClampToZero(ctx, "enemyCount", enemyCount);
  // A fresh asset supplies the fallbacks, so they follow the initialisers in the header. Only
  // infinities and NaN are replaced; negative values pass.
  const HordeWave defaults;
  KeepFinite(ctx, "radiusJitter", radiusJitter, defaults.radiusJitter);
  KeepFinite(ctx, "speedMultiplier", speedMultiplier, defaults.speedMultiplier);
  KeepFinite(ctx, "formDuration", formDuration, defaults.formDuration);
  KeepFinite(ctx, "formationSpacing", formationSpacing, defaults.formationSpacing);
  KeepFinite(ctx, "lockAfter", lockAfter, defaults.lockAfter);
  KeepFinite(ctx, "customAngleDeg", customAngleDeg, defaults.customAngleDeg);
}

std::unique_ptr<Engine::ClipBehaviour> HordeWave::CreateBehaviour(const Engine::TimelineTrack&) {
  auto behaviour = std::make_unique<HordeWaveBehavior>();
  // The horde places its enemies itself, so the circular-spawn flag has no say.
  behaviour->EnemyType = EnemyType();
  behaviour->WaveOverride = waveOverride;
  // Both counts get the same value; SpawnHorde loops over EnemyCount.
  behaviour->EnemiesCount = enemyCount;
  behaviour->EnemyCount = enemyCount;
  behaviour->RadiusJitter = radiusJitter;
  behaviour->SpeedMultiplier = speedMultiplier;
  behaviour->UseFormPhase = useFormPhase;
  behaviour->FormDuration = formDuration;
  behaviour->FormationSpacing = formationSpacing;
  behaviour->MoveStyle = moveStyle;
  behaviour->LockAfter = lockAfter;
  behaviour->DirectionMode = directionMode;
  behaviour->FixedDirection = fixedDirection;
  behaviour->CustomAngleDeg = customAngleDeg;
  return behaviour;
}

Engine::Vec2 HordeWaveBehavior::DirectionVector(HordeDirection direction) {
  switch (direction) {
    case HordeDirection::Left:
      return {-1.0f, 0.0f};
    case HordeDirection::Right:
      return {1.0f, 0.0f};
    case HordeDirection::Top:
      return {0.0f, 1.0f};
    case HordeDirection::Bottom:
      return {0.0f, -1.0f};
  }
  return {-1.0f, 0.0f};  // a value no name stands for reads as the default side
}

Engine::Vec2 HordeWaveBehavior::SpawnDirection(float radians) const {
  switch (DirectionMode) {
    case HordeDirectionMode::Circular:
      // Drawn anew for each enemy, and scaled to unit length so that the distance comes from the
      // spawn radius alone.
      return UnitOrZero(Engine::Random::InsideUnitCircle());
    case HordeDirectionMode::CustomAngle:
      return {std::cos(radians), std::sin(radians)};
    case HordeDirectionMode::Fixed:
      break;
  }
  return DirectionVector(FixedDirection);
}

Engine::Vec2 HordeWaveBehavior::FormationAxis(Engine::Vec2 spawnDirection) const {
  // A quarter turn counter-clockwise, so the offset runs along the ring: an enemy coming from (1,
  // 0) gets the axis (0, 1).
  if (DirectionMode == HordeDirectionMode::Circular) return {-spawnDirection.y, spawnDirection.x};
  // Across the side it comes from; the custom angle follows its fixed side too.
  const bool sideways = FixedDirection == HordeDirection::Left || FixedDirection == HordeDirection::Right;
  return sideways ? Engine::Vec2{0.0f, 1.0f} : Engine::Vec2{1.0f, 0.0f};
}

void HordeWaveBehavior::OnClipStart(const Engine::ClipPlayback& playback) {
  // Called again after every pause inside the clip: the pack comes once.
  if (spawned) return;
  // Set before the spawn, so a start that yields no enemies also uses up the one attempt.
  spawned = true;
  phase = UseFormPhase ? HordePhase::Form : HordePhase::Charge;
  phaseTimer = 0.0f;
  SpawnHorde(playback);
}

void HordeWaveBehavior::SpawnHorde(const Engine::ClipPlayback& playback) {
  Engine::Vec2 centre{};
  float halfHeight = 5.0f;
  // Without a camera the centre stays at the origin and the half height at 5.
  const bool hasView = View(centre, halfHeight);
  Engine::Vec2 player = centre;
  // The hero's position if there is one, else the view's centre, else the origin.
  if (!PlayerPosition(player) && !hasView) player = {};

  const float radians = CustomAngleDeg * Engine::Math::DEG_TO_RAD;
  switch (DirectionMode) {
    case HordeDirectionMode::Circular:
      // The pack gathers on the hero's position at spawn time; the other modes gather
      // FORM_DISTANCE away from it. The point is not moved afterwards.
      formPoint = player;
      break;
    case HordeDirectionMode::Fixed:
      formPoint = player + DirectionVector(FixedDirection) * HordeWave::FORM_DISTANCE;
      break;
    case HordeDirectionMode::CustomAngle:
      formPoint = player + Engine::Vec2{std::cos(radians), std::sin(radians)} * HordeWave::FORM_DISTANCE;
      break;
  }

  enemies.clear();
  Enemy::EnemiesSpawner* spawner = Spawner(playback);
  if (spawner == nullptr || EnemyCount <= 0) return;
  enemies.reserve(std::min<size_t>(static_cast<size_t>(EnemyCount), RESERVED_ENEMIES));
  for (int32_t i = 0; i < EnemyCount; ++i) {
    const Engine::Vec2 u = SpawnDirection(radians);
    // Measured from the view's centre, not from the hero. With a half height of 5, the margin of 3
    // and a jitter of 1.5, the radius falls between 6.5 and 9.5.
    const float r = halfHeight + HordeWave::SPAWN_MARGIN + Engine::Random::Range(-RadiusJitter, RadiusJitter);
    Enemy::EnemyBehavior* enemy = spawner->SpawnAtPosition(EnemyType, &WaveOverride, centre + u * r);
    // Refused at the cap (or a kind without data): nothing dies during this
    // loop, so every later attempt would be refused too.
    if (enemy == nullptr) break;
    enemy->OverrideMovement = true;
    enemy->OverrideSpeed = enemy->Speed() * SpeedMultiplier;
    // Slots are spread about the formation point by the authored count, even if the cap cuts the
    // pack short. For 20 enemies they run from -10 to 9, which at a spacing of 0.6 gives offsets
    // from -6 to 5.4.
    const float slot = static_cast<float>(i) - static_cast<float>(EnemyCount) * 0.5f;
    EnemyMove move{enemy, {}, FormationAxis(u) * (FormationSpacing * slot)};
    // With no Form phase the switch in PrepareFrame does not happen, so the charge direction has
    // to be recorded here.
    if (!UseFormPhase) move.dir = UnitOrZero(player - enemy->Position2D());
    // Gives the enemy a heading at once, before PrepareFrame first steers it.
    enemy->OverrideDirection = UseFormPhase ? UnitOrZero(formPoint + move.formOffset - enemy->Position2D()) : move.dir;
    enemies.push_back(move);
  }
}

void HordeWaveBehavior::PrepareFrame(const Engine::ClipPlayback& playback) {
  if (enemies.empty()) return;
  phaseTimer += playback.deltaTime;
  Engine::Vec2 player{};
  const bool hasPlayer = PlayerPosition(player);

  // An entry is ours while its enemy lives the life this horde gave it: a
  // pooled enemy that died and was handed to another wave is not steered.
  const auto ours = [this](const EnemyMove& move) {
    const Enemy::EnemyBehavior* enemy = move.enemy.Get();
    return enemy != nullptr && enemy->GetGameObject().ActiveSelf() && enemy->IsAlive() && Owns(*enemy);
  };

  // Restarting the timer makes LockAfter count from the start of the charge, not from the spawn.
  // Each enemy's direction is taken from where it stands now, so the charge lines converge on the
  // hero's position at this moment.
  if (phase == HordePhase::Form && phaseTimer >= FormDuration) {
    phase = HordePhase::Charge;
    phaseTimer = 0.0f;
    for (EnemyMove& move : enemies) {
      if (!ours(move)) continue;
      move.dir = hasPlayer ? UnitOrZero(player - move.enemy.Get()->Position2D()) : move.dir;
    }
  }

  // Runs from the back so that the entry swapped into a gap has already been handled this frame.
  // Dropping index 1 of 4 moves entry 3 there, and the loop goes on with index 0.
  for (size_t n = enemies.size(); n-- > 0;) {
    EnemyMove& move = enemies[n];
    if (!ours(move)) {
      enemies[n] = enemies.back();  // order does not matter to the steering
      enemies.pop_back();
      continue;
    }
    Enemy::EnemyBehavior& enemy = *move.enemy.Get();
    if (phase == HordePhase::Charge) {
      // Homing leaves move.dir as it is, so once LockAfter has passed, or the hero is gone, the
      // enemy follows the direction recorded when the charge began.
      const bool homing = MoveStyle == HordeMoveStyle::RetargetThenLock && phaseTimer < LockAfter && hasPlayer;
      enemy.OverrideDirection = homing ? UnitOrZero(player - enemy.Position2D()) : move.dir;
    } else {
      // Worked out again each frame from the enemy's current position, so one pushed aside still
      // heads for its slot.
      enemy.OverrideDirection = UnitOrZero(formPoint + move.formOffset - enemy.Position2D());
    }
  }
}

}  // namespace Brannoch::Timeline
