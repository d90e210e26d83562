// The engine horde at a fixed seed, for a fixed number of steps, ends in the
// same state on every run and every build: the debug build with sanitizers
// and the optimised ones alike. Everything it uses is deterministic: the
// scenario's own random generator, a fixed step, and objects, contacts and
// callbacks visited in creation order, never in address order.
//
// Each world has physics of its own, so nothing a run leaves behind reaches
// the next: a second horde in the same process, and a horde after another
// world has stepped, end in the same state as the first.
#include <gtest/gtest.h>

#include <cinttypes>
#include <cstdio>
#include <memory>

#include "engine/log/Log.h"
#include "engine/physics/CircleCollider2D.h"
#include "engine/physics/PhysicsSystem.h"
#include "engine/physics/PhysicsWorld2D.h"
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
  const RunResult first = RunHorde();
  // A world that outlives the runs and carries a crowd of its own: its
  // physics must not reach theirs.
  Engine::World bystander;
  bystander.AddOwnedSystem(std::make_unique<Engine::PhysicsSystem>(bystander));
  for (int i = 0; i < 50; ++i) {
    Engine::GameObject* o = bystander.CreateGameObject("Bystander");
    o->SetLayer(Testing::HORDE_ENEMY_LAYER);
    o->GetTransform().SetPosition({0.01f * static_cast<float>(i), 0});
    o->AddComponent<Engine::CircleCollider2D>()->radius = 0.3f;
  }
  Engine::PhysicsWorld2D::For(bystander).SetSeparation(Testing::HORDE_ENEMY_LAYER, true);
  for (int i = 0; i < 7; ++i) bystander.Frame(1.0f / 60.0f);
  const RunResult second = RunHorde();
  Engine::Log::SetStderrEnabled(true);

  EXPECT_GT(first.counters.hits, 0u);
  EXPECT_GT(first.counters.kills, 0u);
  EXPECT_GT(first.counters.contacts, 0u);
  EXPECT_EQ(first.hash, EXPECTED_HASH) << "the horde ended elsewhere: " << Describe(first)
                                       << "\nIf the change was meant, set EXPECTED_HASH to that value (see its comment).";
  EXPECT_EQ(second.hash, first.hash) << "a second run in the same process ended elsewhere: " << Describe(second)
                                     << "; something of the first run or of another world outlived it";
}

}  // namespace
