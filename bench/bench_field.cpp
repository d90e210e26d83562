// The endless field of stage 0 under a hero who walks without stopping, as
// the shipped content builds it: chunks laid and recycled, props rolled on
// each new chunk, the camera following. Prints the time per frame (min and
// mean) and the heap allocations per frame once the pools are warm, which
// should be 0: walking reuses chunks and props, it does not make them.
#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>

#include "bench/common/AllocationCounter.h"
#include "bench/common/BenchWorld.h"
#include "engine/content/AssetStore.h"
#include "engine/core/Transform.h"
#include "engine/scene/World.h"
#include "game/core/CameraManager.h"
#include "game/core/StageData.h"
#include "game/field/EndlessFieldBehavior.h"
#include "game/field/StageFieldManager.h"
#include "game/services/easing/EasingManager.h"

namespace {

using namespace Brannoch;
constexpr float DT = 1.0f / 60.0f;
// Long enough for every pooled chunk and prop to have been handed out once:
// the first hand-out wakes a clone (its renderer joins the draw list, a prop
// copies its material), which allocates once per clone, not per frame.
constexpr int WARM_UP_FRAMES = 20000;
constexpr int MEASURED_FRAMES = 3600;

// speed: world units per second; the hero turns slowly so every side of the grid works.
void BenchWalk(float speed) {
  auto game = Bench::MakeBenchWorld();
  Engine::World& world = game->World();
  world.CreateGameObject("Easing")->AddComponent<Easing::EasingManager>();
  auto* stages = world.Assets().Load<StagesDatabase>("stages/stages_database.json");
  const StageData* stage = stages->GetStage(0);
  Engine::GameObject* cameraTemplate = world.Assets().LoadTemplate("templates/core/camera.json");
  Engine::GameObject* fieldTemplate = world.Assets().LoadTemplate("templates/field/stage_field.json");
  if (stage == nullptr || cameraTemplate == nullptr || fieldTemplate == nullptr) {
    std::printf("bench_field: the shipped stage 0 is missing\n");
    return;
  }
  Engine::GameObject* hero = world.CreateGameObject("Hero");
  auto* camera = world.Instantiate(*cameraTemplate)->GetComponent<CameraManager>();
  camera->target = hero;
  auto* field = world.Instantiate(*fieldTemplate)->GetComponent<StageFieldManager>();
  field->Init(*stage, nullptr);
  camera->Init(*stage);

  float angle = 0.0f;
  auto walk = [&] {
    angle += 0.15f * DT;  // a full turn in 42 s
    const Engine::Vec3 p = hero->GetTransform().Position();
    hero->GetTransform().SetPosition({p.x + std::cos(angle) * speed * DT, p.y + std::sin(angle) * speed * DT, 0.0f});
    world.Frame(DT);
  };
  for (int i = 0; i < WARM_UP_FRAMES; ++i) walk();
  double minMs = 1e9, totalMs = 0.0;
  const uint64_t allocationsBefore = Bench::Allocations();
  for (int i = 0; i < MEASURED_FRAMES; ++i) {
    const auto start = std::chrono::steady_clock::now();
    walk();
    const double ms = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
    minMs = std::min(minMs, ms);
    totalMs += ms;
  }
  const uint64_t allocations = Bench::Allocations() - allocationsBefore;
  const auto& grid = static_cast<const EndlessFieldBehavior&>(*field->Field());
  std::printf("field walk at %4.1f units/s: %9.4f ms min %9.4f ms mean %8.3f allocations/frame, grid %zux%zu\n", speed,
              minMs, totalMs / MEASURED_FRAMES, static_cast<double>(allocations) / MEASURED_FRAMES, grid.RowCount(),
              grid.ColumnCount());
}

}  // namespace

int main() {
  for (float speed : {3.0f, 8.0f, 30.0f}) BenchWalk(speed);
  return 0;
}
