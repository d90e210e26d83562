// The kernel's per-frame cost: dispatching Update to N behaviours, pooled
// objects switched on and off, and routines waiting a frame. Prints the heap
// allocations per frame in steady state (0 expected).
#include <benchmark/benchmark.h>

#include <vector>

#include "bench/common/AllocationCounter.h"
#include "bench/common/BenchWorld.h"
#include "engine/log/Log.h"
#include "engine/scene/World.h"

namespace {

class Walker : public Engine::Behaviour {
  ENGINE_COMPONENT(Walker)
 public:
  void Update() override {
    Engine::Transform& t = GetTransform();
    const Engine::Vec3 p = t.Position();
    t.SetPosition({p.x + 0.01f, p.y, p.z});
  }
};

class Waiter : public Engine::Behaviour {
  ENGINE_COMPONENT(Waiter)
 public:
  Engine::Routine Loop() {
    for (;;) co_await Engine::NextFrame{};
  }
};

// Runs one frame per iteration after `beforeFrame`, and reports the heap
// allocations per frame.
template <class Fn>
void MeasureFrames(benchmark::State& state, Engine::World& world, Fn&& beforeFrame) {
  const uint64_t before = Bench::Allocations();
  int64_t frames = 0;
  for (auto _ : state) {
    beforeFrame();
    world.Frame(1.0f / 60.0f);
    ++frames;
  }
  state.counters["allocs_per_frame"] =
      static_cast<double>(Bench::Allocations() - before) / static_cast<double>(frames > 0 ? frames : 1);
}

void BM_UpdateDispatch(benchmark::State& state) {
  Engine::Log::SetStderrEnabled(false);
  auto game = Bench::MakeBenchWorld();
  Engine::World& world = game->World();
  const int n = static_cast<int>(state.range(0));
  for (int i = 0; i < n; ++i) world.CreateGameObject("walker")->AddComponent<Walker>();
  world.Frame(1.0f / 60.0f);
  world.Frame(1.0f / 60.0f);
  MeasureFrames(state, world, [] {});
  state.SetItemsProcessed(state.iterations() * n);
}
BENCHMARK(BM_UpdateDispatch)->Arg(500)->Arg(2000)->Arg(10000)->Unit(benchmark::kMicrosecond);

void BM_PooledToggle(benchmark::State& state) {
  Engine::Log::SetStderrEnabled(false);
  auto game = Bench::MakeBenchWorld();
  Engine::World& world = game->World();
  const int n = static_cast<int>(state.range(0));
  std::vector<Engine::GameObject*> objects;
  for (int i = 0; i < n; ++i) {
    Engine::GameObject* o = world.CreateGameObject("pooled");
    o->AddComponent<Walker>();
    objects.push_back(o);
  }
  world.Frame(1.0f / 60.0f);
  for (Engine::GameObject* o : objects) o->SetActive(false);
  for (Engine::GameObject* o : objects) o->SetActive(true);
  int64_t frame = 0;
  MeasureFrames(state, world, [&] {
    // A tenth of the pool dies and respawns every frame.
    for (int i = 0; i < n / 10; ++i) {
      Engine::GameObject* o = objects[static_cast<size_t>((frame * 7 + i) % n)];
      o->SetActive(false);
      o->SetActive(true);
    }
    ++frame;
  });
}
BENCHMARK(BM_PooledToggle)->Arg(2000)->Arg(10000)->Unit(benchmark::kMicrosecond);

void BM_RoutinesNextFrame(benchmark::State& state) {
  Engine::Log::SetStderrEnabled(false);
  auto game = Bench::MakeBenchWorld();
  Engine::World& world = game->World();
  const int n = static_cast<int>(state.range(0));
  for (int i = 0; i < n; ++i) {
    auto* w = world.CreateGameObject("waiter")->AddComponent<Waiter>();
    w->StartRoutine(w->Loop());
  }
  world.Frame(1.0f / 60.0f);
  world.Frame(1.0f / 60.0f);
  MeasureFrames(state, world, [] {});
}
BENCHMARK(BM_RoutinesNextFrame)->Arg(1000)->Arg(10000)->Unit(benchmark::kMicrosecond);

// Pools clone their templates up front; this is the cost of one enemy-like
// tree (a body and a shadow under a root, three behaviours).
void BM_InstantiateTree(benchmark::State& state) {
  Engine::Log::SetStderrEnabled(false);
  auto game = Bench::MakeBenchWorld();
  Engine::World& world = game->World();
  Engine::GameObject* original = world.CreateGameObject("enemy");
  original->AddComponent<Walker>();
  Engine::GameObject* body = world.CreateGameObject("body");
  body->GetTransform().SetParent(&original->GetTransform());
  body->AddComponent<Waiter>();
  Engine::GameObject* shadow = world.CreateGameObject("shadow");
  shadow->GetTransform().SetParent(&original->GetTransform());
  shadow->AddComponent<Waiter>();
  original->SetActive(false);
  std::vector<Engine::GameObject*> made;
  made.reserve(100000);
  for (auto _ : state) made.push_back(world.Instantiate(*original));
  state.SetItemsProcessed(static_cast<int64_t>(made.size()));
}
BENCHMARK(BM_InstantiateTree)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
