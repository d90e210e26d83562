// Steady-state frames of a horde allocate nothing: a few hundred enemies
// chase the hero and press on him, some are hit (damage numbers, flash,
// squash, hit sound), some die (drops rolled, dissolve, back to the pool) and
// the spawner brings new ones from its pool. The warm-up runs the same
// pattern long enough for every pool and list to reach its size; then the
// counted frames must make no heap allocation at all.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>

#include "bench/common/AllocationCount.h"  // the counter itself is in the program's first test file
#include "tests/fixtures/EnemyKit.h"

namespace {

using Brannoch::EnemyType;
using Brannoch::Enemy::EnemyBehavior;

constexpr int HORDE = 300;
constexpr int HITS_PER_FRAME = 4;

class HordeAllocationTest : public Testing::EnemyWorldTest {
 protected:
  // A ring around the hero, turning with `k` so that no two spawns share a spot.
  static Engine::Vec2 RingPoint(int k) {
    const float angle = static_cast<float>(k) * 2.399963f;  // the golden angle spreads them evenly
    const float radius = 4.0f + static_cast<float>(k % 7) * 0.5f;
    return {radius * std::cos(angle), radius * std::sin(angle)};
  }

  void Refill() {
    while (static_cast<int>(spawner->LivingCount()) < HORDE) {
      ASSERT_NE(spawner->Spawn(EnemyType::Slime, RingPoint(spawned++)), nullptr);
    }
  }

  // One frame of the fight: a few of the horde are hit, then the world steps.
  void Frame() {
    const auto& living = spawner->Enemies();
    for (int i = 0; i < HITS_PER_FRAME && !living.empty(); ++i) {
      const size_t at = static_cast<size_t>(hitCursor++) % living.size();
      if (EnemyBehavior* enemy = living[at].Get()) enemy->TakeDamage(1.0f);
    }
    Step(1, DT);
    Refill();
  }

  int spawned = 0;
  int hitCursor = 0;
};

TEST_F(HordeAllocationTest, HundredsOfEnemiesChasingTheHeroAllocateNothingFrameAfterFrame) {
  MakePlayer();
  // Contact damage is a scratch: the hero outlives the test. Three hits kill: deaths and new spawns happen every frame.
  AddKind(EnemyType::Slime, 3.0f, 1.5f, 0.01f).enemyDrop = {{Brannoch::DropType::SmallGem, 50.0f}};
  MakeSpawner([](Brannoch::Enemy::EnemiesSpawner& s) { s.enemiesCap = HORDE * 2; });
  ASSERT_NE(MakeDamageNumbers(), nullptr);
  Step(1, DT);
  Refill();
  for (int i = 0; i < 600; ++i) Frame();
  const uint64_t spawnedBefore = static_cast<uint64_t>(spawned);
  const int32_t killsBefore = spawner->EnemiesDiedCounter();
  drops.placed.reserve(drops.placed.size() + 4096);  // the recorder's own list is not the game's
  sounds.played.reserve(sounds.played.size() + 4096);

  const uint64_t before = Bench::Allocations();
  for (int i = 0; i < 240; ++i) Frame();
  const uint64_t allocations = Bench::Allocations() - before;

  // The counted frames did fight: enemies died and were replaced.
  EXPECT_GT(spawner->EnemiesDiedCounter() - killsBefore, 100);
  EXPECT_GT(static_cast<uint64_t>(spawned) - spawnedBefore, 100u);
  EXPECT_EQ(spawner->LivingCount(), static_cast<size_t>(HORDE));
  EXPECT_EQ(allocations, 0u) << "over 240 frames of " << HORDE << " enemies";
}

}  // namespace
