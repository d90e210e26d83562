// The horde scenario built from engine objects, as the game builds it
// (tests/fixtures/EngineHorde.h, shared with the determinism test). Prints
// mean and 99th-percentile ms per frame of the simulation (the game's world
// on the null renderer, no camera) for each size, heap allocations per frame, and frames per second with the GL
// renderer on SDL's offscreen driver at 1,000 and 10,000.
//   bench_engine_horde [--csv FILE] [--sizes 500,1000] [--no-gl]
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "bench/common/AllocationCounter.h"
#include "bench/common/BenchWorld.h"
#include "engine/log/Log.h"
#include "engine/platform/Platform.h"
#include "engine/render/Camera.h"
#include "engine/scene/World.h"
#include "tests/fixtures/EngineHorde.h"
#include "tests/fixtures/HordeScenario.h"

namespace {

namespace EngineHorde = Testing::EngineHorde;
using EngineHorde::Solid;
using EngineHorde::Sprites;
using Testing::HordeScenario;

struct SimulationResult {
  Testing::StepTimes times;
  Testing::HordeCounters counters;
  // Covers the whole run: scenario and world set-up, warm-up, measured steps and the world's
  // teardown. It is therefore more than the sum of the frame times.
  double wallSeconds = 0.0;
  // Averaged over the measured steps only; warm-up allocations are left out.
  double allocationsPerFrame = 0.0;
};

// Builds a fresh scenario and world for n enemies, steps through warm-up and measured frames in
// one loop, and times only the latter. The inner block destroys the world before the wall time is
// taken.
SimulationResult RunSimulation(int n, const Sprites& sprites) {
  using Clock = std::chrono::steady_clock;
  const auto wallStart = Clock::now();
  Testing::HordeConfig config;
  config.enemies = n;
  HordeScenario scenario(config);
  SimulationResult result;
  {
    auto game = Bench::MakeBenchWorld();
    Engine::World& world = game->World();
    EngineHorde::Build(world, scenario, sprites);
    // The first frame only starts the behaviours; each later frame is one fixed step.
    world.Frame(config.step);
    uint64_t allocationsBefore = 0;
    for (int frame = 0; frame < scenario.TotalSteps(); ++frame) {
      // The switch happens once, on the first frame after warm-up. The horde's own measuring flag
      // and the allocation baseline are set together, so the counters and the allocation figure
      // start at the same step.
      if (frame == config.warmupSteps) {
        EngineHorde::CurrentHorde().measuring = true;
        allocationsBefore = Bench::Allocations();
      }
      // The clock brackets the world's frame alone, keeping the bookkeeping of this loop out of
      // the samples.
      const auto t0 = Clock::now();
      world.Frame(config.step);
      const auto t1 = Clock::now();
      if (EngineHorde::CurrentHorde().measuring) {
        result.times.ms.push_back(std::chrono::duration<double, std::milli>(t1 - t0).count());
      }
    }
    result.allocationsPerFrame =
        static_cast<double>(Bench::Allocations() - allocationsBefore) / static_cast<double>(config.measuredSteps);
  }
  result.counters = scenario.Counters();
  result.wallSeconds = std::chrono::duration<double>(Clock::now() - wallStart).count();
  return result;
}

// Frames per second with the GL renderer drawing the whole horde.
// `game` is the GL world of the whole run; each size gets a fresh world on it.
double RunRendered(int n, const Sprites& sprites, Brannoch::GameWorld& game) {
  Testing::HordeConfig config;
  config.enemies = n;
  // Replaces the configuration's own number of measured steps for the rendered run. The loop below
  // and the result both use it, so they stay in agreement.
  config.measuredSteps = 300;
  HordeScenario scenario(config);
  // Must come before the world is fetched: the reference below has to name the new world, not the
  // one left by the previous size.
  game.RenewWorld();
  Engine::World& world = game.World();
  Engine::Platform& platform = game.Platform();
  EngineHorde::Build(world, scenario, sprites);
  // The simulation runs have no camera; this one is what makes the horde get drawn.
  auto* camera = world.CreateGameObject("Camera")->AddComponent<Engine::Camera>();
  camera->orthographicSize = 16.0f;
  world.Frame(config.step);
  // Warm-up frames are presented too, so the renderer as well as the simulation has been working
  // before the clock starts.
  for (int i = 0; i < config.warmupSteps; ++i) {
    world.Frame(config.step);
    platform.Present();
  }
  // The timed loop includes event handling, simulation, drawing and presenting, so the result is
  // the rate of whole frames and not of drawing alone.
  const auto t0 = std::chrono::steady_clock::now();
  for (int i = 0; i < config.measuredSteps; ++i) {
    platform.PumpEvents();
    world.Frame(config.step);
    platform.Present();
  }
  const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
  // 300 steps in 2 s give 150 frames per second. The test avoids a division by zero should the
  // clock show no time passed.
  return seconds > 0.0 ? config.measuredSteps / seconds : 0.0;
}

}  // namespace

// Runs the simulation for each size first, then the GL runs, and writes the CSV last so that it
// holds both. Types are registered before any world is built.
int main(int argc, char** argv) {
  Engine::Log::SetStderrEnabled(false);
  Brannoch::RegisterGameTypesOnce();
  std::string csvPath;
  bool gl = true;
  std::vector<int> sizes(std::begin(Testing::HORDE_SIZES), std::end(Testing::HORDE_SIZES));
  // Options that take a value need a following word; an option left without one at the end is
  // passed over, as unknown words are.
  for (int i = 1; i < argc; ++i) {
    if (std::strcmp(argv[i], "--no-gl") == 0) {
      gl = false;
    } else if (std::strcmp(argv[i], "--csv") == 0 && i + 1 < argc) {
      csvPath = argv[++i];
    } else if (std::strcmp(argv[i], "--sizes") == 0 && i + 1 < argc) {
      // The given list replaces the default sizes instead of adding to them.
      sizes.clear();
      // For "500,1000" strtol stops at the comma, 500 is stored and p moves past the comma; the
      // next round stores 1000 and ends at the terminator.
      for (char* p = argv[++i]; *p != '\0';) {
        char* end = nullptr;
        const long v = std::strtol(p, &end, 10);
        // end == p means no number was found. That, or a size outside 1 to 1000000, stops the
        // reading but keeps the sizes already stored: "500,x" gives just 500.
        if (end == p || v <= 0 || v > 1000000) break;
        sizes.push_back(static_cast<int>(v));
        p = *end == ',' ? end + 1 : end;
      }
    }
  }
  // Made once and lent to every run, simulated or rendered, so all sizes use the same sprites.
  const Sprites sprites{Solid("enemy", {0.8f, 0.2f, 0.2f, 1}), Solid("shadow", {0, 0, 0, 0.4f}),
                        Solid("player", {0.2f, 0.5f, 0.9f, 1}), Solid("projectile", {1, 0.9f, 0.2f, 1})};

  std::printf("engine objects, horde scenario: ms per frame of the simulation (one fixed step per frame)\n");
  std::printf("%7s %9s %9s %7s %7s %8s %10s %13s\n", "n", "mean_ms", "p99_ms", "hits", "kills", "contacts", "checksum",
              "allocs/frame");
  // Held back until the loop is over, so the result lines follow the table and do not break it up.
  std::vector<std::string> lines;
  std::string csv = "variant,n,mean_ms,p99_ms,hits,kills,contacts,checksum,wall_s,allocs_per_frame,fps_gl\n";
  for (int n : sizes) {
    const SimulationResult r = RunSimulation(n, sprites);
    std::printf("%7d %9.4f %9.4f %7llu %7llu %8llu %10llu %13.2f\n", n, r.times.Mean(), r.times.Percentile(0.99),
                static_cast<unsigned long long>(r.counters.hits), static_cast<unsigned long long>(r.counters.kills),
                static_cast<unsigned long long>(r.counters.contacts),
                static_cast<unsigned long long>(r.counters.checksum), r.allocationsPerFrame);
    lines.push_back(Testing::HordeResultLine("engine_objects", n, r.times, r.counters, r.wallSeconds));
    char row[256];
    // Ends in a comma because fps_gl, the last of the eleven columns, stays empty for a simulation
    // row. A change to the header must be matched here and in the GL row.
    std::snprintf(row, sizeof row, "engine_objects,%d,%.4f,%.4f,%llu,%llu,%llu,%llu,%.3f,%.2f,\n", n, r.times.Mean(),
                  r.times.Percentile(0.99), static_cast<unsigned long long>(r.counters.hits),
                  static_cast<unsigned long long>(r.counters.kills),
                  static_cast<unsigned long long>(r.counters.contacts),
                  static_cast<unsigned long long>(r.counters.checksum), r.wallSeconds, r.allocationsPerFrame);
    csv += row;
  }
  for (const std::string& line : lines) std::printf("%s\n", line.c_str());

  if (gl) {
    // A driver chosen in the environment is kept; otherwise the offscreen one is set. This has to
    // precede the making of the GL world, as SDL picks its video driver when its video part
    // starts.
    if (std::getenv("SDL_VIDEODRIVER") == nullptr) setenv("SDL_VIDEODRIVER", "offscreen", 1);
    auto game = Bench::MakeBenchGlWorld(1280, 720);
    // A machine without such a context is not a failure: the GL rows are left out, the CSV is
    // still written and the exit status stays 0.
    if (!game->IsReady()) {
      std::printf("GL renderer: not available here (no offscreen GL context)\n");
    } else {
      std::printf("GL renderer on the %s driver, 1280x720: frames per second\n", std::getenv("SDL_VIDEODRIVER"));
      // These two sizes are fixed and do not follow --sizes. Both share the one GL world object,
      // which RunRendered renews for each.
      for (int n : {1000, 10000}) {
        const double fps = RunRendered(n, sprites, *game);
        std::printf("%7d %9.1f fps\n", n, fps);
        char row[128];
        // The eight empty fields after n cover mean_ms to allocs_per_frame, so the rate lands in
        // the fps_gl column.
        std::snprintf(row, sizeof row, "engine_objects_gl,%d,,,,,,,,,%.1f\n", n, fps);
        csv += row;
      }
    }
  }
  if (!csvPath.empty()) {
    std::ofstream out(csvPath);
    out << csv;
    // A failed open leaves the stream in its fail state, so it is reported here too. The message
    // does not change the exit status.
    if (!out) std::fprintf(stderr, "could not write %s\n", csvPath.c_str());
  }
  return 0;
}
