// Damage numbers in a fight: N numbers alive at once (the spawns of a frame
// replace the ones whose life ended), over a camera that follows a moving
// hero. Per frame it reports:
//   BM_DamageNumbers/N/0  the simulation: spawns from the pool, the animation
//                         job in batches of 32 and applying its results (the
//                         numbers' canvas is off, so nothing is laid out)
//   BM_DamageNumbers/N/1  the same with the canvas on: the UI's layout of
//                         every text and its quads (null device: CPU side)
//   BM_IndicatorJob/N     the animation job alone, scheduled and completed
//   BM_IndicatorJobSerial/N  the same loop on one thread
// plus the heap allocations per frame once warm (0 expected).
//
//   bench_world_text --screenshot=numbers.png   draws a few hundred numbers
//   over stand-in enemies on the GL renderer at 1280x720 and writes the
//   picture (no benchmarks run).
#include <benchmark/benchmark.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "bench/common/AllocationCounter.h"
#include "bench/common/BenchWorld.h"
#include "engine/content/AssetStore.h"
#include "engine/jobs/Jobs.h"
#include "engine/log/Log.h"
#include "engine/render/Camera.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/Screenshot.h"
#include "engine/render/SpriteLibrary.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/scene/World.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/UIScreen.h"
#include "game/ui/WorldSpaceTextManager.h"

namespace {

using Brannoch::UI::WorldSpaceTextManager;
constexpr float DT = 1.0f / 60.0f;

// Run with --benchmark_repetitions=N: the minimum is the figure to compare.
double Min(const std::vector<double>& v) {
  return v.empty() ? 0.0 : *std::min_element(v.begin(), v.end());
}

// A fight's numbers: a ring of enemies around the hero, each hit now and then.
struct Fight {
  Engine::World& world;
  Engine::GameObject* camera = nullptr;
  WorldSpaceTextManager* manager = nullptr;
  std::array<std::string, 128> numbers;
  int live = 0;
  int spawned = 0;
  float time = 0.0f;
  float carry = 0.0f;

  Fight(Engine::World& w, int liveCount, float halfHeight) : world(w), live(liveCount) {
    camera = world.CreateGameObject("Main Camera");
    auto* c = camera->AddComponent<Engine::Camera>();
    c->orthographicSize = halfHeight;
    c->backgroundColor = {0.239f, 0.4f, 0.278f, 1.0f};  // the grass
    Engine::GameObject* original = world.Assets().LoadTemplate("templates/ui/world_space_text.json");
    if (original != nullptr) manager = world.Instantiate(*original)->GetComponent<WorldSpaceTextManager>();
    for (size_t i = 0; i < numbers.size(); ++i) numbers[i] = std::to_string(3 + (i * 53) % 1500);
  }
  bool Ready() const { return manager != nullptr; }

  // Where the i-th enemy of the ring stands.
  Engine::Vec2 Enemy(int i) const {
    const float angle = 2.399963f * static_cast<float>(i);  // the golden angle spreads them evenly
    const float radius = 1.2f + 5.0f * std::sqrt(static_cast<float>(i % 400) / 400.0f);
    return {radius * std::cos(angle) * 1.6f, radius * std::sin(angle)};
  }

  // Keeps `live` numbers alive: a life's worth of spawns spread over its frames.
  void Frame() {
    carry += static_cast<float>(live) * DT / manager->Duration();
    while (carry >= 1.0f) {
      carry -= 1.0f;
      const Engine::Vec2 at = Enemy(spawned);
      // The jitter the enemies give their numbers.
      const float jx = 0.2f * static_cast<float>(spawned % 11) / 10.0f - 0.1f;
      const float jy = 0.1f * static_cast<float>(spawned % 7) / 6.0f;
      manager->SpawnText({at.x + jx, at.y + jy}, numbers[static_cast<size_t>(spawned) % numbers.size()]);
      ++spawned;
    }
    time += DT;
    // The camera drifts after the hero, so every anchor moves every frame.
    camera->GetTransform().SetPosition({0.3f * std::cos(time), 0.3f * std::sin(time), 0.0f});
    world.Frame(DT);
  }
};

void BM_DamageNumbers(benchmark::State& state) {
  Engine::Log::SetStderrEnabled(false);
  Engine::UI::Screen::Set({1280, 720});
  Engine::Camera::SetScreenSize(1280, 720);
  const int live = static_cast<int>(state.range(0));
  const bool drawn = state.range(1) != 0;
  auto game = Bench::MakeBenchWorld();
  Fight fight(game->World(), live, 6.5f);
  if (!fight.Ready()) {
    state.SkipWithError("templates/ui/world_space_text.json did not load");
    return;
  }
  fight.world.Frame(DT);  // the manager starts and fills its pool
  fight.manager->GetGameObject().GetComponent<Engine::UI::Canvas>()->SetEnabled(drawn);
  // Two lives: the pool has grown to fit and every glyph size has been rasterised.
  for (int i = 0; i < 120; ++i) fight.Frame();
  const uint64_t before = Bench::Allocations();
  int64_t frames = 0;
  for (auto _ : state) {
    fight.Frame();
    ++frames;
  }
  state.counters["live"] = static_cast<double>(fight.manager->ActiveCount());
  state.counters["pool"] = static_cast<double>(fight.manager->PoolCount());
  state.counters["allocs_per_frame"] =
      static_cast<double>(Bench::Allocations() - before) / static_cast<double>(frames > 0 ? frames : 1);
}
BENCHMARK(BM_DamageNumbers)
    ->ArgNames({"live", "drawn"})
    ->ArgsProduct({{250, 1000, 2000}, {0, 1}})
    ->ComputeStatistics("min", Min)
    ->Unit(benchmark::kMicrosecond);

// The job alone over N texts of assorted ages.
struct JobData {
  Brannoch::UI::CurveSampleTable table;
  std::vector<float> spawnTimes;
  std::vector<Engine::Vec2> positions;
  std::vector<Brannoch::UI::TextAnimationParameters> out;
  std::vector<uint8_t> finished;
  Brannoch::UI::IndicatorJob job;
  explicit JobData(int n)
      : spawnTimes(static_cast<size_t>(n)),
        positions(static_cast<size_t>(n)),
        out(static_cast<size_t>(n)),
        finished(static_cast<size_t>(n)) {
    table.Build({{{0, 0, 4, 4}, {0.1f, 1.3f, 0, 0}, {1, 1, 0, 0}}}, {}, {{{0, 1, 0, 0}, {1, 0, 0, 0}}});
    for (int i = 0; i < n; ++i) {
      spawnTimes[static_cast<size_t>(i)] = -0.8f * static_cast<float>(i) / static_cast<float>(n);
      positions[static_cast<size_t>(i)] = {static_cast<float>(i % 37) * 0.3f, static_cast<float>(i % 23) * 0.2f};
    }
    job.samples = &table;
    job.spawnTimes = spawnTimes.data();
    job.worldPositions = positions.data();
    job.animationParameters = out.data();
    job.isFinished = finished.data();
    job.duration = 0.8f;
    job.invertedDuration = 1.25f;
    job.maxY = 110.0f;
  }
};

void BM_IndicatorJob(benchmark::State& state) {
  const int n = static_cast<int>(state.range(0));
  JobData data(n);
  const Brannoch::UI::IndicatorJob* body = &data.job;
  for (auto _ : state) {
    Engine::Jobs::JobHandle handle =
        Engine::Jobs::ParallelFor(n, WorldSpaceTextManager::BATCH_SIZE, [body](int i) { body->Run(i); });
    handle.Complete();
    benchmark::DoNotOptimize(data.out.data());
  }
  state.counters["workers"] = Engine::Jobs::WorkerCount();
}
BENCHMARK(BM_IndicatorJob)->Arg(1000)->Arg(10000)->ComputeStatistics("min", Min)->Unit(benchmark::kMicrosecond);

void BM_IndicatorJobSerial(benchmark::State& state) {
  const int n = static_cast<int>(state.range(0));
  JobData data(n);
  for (auto _ : state) {
    for (int i = 0; i < n; ++i) data.job.Run(i);
    benchmark::DoNotOptimize(data.out.data());
  }
}
BENCHMARK(BM_IndicatorJobSerial)->Arg(1000)->Arg(10000)->ComputeStatistics("min", Min)->Unit(benchmark::kMicrosecond);

// A solid square, one world unit across, to stand in for an enemy.
const Engine::Sprite* Square(const char* name, Engine::Color c) {
  std::vector<uint8_t> px(16 * 16 * 4);
  for (size_t i = 0; i < px.size(); i += 4) {
    px[i] = static_cast<uint8_t>(c.r * 255);
    px[i + 1] = static_cast<uint8_t>(c.g * 255);
    px[i + 2] = static_cast<uint8_t>(c.b * 255);
    px[i + 3] = 255;
  }
  Engine::Sprite s;
  s.name = name;
  s.texture = std::make_shared<Engine::Texture>(16, 16, std::move(px), Engine::TextureFilter::Nearest);
  s.pixels = {0, 0, 16, 16};
  s.pixelsPerUnit = 24;  // two thirds of a unit: about an enemy's size on screen
  return Engine::SpriteLibrary::Instance().Add(std::move(s));
}

int Screenshot(const char* path) {
  Engine::UI::Screen::Set({1280, 720});
  auto game = Bench::MakeBenchGlWorld(1280, 720);
  if (!game->IsReady()) {
    std::fprintf(stderr, "no GL: %s\n", game->Problem().c_str());
    return 1;
  }
  Fight fight(game->World(), 300, 6.5f);
  if (!fight.Ready()) return 1;
  const Engine::Sprite* slime = Square("bench_slime", {0.76f, 0.31f, 0.6f, 1.0f});
  const Engine::Sprite* goblin = Square("bench_goblin", {0.5f, 0.64f, 0.29f, 1.0f});
  fight.world.Frame(DT);
  for (int i = 0; i < 90; ++i) fight.Frame();
  // The enemies where the last life of numbers was spawned, drawn under them.
  for (int i = fight.spawned - 300; i < fight.spawned; ++i) {
    const Engine::Vec2 at = fight.Enemy(i);
    Engine::GameObject* enemy = fight.world.CreateGameObject("Enemy");
    enemy->GetTransform().SetPosition({at.x, at.y - 0.3f, 0.0f});
    enemy->AddComponent<Engine::SpriteRenderer>()->SetSprite(i % 3 == 0 ? goblin : slime);
  }
  fight.world.Frame(0.0f);
  std::string error;
  if (!Engine::WriteScreenshot(game->Device(), path, &error)) {
    std::fprintf(stderr, "%s\n", error.c_str());
    return 1;
  }
  std::printf("%zu numbers alive -> %s\n", fight.manager->ActiveCount(), path);
  return 0;
}

}  // namespace

int main(int argc, char** argv) {
  for (int i = 1; i < argc; ++i) {
    if (std::strncmp(argv[i], "--screenshot=", 13) == 0) return Screenshot(argv[i] + 13);
  }
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
