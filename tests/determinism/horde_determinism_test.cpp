// The engine horde at a fixed seed, for a fixed number of steps, ends in the
// same state on every run and every build: the debug build with sanitizers
// and the optimised ones alike. Everything it uses is deterministic: the
// scenario's own random generator, a fixed step, and objects, contacts and
// callbacks visited in creation order, never in address order.
//
// It has a program of its own and runs one horde in it: the physics scene
// outlives worlds, and its separation window keeps turning from where the
// last world left it, so a second horde in the same process ends elsewhere
// (in every build alike). In a shared program the value would depend on
// which tests ran first.
#include <gtest/gtest.h>

#include <cinttypes>
#include <cstdio>
#include <memory>

#include "engine/log/Log.h"
#include "engine/physics/Physics2D.h"
#include "engine/scene/World.h"
#include "game/app/GameWorld.h"
#include "tests/fixtures/EngineHorde.h"
#include "tests/fixtures/WorldFixture.h"

namespace {

namespace EngineHorde = Testing::EngineHorde;

// The hash of the horde's final state (EngineHorde::StateHash) for the run
// below. It changes, and should, when the scenario changes (HordeScenario.h,
// EngineHorde.h) or when the physics does (stepping, contacts and their
// order, crowd separation, queries), or the order behaviours run in. When a
// change like that is meant: run this test, check that the counters it prints
// are still plausible (hits, kills and contacts all above zero), put the new
// value here, and say in the commit message why it moved. Never update it to
// silence a failure nobody can explain: that is the fault this test is for.
constexpr uint64_t EXPECTED_HASH = 0x5ffc441cb5d95d5bull;

struct RunResult {
  Testing::HordeCounters counters;
  uint64_t hash = 0;
};

// 500 enemies (the smallest benchmark size) for 60 warm-up and 240 measured
// steps: long enough for hits, kills, contacts and respawns, short enough for
// the sanitizer build.
RunResult RunHorde() {
  Testing::HordeConfig config;
  config.enemies = 500;
  config.measuredSteps = 240;
  Testing::HordeScenario scenario(config);
  RunResult result;
  Engine::Physics2D::ResetSettings();
  {
    // The game's own world, as the tests and the tool build it.
    auto game = Brannoch::MakeGameWorld(Testing::TestWorldDef());
    Engine::World& world = game->World();
    static const EngineHorde::Sprites sprites{EngineHorde::Solid("determinism.enemy", {0.8f, 0.2f, 0.2f, 1}),
                                              EngineHorde::Solid("determinism.shadow", {0, 0, 0, 0.4f}),
                                              EngineHorde::Solid("determinism.player", {0.2f, 0.5f, 0.9f, 1}),
                                              EngineHorde::Solid("determinism.projectile", {1, 0.9f, 0.2f, 1})};
    EngineHorde::Build(world, scenario, sprites);
    world.Frame(config.step);  // starts the behaviours; each later frame is one fixed step
    for (int frame = 0; frame < scenario.TotalSteps(); ++frame) {
      if (frame == config.warmupSteps) EngineHorde::CurrentHorde().measuring = true;
      world.Frame(config.step);
    }
    result.counters = scenario.Counters();
    result.hash = EngineHorde::StateHash(result.counters);
  }
  EngineHorde::CurrentHorde() = EngineHorde::Horde{};
  Engine::Physics2D::ResetSettings();
  return result;
}

std::string Describe(const RunResult& r) {
  char text[256];
  std::snprintf(text, sizeof text,
                "hash 0x%016" PRIx64 " (hits %" PRIu64 ", kills %" PRIu64 ", contacts %" PRIu64 ", checksum %" PRIu64
                ")",
                r.hash, r.counters.hits, r.counters.kills, r.counters.contacts, r.counters.checksum);
  return text;
}

TEST(Determinism, TheEngineHordeEndsInTheKnownState) {
  Engine::Log::SetStderrEnabled(false);
  const RunResult run = RunHorde();
  Engine::Log::SetStderrEnabled(true);

  EXPECT_GT(run.counters.hits, 0u);
  EXPECT_GT(run.counters.kills, 0u);
  EXPECT_GT(run.counters.contacts, 0u);
  EXPECT_EQ(run.hash, EXPECTED_HASH) << "the horde ended elsewhere: " << Describe(run)
                                     << "\nIf the change was meant, set EXPECTED_HASH to that value (see its comment).";
}

}  // namespace
