// The chest window's per-frame cost while its show runs: the shipped
// template with five reels spinning, the coins counting and pouring, the
// chest animating, on the headless world the game is built with. Prints the
// heap allocations per frame of the show (0 expected once every reel's icons
// have run once) and the quads the window draws.
#include <benchmark/benchmark.h>

#include "bench/common/AllocationCounter.h"
#include "bench/common/BenchWorld.h"
#include "engine/log/Log.h"
#include "engine/scene/World.h"
#include "engine/ui/UIFont.h"
#include "engine/ui/UIScreen.h"
#include "engine/ui/UISystem.h"
#include "game/abilities/AbilityDataKinds.h"
#include "game/services/easing/EasingManager.h"
#include "game/ui/chest/ChestWindowBehavior.h"

namespace {

using namespace Engine::UI;

class MonoFont final : public IFont {
 public:
  bool Glyph(char32_t cp, int size, GlyphInfo& out) override {
    const float s = static_cast<float>(size);
    out.advance = s * 0.55f;
    out.quad = cp == U' ' ? Engine::Rect{} : Engine::Rect{0, 0, s * 0.5f, s * 0.7f};
    return true;
  }
  float Ascent(int size) override { return static_cast<float>(size) * 0.8f; }
  float Descent(int size) override { return static_cast<float>(size) * 0.2f; }
  float LineHeight(int size) override { return static_cast<float>(size) * 1.2f; }
};

constexpr float FRAME = 1.0f / 60.0f;

void BM_ChestWindowShow(benchmark::State& state) {
  Engine::Log::SetStderrEnabled(false);
  MonoFont font;
  Fonts::SetResolver([&font](std::string_view) -> IFont* { return &font; });
  Screen::Set({1280, 720});
  Brannoch::Abilities::MagnetAbilityData abilities[8];
  std::vector<Brannoch::Abilities::AbilityData*> candidates, rewards;
  for (int i = 0; i < 8; ++i) {
    abilities[i].icon = "ability_icon_number_" + std::to_string(i);
    abilities[i].title = "Ability " + std::to_string(i);
    candidates.push_back(&abilities[i]);
    if (i < 5) rewards.push_back(&abilities[i]);
  }
  {
    auto game = Bench::MakeBenchWorld();
    Engine::World& world = game->World();
    world.SetContentRoot(BRANNOCH_BENCH_CONTENT_DIR);
    world.CreateGameObject("Easing")->AddComponent<Brannoch::Easing::EasingManager>();
    Engine::GameObject* original = world.Assets().LoadTemplate("templates/ui/chest_window.json");
    auto* window =
        original != nullptr ? world.Instantiate(*original)->GetComponent<Brannoch::UI::ChestWindowBehavior>() : nullptr;
    if (window == nullptr) {
      state.SkipWithError("the chest window template did not load");
      return;
    }
    window->linesAnimationDuration = 1e6f;  // the reels spin for as long as the benchmark runs
    world.Frame(FRAME);
    window->OpenWindow(2, candidates, rewards);
    for (int i = 0; i < 120; ++i) world.Frame(FRAME);  // slid in, reels grown, every icon used once
    const uint64_t before = Bench::Allocations();
    int64_t frames = 0;
    for (auto _ : state) {
      world.Frame(FRAME);
      ++frames;
    }
    state.counters["allocs_per_frame"] =
        static_cast<double>(Bench::Allocations() - before) / static_cast<double>(frames > 0 ? frames : 1);
    size_t quads = 0;
    for (const CanvasDraw* draw : UISystem::Instance().SortedCanvases()) quads += draw->mesh.QuadCount();
    state.counters["quads"] = static_cast<double>(quads);
  }
  Fonts::SetResolver({});
}
BENCHMARK(BM_ChestWindowShow)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
