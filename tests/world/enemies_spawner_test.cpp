// The spawner as the run uses it: waves placed off screen whatever the
// screen's shape, the cap and the low-end cut, the left-behind moved ahead of
// the hero, the drop rolls of a death, the mass damage of a bomb or a revive
// (with the wave's own table), kinds without data skipped with one line, and
// a boss's rewards.
#include <SDL.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "engine/device/DeviceInfo.h"
#include "engine/render/Camera.h"
#include "tests/fixtures/EnemyKit.h"

namespace {

using Brannoch::DropType;
using Brannoch::EnemyDropData;
using Brannoch::EnemyType;
using Brannoch::WaveOverride;
using Brannoch::Enemy::EnemiesSpawner;
using Brannoch::Enemy::EnemyBehavior;

constexpr float DT = 0.02f;  // one frame is one fixed step

// Tests set a screen with View and build the run with Run, in a fixed order: hero, kind, spawner,
// one frame. Deaths, drops and the living are then read from the spawner and from the fixture's
// record of placed drops. The memory override is shared by the whole process, so the destructor
// clears it; otherwise a later test would inherit a low-end device.
class EnemiesSpawnerTest : public Testing::EnemyWorldTest {
 protected:
  ~EnemiesSpawnerTest() override { Engine::Device::OverrideSystemMemoryMegabytes(std::nullopt); }

  // A camera of half height 5 at the origin on a screen of this shape.
  Engine::Camera* View(int width, int height) {
    // The screen size is set on every call but the camera is made once, so a test can change the
    // shape in a loop. With a half height of 5 the half width follows the aspect.
    Engine::Camera::SetScreenSize(width, height);
    if (camera == nullptr) {
      camera = Make("Main Camera")->AddComponent<Engine::Camera>();
      camera->orthographicSize = 5.0f;
    }
    return camera;
  }
  // The hero, one still kind of `hp` with `drops`, and the spawner.
  void Run(float hp = 10.0f, std::vector<EnemyDropData> dropTable = {},
           const std::function<void(EnemiesSpawner&)>& tune = {}) {
    MakePlayer();
    // Speed 0 keeps the enemies where they were placed, so positions can be compared without
    // allowing for a chase.
    AddKind(EnemyType::Slime, hp, 0.0f).enemyDrop = std::move(dropTable);
    MakeSpawner(tune);
    Step(1, DT);
  }
  int Living() const { return static_cast<int>(spawner->LivingCount()); }
  static Engine::Vec2 HeroAt() {
    const Engine::Vec3 p = Brannoch::PlayerBehavior::Player()->GetTransform().Position();
    return {p.x, p.y};
  }

  Engine::Camera* camera = nullptr;
};

TEST_F(EnemiesSpawnerTest, WavesArePlacedOutsideTheViewWhateverTheScreensShape) {
  struct Screen {
    const char* name;
    int width, height;
  };
  const Screen screens[] = {
      {"16:9", 1920, 1080}, {"4:3", 1024, 768}, {"phone upright", 1080, 2340}, {"21:9", 2560, 1080}};
  Run();
  for (const Screen& screen : screens) {
    for (bool circular : {false, true}) {
      SCOPED_TRACE(std::string(screen.name) + (circular ? " circular" : " at the edges"));
      View(screen.width, screen.height);
      const float halfHeight = 5.0f;
      // For 1920 by 1080 this is 5 * 1.778 = 8.89; for the upright phone, 1080 by 2340, it is
      // 2.31. There the view is taller than wide, so a placement that assumed a wide screen could
      // put enemies in sight.
      const float halfWidth = 5.0f * static_cast<float>(screen.width) / static_cast<float>(screen.height);
      spawner->KillEveryEnemy();
      spawner->Spawn(EnemyType::Slime, nullptr, circular, 60);
      ASSERT_EQ(Living(), 60);
      for (const Engine::Ref<EnemyBehavior>& ref : spawner->Enemies()) {
        const Engine::Vec2 p = ref.Get()->Position2D();
        EXPECT_TRUE(std::fabs(p.x) > halfWidth || std::fabs(p.y) > halfHeight) << p.x << ", " << p.y;
        // The upper bound is the view's corner distance plus 5 percent and one unit: in 16:9 the
        // corner is 10.2 away, so nobody may stand farther out than about 11.7.
        EXPECT_LT(std::hypot(p.x, p.y), std::hypot(halfWidth, halfHeight) * 1.05f + 1.0f) << "just beyond the view";
      }
      Step(40, DT);  // the cleared ones dissolve back into their pool
    }
  }
}

TEST_F(EnemiesSpawnerTest, WhenTheFieldRefusesEveryPointOutsideTheViewTheEnemyLandsTowardTheHero) {
  View(1600, 900);
  Run();
  // A 1600 by 900 view ends 8.89 units to the sides and 5 up and down. With the field lying inside
  // it, no point out of sight is allowed, and being on the field counts for more than being
  // hidden.
  field.bounds = {-4, -2, 8, 4};  // inside the view only
  spawner->Spawn(EnemyType::Slime, nullptr, false, 20);
  ASSERT_EQ(Living(), 20);
  for (const Engine::Ref<EnemyBehavior>& ref : spawner->Enemies()) {
    EXPECT_TRUE(field.bounds.Contains(ref.Get()->Position2D()));
  }
  field.bounds = {50, 50, 1, 1};  // not even the hero's spot: still placed
  spawner->Spawn(EnemyType::Slime, nullptr, true, 3);
  EXPECT_EQ(Living(), 23);
}

TEST_F(EnemiesSpawnerTest, TheCapAndTheLowEndCutBoundAWave) {
  struct Case {
    const char* name;
    int64_t memoryMB;
    int cap;  // 0: the spawner's own
    int alive, asked, spawned;
  };
  // The low-end rows scale the request by 0.65 and round: 10 gives 6.5 and goes to the even 6, 3
  // gives 1.95 and so 2, 1 gives 0.65 and stays 1. The cap rows grant what room is left: 15 alive
  // under a cap of 20 let 5 of the 20 asked through.
  const Case cases[] = {
      {"a full device spawns what is asked", 8192, 0, 0, 10, 10},
      {"near the cap only the room left (1995 of 2000 asked 20)", 8192, 20, 15, 20, 5},
      {"at the cap nothing", 8192, 20, 20, 5, 0},
      {"low end: 10 becomes 6 (6.5 to even)", 4096, 0, 0, 10, 6},
      {"low end: 3 becomes 2", 2048, 0, 0, 3, 2},
      {"low end: 1 stays 1", 2048, 0, 0, 1, 1},
      {"low end: nothing asked stays nothing", 2048, 0, 0, 0, 0},
      {"an unknown size is a full device", 0, 0, 0, 10, 10},
  };
  View(1600, 900);
  MakePlayer();
  AddKind(EnemyType::Slime, 10.0f, 0.0f);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Engine::Device::OverrideSystemMemoryMegabytes(c.memoryMB);
    MakeSpawner([&c](EnemiesSpawner& s) {
      s.isOffscreenTeleportEnabled = false;
      if (c.cap > 0) s.enemiesCap = c.cap;
    });
    // 4096 MB still counts as low end, and 0 means unknown rather than tiny. The low-end rows set
    // no cap of their own, so the 800 checked below is the spawner's choice.
    const bool lowEnd = c.memoryMB > 0 && c.memoryMB <= 4096;
    EXPECT_EQ(spawner->IsLowEndDevice(), lowEnd);
    if (lowEnd) {
      EXPECT_EQ(spawner->enemiesCap, 800);
    }
    // The living before the wave, placed without the cut.
    for (int i = 0; i < c.alive; ++i) {
      ASSERT_NE(spawner->Spawn(EnemyType::Slime, {20.0f + static_cast<float>(i), 20}), nullptr);
    }
    spawner->Spawn(EnemyType::Slime, nullptr, true, c.asked);
    EXPECT_EQ(Living() - c.alive, c.spawned);
    spawner->KillEveryEnemy();
    Engine::Destroy(&spawner->GetGameObject());
    Step(30, DT);
  }
}

TEST_F(EnemiesSpawnerTest, AnEnemyFarBehindAWalkingHeroIsMovedAheadButNotDuringABossFight) {
  View(1600, 900);
  Run();
  Key(SDL_SCANCODE_D, true);
  Step(5, DT);
  ASSERT_GT(Brannoch::PlayerBehavior::Player()->LookDirection().x, 0.9f);
  // The root of 1.3 times the squared distance to the view's corner: with a half width of 8.89
  // that is 1.3 * 104 = 135, so about 11.6 units. An enemy 30 units behind is well past it.
  const float threshold = std::sqrt(1.3f * (5.0f * 5.0f * (16.0f / 9.0f) * (16.0f / 9.0f) + 25.0f));

  spawner->IsBossfightActive = true;
  const Engine::Vec2 hero = HeroAt();
  EnemyBehavior* enemy = spawner->Spawn(EnemyType::Slime, {hero.x - 30.0f, hero.y});
  Step(3, DT);
  EXPECT_FLOAT_EQ(enemy->Position2D().x, hero.x - 30.0f) << "nothing moves during a boss fight";

  spawner->IsBossfightActive = false;
  Step(1, DT);
  const Engine::Vec2 now = HeroAt();
  const Engine::Vec2 away = enemy->Position2D() - now;
  const float distance = std::hypot(away.x, away.y);
  EXPECT_NEAR(distance, threshold, 0.2f);
  // The hero walks along x, so the x share of the distance is the cosine of the angle to the
  // heading. Cos 46 degrees, about 0.695, leaves one degree of slack.
  EXPECT_GT(away.x / distance, std::cos(46.0f * 3.14159265f / 180.0f)) << "within 45 degrees of the heading";

  WaveOverride stays;
  stays.disableOffscreenTeleport = true;
  EnemyBehavior* kept = spawner->SpawnAtPosition(EnemyType::Slime, &stays, {now.x - 30.0f, now.y});
  Step(3, DT);
  EXPECT_LT(kept->Position2D().x, now.x - 25.0f) << "its wave keeps it where it is";
  Key(SDL_SCANCODE_D, false);
}

// Each entry has its own roll, so one death can leave several drops. With chances of 100, 0 and
// 100 the result is fixed: two drops, in the table's order, within 0.2 of the place of death.
TEST_F(EnemiesSpawnerTest, ADeathRollsEveryEntryOnItsOwnAndCountsTheKill) {
  View(1600, 900);
  Run(10.0f, {{DropType::SmallGem, 100.0f}, {DropType::Coin, 0.0f}, {DropType::MediumGem, 100.0f}});
  EnemyBehavior* enemy = spawner->Spawn(EnemyType::Slime, {3, 4});
  enemy->TakeDamage(10.0f);
  ASSERT_EQ(drops.placed.size(), 2u) << "the certain ones, never the chance of 0";
  EXPECT_EQ(drops.placed[0].type, 0);
  EXPECT_EQ(drops.placed[1].type, 1);
  for (const auto& drop : drops.placed) {
    EXPECT_LE(std::hypot(drop.position.x - 3.0f, drop.position.y - 4.0f), 0.2f + 1e-5f);
    EXPECT_EQ(drop.position.z, 0.0f);
  }
  EXPECT_EQ(spawner->EnemiesDiedCounter(), 1);
  EXPECT_EQ(Living(), 0);

  // The cooldown holds back the drop alone; the kill is still counted.
  drops.cooldownAllows = false;
  spawner->Spawn(EnemyType::Slime, {3, 4})->TakeDamage(10.0f);
  EXPECT_EQ(drops.placed.size(), 2u) << "the cooldown holds a rolled drop back";
  EXPECT_EQ(spawner->EnemiesDiedCounter(), 2);
}

TEST_F(EnemiesSpawnerTest, MassDamageKillsWithTheWavesTableSparesBossesAndCountsOnce) {
  View(1600, 900);
  Run(10.0f, {{DropType::SmallGem, 100.0f}});
  WaveOverride wave;
  wave.useDropOverride = true;
  wave.dropOverride = {{DropType::LargeGem, 100.0f}};
  for (int i = 0; i < 4; ++i) spawner->SpawnAtPosition(EnemyType::Slime, &wave, {float(i), 6});
  spawner->Spawn(EnemyType::Slime, {9, 9});
  EnemyBehavior* boss = MakeEnemy(12.0f, 5.0f, "Boss");
  boss->SetHP(500.0f);
  spawner->AddBoss(*boss);
  // A death handler that spawns while the walk runs must neither break it nor be lost.
  EnemyBehavior* summoned = nullptr;
  // Runs inside the damage walk and adds to the living while they are being walked. The newcomer
  // is not hit by the same blow: 1000 would have killed it, yet it is alive afterwards with its
  // full 10 HP.
  spawner->Spawn(EnemyType::Slime, {0, 9}, [&](EnemyBehavior*) {
    summoned = spawner->Spawn(EnemyType::Slime, {1, 9});
  });

  spawner->DealDamageToAllEnemies(1000.0f);
  int waveDrops = 0;
  int ownDrops = 0;
  for (const auto& drop : drops.placed) (drop.type == 3 ? waveDrops : ownDrops) += 1;
  EXPECT_EQ(waveDrops, 4) << "the wave's table, taken before Die forgets the wave";
  EXPECT_EQ(ownDrops, 2);
  // Six die: four of the wave, the one at (9, 9) and the summoner. The last two were spawned
  // without a wave, so they drop from the kind's own table, and the boss is passed over.
  EXPECT_EQ(spawner->EnemiesDiedCounter(), 6);
  EXPECT_FLOAT_EQ(boss->HP(), 500.0f);
  ASSERT_NE(summoned, nullptr);
  ASSERT_EQ(Living(), 2);
  std::vector<EnemyBehavior*> left;
  for (const auto& ref : spawner->Enemies()) left.push_back(ref.Get());
  EXPECT_NE(std::find(left.begin(), left.end(), boss), left.end());
  EXPECT_NE(std::find(left.begin(), left.end(), summoned), left.end());

  spawner->DealDamageToAllEnemies(1.0f);
  EXPECT_FLOAT_EQ(summoned->HP(), 9.0f) << "below its HP it is hurt and survives";
  EXPECT_FLOAT_EQ(boss->HP(), 500.0f);
  summoned->TakeDamage(9.0f);  // a death after the list was rebuilt finds its entry
  ASSERT_EQ(Living(), 1);
  EXPECT_EQ(spawner->Enemies()[0].Get(), boss);
  EXPECT_EQ(spawner->EnemiesDiedCounter(), 7);
  summoned = spawner->Spawn(EnemyType::Slime, {1, 9});

  const size_t before = drops.placed.size();
  spawner->KillEveryEnemy();
  EXPECT_EQ(drops.placed.size(), before) << "clearing the field drops nothing";
  EXPECT_EQ(Living(), 0);
  // Seven so far, plus the boss and the newly summoned one: unlike mass damage, clearing the field
  // takes bosses too, and it counts them.
  EXPECT_EQ(spawner->EnemiesDiedCounter(), 9);
}

TEST_F(EnemiesSpawnerTest, DeathsInAnyOrderLeaveExactlyTheLivingListedAndTheDeadComeBackFromTheirPool) {
  View(1600, 900);
  Run(5.0f);
  std::vector<EnemyBehavior*> all;
  for (int i = 0; i < 50; ++i) all.push_back(spawner->Spawn(EnemyType::Slime, {float(i), 30}));
  std::vector<EnemyBehavior*> alive = all;
  for (int k = 0; k < 20; ++k) {
    // A fixed formula in place of chance, so a failure repeats. It picks index 11 of 50, then 48
    // of 49, the last entry, then 37 of 48; removal is thus tried inside the list and at its end.
    const size_t pick = (static_cast<size_t>(k) * 37u + 11u) % alive.size();
    alive[pick]->TakeDamage(5.0f);
    alive.erase(alive.begin() + static_cast<std::ptrdiff_t>(pick));
  }
  ASSERT_EQ(Living(), 30);
  for (const auto& ref : spawner->Enemies()) {
    EXPECT_NE(std::find(alive.begin(), alive.end(), ref.Get()), alive.end());
  }
  Step(40, DT);  // the twenty have dissolved back into the pool
  // Taken before the second round: twenty have died and twenty are asked for, so the pool has to
  // serve them without making a single new clone.
  const size_t made = spawner->PoolOf(EnemyType::Slime)->Count();
  for (int i = 0; i < 20; ++i) {
    EnemyBehavior* again = spawner->Spawn(EnemyType::Slime, {float(i), -30});
    ASSERT_NE(again, nullptr);
    EXPECT_NE(std::find(all.begin(), all.end(), again), all.end()) << "a dead one, not a new clone";
    EXPECT_TRUE(again->IsAlive());
  }
  EXPECT_EQ(spawner->PoolOf(EnemyType::Slime)->Count(), made);
  EXPECT_EQ(Living(), 50);
}

TEST_F(EnemiesSpawnerTest, AKindWithoutDataIsSkippedWithOneLine) {
  View(1600, 900);
  Run();
  for (int i = 0; i < 3; ++i) {
    spawner->Spawn(EnemyType::Bat, nullptr, true, 5);
    EXPECT_EQ(spawner->Spawn(EnemyType::Bat, {1, 1}), nullptr);
  }
  EXPECT_EQ(Living(), 0);
  // Three waves and three single spawns lack data, six tries in total, yet one line is logged.
  EXPECT_EQ(logs.Count("enemies.no_data"), 1);
  EXPECT_NE(spawner->Spawn(EnemyType::Slime, {1, 1}), nullptr) << "other kinds still spawn";
}

TEST_F(EnemiesSpawnerTest, ABossLeavesAMagnetAndFoodAndAChestOnlyWhileAbilitiesRemain) {
  struct Case {
    const char* name;
    bool carriesChest, abilitiesLeft;
    std::vector<int32_t> dropped;
  };
  const Case cases[] = {
      {"a chest boss with abilities to offer", true, true, {100, 10, 30}},
      {"a chest boss when nothing can be offered", true, false, {10, 30}},
      {"a boss without a chest", false, true, {10, 30}},
  };
  View(1600, 900);
  Run();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    drops.placed.clear();
    drops.cooldownAllows = false;  // a boss's rewards ignore the cooldowns
    // Set again for each row, since the lambda refers to the loop's current case. The chest, type
    // 100, comes first and needs both flags; the other two drops depend on neither.
    spawner->HasAvailableAbilities = [&c] { return c.abilitiesLeft; };
    EnemyBehavior* boss = MakeEnemy(5.0f, 1.0f, "Boss");
    boss->SetHP(50.0f);
    boss->ShouldSpawnChestOnDeath = c.carriesChest;
    spawner->AddBoss(*boss);
    const int killsBefore = spawner->EnemiesDiedCounter();
    boss->TakeDamage(50.0f);
    std::vector<int32_t> dropped;
    for (const auto& drop : drops.placed) {
      dropped.push_back(drop.type);
      EXPECT_LE(std::hypot(drop.position.x - 5.0f, drop.position.y), 1.0f + 1e-5f);
    }
    EXPECT_EQ(dropped, c.dropped);
    EXPECT_EQ(spawner->EnemiesDiedCounter(), killsBefore + 1);
  }
}

TEST_F(EnemiesSpawnerTest, PoolsAreNamedAfterTheKindAndClonesCarryTheEntry) {
  View(1600, 900);
  MakePlayer();
  Brannoch::EnemyData& kind = AddKind(EnemyType::GoblinNo1, 8.0f, 1.3f, 6.0f);
  // The entry is finished before MakeSpawner, so the spawner starts from the final values. The
  // reference stays good because no further kind is added to the list.
  kind.size = 2.0f;
  kind.knockbackResistance = 0.25f;
  kind.tint = {0.5f, 1.0f, 0.5f, 1.0f};
  MakeSpawner();
  EnemyBehavior* goblin = spawner->Spawn(EnemyType::GoblinNo1, {4, 4});
  ASSERT_NE(goblin, nullptr);
  ASSERT_NE(spawner->PoolOf(EnemyType::GoblinNo1), nullptr);
  EXPECT_EQ(spawner->PoolOf(EnemyType::GoblinNo1)->Name(), "Enemy GoblinNo1");
  EXPECT_FLOAT_EQ(goblin->MaxHP(), 8.0f);
  EXPECT_FLOAT_EQ(goblin->Speed(), 1.3f);
  EXPECT_FLOAT_EQ(goblin->GetDamage(), 6.0f);
  EXPECT_FLOAT_EQ(goblin->knockbackResistance, 0.25f);
  EXPECT_FLOAT_EQ(goblin->spriteRenderer.Get()->color.r, 0.5f);
  // Size 2 is applied to the sprite's own transform, while the root stays at 1.
  EXPECT_FLOAT_EQ(goblin->spriteRenderer.Get()->GetTransform().LocalScale().x, 2.0f);
  EXPECT_FLOAT_EQ(goblin->GetTransform().LocalScale().x, 1.0f) << "the root's scale belongs to the squash";
  auto* circle = dynamic_cast<Engine::CircleCollider2D*>(goblin->enemyCollider.Get());
  ASSERT_NE(circle, nullptr);
  EXPECT_FLOAT_EQ(circle->Radius(), 0.6f);
  // The template itself is untouched: another kind may share it.
  EXPECT_FLOAT_EQ(kind.prefab.Get()->GetComponent<EnemyBehavior>()->hp, 1.0f);
}

}  // namespace
