// A horde on screen: N animated enemies, each a body sprite on its own
// material instance (flash and dissolve values of its own, changed every
// frame) plus a shadow sprite. Per frame it reports the CPU time to build the
// world batch, the draw calls and quads it makes, and heap allocations (0
// expected once warm). Drawn on the null device: the figures are the CPU side.
#include <benchmark/benchmark.h>

#include <cmath>
#include <memory>
#include <vector>

#include "bench/common/AllocationCounter.h"
#include "bench/common/BenchWorld.h"
#include "engine/animation/Animator.h"
#include "engine/log/Log.h"
#include "engine/render/Camera.h"
#include "engine/render/Material.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/SpriteLibrary.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/scene/World.h"

namespace {

// One shared atlas texture with a 4-frame walk clip and a shadow, like the packed game atlas.
Engine::AnimatorControllerData& Controller() {
  static Engine::AnimatorControllerData data = [] {
    Engine::SpriteLibrary& lib = Engine::SpriteLibrary::Instance();
    auto atlas = std::make_shared<Engine::Texture>(256, 256, std::vector<uint8_t>());
    Engine::AtlasClipEntry clip{"bench_walk", 8.0f, true, {}, {}};
    for (int i = 0; i < 5; ++i) {
      Engine::Sprite s;
      s.name = i < 4 ? "bench_walk_" + std::to_string(i) : "bench_shadow";
      s.texture = atlas;
      s.pixels = {static_cast<float>(i * 48), 0, 48, 48};
      s.pixelsPerUnit = 48;
      lib.Add(s);
      if (i < 4) clip.frames.push_back(s.name);
    }
    lib.AddClip(clip);
    Engine::AnimatorControllerData d;
    d.defaultState = "Walk";
    d.states = {{"Walk", "bench_walk", 1, "", "", "", {}}};
    return d;
  }();
  return data;
}

// The game's world (animation and the null renderer among its systems) full of walkers.
struct Horde {
  std::unique_ptr<Brannoch::GameWorld> game = Bench::MakeBenchWorld();
  Engine::World& world = game->World();
  Engine::RenderSystem& renderer = game->Renderer();
  std::vector<Engine::SpriteRenderer*> bodies;

  explicit Horde(int n) {
    Engine::Camera::SetScreenSize(1280, 720);
    auto* camera = world.CreateGameObject("camera")->AddComponent<Engine::Camera>();
    camera->orthographicSize = 30;  // everyone on screen: the worst case
    for (int i = 0; i < n; ++i) {
      Engine::GameObject* enemy = world.CreateGameObject("enemy");
      enemy->GetTransform().SetPosition({static_cast<float>(i % 100) * 0.9f - 45.0f, static_cast<float>(i / 100) * 0.5f - 25.0f, 0});
      auto* body = enemy->AddComponent<Engine::SpriteRenderer>();
      body->SetSprite("bench_walk_0");
      body->sortingOrder = 1;
      body->MaterialInstance();  // its own flash/dissolve material, as enemies make at creation
      auto* animator = enemy->AddComponent<Engine::Animator>();
      animator->controller = Engine::AssetRef<Engine::AnimatorControllerData>("bench", &Controller());
      animator->speed = 0.5f + static_cast<float>(i % 7) * 0.1f;
      Engine::GameObject* shadow = world.CreateGameObject("shadow");
      shadow->GetTransform().SetParent(&enemy->GetTransform(), false);
      shadow->AddComponent<Engine::SpriteRenderer>()->SetSprite("bench_shadow");
      bodies.push_back(body);
    }
  }
  void Pulse(int frame) {
    for (size_t i = 0; i < bodies.size(); ++i) {
      Engine::Material& m = bodies[i]->MaterialInstance();
      const float t = static_cast<float>((frame + static_cast<int>(i)) % 30) / 30.0f;
      m.SetColor(Engine::Material::OverlayId(), {1, 1, 1, 1.0f - t});
      m.SetFloat(Engine::Material::DisolveId(), i % 10 == 0 ? t : 0.0f);
    }
  }
};

void BM_HordeFrame(benchmark::State& state) {
  Engine::Log::SetStderrEnabled(false);
  const int n = static_cast<int>(state.range(0));
  Horde horde(n);
  for (int i = 0; i < 5; ++i) {
    horde.Pulse(i);
    horde.world.Frame(1.0f / 60.0f);  // warm up: buffers reach their steady size
  }
  double batchMs = 0;
  int64_t frames = 0, drawCalls = 0, quads = 0;
  const uint64_t allocsBefore = Bench::Allocations();
  for (auto _ : state) {
    horde.Pulse(static_cast<int>(frames));
    horde.world.Frame(1.0f / 60.0f);
    batchMs += horde.renderer.Stats().batchMilliseconds;
    drawCalls += horde.renderer.Stats().drawCalls;
    quads += static_cast<int64_t>(horde.renderer.Stats().quads);
    ++frames;
  }
  const double f = static_cast<double>(frames > 0 ? frames : 1);
  state.counters["batch_ms"] = batchMs / f;
  state.counters["draw_calls"] = static_cast<double>(drawCalls) / f;
  state.counters["quads"] = static_cast<double>(quads) / f;
  state.counters["allocs_per_frame"] = static_cast<double>(Bench::Allocations() - allocsBefore) / f;
}
BENCHMARK(BM_HordeFrame)->Arg(1000)->Arg(10000)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
