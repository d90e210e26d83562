#pragma once
// A clip that sends one pack at the hero: its enemies appear together beyond
// the view on one side (or all around), gather into a line, then charge in
// straight lines, which the hero can sidestep. The horde places and steers
// its own enemies; the spawner only hands them out. It spawns once per
// behaviour, however often the clip restarts after a pause.
#include <cstdint>
#include <memory>
#include <string_view>
#include <vector>

#include "engine/core/Object.h"
#include "engine/math/Vector.h"
#include "game/enemies/waves/HordeTypes.h"
#include "game/enemies/waves/WaveTrack.h"

namespace Brannoch::Timeline {

class HordeWave final : public WaveAsset {
 public:
  static constexpr std::string_view TYPE_NAME = "HordeWave";
  static constexpr float FORM_DISTANCE = 5.0f;  // world units from the hero to the formation's centre
  static constexpr float SPAWN_MARGIN = 3.0f;   // world units beyond the view's half height

  int32_t enemyCount = 20;
  float radiusJitter = 1.5f;     // world units, each spawn point's radial offset in [-radiusJitter, radiusJitter]
  float speedMultiplier = 1.2f;  // of each enemy's own speed
  bool useFormPhase = true;
  float formDuration = 0.8f;      // seconds of gathering before the charge
  float formationSpacing = 0.6f;  // world units between neighbours in the line
  HordeMoveStyle moveStyle = HordeMoveStyle::LockOnce;
  float lockAfter = 0.5f;  // seconds RetargetThenLock keeps homing
  HordeDirectionMode directionMode = HordeDirectionMode::Fixed;
  HordeDirection fixedDirection = HordeDirection::Left;
  float customAngleDeg = 0.0f;  // degrees counter-clockwise from +x

  std::string_view TypeName() const override { return TYPE_NAME; }
  void Fields(Engine::FieldVisitor& v) override;
  void CheckFields(Engine::ReadContext& ctx) override;
  std::unique_ptr<Engine::ClipBehaviour> CreateBehaviour(const Engine::TimelineTrack& track) override;
  int32_t EnemiesCount() const override { return enemyCount; }
};

class HordeWaveBehavior final : public WaveBehavior {
 public:
  struct EnemyMove {
    Engine::Ref<Enemy::EnemyBehavior> enemy;
    Engine::Vec2 dir{};         // the charge direction recorded for it
    Engine::Vec2 formOffset{};  // its slot in the line, from the formation point
  };

  int32_t EnemyCount = 20;
  float RadiusJitter = 1.5f;
  float SpeedMultiplier = 1.0f;
  bool UseFormPhase = true;
  float FormDuration = 0.8f;
  float FormationSpacing = 0.6f;
  HordeMoveStyle MoveStyle = HordeMoveStyle::LockOnce;
  float LockAfter = 0.5f;
  HordeDirectionMode DirectionMode = HordeDirectionMode::Fixed;
  HordeDirection FixedDirection = HordeDirection::Left;
  float CustomAngleDeg = 0.0f;

  void OnClipStart(const Engine::ClipPlayback& playback) override;
  void PrepareFrame(const Engine::ClipPlayback& playback) override;

  bool Spawned() const { return spawned; }
  HordePhase Phase() const { return phase; }
  Engine::Vec2 FormPoint() const { return formPoint; }
  const std::vector<EnemyMove>& Enemies() const { return enemies; }

  static Engine::Vec2 DirectionVector(HordeDirection direction);

 private:
  void SpawnHorde(const Engine::ClipPlayback& playback);
  Engine::Vec2 SpawnDirection(float radians) const;
  Engine::Vec2 FormationAxis(Engine::Vec2 spawnDirection) const;

  bool spawned = false;
  HordePhase phase = HordePhase::Form;
  float phaseTimer = 0.0f;
  Engine::Vec2 formPoint{};
  std::vector<EnemyMove> enemies;
};

}  // namespace Brannoch::Timeline
