#pragma once
// Small behaviours that bring the showcase scene (content/scenes/showcase.json)
// to life for screenshots: something circling, something flashing, something
// dissolving. Only the tool registers them.
#include "engine/content/AssetRef.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Fields.h"
#include "engine/math/Vector.h"
#include "game/core/StageData.h"

namespace Tool {

// Circles its start position; feeds a walking animator its direction.
class ShowcaseOrbitBehavior final : public Engine::Behaviour {
  ENGINE_COMPONENT(ShowcaseOrbitBehavior)

 public:
  float radius = 1.0f;
  float degreesPerSecond = 90.0f;
  float phase = 0.0f;  // degrees
  bool driveAnimator = false;

  void Fields(Engine::FieldVisitor& v) override;
  void Start() override;
  void Update() override;
  void OnDestroy() override;
  int Footsteps() const { return footsteps_; }

 private:
  Engine::Vec2 center_;
  float angle_ = 0.0f;
  int footsteps_ = 0;
};

// Pulses the sprite's own "_Overlay" (hit flash) or "_Disolve" (death) on a loop.
class ShowcasePulseBehavior final : public Engine::Behaviour {
  ENGINE_COMPONENT(ShowcasePulseBehavior)

 public:
  Engine::Color overlay{1, 1, 1, 1};
  float flashPeriod = 0.0f;     // seconds; 0: no flash
  float dissolvePeriod = 0.0f;  // seconds; 0: no dissolve
  float offset = 0.0f;          // seconds into the cycle at start

  void Fields(Engine::FieldVisitor& v) override;
  void Update() override;

 private:
  float time_ = 0.0f;
  bool started_ = false;
};

// Starts a stage's field and camera without a run (no stage controller, no
// player): sets them up from the stage list, then walks its object (the
// hero look) at `velocity`, so the field shows its chunks being laid and
// recycled. The field showcase scene uses it.
class ShowcaseStageBehavior final : public Engine::Behaviour {
  ENGINE_COMPONENT(ShowcaseStageBehavior)

 public:
  Engine::AssetRef<Brannoch::StagesDatabase> stages;
  int stageId = 0;
  Engine::Vec2 velocity{2.5f, 0.8f};  // world units per second

  void Fields(Engine::FieldVisitor& v) override;
  void Start() override;
  void Update() override;
  void OnDestroy() override;
};

void RegisterShowcaseTypes();

}  // namespace Tool
