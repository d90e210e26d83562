// The zone, trap and companion abilities around a live hero among standing
// enemies, with the shipped templates: each one's cadence and the damage of
// a hit at its level (counted for it in the run's statistics), the arc of a
// thrown bottle, the lava's spread in its order and time, the mine that
// bursts once however many enemies step on it together, the spikes of a
// trap, the companion's roaming, and the faults a ground area invites: a
// reach that shrinks as the hero grows, and spread pools made anew for
// every landing.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <set>
#include <vector>

#include "engine/core/Object.h"
#include "game/abilities/AbilityDataKinds.h"
#include "game/abilities/zone/HolyLavaAbilityBehavior.h"
#include "game/abilities/zone/HolyWaterAbilityBehavior.h"
#include "game/abilities/zone/MaceBallAbilityBehavior.h"
#include "game/abilities/zone/MagicRuneAbilityBehavior.h"
#include "game/abilities/zone/RollingStoneAbilityBehavior.h"
#include "game/abilities/zone/SpikyTrapAbilityBehavior.h"
#include "game/player/PlayerBehavior.h"
#include "tests/fixtures/AbilityKit.h"

namespace {

using namespace Brannoch;
using namespace Brannoch::Abilities;
using Brannoch::Enemy::EnemyBehavior;

using ZoneAbilitiesTest = Testing::AbilityWorldTest;
constexpr float HERO_DAMAGE = Testing::AbilityWorldTest::HERO_DAMAGE;

constexpr const char* HOLY_WATER_AREA = "templates/abilities/projectiles/holy_water_area.json";
constexpr const char* HOLY_LAVA_AREA = "templates/abilities/projectiles/holy_lava_area.json";
constexpr const char* RUNE_MINE = "templates/abilities/projectiles/magic_rune_mine.json";
constexpr const char* TRAP_MINE = "templates/abilities/projectiles/spiky_trap_mine.json";
constexpr const char* TRAP_SPIKE = "templates/abilities/projectiles/spiky_trap_spike.json";

// ---- level records made in code ----

void Waters(HolyWaterAbilityData& data, int32_t count, float cooldown, float spawnRadius, float duration,
            float damage) {
  // Both levels are filled alike; a test that checks which level is in use changes levels[1]
  // afterwards. The tick interval and the radius are fixed here, and the reach test counts on the
  // radius of 1.5.
  data.levels.resize(2);
  for (HolyWaterAbilityLevel& l : data.levels) {
    l.count = count, l.cooldown = cooldown, l.spawnRadius = spawnRadius, l.duration = duration;
    l.tickInterval = 0.5f, l.damageMultiplier = damage, l.radius = 1.5f;
  }
}

void Lavas(HolyLavaAbilityData& data, float cooldown, float spawnRadius, float duration, float damage) {
  data.levels.resize(2);
  for (HolyLavaAbilityLevel& l : data.levels) {
    l.cooldown = cooldown, l.spawnRadius = spawnRadius, l.duration = duration, l.tickInterval = 0.5f;
    l.damageMultiplier = damage, l.radius = 1.0f;
  }
}

void Runes(MagicRuneAbilityData& data, int32_t count, float cooldown, float spawnRadius, float lifetime, float damage) {
  // The damage radius of 1.2 is wider than the trigger radius of 0.8, so a burst can hurt an enemy
  // that did not set the mine off.
  data.levels.resize(2);
  for (MagicRuneAbilityLevel& l : data.levels) {
    l.minesCount = count, l.abilityCooldown = cooldown, l.mineSpawnRadius = spawnRadius, l.mineLifetime = lifetime;
    l.damage = damage, l.mineSize = 1.0f, l.mineTriggerRadius = 0.8f, l.mineDamageRadius = 1.2f;
  }
}

void Traps(SpikyTrapAbilityData& data, int32_t count, int32_t spikes, float cooldown, float spawnRadius, float lifetime,
           float damage, float spikeDamage) {
  // As for the runes, with spikes added: damage is for the burst and spikeDamage for a spike, so
  // one trap can deal two different hit values.
  data.levels.resize(2);
  for (SpikyTrapAbilityLevel& l : data.levels) {
    l.minesCount = count, l.spikesCount = spikes, l.abilityCooldown = cooldown, l.mineSpawnRadius = spawnRadius;
    l.mineLifetime = lifetime, l.damage = damage, l.spikeDamage = spikeDamage, l.mineSize = 1.0f;
    l.mineTriggerRadius = 0.8f, l.mineDamageRadius = 1.2f;
  }
}

template <class Data>
void Companions(Data& data, float damage) {
  data.levels.resize(2);
  for (auto& l : data.levels) l.speed = 3.0f, l.angularSpeed = 180.0f, l.damage = damage, l.size = 1.0f;
}

// Each helper returns an ability that is already running, with the first batch out for those that
// place things. The tests therefore put the hero's multipliers, the enemies and the hit watchers
// in place before they call one.
class ZoneWorld : public ZoneAbilitiesTest {
 protected:
  HolyWaterAbilityBehavior* Water(HolyWaterAbilityData& data, int32_t level = 0) {
    return AcquireWith<HolyWaterAbilityBehavior>(data, level, &HolyWaterAbilityBehavior::areaPrefab, HOLY_WATER_AREA);
  }
  HolyLavaAbilityBehavior* Lava(HolyLavaAbilityData& data, int32_t level = 0) {
    return AcquireWith<HolyLavaAbilityBehavior>(data, level, &HolyLavaAbilityBehavior::areaPrefab, HOLY_LAVA_AREA);
  }
  MagicRuneAbilityBehavior* Rune(MagicRuneAbilityData& data, int32_t level = 0) {
    return AcquireWith<MagicRuneAbilityBehavior>(data, level, &MagicRuneAbilityBehavior::minePrefab, RUNE_MINE);
  }
  // Sets two prefabs where AcquireWith takes one. Both have to be there before Init, since the
  // first batch is already placed when this returns.
  SpikyTrapAbilityBehavior* Trap(SpikyTrapAbilityData& data, int32_t level = 0) {
    Engine::GameObject* object = Make("Ability");
    auto* trap = object->AddComponent<SpikyTrapAbilityBehavior>();
    trap->minePrefab = world->Assets().LoadTemplate(TRAP_MINE);
    trap->spikePrefab = world->Assets().LoadTemplate(TRAP_SPIKE);
    trap->Init(&data, level);
    return trap;
  }
  // The companion abilities carry their boulder in their own template.
  template <class B>
  B* Companion(AbilityData& data, const char* path, int32_t level = 0) {
    Engine::GameObject* original = world->Assets().LoadTemplate(path);
    // EXPECT and a null return are used because ASSERT cannot stand in a function that returns a
    // value. The component itself is taken unchecked, so the path must name a template with B on
    // its root.
    EXPECT_NE(original, nullptr) << path;
    if (original == nullptr) return nullptr;
    B* behaviour = world->Instantiate(*original)->GetComponent<B>();
    behaviour->Init(&data, level);
    return behaviour;
  }

  template <class P>
  static int CountMain(LiveProjectiles<P>& live) {
    int count = 0;
    for (const auto& ref : live.Live()) {
      // Decided at compile time: a projectile type with IsSpreadPool has its spread pools left
      // out, and for a type without it each live entry counts.
      if constexpr (requires(P & p) { p.IsSpreadPool(); }) {
        count += ref.Get()->IsSpreadPool() ? 0 : 1;
      } else {
        ++count;
      }
    }
    return count;
  }
};

// ---- cadence ----

TEST_F(ZoneWorld, EachAbilityPlacesItsBatchEveryCooldownFromTheMomentItIsAcquired) {
  // Long lives and no enemy near: everything placed is still out when counted.
  HolyWaterAbilityData waters;
  // Lives of 10 s and 30 s are far longer than the 3.1 s of the longest row, so nothing expires
  // while it is counted and the numbers grow by one batch per cooldown.
  Waters(waters, 2, 1.0f, 2.0f, 10.0f, 1.0f);
  HolyLavaAbilityData lavas;
  Lavas(lavas, 0.8f, 2.0f, 10.0f, 1.0f);
  MagicRuneAbilityData runes;
  Runes(runes, 3, 1.0f, 2.0f, 30.0f, 1.0f);
  SpikyTrapAbilityData traps;
  Traps(traps, 2, 6, 1.5f, 2.0f, 30.0f, 1.0f, 1.0f);
  struct Case {
    const char* name;
    std::function<int()> acquire;  // the count right after acquisition
    std::function<int()> count;
    float cooldownMultiplier;
    // The times keep about 0.1 s or more away from the moments of the batches. For the trap, with
    // a cooldown of 1.5 s, batches fall at 0, 1.5 and 3.0 s, and the counts are taken at 1.4, 1.6
    // and 3.1 s: 2, 4 and 6.
    std::vector<std::pair<float, int>> counts;  // seconds after acquisition, how many are out
    const char* sound;                          // once per batch, or null
  };
  HolyWaterAbilityBehavior* water = nullptr;
  HolyLavaAbilityBehavior* lava = nullptr;
  MagicRuneAbilityBehavior* rune = nullptr;
  SpikyTrapAbilityBehavior* trap = nullptr;
  const Case cases[] = {
      {"holy water",
       [&] { return CountMain((water = Water(waters))->Placed()); },
       [&] { return CountMain(water->Placed()); },
       1.0f,
       {{0.5f, 2}, {0.9f, 2}, {1.1f, 4}, {2.1f, 6}},
       nullptr},
      {"holy water, cooldowns halved",
       [&] { return CountMain((water = Water(waters))->Placed()); },
       [&] { return CountMain(water->Placed()); },
       0.5f,
       {{0.4f, 2}, {0.6f, 4}, {1.1f, 6}},
       nullptr},
      {"holy lava",
       [&] { return CountMain((lava = Lava(lavas))->Placed()); },
       [&] { return CountMain(lava->Placed()); },
       1.0f,
       {{0.7f, 1}, {0.9f, 2}, {1.7f, 3}},
       nullptr},
      {"magic rune",
       [&] { return CountMain((rune = Rune(runes))->Placed()); },
       [&] { return CountMain(rune->Placed()); },
       1.0f,
       {{0.9f, 3}, {1.1f, 6}, {2.1f, 9}},
       "Magic Rune Setup"},
      {"spiky trap",
       [&] { return CountMain((trap = Trap(traps))->Placed()); },
       [&] { return CountMain(trap->Placed()); },
       1.0f,
       {{1.4f, 2}, {1.6f, 4}, {3.1f, 6}},
       "Spiky Trap Set Up"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Set for each row, before the acquisition, so the halved cooldown of one row does not carry
    // over to the next.
    player->RecalculateCooldownMuliplier(c.cooldownMultiplier);
    sounds.played.clear();
    const int first = c.acquire();
    EXPECT_EQ(first, c.counts.front().second) << "the first batch leaves at once";
    float now = 0.0f;
    int batches = 0;
    for (const auto& [at, expected] : c.counts) {
      // The times count from the acquisition, so only the difference is stepped and a row has to
      // list them in rising order.
      Seconds(at - now);
      now = at;
      EXPECT_EQ(c.count(), expected) << "at " << at << " s";
      // The front count is the size of one batch, so after the loop this holds the batches placed
      // by the last time: 9 runes / 3 = 3 sounds.
      batches = expected / c.counts.front().second;
    }
    if (c.sound != nullptr) {
      EXPECT_EQ(Played(c.sound), batches);
    }
    for (IAbilityBehavior* ability : std::initializer_list<IAbilityBehavior*>{water, lava, rune, trap}) {
      if (ability != nullptr) ability->Clear();
    }
    water = nullptr, lava = nullptr, rune = nullptr, trap = nullptr;
    Seconds(0.1f);
  }
}

// ---- damage ----

TEST_F(ZoneWorld, AHitDealsTheLevelsDamageTimesTheHerosAndCountsForTheAbility) {
  HolyWaterAbilityData waters;
  // A cooldown of 50 s leaves one batch in the time watched, and a spawn radius of 0 puts it on
  // the hero's centre. Level 1 gets values different from level 0, so a behaviour that read the
  // wrong level would deal 10 here and not 15.
  Waters(waters, 1, 50.0f, 0.0f, 1.0f, 1.0f);
  waters.levels[1].damageMultiplier = 1.5f;
  HolyLavaAbilityData lavas;
  Lavas(lavas, 50.0f, 0.0f, 1.0f, 1.0f);
  lavas.levels[1].damageMultiplier = 2.5f;
  MagicRuneAbilityData runes;
  Runes(runes, 1, 50.0f, 0.0f, 10.0f, 1.0f);
  runes.levels[1].damage = 4.0f;
  SpikyTrapAbilityData traps;
  Traps(traps, 1, 6, 50.0f, 0.0f, 10.0f, 1.0f, 1.0f);
  traps.levels[1].damage = 5.0f, traps.levels[1].spikeDamage = 0.5f;
  RollingStoneAbilityData stones;
  Companions(stones, 1.0f);
  stones.levels[1].damage = 2.0f;
  MaceBallAbilityData maces;
  Companions(maces, 1.0f);
  maces.levels[1].damage = 3.5f;
  struct Case {
    const char* name;
    std::function<IAbilityBehavior*()> acquire;
    AbilityType type;
    Engine::Vec2 enemyAt;  // from the hero's centre
    // The distinct values a single hit may have. The trap has two, 5.0 x 10 = 50 for the burst and
    // 0.5 x 10 = 5 for a spike; how often each lands is left open.
    std::set<float> perHit;
  };
  const Case cases[] = {
      {"holy water tick", [&] { return Water(waters, 1); }, AbilityType::HolyWater, {0.5f, 0.0f}, {15.0f}},
      {"holy lava tick, main and spread pools",
       [&] { return Lava(lavas, 1); },
       AbilityType::HolyLava,
       {0.0f, 0.6f},
       {25.0f}},
      {"magic rune burst", [&] { return Rune(runes, 1); }, AbilityType::MagicRune, {0.3f, 0.0f}, {40.0f}},
      {"spiky trap burst and spikes",
       [&] { return Trap(traps, 1); },
       AbilityType::SpikyTrap,
       {0.3f, 0.0f},
       {50.0f, 5.0f}},
      {"rolling stone",
       [&] { return Companion<RollingStoneAbilityBehavior>(stones, "templates/abilities/rolling_stone.json", 1); },
       AbilityType::RollingStone,
       {2.0f, 0.0f},
       {20.0f}},
      {"mace ball",
       [&] { return Companion<MaceBallAbilityBehavior>(maces, "templates/abilities/mace_ball.json", 1); },
       AbilityType::MaceBall,
       {2.0f, 0.0f},
       {35.0f}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    statistics->Clear();
    EnemyBehavior* enemy = SpawnAt(PlayerBehavior::CenterPosition() + c.enemyAt);
    // Watched before the ability is acquired, so the first hit is already in the list.
    const std::vector<float>& taken = WatchHits(enemy);
    IAbilityBehavior* ability = c.acquire();
    ASSERT_NE(ability, nullptr);
    Seconds(1.5f);
    ASSERT_FALSE(taken.empty()) << "it hit the enemy";
    std::set<float> seen;
    float sum = 0.0f;
    for (float hit : taken) {
      bool known = false;
      for (float expected : c.perHit) known = known || std::fabs(hit - expected) < 1e-3f;
      EXPECT_TRUE(known) << hit;
      for (float expected : c.perHit) {
        // Stores the expected value and not the measured one, so the sets can be compared exactly
        // although the hits are matched within 0.001.
        if (std::fabs(hit - expected) < 1e-3f) seen.insert(expected);
      }
      sum += hit;
    }
    EXPECT_EQ(seen, c.perHit) << "every kind of hit landed";
    EXPECT_NEAR(statistics->DamageOf(c.type), sum, 1e-2f) << "every hit counted for the ability";
    ability->Clear();
    enemy->Kill();
    Seconds(1.0f);
  }
}

// ---- holy water and lava ----

TEST_F(ZoneWorld, ABottleFliesInAnArcThatTopsOutHalfwayAndLandsOnItsTarget) {
  HolyWaterAbilityData waters;
  Waters(waters, 1, 50.0f, 2.0f, 2.0f, 1.0f);
  HolyWaterAbilityBehavior* ability = Water(waters);
  HolyWaterAreaBehavior* area = ability->Placed().Live().front().Get();
  ASSERT_TRUE(area->IsFlying());
  const Engine::Vec2 target = area->Target();
  // The flight starts straight above the target, not at the hero, so the line between the two is
  // vertical. A flight takes 0.4 s, so the point at 0.2 s is compared with the middle of that
  // line.
  const Engine::Vec2 start = target + Engine::Vec2{0.0f, HolyWaterAreaBehavior::START_HEIGHT};
  const Engine::Vec2 top = area->FlightPoint(0.2f);
  const Engine::Vec2 line = start + (target - start) * 0.5f;
  EXPECT_NEAR(top.x, line.x, 1e-4f);
  EXPECT_NEAR(top.y - line.y, 1.2f, 1e-4f) << "1.2 above the straight line at the top";
  EXPECT_LT(area->FlightPoint(0.1f).y, top.y);
  EXPECT_LT(area->FlightPoint(0.3f).y, top.y);
  // With a spawn radius of 2 the target lies between 0.9 and 1.1 times that, from 1.8 to 2.2 away;
  // the direction is not checked.
  const float distance = (target - PlayerBehavior::CenterPosition()).Magnitude();
  EXPECT_GE(distance, 2.0f * 0.9f - 1e-4f);
  EXPECT_LE(distance, 2.0f * 1.1f + 1e-4f);

  Seconds(0.3f);
  EXPECT_TRUE(area->IsFlying());
  Seconds(0.12f);
  EXPECT_TRUE(area->IsOnGround());
  const Engine::Vec3 at = area->GetGameObject().GetTransform().Position();
  EXPECT_NEAR(at.x, target.x, 1e-4f);
  EXPECT_NEAR(at.y, target.y, 1e-4f);
  // Counted from the throw, landing at 0.4 s plus 2 s on the ground gives 2.4 s. This step ends at
  // 2.32 s, the next at 2.42 s.
  Seconds(1.9f);
  EXPECT_TRUE(area->GetGameObject().ActiveSelf()) << "lasting its duration after the landing";
  Seconds(0.1f);
  EXPECT_FALSE(area->GetGameObject().ActiveSelf()) << "gone duration + flight after the throw";
}

TEST_F(ZoneWorld, TheHolyPoolsReachGrowsWithTheHerosSizeAsItsPictureDoes) {
  HolyWaterAbilityData waters;
  Waters(waters, 1, 50.0f, 0.0f, 1.0f, 1.0f);  // radius 1.5 at size 1
  struct Case {
    float size;
    float enemyDistance;
    bool hit;
  };
  // The reach is 1.5 x size: 1.5, 3.0 and 0.75. Each size gets one enemy just inside and one just
  // outside, so a reach that ignored the size or shrank as it grew would fail.
  const Case cases[] = {{1.0f, 1.4f, true},  {1.0f, 1.7f, false}, {2.0f, 2.9f, true},
                        {2.0f, 3.1f, false}, {0.5f, 0.7f, true},  {0.5f, 0.8f, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "size " << c.size << ", enemy at " << c.enemyDistance);
    player->RecalculateSizeMultiplier(c.size);
    EnemyBehavior* enemy = SpawnAt(PlayerBehavior::CenterPosition() + Engine::Vec2{c.enemyDistance, 0.0f});
    const std::vector<float>& taken = WatchHits(enemy);
    HolyWaterAbilityBehavior* ability = Water(waters);
    HolyWaterAreaBehavior* area = ability->Placed().Live().front().Get();
    // The bottle is on the ground for about 0.1 s of this, less than the tick interval of 0.5 s,
    // so the pool has to hurt at its landing and not one interval later.
    Seconds(0.5f);
    ASSERT_TRUE(area->IsOnGround());
    EXPECT_NEAR(area->Reach(), 1.5f * c.size, 1e-4f);
    const Engine::Transform* puddle = area->puddleVisual.Get();
    ASSERT_NE(puddle, nullptr);
    // The lossy scale takes in the parents' scales, so it is the size in the world: a reach of 3.0
    // needs 6.0.
    EXPECT_NEAR(puddle->LossyScale().x, 2.0f * area->Reach(), 1e-3f) << "the picture, one unit across, spans the reach";
    EXPECT_EQ(!taken.empty(), c.hit);
    ability->Clear();
    enemy->Kill();
    Seconds(0.5f);
  }
}

TEST_F(ZoneWorld, LavaSpreadsSixPoolsInOrderAndTheyEndBeforeTheMainOne) {
  HolyLavaAbilityData lavas;
  Lavas(lavas, 50.0f, 0.0f, 2.0f, 1.0f);
  HolyLavaAbilityBehavior* ability = Lava(lavas);
  HolyLavaAreaBehavior* main = ability->Placed().Live().front().Get();
  // Stepped one frame at a time to stop on the very frame of the landing, from which the spread is
  // timed. The limit of 30 frames ends the loop if the bottle never lands.
  for (int i = 0; i < 30 && !main->IsOnGround(); ++i) Frames(1);  // the flight
  ASSERT_TRUE(main->IsOnGround());
  const Engine::Vec3 centre = main->GetGameObject().GetTransform().Position();
  std::vector<HolyLavaAreaBehavior*> spread;
  // Adds areas not seen before at the end, so the vector keeps the order in which the pools
  // appeared, which the checks of position and lifetime below rely on.
  const auto collect = [&] {
    for (const auto& ref : ability->Placed().Live()) {
      HolyLavaAreaBehavior* area = ref.Get();
      if (area->IsSpreadPool() && std::find(spread.begin(), spread.end(), area) == spread.end()) spread.push_back(area);
    }
  };
  collect();
  EXPECT_EQ(spread.size(), 1u) << "the first with the landing";
  for (int k = 1; k < HolyLavaAreaBehavior::SPREAD_COUNT; ++k) {
    // Four frames of 0.02 s make the 0.08 s between pools: nothing new after three, one more after
    // the fourth. Five rounds bring the count from 1 to 6 in 0.4 s.
    Frames(3);
    collect();
    EXPECT_EQ(spread.size(), static_cast<size_t>(k)) << "not before 0.08 s";
    Frames(1);
    collect();
    EXPECT_EQ(spread.size(), static_cast<size_t>(k + 1)) << "one every 0.08 s";
  }
  ASSERT_EQ(spread.size(), 6u);
  for (size_t k = 0; k < spread.size(); ++k) {
    const Engine::Vec3 p = spread[k]->GetGameObject().GetTransform().Position();
    const Engine::Vec2 expected = HolyLavaAreaBehavior::SPREAD_DIRS[k] * main->spreadDistance;
    EXPECT_NEAR(p.x - centre.x, expected.x, 1e-4f) << k;
    EXPECT_NEAR(p.y - centre.y, expected.y, 1e-4f) << k;
  }
  EXPECT_EQ(HolyLavaAreaBehavior::SPREAD_DIRS[4].x, -HolyLavaAreaBehavior::SQRT_HALF);
  EXPECT_FLOAT_EQ(HolyLavaAreaBehavior::SQRT_HALF * HolyLavaAreaBehavior::SQRT_HALF * 2.0f, 1.0f);
  // Now 0.4 s after the landing. Each spread pool lives 0.6 x 2 s from its
  // own start, the main one 2 s from the landing.
  Seconds(0.9f);
  EXPECT_FALSE(spread.front()->GetGameObject().ActiveSelf()) << "the first, 1.2 s after the landing";
  EXPECT_TRUE(spread.back()->GetGameObject().ActiveSelf()) << "the last, 1.6 s after it";
  // Now 1.7 s after the landing, past the last spread pool's end at 0.4 + 1.2 = 1.6 s and before
  // the main one's at 2 s.
  Seconds(0.4f);
  for (HolyLavaAreaBehavior* area : spread) EXPECT_FALSE(area->GetGameObject().ActiveSelf());
  EXPECT_TRUE(main->GetGameObject().ActiveSelf()) << "the main pool lasts its whole duration";
  Seconds(0.4f);
  EXPECT_FALSE(main->GetGameObject().ActiveSelf());
}

TEST_F(ZoneWorld, ASpreadPoolPopsInWithALittleOvershoot) {
  EXPECT_FLOAT_EQ(HolyLavaAreaBehavior::PopCurve(0.0f), 0.0f);
  EXPECT_FLOAT_EQ(HolyLavaAreaBehavior::PopCurve(1.0f), 1.0f);
  EXPECT_GT(HolyLavaAreaBehavior::PopCurve(0.7f), 1.0f);
}

TEST_F(ZoneWorld, LavaSpreadPoolsComeBackToThePoolSoALongRunMakesNoNewObjects) {
  HolyLavaAbilityData lavas;
  Lavas(lavas, 0.5f, 2.0f, 1.5f, 1.0f);
  HolyLavaAbilityBehavior* ability = Lava(lavas);
  Seconds(10.0f);  // every pool the rhythm needs has been made
  // The baseline is taken after 10 s, or some 20 throws. The two minutes that follow bring about
  // 240 more, each with six spread pools, so even one object made and kept per throw would show in
  // the counts.
  const size_t pooled = ability->Placed().PoolOf()->Count();
  const uint32_t objects = Engine::ObjectRegistry::LiveCount();
  for (int minute = 0; minute < 2; ++minute) {
    Seconds(60.0f);
    EXPECT_EQ(ability->Placed().PoolOf()->Count(), pooled) << "after " << minute + 1 << " more minutes";
    EXPECT_EQ(Engine::ObjectRegistry::LiveCount(), objects);
  }
  EXPECT_GE(pooled, 7u) << "a main pool and its six spread pools at least";
}

// ---- mines ----

TEST_F(ZoneWorld, AMineBurstsOnceWhenSeveralEnemiesStepOnItInOneStep) {
  MagicRuneAbilityData runes;
  Runes(runes, 1, 50.0f, 0.0f, 10.0f, 2.0f);
  std::vector<const std::vector<float>*> taken;
  const Engine::Vec2 centre = PlayerBehavior::CenterPosition();
  // All three stand about 0.3 from the mine, inside its trigger radius of 0.8, so they are on it
  // together when it arms. The addresses of the lists are kept while more enemies are watched, so
  // WatchHits must not move a list it has handed out.
  for (float x : {-0.1f, 0.0f, 0.1f}) taken.push_back(&WatchHits(SpawnAt(centre + Engine::Vec2{x, 0.3f})));
  MagicRuneAbilityBehavior* ability = Rune(runes);
  MagicRuneMineBehavior* mine = ability->Placed().Live().front().Get();
  Seconds(0.5f);
  EXPECT_TRUE(mine->HasExploded());
  EXPECT_EQ(Played("Magic Rune Explosion"), 1);
  for (const std::vector<float>* list : taken) {
    ASSERT_EQ(list->size(), 1u) << "each enemy is hurt by the one burst";
    EXPECT_FLOAT_EQ(list->front(), 2.0f * HERO_DAMAGE);
  }
  // Contacts reported late, by hand, find it spent.
  EnemyBehavior* late = SpawnAt(centre + Engine::Vec2{0.0f, 0.3f});
  mine->OnTriggerEnter2D(*late->enemyCollider.Get());
  // A direct call, without a contact, must be ignored as well: the mine remembers that it has
  // burst.
  mine->Explode();
  EXPECT_EQ(Played("Magic Rune Explosion"), 1);
  Seconds(1.0f);
  EXPECT_FALSE(mine->GetGameObject().ActiveSelf()) << "back to its pool a second after the burst";
}

TEST_F(ZoneWorld, AMineArmsAfterAFifthOfASecondUnlessItsLifetimeIsShorter) {
  struct Case {
    const char* name;
    float lifetime;
    bool enemyOnIt;
    float quietUntil;  // no burst before
    // The burst has to fall between quietUntil and this time. An armed mine with an enemy on it
    // goes off at about 0.2 s, between 0.18 and 0.26 s.
    float burstBy;
  };
  // The last row shows the rule for a short life: the mine would not be armed until 0.2 s, yet it
  // bursts when its life ends at 0.1 s.
  const Case cases[] = {
      {"an enemy on it from the start", 10.0f, true, 0.18f, 0.26f},
      {"nobody near: its lifetime", 1.0f, false, 0.98f, 1.02f},
      {"a lifetime shorter than the arming", 0.1f, false, 0.08f, 0.12f},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    MagicRuneAbilityData runes;
    Runes(runes, 1, 50.0f, 0.0f, c.lifetime, 1.0f);
    EnemyBehavior* enemy = c.enemyOnIt ? SpawnAt(PlayerBehavior::CenterPosition() + Engine::Vec2{0.2f, 0.0f}) : nullptr;
    MagicRuneAbilityBehavior* ability = Rune(runes);
    MagicRuneMineBehavior* mine = ability->Placed().Live().front().Get();
    Seconds(c.quietUntil);
    EXPECT_FALSE(mine->HasExploded());
    Seconds(c.burstBy - c.quietUntil);
    EXPECT_TRUE(mine->HasExploded());
    ability->Clear();
    if (enemy != nullptr) enemy->Kill();
    Seconds(0.5f);
  }
}

TEST_F(ZoneWorld, ATrapScattersItsSpikesEvenlyFromARandomTurn) {
  // Spike i stands i + 1 even steps from the base angle: 75 for the first and 375, the same as 15,
  // for the last, so all six directions differ.
  for (int32_t i = 0; i < 6; ++i)
    EXPECT_FLOAT_EQ(SpikyTrapBehavior::SpikeAngle(15.0f, i, 6), 15.0f + 60.0f * static_cast<float>(i + 1));
  SpikyTrapAbilityData traps;
  Traps(traps, 1, 6, 50.0f, 0.0f, 0.5f, 1.0f, 1.0f);
  SpikyTrapAbilityBehavior* ability = Trap(traps);
  Seconds(0.52f);
  EXPECT_EQ(Played("Spiky Trap Explosion"), 1);
  const auto& spikes = ability->Spikes().Live();
  ASSERT_EQ(spikes.size(), 6u);
  std::vector<float> angles;
  for (const auto& ref : spikes) {
    const Engine::Vec3 d = ref.Get()->Direction();
    angles.push_back(std::atan2(d.y, d.x) * 57.2957795f);
    EXPECT_EQ(ref.Get()->SourceAbility, AbilityType::SpikyTrap);
    EXPECT_FALSE(ref.Get()->KickBack);
  }
  std::sort(angles.begin(), angles.end());
  // The first turn is random, so just the gaps are checked. Five gaps of 60 degrees leave 60 for
  // the one across the end of the atan2 range.
  for (size_t k = 1; k < angles.size(); ++k) EXPECT_NEAR(angles[k] - angles[k - 1], 60.0f, 1e-2f);
}

TEST_F(ZoneWorld, ClearingAnAbilityTakesWhatItPlacedAndItsPoolsWithIt) {
  SpikyTrapAbilityData traps;
  Traps(traps, 2, 6, 50.0f, 2.0f, 0.3f, 1.0f, 1.0f);
  SpikyTrapAbilityBehavior* trap = Trap(traps);
  Seconds(0.32f);  // burst, spikes out
  ASSERT_FALSE(trap->Spikes().Live().empty());
  HolyLavaAbilityData lavas;
  Lavas(lavas, 50.0f, 2.0f, 5.0f, 1.0f);
  HolyLavaAbilityBehavior* lava = Lava(lavas);
  Seconds(0.5f);
  ASSERT_GT(lava->Placed().LiveCount(), 1u);
  const uint32_t before = Engine::ObjectRegistry::LiveCount();
  trap->Clear();
  lava->Clear();
  Seconds(0.1f);
  // Two traps and twelve spikes are already 14 objects from one ability, and the lava's areas come
  // on top. The subtraction is unsigned, so before has to be at least 20.
  EXPECT_LT(Engine::ObjectRegistry::LiveCount(), before - 20u) << "their pools' objects went with them";
}

// ---- the companion ----

TEST_F(ZoneWorld, WithNoEnemyNearTheCompanionClosesInAndCirclesTheHeroCounterClockwise) {
  RollingStoneAbilityData stones;
  Companions(stones, 1.0f);
  auto* ability = Companion<RollingStoneAbilityBehavior>(stones, "templates/abilities/rolling_stone.json");
  ASSERT_NE(ability, nullptr);
  EXPECT_EQ(Played("Rolling Stone Launch"), 1);
  BoulderProjectileBehavior* boulder = ability->boulderProjectileBehavior.Get();
  ASSERT_NE(boulder, nullptr);
  EXPECT_FLOAT_EQ(boulder->Direction.x, BoulderProjectileBehavior::SQRT_HALF) << "up-right at the start";
  EXPECT_FLOAT_EQ(boulder->Direction.y, BoulderProjectileBehavior::SQRT_HALF);
  EXPECT_EQ(boulder->SourceAbility, AbilityType::RollingStone);
  const Engine::Vec2 hero = PlayerBehavior::CenterPosition();
  // Starts 3.5 away, 2.0 more than the follow distance. At a speed of 3 that takes about 0.7 s, so
  // 1.5 s is enough to arrive.
  boulder->GetGameObject().GetTransform().SetPosition({hero.x + 3.5f, hero.y, 0.0f});
  Seconds(1.5f);
  const float distance = (boulder->Position2D() - hero).Magnitude();
  EXPECT_NEAR(distance, 1.5f, 0.1f) << "closed in to the follow distance";
  float turned = 0.0f;
  float last = std::atan2(boulder->Position2D().y - hero.y, boulder->Position2D().x - hero.x);
  for (int i = 0; i < 25; ++i) {
    Frames(1);
    const Engine::Vec2 p = boulder->Position2D() - hero;
    const float angle = std::atan2(p.y, p.x);
    float step = angle - last;
    // atan2 jumps from pi to -pi on the left side of the hero. A move from 3.1 to -3.1 reads as
    // -6.2 and becomes +0.08 here, so the sum keeps the true direction.
    if (step > 3.14159f) step -= 6.28318f;
    if (step < -3.14159f) step += 6.28318f;
    turned += step;
    last = angle;
    EXPECT_NEAR(p.Magnitude(), 1.5f, 0.15f) << "it keeps to its circle";
  }
  // At speed 3 on a circle of 1.5 the angle grows by about 2 radians per second, so 25 frames of
  // 0.02 s make about 1, well over the limit. A positive sum means counter-clockwise.
  EXPECT_GT(turned, 0.3f) << "counter-clockwise";
}

TEST_F(ZoneWorld, TheCompanionRamsTheEnemyNearestToItselfAmongThoseNearTheHero) {
  MaceBallAbilityData maces;
  Companions(maces, 1.0f);
  const Engine::Vec2 hero = PlayerBehavior::CenterPosition();
  EnemyBehavior* farFromHero = SpawnAt(hero + Engine::Vec2{0.0f, 5.0f});  // beyond the detection range
  // This one is closer to the hero, 3.0 against about 3.04, but 6.5 from the companion, which is
  // placed about 0.7 from the other. A choice by distance to the hero would therefore pick the
  // wrong enemy.
  EnemyBehavior* near = SpawnAt(hero + Engine::Vec2{-3.0f, 0.0f});
  EnemyBehavior* nearer = SpawnAt(hero + Engine::Vec2{3.0f, 0.5f});
  const std::vector<float>& farHits = WatchHits(farFromHero);
  auto* ability = Companion<MaceBallAbilityBehavior>(maces, "templates/abilities/mace_ball.json");
  BoulderProjectileBehavior* boulder = ability->boulderProjectileBehavior.Get();
  boulder->GetGameObject().GetTransform().SetPosition({hero.x + 3.5f, hero.y, 0.0f});
  Frames(1);
  EXPECT_EQ(boulder->CurrentTarget(), nearer) << "nearest to the companion, within 4 of the hero";
  Seconds(1.0f);
  EXPECT_GT(boulder->AttacksPlayed(), 0);
  EXPECT_GT(statistics->DamageOf(AbilityType::MaceBall), 0.0f);
  EXPECT_TRUE(farHits.empty());
  // Seen from the place of the killed enemy, the one beyond the range is nearer than the one left
  // in it, about 5.4 against 6.0, so it is the range around the hero that must keep it out.
  nearer->Kill();
  Seconds(0.5f);
  EXPECT_EQ(boulder->CurrentTarget(), near) << "the next one once its target died";
  EXPECT_EQ(Played("Mace Ball Launch"), 1);
}

}  // namespace
