// Drops lying on the field, frame by frame in a headless game world: the
// per-frame magnet-radius job over every lying drop, a steady trickle of
// gems collected and placed again (pool reuse), and one magnet pulling
// everything at once. Prints the time per frame (min and mean) and the heap
// allocations per frame once warmed up, which should be 0.
#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>

#include "bench/common/AllocationCounter.h"
#include "bench/common/BenchWorld.h"
#include "bench/common/FrameMeasure.h"
#include "engine/jobs/Jobs.h"
#include "engine/scene/World.h"
#include "game/drops/DropManager.h"
#include "game/drops/GemBehavior.h"
#include "game/drops/IPickUpEffects.h"
#include "game/player/PlayerBehavior.h"
#include "game/services/easing/EasingManager.h"

namespace {

using namespace Brannoch;
constexpr float DT = 1.0f / 60.0f;
constexpr int WARM_UP_FRAMES = 120;
constexpr int MEASURED_FRAMES = 600;

class BenchPlayer : public PlayerBehavior {
  ENGINE_COMPONENT(BenchPlayer)
 public:
  void SetMagnetRadius(float radius) { magnetRadiusSqr_ = radius * radius; }
};

struct CountedEffects final : IPickUpEffects {
  uint64_t gems = 0;
  void AddExperience(float) override { ++gems; }
  void DepositGold(int32_t) override {}
  void Heal(float) override {}
  void DamageAllEnemies(float) override {}
  void ShowChest() override {}
};

struct DropsBench {
  std::unique_ptr<GameWorld> game = Bench::MakeBenchWorld();
  Engine::World& world = game->World();
  DropDatabase database;
  CountedEffects effects;
  BenchPlayer* player = nullptr;
  DropManager* drops = nullptr;

  explicit DropsBench(int poolSize) {
    world.CreateGameObject("Easing")->AddComponent<Easing::EasingManager>();
    player = world.CreateGameObject("Player")->AddComponent<BenchPlayer>();
    player->SetMagnetRadius(1.5f);
    world.Services().Register<PlayerBehavior>(*player);
    world.Services().Register<IPickUpEffects>(effects);
    Engine::GameObject* prefab = world.CreateGameObject("Gem");
    prefab->SetActive(false);
    prefab->AddComponent<GemBehavior>()->xp = 1;
    database.gems.push_back({.dropType = DropType::SmallGem, .prefab = prefab, .affectedByMagnet = true});
    drops = world.CreateGameObject("Drops")->AddComponent<DropManager>();
    drops->database = Engine::AssetRef<DropDatabase>("bench/drop_database.json", &database);
    drops->poolStartingSize = poolSize;
    drops->Init();
  }
  ~DropsBench() { world.Services().Unregister<IPickUpEffects>(effects); }

  // A ring of drops 5 to 45 units out, all outside the magnet radius.
  void Scatter(int count) {
    for (int i = 0; i < count; ++i) {
      const float angle = 0.61803f * static_cast<float>(i);
      const float distance = 5.0f + static_cast<float>(i % 41);
      drops->Drop(DropType::SmallGem, Engine::Vec3{distance * std::cos(angle), distance * std::sin(angle), 0.0f});
    }
  }
};

template <class PerFrame>
void Measure(const char* name, Engine::World& world, PerFrame&& perFrame) {
  Bench::MeasureFrames(
      name, world,
      {.warmUpFrames = WARM_UP_FRAMES, .measuredFrames = MEASURED_FRAMES, .nameWidth = 52, .deltaTime = DT}, perFrame);
}

// The frame's cost with `count` drops lying outside the radius: the job alone.
void BenchLying(int count) {
  DropsBench bench(count);
  bench.Scatter(count);
  char name[96];
  std::snprintf(name, sizeof name, "lying drops, none collected: %d", count);
  Measure(name, bench.world, [] {});
}

// `count` lying; every frame `perFrame` gems are placed inside the radius,
// collected, flown in and returned to their pool.
void BenchTrickle(int count, int perFrame) {
  DropsBench bench(count + perFrame * 30);
  bench.Scatter(count);
  char name[96];
  std::snprintf(name, sizeof name, "lying %d, %d placed and collected per frame", count, perFrame);
  Measure(name, bench.world, [&] {
    for (int i = 0; i < perFrame; ++i) {
      const float angle = 0.9f * static_cast<float>(i);
      bench.drops->Drop(DropType::SmallGem, Engine::Vec3{std::cos(angle), std::sin(angle), 0.0f});
    }
  });
}

// One magnet pick-up pulling every lying drop: the frame that starts the
// fly-ins, then the frames until the last one lands (min over the repeats).
void BenchMagnetPull(int count) {
  constexpr int REPEATS = 5;
  DropsBench bench(count);
  double pullMin = 1e9, landMin = 1e9;
  int landFrames = 0;
  for (int r = 0; r < REPEATS; ++r) {
    bench.Scatter(count);
    bench.world.Frame(DT);
    const uint64_t before = bench.effects.gems;
    auto start = std::chrono::steady_clock::now();
    bench.drops->PickUpAllDrop();
    bench.world.Frame(DT);
    pullMin =
        std::min(pullMin, std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count());
    start = std::chrono::steady_clock::now();
    int frames = 0;
    while (bench.effects.gems - before < static_cast<uint64_t>(count) && frames < 100000) {
      bench.world.Frame(DT);
      ++frames;
    }
    landMin =
        std::min(landMin, std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count());
    landFrames = frames;
  }
  std::printf("%-52s %9.4f ms (pull frame) %9.4f ms over %d frames until all landed\n",
              ("magnet pulls " + std::to_string(count)).c_str(), pullMin, landMin, landFrames);
}

}  // namespace

int main() {
  std::printf("job workers: %d; %d warm-up frames, %d measured frames of %.4f s\n", Engine::Jobs::WorkerCount(),
              WARM_UP_FRAMES, MEASURED_FRAMES, static_cast<double>(DT));
  BenchLying(0);
  BenchLying(500);
  BenchLying(5000);
  BenchLying(10000);
  BenchTrickle(5000, 10);
  BenchMagnetPull(5000);
  return 0;
}
