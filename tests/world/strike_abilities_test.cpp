// The strike and ray abilities on a live hero among standing enemies, with
// the shipped templates: each one's cadence on the virtual clock, the damage
// of a hit at its level (counted for it in the run's statistics), a strike
// with nobody in view, and the faults a ray that follows an enemy invites:
// a target that dies (by the ray's own burn or another's hand) or leaves
// the field, a rate that would never burn, a ray kept past its life.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <limits>
#include <utility>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/time/Time.h"
#include "game/abilities/AbilityDataKinds.h"
#include "game/abilities/strike/LightningAmuletAbilityBehavior.h"
#include "game/abilities/strike/LunarProjectorAbilityBehavior.h"
#include "game/abilities/strike/SolarMagnifierAbilityBehavior.h"
#include "game/abilities/strike/ThunderRingAbilityBehavior.h"
#include "tests/fixtures/AbilityKit.h"

namespace {

using namespace Brannoch;
using namespace Brannoch::Abilities;
using Brannoch::Enemy::EnemyBehavior;

constexpr float HERO_DAMAGE = Testing::AbilityWorldTest::HERO_DAMAGE;
constexpr const char* LIGHTNING_STRIKE = "templates/abilities/projectiles/lightning_strike.json";
constexpr const char* THUNDER_STRIKE = "templates/abilities/projectiles/thunder_strike.json";
constexpr const char* BALL_LIGHTNING = "templates/abilities/projectiles/ball_lightning.json";
constexpr const char* SUN_RAY = "templates/abilities/projectiles/sun_ray.json";
constexpr const char* ECLIPSE_RAY = "templates/abilities/projectiles/eclipse_ray.json";

// ---- level records made in code ----

void Amulets(LightningAmuletAbilityData& data, int32_t strikes, float between, float cooldown) {
  data.levels.resize(2);
  for (LightningAmuletAbilityLevel& l : data.levels) {
    l.damage = 2.0f, l.additionalDamage = 0.5f, l.additionalDamageRadius = 1.0f;
    l.lightningsCount = strikes, l.abilityCooldown = cooldown, l.durationBetweenHits = between;
  }
}

void Rings(ThunderRingAbilityData& data, int32_t strikes, int32_t balls, float between, float cooldown) {
  data.levels.resize(2);
  for (ThunderRingAbilityLevel& l : data.levels) {
    l.damage = 3.0f, l.ballDamage = 1.5f, l.lightningsCount = strikes, l.ballLightningCount = balls;
    l.abilityCooldown = cooldown, l.durationBetweenHits = between;
  }
}

void Magnifiers(SolarMagnifierAbilityData& data, int32_t count, float spacing, float cooldown, float lifetime) {
  data.levels.resize(2);
  for (SolarMagnifierAbilityLevel& l : data.levels) {
    l.abilityCooldown = cooldown, l.projectileLifetime = lifetime, l.timeBetweenProjectiles = spacing;
    l.projectileCount = count, l.damagePerSecond = 2.0f, l.damageRate = 4.0f, l.additionalDamagePerSecond = 1.0f;
    l.additionalDamageRadius = 1.0f, l.projectileSpeed = 4.0f;
  }
}

void Projectors(LunarProjectorAbilityData& data, int32_t count, float cooldown, float lifetime) {
  data.levels.resize(2);
  for (LunarProjectorAbilityLevel& l : data.levels) {
    l.projectileCount = count, l.projectileLifetime = lifetime, l.abilityCooldown = cooldown;
    l.initialRadius = 3.0f, l.angularSpeed = 90.0f, l.damage = 2.0f;
  }
}

class StrikeAbilitiesTest : public Testing::AbilityWorldTest {
 protected:
  LightningAmuletAbilityBehavior* Amulet(LightningAmuletAbilityData& data, int32_t level) {
    return AcquireWith<LightningAmuletAbilityBehavior>(
        data, level, &LightningAmuletAbilityBehavior::strikeParticlePrefab, LIGHTNING_STRIKE);
  }
  ThunderRingAbilityBehavior* Ring(ThunderRingAbilityData& data, int32_t level) {
    Engine::GameObject* object = Make("Ability");
    auto* ring = object->AddComponent<ThunderRingAbilityBehavior>();
    ring->strikeParticlePrefab = world->Assets().LoadTemplate(THUNDER_STRIKE);
    ring->ballLightningPrefab = world->Assets().LoadTemplate(BALL_LIGHTNING);
    ring->Init(&data, level);
    return ring;
  }
  SolarMagnifierAbilityBehavior* Magnifier(SolarMagnifierAbilityData& data, int32_t level) {
    return Acquire<SolarMagnifierAbilityBehavior>(data, level, SUN_RAY);
  }
  LunarProjectorAbilityBehavior* Projector(LunarProjectorAbilityData& data, int32_t level) {
    return Acquire<LunarProjectorAbilityBehavior>(data, level, ECLIPSE_RAY);
  }
  // Steps the clock to `seconds` after `start` (a frame count), whole frames only.
  void FramesUntil(int start, float seconds) {
    const int target = start + static_cast<int>(seconds / DT + 0.5f);
    while (framesStepped < target) {
      Frames(1);
      ++framesStepped;
    }
  }
  int framesStepped = 0;
  static float Sum(const std::vector<float>& hits) {
    float sum = 0.0f;
    for (float hit : hits) sum += hit;
    return sum;
  }
  static Engine::Vec2 At(const Engine::Behaviour& b) {
    const Engine::Vec3 p = b.GetGameObject().GetTransform().Position();
    return {p.x, p.y};
  }
};

// ---- cadence ----

TEST_F(StrikeAbilitiesTest, EachAbilityStrikesOnItsCadenceFromTheMomentItIsAcquired) {
  LightningAmuletAbilityData amulets;
  Amulets(amulets, 3, 0.1f, 1.0f);
  ThunderRingAbilityData rings;
  Rings(rings, 2, 2, 0.2f, 1.0f);
  SolarMagnifierAbilityData magnifiers;
  Magnifiers(magnifiers, 2, 0.3f, 1.0f, 0.5f);
  LunarProjectorAbilityData projectors;
  Projectors(projectors, 4, 0.8f, 0.5f);
  struct Case {
    const char* name;
    std::function<Engine::Behaviour*()> acquire;
    const char* sound;  // one per strike, ray or ring
    float cooldownMultiplier;
    std::vector<std::pair<float, int>> countAt;  // (seconds after acquisition, sounds by then)
  };
  // A wait ends on the first frame at or past its time, so on the 0.02 s
  // clock each one may end a frame late; the checks fall between events.
  const Case cases[] = {
      // Strikes at 0.1, 0.2, 0.3; a cycle lasts 1.0 + 2 x 0.1, so the next three at 1.3, 1.4, 1.5.
      {"amulet: the first strike one spacing after acquisition",
       [&] { return Amulet(amulets, 0); },
       "Lightning Amulet",
       1.0f,
       {{0.0f, 0}, {0.06f, 0}, {0.16f, 1}, {0.26f, 2}, {0.46f, 3}, {1.26f, 3}, {1.74f, 6}, {2.44f, 6}}},
      // Cooldown 0.5: strikes at 0.1, 0.2, 0.3, then 0.4 of rest: 0.8, 0.9, 1.0, and 1.5 the cycle after.
      {"amulet with half the cooldown",
       [&] { return Amulet(amulets, 0); },
       "Lightning Amulet",
       0.5f,
       {{0.46f, 3}, {0.76f, 3}, {1.2f, 6}, {1.46f, 6}}},
      // Strikes at 0.2, 0.4; a cycle of 1.2: 1.4, 1.6.
      {"thunder ring",
       [&] { return Ring(rings, 0); },
       "Thunder Ring Strike",
       1.0f,
       {{0.16f, 0}, {0.5f, 2}, {1.36f, 2}, {1.8f, 4}, {2.56f, 4}}},
      // Rays at 0 and 0.3, a cycle of the cooldown: 1.0 and 1.3.
      {"solar magnifier: the first ray at once",
       [&] { return Magnifier(magnifiers, 0); },
       "Solar Magnifier Launch",
       1.0f,
       {{0.0f, 1}, {0.26f, 1}, {0.46f, 2}, {0.96f, 2}, {1.16f, 3}, {1.5f, 4}, {1.96f, 4}}},
      // A ring at once, then every 0.8 s.
      {"lunar projector: one sound a ring",
       [&] { return Projector(projectors, 0); },
       "Eclipse Ray Launch",
       1.0f,
       {{0.0f, 1}, {0.76f, 1}, {0.9f, 2}, {1.56f, 2}, {1.7f, 3}}},
  };
  SpawnAt({3.0f, 0.0f});
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    player->RecalculateCooldownMuliplier(c.cooldownMultiplier);
    sounds.played.clear();
    Engine::Behaviour* ability = c.acquire();
    const int start = framesStepped;
    for (const auto& [at, count] : c.countAt) {
      FramesUntil(start, at);
      EXPECT_EQ(Played(c.sound), count) << "by " << at << " s";
    }
    dynamic_cast<IAbilityBehavior*>(ability)->Clear();
    FramesUntil(framesStepped, 0.02f);
  }
}

TEST_F(StrikeAbilitiesTest, StrikesKeepTheirCycleThroughALevelChangeWhileRaysStartAfresh) {
  LightningAmuletAbilityData amulets;
  Amulets(amulets, 1, 0.1f, 1.0f);
  amulets.levels[1].lightningsCount = 2;
  SolarMagnifierAbilityData magnifiers;
  Magnifiers(magnifiers, 1, 0.1f, 5.0f, 3.0f);
  EnemyBehavior* target = SpawnAt({3.0f, 0.0f});

  LightningAmuletAbilityBehavior* amulet = Amulet(amulets, 0);
  Seconds(0.5f);
  ASSERT_EQ(Played("Lightning Amulet"), 1);
  amulets.Upgrade(1);
  Seconds(0.2f);
  EXPECT_EQ(Played("Lightning Amulet"), 1) << "no strike out of turn";
  Seconds(0.66f);  // the cycle's rest ends at 1.0; the new level's two strikes at 1.1 and 1.2
  EXPECT_EQ(Played("Lightning Amulet"), 3);
  amulet->Clear();

  SolarMagnifierAbilityBehavior* magnifier = Magnifier(magnifiers, 0);
  Seconds(1.0f);
  ASSERT_EQ(magnifier->Projectiles().LiveCount(), 1u);
  ASSERT_EQ(target->onEnemyDied.Count(), 2u) << "the spawner and the ray";
  magnifiers.Upgrade(1);
  EXPECT_EQ(Played("Solar Magnifier Launch"), 2) << "the new level's volley leaves at once";
  EXPECT_EQ(magnifier->Projectiles().LiveCount(), 1u) << "the old ray was taken away";
  EXPECT_EQ(target->onEnemyDied.Count(), 2u) << "and let go of its target";
  magnifier->Clear();
}

// ---- damage ----

TEST_F(StrikeAbilitiesTest, AHitDealsTheLevelsDamageTimesTheHerosAndCountsForTheAbility) {
  LightningAmuletAbilityData amulets;
  Amulets(amulets, 1, 0.1f, 5.0f);
  amulets.levels[1].damage = 3.0f, amulets.levels[1].additionalDamage = 0.75f;
  ThunderRingAbilityData rings;
  Rings(rings, 1, 16, 0.1f, 5.0f);
  rings.levels[1].damage = 4.0f, rings.levels[1].ballDamage = 2.5f;
  SolarMagnifierAbilityData magnifiers;
  Magnifiers(magnifiers, 1, 0.1f, 5.0f, 0.9f);
  magnifiers.levels[1].damagePerSecond = 3.0f, magnifiers.levels[1].additionalDamagePerSecond = 1.5f;
  LunarProjectorAbilityData projectors;
  Projectors(projectors, 1, 5.0f, 1.0f);
  projectors.levels[1].damage = 3.5f, projectors.levels[1].initialRadius = 1.0f;

  struct Case {
    const char* name;
    std::function<Engine::Behaviour*()> acquire;
    AbilityType type;
    Engine::Vec2 struckAt, besideAt;  // the one aimed at (alone in view), one close by out of view
    float first, later;               // the struck one's first hit and each after it
    int struckCount;                  // its hits; -1: at least one
    float besideHit;                  // each hit of the one beside
    int besideCount;                  // -1: at least one
  };
  const Case cases[] = {
      {"amulet: the bolt and its splash",
       [&] { return Amulet(amulets, 1); },
       AbilityType::LightningAmulet,
       {2.0f, 0.0f},
       {2.5f, 0.0f},
       30.0f,
       0.0f,
       1,
       7.5f,
       1},
      // The balls leave the struck one in sixteen directions, so they touch it and the one beside.
      {"thunder ring: the bolt on the struck, balls all around",
       [&] { return Ring(rings, 1); },
       AbilityType::ThunderRing,
       {2.0f, 0.0f},
       {2.0f, 1.0f},
       40.0f,
       25.0f,
       -1,
       25.0f,
       -1},
      // Rate 4: ticks of 0.25 x 3 x 10 on the target and 0.25 x 1.5 x 10 around it, the first at spawn,
      // then every 0.26 s (13 frames): 0, 0.26, 0.52, 0.78 within the 0.9 s of its life.
      {"sun ray: its ticks on the target and the burn around it",
       [&] { return Magnifier(magnifiers, 1); },
       AbilityType::SolarMagnifier,
       {2.0f, 0.0f},
       {2.5f, 0.0f},
       7.5f,
       7.5f,
       4,
       3.75f,
       4},
      // One ray from straight up, turning a quarter a second out to 1 unit: it sweeps the enemy there.
      {"eclipse ray: by contact",
       [&] { return Projector(projectors, 1); },
       AbilityType::LunarProjector,
       {-0.5f, 0.5f},
       {20.0f, 20.0f},
       35.0f,
       35.0f,
       -1,
       0.0f,
       0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    statistics->Clear();
    EnemyBehavior* struck = SpawnAt(c.struckAt);
    EnemyBehavior* beside = SpawnAt(c.besideAt);
    beside->spriteRenderer.Get()->visible = false;  // never the one aimed at
    const std::vector<float>& struckHits = WatchHits(struck);
    const std::vector<float>& besideHits = WatchHits(beside);
    Engine::Behaviour* ability = c.acquire();
    Seconds(1.0f);
    ASSERT_FALSE(struckHits.empty());
    if (c.struckCount >= 0) {
      EXPECT_EQ(struckHits.size(), static_cast<size_t>(c.struckCount));
    }
    EXPECT_NEAR(struckHits[0], c.first, 1e-3f);
    for (size_t i = 1; i < struckHits.size(); ++i) EXPECT_NEAR(struckHits[i], c.later, 1e-3f) << "hit " << i;
    if (c.besideCount >= 0) {
      EXPECT_EQ(besideHits.size(), static_cast<size_t>(c.besideCount));
    } else {
      EXPECT_FALSE(besideHits.empty());
    }
    for (float hit : besideHits) EXPECT_NEAR(hit, c.besideHit, 1e-3f);
    EXPECT_NEAR(statistics->DamageOf(c.type), Sum(struckHits) + Sum(besideHits), 1e-2f)
        << "every hit counted for the ability";
    dynamic_cast<IAbilityBehavior*>(ability)->Clear();
    struck->Kill();
    beside->Kill();
    Seconds(1.0f);
  }
}

// ---- the sun ray and its target ----

class SunRayTest : public StrikeAbilitiesTest {
 protected:
  SunRayProjectileBehavior* RayOn(EnemyBehavior* target, float lifetime = 5.0f, float rate = 4.0f) {
    magnifiers.levels.resize(1);
    SolarMagnifierAbilityLevel& l = magnifiers.levels[0];
    l.abilityCooldown = 100.0f, l.projectileLifetime = lifetime, l.timeBetweenProjectiles = 0.1f;
    l.projectileCount = 1, l.damagePerSecond = 4.0f, l.damageRate = rate, l.additionalDamagePerSecond = 2.0f;
    l.additionalDamageRadius = 1.0f, l.projectileSpeed = 4.0f;
    // Nobody in view while it is acquired: its own first ray waits beside the
    // hero, out of everyone's reach, until the test sets it on its target.
    std::vector<Engine::SpriteRenderer*> hidden;
    for (const auto& ref : spawner->Enemies()) {
      if (Engine::SpriteRenderer* sprite = ref.Get()->spriteRenderer.Get(); sprite != nullptr && sprite->visible) {
        sprite->visible = false;
        hidden.push_back(sprite);
      }
    }
    magnifier = Magnifier(magnifiers, 0);
    for (Engine::SpriteRenderer* sprite : hidden) sprite->visible = true;
    SunRayProjectileBehavior* ray = magnifier->Projectiles().Live().at(0).Get();
    // The ability's spawn picked a random enemy in view; the test names the one it wants.
    ray->Spawn(target);
    return ray;
  }
  SolarMagnifierAbilityData magnifiers;
  SolarMagnifierAbilityBehavior* magnifier = nullptr;
};

TEST_F(SunRayTest, ARayWhoseTargetDiesChasesTheEnemyNearestToItAndKeepsItsLifetime) {
  EnemyBehavior* first = SpawnAt({2.0f, 0.0f});
  EnemyBehavior* near = SpawnAt({4.0f, 0.0f});
  SpawnAt({-4.0f, 0.0f});  // nearer the hero, farther from the ray
  const std::vector<float>& nearHits = WatchHits(near);
  SunRayProjectileBehavior* ray = RayOn(first);
  ASSERT_EQ(ray->Target(), first);
  ASSERT_TRUE(ray->IsTargetLocked());
  Seconds(1.0f);

  first->Kill();
  EXPECT_EQ(ray->Target(), near) << "told by the died event, at once";
  EXPECT_EQ(ray->CurrentMode(), SunRayProjectileBehavior::Mode::Chasing);
  Seconds(0.6f);  // 2 units at 4 a second: half a second of chase
  EXPECT_TRUE(ray->IsTargetLocked());
  EXPECT_LT((At(*ray) - near->Position2D()).Magnitude(), 0.1f);
  const size_t hitsOnArrival = nearHits.size();
  Seconds(1.0f);
  EXPECT_GT(nearHits.size(), hitsOnArrival) << "the new target burns";
  // Only burns: while it chased, its splash spared the one it was after.
  for (float hit : nearHits) EXPECT_NEAR(hit, 0.25f * 4.0f * HERO_DAMAGE, 1e-3f);
  Seconds(2.3f);  // 4.9 s after the spawn
  EXPECT_TRUE(ray->GetGameObject().ActiveSelf());
  Seconds(0.2f);
  EXPECT_FALSE(ray->GetGameObject().ActiveSelf()) << "the chase did not lengthen its life";
  EXPECT_EQ(near->onEnemyDied.Count(), 1u) << "only the spawner still listens";
}

TEST_F(SunRayTest, ATargetKilledByTheRaysOwnBurnOrTakenFromTheFieldIsLetGoCleanly) {
  struct Case {
    const char* name;
    std::function<void(EnemyBehavior&)> end;
  };
  const Case cases[] = {
      {"burnt to death by the next tick", [](EnemyBehavior& e) { e.TakeDamage(e.HP() - 1.0f); }},
      {"taken off the field without dying", [](EnemyBehavior& e) { e.GetGameObject().SetActive(false); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EnemyBehavior* target = SpawnAt({2.0f, 0.0f});
    EnemyBehavior* next = SpawnAt({2.0f, 2.0f});
    SunRayProjectileBehavior* ray = RayOn(target);
    c.end(*target);
    Seconds(0.3f);
    EXPECT_EQ(ray->Target(), next);
    Seconds(1.0f);
    EXPECT_TRUE(ray->IsTargetLocked());
    magnifier->Clear();
    next->Kill();
    if (target->IsAlive()) {
      target->GetGameObject().SetActive(true);
      target->Kill();
    }
    Seconds(1.0f);
  }
}

TEST_F(SunRayTest, WithNobodyLeftItWaitsBurningAroundItselfAndChasesTheFirstToCome) {
  EnemyBehavior* target = SpawnAt({2.0f, 0.0f});
  SunRayProjectileBehavior* ray = RayOn(target);
  target->Kill();
  EXPECT_EQ(ray->CurrentMode(), SunRayProjectileBehavior::Mode::Waiting);
  EXPECT_EQ(ray->Target(), nullptr);
  Seconds(0.5f);
  EXPECT_EQ(ray->CurrentMode(), SunRayProjectileBehavior::Mode::Waiting);

  // One walks into the splash in a frame whose tick is due: it is burnt by
  // the splash while the ray is on nobody, then chased.
  while (!(Engine::Time::TimeSinceStart() + DT + 1e-6 >= ray->NextTickTime())) Frames(1);
  EnemyBehavior* comer = SpawnAt(At(*ray) + Engine::Vec2{0.6f, 0.0f});
  const std::vector<float>& hits = WatchHits(comer);
  Frames(1);
  ASSERT_EQ(hits.size(), 1u);
  EXPECT_NEAR(hits[0], 0.25f * 2.0f * HERO_DAMAGE, 1e-3f) << "the splash, not the target's burn";
  EXPECT_EQ(ray->Target(), comer);
  EXPECT_EQ(ray->CurrentMode(), SunRayProjectileBehavior::Mode::Chasing);
  Seconds(0.5f);
  EXPECT_TRUE(ray->IsTargetLocked());
  EXPECT_NEAR(hits.back(), 0.25f * 4.0f * HERO_DAMAGE, 1e-3f) << "now the target's burn";
}

TEST_F(SunRayTest, ItBurnsInTicksOfOneOverTheRateTheFirstAtSpawnAndARateOfNothingStillBurns) {
  struct Case {
    const char* name;
    float rate;
    float perTick;  // the target's burn per tick
    size_t ticksInOneSecond;
    bool warned;
  };
  const float nan = std::numeric_limits<float>::quiet_NaN();
  const Case cases[] = {
      // 0.25 s apart on a 0.02 s clock: 0, 0.26, 0.52, 0.78 (the next at 1.04).
      {"rate 4", 4.0f, 0.25f * 4.0f * HERO_DAMAGE, 4, false},
      {"rate 10", 10.0f, 0.1f * 4.0f * HERO_DAMAGE, 10, false},
      // A broken level burns once a second rather than never: at 0 and at 1.
      {"rate 0", 0.0f, 1.0f * 4.0f * HERO_DAMAGE, 1, true},
      {"rate below 0", -2.0f, 1.0f * 4.0f * HERO_DAMAGE, 1, true},
      {"rate not a number", nan, 1.0f * 4.0f * HERO_DAMAGE, 1, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    logs.Clear();
    EnemyBehavior* target = SpawnAt({2.0f, 0.0f});
    const std::vector<float>& hits = WatchHits(target);
    RayOn(target, 5.0f, c.rate);
    ASSERT_EQ(hits.size(), 1u) << "the first tick at spawn";
    Seconds(0.95f);
    EXPECT_EQ(hits.size(), c.ticksInOneSecond);
    for (float hit : hits) EXPECT_NEAR(hit, c.perTick, 1e-3f);
    EXPECT_EQ(logs.Count("ability.damage_rate") > 0, c.warned);
    magnifier->Clear();
    target->Kill();
    Seconds(0.5f);
  }
}

// ---- the eclipse ray ----

TEST_F(StrikeAbilitiesTest, EclipseRaysLeaveEvenlySpacedAndReachTheirFullRadiusExactlyAsTheirLifeEnds) {
  LunarProjectorAbilityData projectors;
  Projectors(projectors, 4, 100.0f, 1.0f);
  projectors.levels[0].angularSpeed = 0.0f;  // straight out, so the angles can be read off
  player->RecalculateSizeMultiplier(1.5f);
  player->RecalculateDurationMultiplier(2.0f);
  LunarProjectorAbilityBehavior* projector = Projector(projectors, 0);
  ASSERT_EQ(projector->Projectiles().LiveCount(), 4u);
  const Engine::Vec2 directions[] = {{0, 1}, {-1, 0}, {0, -1}, {1, 0}};  // up, left, down, right
  const Engine::Vec3 hero = player->GetTransform().Position();
  std::vector<EclipseRayProjectileBehavior*> rays;
  for (const auto& ref : projector->Projectiles().Live()) rays.push_back(ref.Get());
  for (size_t i = 0; i < rays.size(); ++i) {
    SCOPED_TRACE(i);
    EXPECT_NEAR(rays[i]->Reach(), 3.0f * 1.5f, 1e-4f);
    EXPECT_NEAR(rays[i]->Duration(), 2.0f, 1e-4f);
    EXPECT_GT(rays[i]->Radius(), 0.0f) << "the first step is in the frame of the launch";
    const Engine::Vec2 out = At(*rays[i]) - Engine::Vec2{hero.x, hero.y};
    EXPECT_NEAR(out.x / out.Magnitude(), directions[i].x, 1e-4f);
    EXPECT_NEAR(out.y / out.Magnitude(), directions[i].y, 1e-4f);
  }
  Seconds(1.0f);
  EXPECT_NEAR(rays[0]->Radius(), 4.5f * 0.5f, 0.05f) << "halfway through its life, halfway out";
  while (rays[0]->GetGameObject().ActiveSelf() && rays[0]->Elapsed() < 1.95f) Frames(1);
  EXPECT_LT(rays[0]->Radius(), 4.5f);
  Seconds(0.1f);
  EXPECT_FALSE(rays[0]->GetGameObject().ActiveSelf());
  EXPECT_NEAR(rays[0]->Radius(), 4.5f, 1e-4f) << "the full reach as its life ended";
  EXPECT_EQ(projector->Projectiles().LiveCount(), 0u);
  projector->Clear();
}

// ---- clear ----

TEST_F(StrikeAbilitiesTest, ClearTakesEveryFlashBallAndRayAwayWithTheAbility) {
  LightningAmuletAbilityData amulets;
  Amulets(amulets, 3, 0.05f, 1.0f);
  ThunderRingAbilityData rings;
  Rings(rings, 3, 4, 0.05f, 1.0f);
  SolarMagnifierAbilityData magnifiers;
  Magnifiers(magnifiers, 3, 0.05f, 1.0f, 5.0f);
  LunarProjectorAbilityData projectors;
  Projectors(projectors, 5, 1.0f, 5.0f);
  EnemyBehavior* target = SpawnAt({2.0f, 0.0f});
  LightningAmuletAbilityBehavior* amulet = Amulet(amulets, 0);
  ThunderRingAbilityBehavior* ring = Ring(rings, 0);
  SolarMagnifierAbilityBehavior* magnifier = Magnifier(magnifiers, 0);
  LunarProjectorAbilityBehavior* projector = Projector(projectors, 0);
  Seconds(0.3f);
  ASSERT_GT(amulet->Flashes().LiveCount() + ring->Balls().LiveCount(), 0u);
  ASSERT_EQ(magnifier->Projectiles().LiveCount(), 3u);
  EXPECT_EQ(target->onEnemyDied.Count(), 4u) << "the spawner and three rays";
  amulet->Clear();
  ring->Clear();
  magnifier->Clear();
  projector->Clear();
  Frames(2);
  EXPECT_EQ(target->onEnemyDied.Count(), 1u) << "no ray listens after it is gone";
  const double before = statistics->DamageOf(AbilityType::SolarMagnifier);
  Seconds(2.0f);
  EXPECT_EQ(statistics->DamageOf(AbilityType::SolarMagnifier), before);
  EXPECT_EQ(Played("Lightning Amulet"), 3);
}

}  // namespace
