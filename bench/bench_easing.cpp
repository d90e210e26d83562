// Timed actions, batched position animations and pools under load, frame by
// frame in a headless world. Prints the time per frame (min and mean over the
// measured frames) and the heap allocations per frame once warmed up, which
// should be 0: every allocation goes through the counting operator new.
#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <vector>

#include "bench/common/AllocationCounter.h"
#include "bench/common/BenchWorld.h"
#include "bench/common/FrameMeasure.h"
#include "engine/jobs/Jobs.h"
#include "engine/scene/World.h"
#include "game/services/easing/EasingExtensions.h"
#include "game/services/easing/EasingPositionJobRunner.h"
#include "game/services/pool/PoolComponent.h"

// ---------------------------------------------------------------- harness

namespace {

using namespace Brannoch;
constexpr float DT = 1.0f / 60.0f;
// At 60 frames per second this is 3 s, longer than the longest eased value (just under 1.5 s) and
// the longest flight (just under 0.8 s). Each has thus finished and restarted before measuring
// begins, and lengthening those durations calls for more warm-up.
constexpr int WARM_UP_FRAMES = 180;
constexpr int MEASURED_FRAMES = 600;

// Gives each scenario the same frame counts, step and name width, so their rows line up and
// compare. perFrame is the work a scenario adds to every frame; an empty one leaves the world's
// own frame cost.
template <class PerFrame>
void Measure(const char* name, Engine::World& world, PerFrame&& perFrame) {
  Bench::MeasureFrames(
      name, world,
      {.warmUpFrames = WARM_UP_FRAMES, .measuredFrames = MEASURED_FRAMES, .nameWidth = 46, .deltaTime = DT}, perFrame);
}

// 10,000 eased values in flight; each restarts itself from its finish callback.
struct EasedValues {
  // Sized before the first Start and not resized afterwards, since the callbacks write to it by
  // index.
  std::vector<float> values;
  Engine::GameObject* owner = nullptr;
  void Start(int i) {
    // Spreads the durations from 0.5 s for i = 0 to 1.4999 s for i = 9999, so the restarts are
    // scattered over many frames instead of falling together in one.
    const float duration = 0.5f + 0.0001f * static_cast<float>(i % 10000);
    // The callbacks keep this pointer for as long as the actions run, so the struct must stay
    // where it is once Start has been called.
    EasedValues* self = this;
    // The easing type cycles with i, which mixes cheap and costly curves in one load. The finish
    // callback calls Start with the same i, so the number in flight stays constant.
    Easing::EasingManager::DoFloat(*owner, 0.0f, 1.0f, duration, [self, i](float v) { self->values[i] = v; })
        .SetEasing(static_cast<Easing::EasingType>(i % Easing::EASING_TYPE_COUNT))
        .SetOnFinish([self, i] { self->Start(i); });
  }
};

void BenchEasedValues(int count) {
  auto game = Bench::MakeBenchWorld();
  Engine::World& world = game->World();
  world.CreateGameObject("Easing")->AddComponent<Easing::EasingManager>();
  EasedValues bench;
  bench.values.assign(static_cast<size_t>(count), 0.0f);
  bench.owner = world.CreateGameObject("Owner");
  for (int i = 0; i < count; ++i) bench.Start(i);
  char name[96];
  std::snprintf(name, sizeof name, "eased values in flight: %d", count);
  // Nothing to add per frame: the values restart themselves.
  Measure(name, world, [] {});
}

// Short actions started and finished every frame.
void BenchOneFrameActions(int count) {
  auto game = Bench::MakeBenchWorld();
  Engine::World& world = game->World();
  world.CreateGameObject("Easing")->AddComponent<Easing::EasingManager>();
  Engine::GameObject* owner = world.CreateGameObject("Owner");
  std::vector<float> values(static_cast<size_t>(count));
  // The vector is not resized after this, so the pointer stays valid, and each callback captures
  // just a pointer and an index.
  float* data = values.data();
  char name[96];
  std::snprintf(name, sizeof name, "one-frame value + next-frame call: %d each", count);
  Measure(name, world, [&] {
    for (int i = 0; i < count; ++i) {
      // Half a step, 1/120 s, is shorter than one frame of 1/60 s, so the value runs out within a
      // single update. With the call below, a count of 1000 starts 2000 actions each frame.
      Easing::EasingManager::DoFloat(*owner, 0.0f, 1.0f, DT * 0.5f, [data, i](float v) { data[i] = v; });
      Easing::EasingManager::DoNextFrame(*owner, [data, i] { data[i] += 1.0f; });
    }
  });
}

// Drops flying to a moving player; each lands, is put back and flies again.
struct Flights {
  std::vector<Engine::Transform*> drops;
  Engine::Transform* player = nullptr;
  // Puts drop i on a circle of 8 units around the player's present position, then flies it in. The
  // finish callback launches it again from wherever the player is by then. `player` and `drops`
  // must both be filled before the first call.
  void Launch(int i) {
    Engine::Transform& drop = *drops[static_cast<size_t>(i)];
    const float angle = 0.37f * static_cast<float>(i);
    drop.SetPosition(player->Position() + Engine::Vec3{8.0f * std::cos(angle), 8.0f * std::sin(angle), 0.0f});
    Flights* self = this;
    Easing::EasingExtensions::DoPositionJob(drop, *player, 0.6f + 0.0002f * static_cast<float>(i % 1000), 0.0f, false,
                                            Easing::EasingType::QuadIn)
        .SetOnFinish([self, i] { self->Launch(i); });
  }
};

void BenchPositionJobs(int count) {
  auto game = Bench::MakeBenchWorld();
  Engine::World& world = game->World();
  world.CreateGameObject("Easing")->AddComponent<Easing::EasingManager>();
  Flights flights;
  flights.player = &world.CreateGameObject("Player")->GetTransform();
  for (int i = 0; i < count; ++i) flights.drops.push_back(&world.CreateGameObject("Drop")->GetTransform());
  // A separate loop, so every transform is in the list before any flight starts.
  for (int i = 0; i < count; ++i) flights.Launch(i);
  float phase = 0.0f;
  char name[96];
  std::snprintf(name, sizeof name, "batched position animations: %d", count);
  Measure(name, world, [&] {
    // Moves the player one radian per second around a circle of 3 units, a full turn in about 377
    // frames, so the flights chase a moving target and not a fixed point.
    phase += DT;
    flights.player->SetPosition({3.0f * std::cos(phase), 3.0f * std::sin(phase), 0.0f});
  });
}

class Spark : public Engine::Behaviour {
  ENGINE_COMPONENT(Spark)
 public:
  int uses = 0;
  void OnEnable() override { ++uses; }
};

void BenchPool(int perFrame) {
  auto game = Bench::MakeBenchWorld();
  Engine::World& world = game->World();
  Engine::GameObject* prefab = world.CreateGameObject("Spark");
  prefab->AddComponent<Spark>();
  // The prefab is only the model for the pool's entities, so it is switched off before the pool is
  // made.
  prefab->SetActive(false);
  Pool::PoolComponent<Spark> pool("Sparks", *prefab, perFrame);
  std::vector<Spark*> taken(static_cast<size_t>(perFrame), nullptr);
  char name[96];
  std::snprintf(name, sizeof name, "pool return + get: %d per frame", perFrame);
  // What a frame of play does: last frame's entities go back, new ones are taken.
  Measure(name, world, [&] {
    // Deactivating a spark is all it takes to give it back; there is no separate return call. Each
    // slot gives back before it takes, so no more than perFrame sparks are out at once. In the
    // first frame all slots are null and sparks are only taken.
    for (Spark*& s : taken) {
      if (s != nullptr) s->GetGameObject().SetActive(false);
      s = pool.GetEntity();
    }
  });
}

}  // namespace

// Each scenario builds a world of its own, so no actions or pools carry over from one row to the
// next. The position jobs run at two sizes to show how the cost grows when the count doubles.
int main() {
  std::printf("job workers: %d; %d warm-up frames, %d measured frames of %.4f s\n", Engine::Jobs::WorkerCount(),
              WARM_UP_FRAMES, MEASURED_FRAMES, static_cast<double>(DT));
  BenchEasedValues(10000);
  BenchOneFrameActions(1000);
  BenchPositionJobs(1000);
  BenchPositionJobs(2000);
  BenchPool(100);
  return 0;
}
