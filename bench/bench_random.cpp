// What a random draw costs through the free functions, which find the
// current world's stream on every call, against a stream held directly.
// Prints the nanoseconds per draw (min of several rounds) and the heap
// allocations per draw once warmed up, which should be 0.
#include <algorithm>
#include <chrono>
#include <cstdio>

#include "bench/common/AllocationCounter.h"
#include "bench/common/BenchWorld.h"
#include "engine/core/Random.h"
#include "engine/core/RandomStream.h"
#include "engine/scene/SceneManager.h"
#include "engine/scene/World.h"

namespace {

constexpr int ROUNDS = 7;
constexpr int DRAWS_PER_ROUND = 2'000'000;

// Sums the draws so the compiler keeps them.
volatile float g_sink = 0.0f;

template <class DrawOne>
void Measure(const char* name, DrawOne&& draw) {
  double bestNs = 1e30;
  float sum = 0.0f;
  for (int i = 0; i < DRAWS_PER_ROUND / 10; ++i) sum += draw();  // warm-up
  const uint64_t allocationsBefore = Bench::Allocations();
  for (int round = 0; round < ROUNDS; ++round) {
    const auto start = std::chrono::steady_clock::now();
    for (int i = 0; i < DRAWS_PER_ROUND; ++i) sum += draw();
    const double ns = std::chrono::duration<double, std::nano>(std::chrono::steady_clock::now() - start).count();
    bestNs = std::min(bestNs, ns / DRAWS_PER_ROUND);
  }
  const double allocationsPerDraw =
      static_cast<double>(Bench::Allocations() - allocationsBefore) / (static_cast<double>(ROUNDS) * DRAWS_PER_ROUND);
  g_sink = g_sink + sum;
  std::printf("%-40s %6.2f ns/draw  %.3f allocations/draw\n", name, bestNs, allocationsPerDraw);
}

}  // namespace

int main() {
  Engine::RandomStream held;
  held.Seed(1);
  Measure("stream held directly", [&] { return held.Value(); });
  Measure("Random::Value, no world (process)", [] { return Engine::Random::Value(); });
  {
    Engine::World bare;
    Measure("Random::Value, a bare world", [] { return Engine::Random::Value(); });
  }
  auto game = Bench::MakeBenchWorld();
  if (!game->IsReady()) return 1;
  // The game's managers fill the table before the stream is first asked for.
  game->World().Scenes().LoadBuildList("scenes/build.json");
  game->World().Scenes().LoadScene("Showcase");
  game->World().Frame(1.0f / 60.0f);
  Measure("Random::Value, the game's world", [] { return Engine::Random::Value(); });
  Measure("RandomStream::For(world).Value", [&] { return Engine::RandomStream::For(game->World()).Value(); });
  return 0;
}
