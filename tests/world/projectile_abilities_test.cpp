// The projectile abilities on a live hero among standing enemies, with the
// shipped projectile templates: each one's cadence on the virtual clock, the
// damage of a hit at its level (counted for it in the run's statistics), how
// each flight ends, and the faults a pooled projectile invites: a timer of
// an old flight ending the new one, a burst repeated for every enemy of one
// contact step, a push divided by nothing, an evolved ability deaf to its
// level-ups.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <initializer_list>
#include <list>
#include <string>
#include <vector>

#include "engine/core/StringHash.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/render/Camera.h"
#include "game/abilities/AbilityDataKinds.h"
#include "game/abilities/projectile/BoomerangAbilityBehavior.h"
#include "game/abilities/projectile/FireballAbilityBehavior.h"
#include "game/abilities/projectile/FlyingDaggerAbilityBehavior.h"
#include "game/abilities/projectile/IceShardAbilityBehavior.h"
#include "game/abilities/projectile/MeteorAbilityBehavior.h"
#include "game/abilities/projectile/RecoilerAbilityBehavior.h"
#include "game/abilities/projectile/SilverStakesAbilityBehavior.h"
#include "game/abilities/projectile/TwinDaggerAbilityBehavior.h"
#include "game/core/CameraManager.h"
#include "game/core/RunDamageStatistics.h"
#include "tests/fixtures/AbilityKit.h"

namespace {

using namespace Brannoch;
using namespace Brannoch::Abilities;
using Brannoch::Enemy::EnemyBehavior;

// The perHit figures in the damage table below are written out by hand with a hero's damage of 10,
// such as level damage 3.0 giving 30. Only the fireball burst test multiplies by this constant, so
// changing the fixture's value means changing that table as well.
constexpr float HERO_DAMAGE = Testing::AbilityWorldTest::HERO_DAMAGE;

using ProjectileAbilitiesTest = Testing::AbilityWorldTest;

// ---- level records made in code ----

void Fireballs(FireballAbilityData& data, int32_t count, float spacing, float cooldown, float lifetime, float damage) {
  // Two equal records are made, index 0 for the level most tests acquire and index 1 for the one
  // they level up to. A test that needs the levels to differ overwrites fields of levels[1] after
  // this call, since calling it again would undo that.
  data.levels.resize(2);
  for (FireballAbilityLevel& l : data.levels) {
    l.projectilesCount = count, l.timeBetweenFireballs = spacing, l.abilityCooldown = cooldown;
    l.fireballLifetime = lifetime, l.speed = 5.0f, l.damage = damage, l.projectileSize = 1.0f, l.explosionRadius = 1.0f;
  }
}

// There is no lifetime among the arguments: nothing passed here sets how long a meteor falls or
// how long its crater stays. The tests that time a meteor rely on about 0.79 s of fall and 2.5 s
// of crater instead.
void Meteors(MeteorAbilityData& data, int32_t count, float spacing, float cooldown, float damage, float radius) {
  data.levels.resize(2);
  for (MeteorAbilityLevel& l : data.levels) {
    l.projectilesCount = count, l.timeBetweenProjectiles = spacing, l.abilityCooldown = cooldown, l.damage = damage;
    l.explosionRadius = radius;
  }
}

// There is no spacing argument because the shards of a burst leave together. The cadence test
// therefore expects one launch sound per burst, whatever the count.
void Shards(IceShardAbilityData& data, int32_t count, float cooldown, float lifetime, float damage) {
  data.levels.resize(2);
  for (IceShardAbilityLevel& l : data.levels) {
    l.abilityCooldown = cooldown, l.projectileSpeed = 4.0f, l.damage = damage, l.projectileSize = 1.0f;
    l.projectilesCount = count, l.projectileLifetime = lifetime;
  }
}

// The spacing also stretches the time until a volley is over: dagger n leaves n times the spacing
// after the first. Two daggers 0.1 s apart that live 0.6 s are gone at about 0.7 s, not 0.6 s.
void Daggers(FlyingDaggerAbilityData& data, int32_t count, float spacing, float cooldown, float lifetime,
             float damage) {
  data.levels.resize(2);
  for (FlyingDaggerAbilityLevel& l : data.levels) {
    l.projectileCount = count, l.projectileLifetime = lifetime, l.timeBetweenProjectiles = spacing;
    l.abilityCooldown = cooldown, l.throwingForce = 8.0f, l.spread = 30.0f, l.damage = damage, l.projectileSize = 1.0f;
  }
}

// A ring leaves at once and its flight time does not come from this record, so a test that waits
// for the daggers to vanish depends on the template's lifetime.
void Rings(TwinDaggerAbilityData& data, int32_t count, float cooldown, float damage) {
  data.levels.resize(2);
  for (TwinDaggerAbilityLevel& l : data.levels)
    l.projectileCount = count, l.abilityCooldown = cooldown, l.damage = damage;
}

// A boomerang is thrown only at an enemy within reach, so a test using this record also has to
// spawn one, or no launch happens whatever the cooldown.
void Boomerangs(BoomerangAbilityData& data, int32_t count, float spacing, float cooldown, float lifetime,
                float damage) {
  data.levels.resize(2);
  for (BoomerangAbilityLevel& l : data.levels) {
    l.projectileCount = count, l.projectileLifetime = lifetime, l.timeBetweenProjectiles = spacing;
    l.abilityCooldown = cooldown, l.projectileTravelDistance = 4.0f, l.damage = damage, l.projectileSize = 1.0f;
  }
}

// No count is passed, because a recoiler launch is a fixed pair.
void Recoilers(RecoilerAbilityData& data, float cooldown, float lifetime, float damage) {
  data.levels.resize(2);
  for (RecoilerAbilityLevel& l : data.levels) {
    l.projectileLifetime = lifetime, l.abilityCooldown = cooldown, l.projectileTravelDistance = 3.0f;
    l.angularSpeed = 360.0f, l.damage = damage, l.projectileSize = 1.0f;
  }
}

// The two levels differ in speed, damage, size and count, so the level-up test can tell for each
// of these whether the new value was taken. Making any pair equal would hide a stake that kept its
// old value.
void Stakes(SilverStakesAbilityData& data) {
  data.levels.resize(2);
  data.levels[0].projectileSpeed = 2.0f, data.levels[0].damage = 1.0f, data.levels[0].projectileSize = 1.0f;
  data.levels[0].projectilesCount = 3;
  data.levels[1].projectileSpeed = 4.0f, data.levels[1].damage = 2.5f, data.levels[1].projectileSize = 1.5f;
  data.levels[1].projectilesCount = 5;
}

constexpr const char* FIREBALL = "templates/abilities/projectiles/fireball.json";
constexpr const char* METEOR = "templates/abilities/projectiles/meteor.json";
constexpr const char* ICE_SHARD = "templates/abilities/projectiles/ice_shard.json";
constexpr const char* SILVER_STAKE = "templates/abilities/projectiles/silver_stake.json";
constexpr const char* FLYING_DAGGER = "templates/abilities/projectiles/flying_dagger.json";
constexpr const char* TWIN_DAGGER = "templates/abilities/projectiles/twin_dagger.json";
constexpr const char* BOOMERANG = "templates/abilities/projectiles/boomerang.json";
constexpr const char* RECOILER = "templates/abilities/projectiles/recoiler.json";

// ---- cadence ----

TEST_F(ProjectileAbilitiesTest, EachAbilityLaunchesOnItsCadenceFromTheMomentItIsAcquired) {
  // Every data asset lives as long as the test, as the catalogue's do in a run.
  FireballAbilityData fireballs;
  Fireballs(fireballs, 2, 0.2f, 1.0f, 3.0f, 1.0f);
  MeteorAbilityData meteors;
  Meteors(meteors, 3, 0.1f, 1.0f, 1.0f, 1.0f);
  IceShardAbilityData shards;
  Shards(shards, 2, 0.5f, 0.3f, 1.0f);
  FlyingDaggerAbilityData daggers;
  Daggers(daggers, 3, 0.1f, 1.0f, 0.5f, 1.0f);
  TwinDaggerAbilityData rings;
  Rings(rings, 4, 0.4f, 1.0f);
  BoomerangAbilityData boomerangs;
  Boomerangs(boomerangs, 2, 0.1f, 1.0f, 0.5f, 1.0f);
  RecoilerAbilityData recoilers;
  Recoilers(recoilers, 0.6f, 0.5f, 1.0f);
  // The acquisition is wrapped in a function so that it runs when the row's turn comes. An ability
  // launches the moment it is acquired, so building the table with live abilities would start them
  // all together and mix their sounds and timers.
  struct Case {
    const char* name;
    std::function<Engine::Behaviour*()> acquire;
    const char* sound;  // one per launch
    float cooldownMultiplier;
    float seconds;
    int launches;
  };
  // The windows end between launches, so a frame of rounding cannot change a count. With the
  // cooldown halved, fireballs leave at 0, 0.2, 0.5, 0.7, 1.0 and 1.2 s: six by 1.3 s, the next
  // due at 1.5 s. Rings leave at 0, 0.4, 0.8 and 1.2 s, four by 1.3 s.
  const Case cases[] = {
      {"fireball: 2 at 0 and 0.2, 2 more at 1.0 and 1.2",
       [&] { return Acquire<FireballAbilityBehavior>(fireballs, 0, FIREBALL); }, "Fireball Launch", 1.0f, 1.5f, 4},
      {"fireball with half the cooldown: a cycle of 0.5 s, the rest after the volley 0.1 s",
       [&] { return Acquire<FireballAbilityBehavior>(fireballs, 0, FIREBALL); }, "Fireball Launch", 0.5f, 1.3f, 6},
      {"meteor: 3 a second, 0.1 s apart", [&] { return Acquire<MeteorAbilityBehavior>(meteors, 0, METEOR); },
       "Meteor Launch", 1.0f, 1.5f, 6},
      {"ice shard: one burst every 0.5 s", [&] { return Acquire<IceShardAbilityBehavior>(shards, 0, ICE_SHARD); },
       "Ice Shard Launch", 1.0f, 1.25f, 3},
      {"flying dagger: 3 a second", [&] { return Acquire<FlyingDaggerAbilityBehavior>(daggers, 0, FLYING_DAGGER); },
       "Flying Dagger Launch", 1.0f, 1.5f, 6},
      {"twin daggers: a ring every 0.4 s", [&] { return Acquire<TwinDaggerAbilityBehavior>(rings, 0, TWIN_DAGGER); },
       "Twin Daggers Launch", 1.0f, 1.3f, 4},
      {"boomerang: 2 a second at an enemy in reach",
       [&] { return Acquire<BoomerangAbilityBehavior>(boomerangs, 0, BOOMERANG); }, "Boomerang Throw", 1.0f, 1.5f, 4},
      {"recoiler: a pair every 0.6 s", [&] { return Acquire<RecoilerAbilityBehavior>(recoilers, 0, RECOILER); },
       "Recoiler Launch", 1.0f, 1.3f, 3},
  };
  // One enemy serves the whole table. The boomerang row needs it alive and in reach to throw at
  // all, which is why its survival is checked after the loop.
  EnemyBehavior* target = SpawnAt({3.0f, 0.0f});
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // The multiplier stays on the hero between rows, so each row sets its own before acquiring.
    // Otherwise the halved cooldown of the second row would carry over to the meteor.
    player->RecalculateCooldownMuliplier(c.cooldownMultiplier);
    sounds.played.clear();
    Engine::Behaviour* ability = c.acquire();
    EXPECT_EQ(Played(c.sound), 1) << "the first leaves at once";
    Seconds(c.seconds);
    EXPECT_EQ(Played(c.sound), c.launches);
    // The row hands back a plain engine Behaviour, while Clear belongs to the ability interface,
    // so the cast crosses from one base class to the other. Clearing stops this ability before the
    // next row starts its own count.
    dynamic_cast<IAbilityBehavior*>(ability)->Clear();
    Frames(1);
  }
  EXPECT_TRUE(target->IsAlive());
}

// ---- damage ----

TEST_F(ProjectileAbilitiesTest, AHitDealsTheLevelsDamageTimesTheHerosAndCountsForTheAbility) {
  FireballAbilityData fireballs;
  // A cooldown of 5 s is longer than the 1.5 s each row is watched, so the hits come from the
  // first volley alone.
  Fireballs(fireballs, 1, 0.1f, 5.0f, 2.0f, 1.0f);
  MeteorAbilityData meteors;
  // The impact point is drawn at random within the view. A radius of 50 is far larger than the
  // view, so the burst reaches the enemy wherever the meteor comes down.
  Meteors(meteors, 1, 0.1f, 5.0f, 1.0f, 50.0f);
  IceShardAbilityData shards;
  Shards(shards, 1, 5.0f, 2.0f, 1.0f);
  FlyingDaggerAbilityData daggers;
  Daggers(daggers, 1, 0.1f, 5.0f, 1.0f, 1.0f);
  TwinDaggerAbilityData rings;
  // With four daggers the last one flies straight right, along the x axis on which this row's
  // enemy stands at 1.5.
  Rings(rings, 4, 5.0f, 1.0f);
  BoomerangAbilityData boomerangs;
  Boomerangs(boomerangs, 1, 0.1f, 5.0f, 1.0f, 1.0f);
  RecoilerAbilityData recoilers;
  Recoilers(recoilers, 5.0f, 1.0f, 1.0f);
  SilverStakesAbilityData stakes;
  Stakes(stakes);
  // The second level of each hits harder than the first: the level in force is the one used.
  fireballs.levels[1].damage = 3.0f;
  meteors.levels[1].damage = 4.0f;
  shards.levels[1].damage = 1.5f;
  daggers.levels[1].damage = 2.0f;
  rings.levels[1].damage = 2.5f;
  boomerangs.levels[1].damage = 1.75f;
  recoilers.levels[1].damage = 3.5f;
  // perHit is the second level's damage times the hero's 10, for example 1.75 x 10 = 17.5 for the
  // boomerang. The stakes need no override above, as their second level already has 2.5, giving
  // 25.
  struct Case {
    const char* name;
    std::function<Engine::Behaviour*()> acquire;
    AbilityType type;
    Engine::Vec2 enemyAt;
    float perHit;
  };
  const Case cases[] = {
      {"fireball burst",
       [&] { return Acquire<FireballAbilityBehavior>(fireballs, 1, FIREBALL); },
       AbilityType::Fireball,
       {2.0f, 0.0f},
       30.0f},
      {"meteor impact",
       [&] { return Acquire<MeteorAbilityBehavior>(meteors, 1, METEOR); },
       AbilityType::Meteor,
       {2.0f, 0.0f},
       40.0f},
      {"ice shard",
       [&] { return Acquire<IceShardAbilityBehavior>(shards, 1, ICE_SHARD); },
       AbilityType::IceShard,
       {0.0f, 0.3f},
       15.0f},
      {"silver stake",
       [&] { return Acquire<SilverStakesAbilityBehavior>(stakes, 1, SILVER_STAKE); },
       AbilityType::SilverStakes,
       {0.0f, 0.3f},
       25.0f},
      {"flying dagger",
       [&] { return Acquire<FlyingDaggerAbilityBehavior>(daggers, 1, FLYING_DAGGER); },
       AbilityType::FlyingDagger,
       {2.0f, 0.0f},
       20.0f},
      {"twin dagger",
       [&] { return Acquire<TwinDaggerAbilityBehavior>(rings, 1, TWIN_DAGGER); },
       AbilityType::TwinDagger,
       {1.5f, 0.0f},
       25.0f},
      {"boomerang",
       [&] { return Acquire<BoomerangAbilityBehavior>(boomerangs, 1, BOOMERANG); },
       AbilityType::Boomerang,
       {2.0f, 0.0f},
       17.5f},
      {"recoiler",
       [&] { return Acquire<RecoilerAbilityBehavior>(recoilers, 1, RECOILER); },
       AbilityType::Recoiler,
       {0.0f, 0.3f},
       35.0f},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    statistics->Clear();
    EnemyBehavior* enemy = SpawnAt(c.enemyAt);
    // The watch is set before the ability is acquired, so that a hit landing straight after the
    // launch is recorded too. The reference stays bound to the list that fills up as time runs.
    const std::vector<float>& taken = WatchHits(enemy);
    Engine::Behaviour* ability = c.acquire();
    Seconds(1.5f);
    // Without a hit the loop below would check nothing, and a sum of 0 would match statistics of
    // 0, so an ability that always missed would pass.
    ASSERT_FALSE(taken.empty()) << "it hit the enemy";
    for (float hit : taken) EXPECT_NEAR(hit, c.perHit, 1e-3f);
    // The number of hits is not fixed by this test, so the statistics are compared with the sum of
    // what the enemy really took rather than with a multiple of perHit.
    float sum = 0.0f;
    for (float hit : taken) sum += hit;
    EXPECT_NEAR(statistics->DamageOf(c.type), sum, 1e-2f) << "every hit counted for the ability";
    dynamic_cast<IAbilityBehavior*>(ability)->Clear();
    // The enemy is killed so that the next row's projectiles meet the one spawned for them, and
    // not a leftover standing nearer to the hero.
    enemy->Kill();
    Seconds(1.0f);
  }
}

// ---- how flights end ----

TEST_F(ProjectileAbilitiesTest, NoProjectileOutlivesItsFlight) {
  FireballAbilityData fireballs;
  // The cooldown of 100 s, used for every ability here, outlasts the test. No second volley can
  // refill the live list, so a count of 0 means the first flights really ended.
  Fireballs(fireballs, 1, 0.1f, 100.0f, 0.5f, 1.0f);
  MeteorAbilityData meteors;
  Meteors(meteors, 1, 0.1f, 100.0f, 1.0f, 1.0f);
  IceShardAbilityData shards;
  Shards(shards, 3, 100.0f, 0.8f, 1.0f);
  FlyingDaggerAbilityData daggers;
  Daggers(daggers, 2, 0.1f, 100.0f, 0.6f, 1.0f);
  TwinDaggerAbilityData rings;
  Rings(rings, 4, 100.0f, 1.0f);
  BoomerangAbilityData boomerangs;
  Boomerangs(boomerangs, 1, 0.1f, 100.0f, 0.8f, 1.0f);
  RecoilerAbilityData recoilers;
  Recoilers(recoilers, 100.0f, 0.8f, 1.0f);
  // The acquire function also stores the new ability in a pointer outside the table, and live
  // reads that same pointer. Calling live before acquire, or after the reset at the end of a row,
  // would go through a null pointer.
  struct Case {
    const char* name;
    std::function<size_t()> acquire;  // the live projectiles right after acquisition
    std::function<size_t()> live;
    float durationMultiplier;
    float stillFlyingAt;
    float goneAt;
  };
  FireballAbilityBehavior* fireball = nullptr;
  MeteorAbilityBehavior* meteor = nullptr;
  IceShardAbilityBehavior* shard = nullptr;
  FlyingDaggerAbilityBehavior* dagger = nullptr;
  TwinDaggerAbilityBehavior* ring = nullptr;
  BoomerangAbilityBehavior* boomerang = nullptr;
  RecoilerAbilityBehavior* recoiler = nullptr;
  const Case cases[] = {
      // 0.5 s of flight (no enemy: it bursts at the end of its way), then a second of burst.
      {"fireball",
       [&] { return (fireball = Acquire<FireballAbilityBehavior>(fireballs, 0, FIREBALL))->Projectiles().LiveCount(); },
       [&] { return fireball->Projectiles().LiveCount(); }, 1.0f, 1.4f, 1.6f},
      // 11 units of fall at 14 a second, then 2.5 s of crater.
      {"meteor",
       [&] { return (meteor = Acquire<MeteorAbilityBehavior>(meteors, 0, METEOR))->Projectiles().LiveCount(); },
       [&] { return meteor->Projectiles().LiveCount(); }, 1.0f, 3.2f, 3.4f},
      {"ice shard",
       [&] { return (shard = Acquire<IceShardAbilityBehavior>(shards, 0, ICE_SHARD))->Projectiles().LiveCount(); },
       [&] { return shard->Projectiles().LiveCount(); }, 1.0f, 0.7f, 0.9f},
      {"ice shard, lifetime doubled by the hero",
       [&] { return (shard = Acquire<IceShardAbilityBehavior>(shards, 0, ICE_SHARD))->Projectiles().LiveCount(); },
       [&] { return shard->Projectiles().LiveCount(); }, 2.0f, 1.5f, 1.7f},
      {"flying dagger",
       [&] {
         return (dagger = Acquire<FlyingDaggerAbilityBehavior>(daggers, 0, FLYING_DAGGER))->Projectiles().LiveCount();
       },
       [&] { return dagger->Projectiles().LiveCount(); }, 1.0f, 0.5f, 0.8f},
      // The template's own lifetime, 0.9 s.
      {"twin dagger",
       [&] { return (ring = Acquire<TwinDaggerAbilityBehavior>(rings, 0, TWIN_DAGGER))->Projectiles().LiveCount(); },
       [&] { return ring->Projectiles().LiveCount(); }, 1.0f, 0.8f, 1.0f},
      {"boomerang",
       [&] {
         return (boomerang = Acquire<BoomerangAbilityBehavior>(boomerangs, 0, BOOMERANG))->Projectiles().LiveCount();
       },
       [&] { return boomerang->Projectiles().LiveCount(); }, 1.0f, 0.7f, 0.9f},
      {"recoiler",
       [&] { return (recoiler = Acquire<RecoilerAbilityBehavior>(recoilers, 0, RECOILER))->Projectiles().LiveCount(); },
       [&] { return recoiler->Projectiles().LiveCount(); }, 1.0f, 0.7f, 0.9f},
  };
  EnemyBehavior* far = SpawnAt({7.0f, 0.0f});  // in the boomerang's reach, out of every other flight's way
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // This must come before the acquisition, as the first volley leaves during it. In the doubled
    // row 0.8 s becomes 1.6 s, which lies between the checks at 1.5 and 1.7 s; the rows after it
    // set the multiplier back to 1.
    player->RecalculateDurationMultiplier(c.durationMultiplier);
    EXPECT_GT(c.acquire(), 0u);
    Seconds(c.stillFlyingAt);
    EXPECT_GT(c.live(), 0u) << "still in flight at " << c.stillFlyingAt;
    // The clock has already moved by stillFlyingAt, so only the difference is added: for the twin
    // daggers 0.8 s, then 0.2 s more to reach 1.0 s.
    Seconds(c.goneAt - c.stillFlyingAt);
    EXPECT_EQ(c.live(), 0u) << "every one back in its pool by " << c.goneAt;
    for (IAbilityBehavior* ability :
         std::initializer_list<IAbilityBehavior*>{fireball, meteor, shard, dagger, ring, boomerang, recoiler}) {
      if (ability != nullptr) ability->Clear();
    }
    // The pointers are emptied so that the next row's cleanup loop skips abilities that were
    // cleared already. At most one is set at a time.
    fireball = nullptr, meteor = nullptr, shard = nullptr, dagger = nullptr, ring = nullptr, boomerang = nullptr,
    recoiler = nullptr;
    Frames(1);
  }
  EXPECT_TRUE(far->IsAlive());
}

// ---- faults of pooled flights ----

TEST_F(ProjectileAbilitiesTest, ALevelChangeMidFlightLeavesTheNextVolleyToLiveItsOwnTime) {
  // Each ability has a flight whose own timer is pending when the level
  // changes; the restart's first volley takes the same pooled objects, and
  // the old timer's moment passes while the new flight must still be on.
  FireballAbilityData fireballs;
  Fireballs(fireballs, 1, 0.1f, 100.0f, 0.3f, 1.0f);
  fireballs.levels[1].fireballLifetime = 2.0f;  // bursts at 0.3 s; its 1 s finish would fall at 1.3 s
  MeteorAbilityData meteors;
  Meteors(meteors, 1, 0.1f, 100.0f, 1.0f, 1.0f);  // lands at ~0.79 s, finish at ~3.29 s
  IceShardAbilityData shards;
  Shards(shards, 3, 100.0f, 1.0f, 1.0f);  // burst ends at 1.0 s
  shards.levels[1].projectileLifetime = 2.0f;
  struct Case {
    const char* name;
    std::function<Engine::GameObject*()> acquire;  // the first projectile
    std::function<Engine::GameObject*()> first;    // the first live projectile now
    AbilityData* data;
    float levelUpAt;
    float checkAt;  // past the old timer, inside the new flight
  };
  FireballAbilityBehavior* fireball = nullptr;
  MeteorAbilityBehavior* meteor = nullptr;
  IceShardAbilityBehavior* shard = nullptr;
  // The abilities hold different projectile types, so the lambda is generic and reduces the front
  // of the live list to its game object. That gives one pointer type to compare before and after
  // the level change, and null when nothing is in flight.
  auto firstOf = [](auto* ability) -> Engine::GameObject* {
    const auto& live = ability->Projectiles().Live();
    return live.empty() ? nullptr : &live.front().Get()->GetGameObject();
  };
  // The checks fall between the old timer and the new flight's end. Fireball: old finish at 1.3 s,
  // new flight until 0.5 + 2.0 = 2.5 s, check at 1.5 s. Meteor: old finish near 3.29 s, new one
  // near 4.29 s, check at 3.5 s. Shards: 1.0 s, 2.5 s and 1.2 s.
  const Case cases[] = {
      {"fireball's finish after its burst",
       [&] { return firstOf(fireball = Acquire<FireballAbilityBehavior>(fireballs, 0, FIREBALL)); },
       [&] { return firstOf(fireball); }, &fireballs, 0.5f, 1.5f},
      {"meteor's finish after its impact",
       [&] { return firstOf(meteor = Acquire<MeteorAbilityBehavior>(meteors, 0, METEOR)); },
       [&] { return firstOf(meteor); }, &meteors, 1.0f, 3.5f},
      {"ice shard burst's end", [&] { return firstOf(shard = Acquire<IceShardAbilityBehavior>(shards, 0, ICE_SHARD)); },
       [&] { return firstOf(shard); }, &shards, 0.5f, 1.2f},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Engine::GameObject* before = c.acquire();
    ASSERT_NE(before, nullptr);
    Seconds(c.levelUpAt);
    // Only the data asset is upgraded. The acquired ability reacts to that by itself, ending its
    // current flights and launching the new level's first volley.
    c.data->Upgrade(1);
    Engine::GameObject* after = c.first();
    ASSERT_NE(after, nullptr) << "the new level's first volley left at once";
    // The rest of the row depends on this reuse. With a different object the old timer would have
    // nothing of the new flight to end, and the checks below would pass without testing anything.
    EXPECT_EQ(after, before) << "and took the pooled object back";
    Seconds(c.checkAt - c.levelUpAt);
    EXPECT_TRUE(after->ActiveSelf()) << "the old flight's timer did not end the new one";
    EXPECT_EQ(c.first(), after);
    for (IAbilityBehavior* ability : std::initializer_list<IAbilityBehavior*>{fireball, meteor, shard}) {
      if (ability != nullptr) ability->Clear();
    }
    fireball = nullptr, meteor = nullptr, shard = nullptr;
    Frames(1);
  }
}

// The fireball flies at 5 units a second and meets the enemies 2 units away after about 0.4 s,
// well before its 2 s lifetime. The burst radius of 1 covers all three, so a burst repeated per
// contact would show up as three hits on each of them.
TEST_F(ProjectileAbilitiesTest, AFireballBurstsOnceWhenSeveralEnemiesTouchItInOneStep) {
  FireballAbilityData fireballs;
  Fireballs(fireballs, 1, 0.1f, 100.0f, 2.0f, 2.0f);
  std::vector<const std::vector<float>*> taken;
  // Three enemies on one spot: the fireball reaches all of them in the same physics step.
  for (float y : {-0.05f, 0.0f, 0.05f}) taken.push_back(&WatchHits(SpawnAt({2.0f, y})));
  auto* ability = Acquire<FireballAbilityBehavior>(fireballs, 0, FIREBALL);
  FireballProjectileBehavior* fireball = ability->Projectiles().Live().front().Get();
  Seconds(1.0f);
  EXPECT_EQ(fireball->ExplosionCount(), 1);
  EXPECT_EQ(Played("Fireball Explosion"), 1);
  for (const std::vector<float>* list : taken) {
    // The size is asserted rather than expected because front() on an empty list is undefined.
    ASSERT_EQ(list->size(), 1u) << "each enemy is hurt by the one burst";
    EXPECT_FLOAT_EQ(list->front(), 2.0f * HERO_DAMAGE);
  }
}

// A shard component is built by hand, without pool, ability or template, and moved once from a
// position already past the edge. That isolates the bounce: the turn of the direction and the push
// back along it.
TEST_F(ProjectileAbilitiesTest, AShardBouncesBackInsideTheViewAndANearlyParallelOneIsNotFlungAway) {
  // The view is 5 high and 5 x 16/9 wide around the origin.
  const float right = CameraManager::RightBound();
  struct Case {
    const char* name;
    Engine::Vec2 direction;
    float turnedX;    // the direction's x after the bounce
    float boxRightX;  // where the box's right side ends up
  };
  // The box is 0.2 wide and centred 0.1 past the edge, so it overshoots by 0.2. In the second row
  // the push is 0.2 / 0.6, about 0.33 units along (-0.6, 0.8), which also moves the shard up by
  // about 0.27. That is why y is only required to stay below 1.
  const Case cases[] = {
      {"moving right: turned left and pushed back by the overshoot", {1.0f, 0.0f}, -1.0f, right},
      {"moving right and up: the push follows the new direction", {0.6f, 0.8f}, -0.6f, right},
      // A push of overshoot / x: without the guard, 0.2 / 1e-7 units (or NaN for 0).
      {"x barely right: turned, the push skipped", {1e-7f, 1.0f}, -1e-7f, right + 0.2f},
      {"x exactly 0 on the edge: nothing to turn, the push skipped", {0.0f, 1.0f}, 0.0f, right + 0.2f},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Engine::GameObject* object = Make("Shard");
    auto* box = object->AddComponent<Engine::BoxCollider2D>();
    box->SetSize({0.2f, 0.2f});
    auto* shard = object->AddComponent<IceShardProjectileBehavior>();
    // The collider has to be assigned here because no template fills the field in for this object.
    shard->shardCollider = box;
    // The box's right side 0.2 beyond the view's right edge.
    object->GetTransform().SetPosition({right + 0.1f, 0.0f, 0.0f});
    shard->Direction = {c.direction.x, c.direction.y, 0.0f};
    shard->Move(0.0f, 1.0f);
    const Engine::Vec3 p = object->GetTransform().Position();
    // A division of the overshoot by 0 would leave an infinite or NaN position, so the row stops
    // here before comparing anything with it.
    ASSERT_TRUE(std::isfinite(p.x) && std::isfinite(p.y));
    EXPECT_NEAR(shard->Direction.x, c.turnedX, 1e-6f);
    EXPECT_NEAR(shard->GetBounds().XMax(), c.boxRightX, 1e-3f);
    EXPECT_LT(std::fabs(p.y), 1.0f) << "not flung along the edge";
    Engine::Destroy(object);
  }
}

// Stakes have no lifetime, so nothing but a level change replaces them. A restart that only
// launched, without taking the old ones back, would leave 3 + 5 = 8 flying.
TEST_F(ProjectileAbilitiesTest, SilverStakesTakeEachNewLevel) {
  SilverStakesAbilityData stakes;
  Stakes(stakes);
  auto* ability = Acquire<SilverStakesAbilityBehavior>(stakes, 0, SILVER_STAKE);
  EXPECT_EQ(Played("Silver Stakes Launch"), 1);
  ASSERT_EQ(ability->Projectiles().LiveCount(), 3u);
  Seconds(5.0f);
  EXPECT_EQ(ability->Projectiles().LiveCount(), 3u) << "the stakes never expire";
  stakes.Upgrade(1);
  const auto& live = ability->Projectiles().Live();
  ASSERT_EQ(live.size(), 5u) << "the new level's count";
  for (const auto& ref : live) {
    const IceShardProjectileBehavior* stake = ref.Get();
    EXPECT_FLOAT_EQ(stake->Speed, 4.0f);
    EXPECT_FLOAT_EQ(stake->DamageMultiplier, 2.5f);
    EXPECT_FLOAT_EQ(stake->GetGameObject().GetTransform().LocalScale().x, 1.5f);
    // Stakes use the ice shard's projectile class, so the source has to be set to the stakes' own
    // type for their hits to be counted under it.
    EXPECT_EQ(stake->SourceAbility, AbilityType::SilverStakes);
  }
  // The count goes over the pool's whole stock, not the live list. A stake dropped from the list
  // but left active would be missed by the size check above and found here.
  size_t active = 0;
  for (const auto& ref : ability->Projectiles().PoolOf()->Entities()) active += ref.Get()->GetGameObject().ActiveSelf();
  EXPECT_EQ(active, 5u) << "the old level's stakes went back to the pool";
}

// ---- the shapes of the volleys ----

TEST_F(ProjectileAbilitiesTest, TwinDaggersOfFourFlyUpLeftDownAndRight) {
  TwinDaggerAbilityData rings;
  Rings(rings, 4, 100.0f, 1.0f);
  auto* ability = Acquire<TwinDaggerAbilityBehavior>(rings, 0, TWIN_DAGGER);
  const auto& live = ability->Projectiles().Live();
  ASSERT_EQ(live.size(), 4u);
  // The ring starts at the top and goes counterclockwise in quarter turns, and the live list keeps
  // launch order, so index 1 is left and index 3 is right.
  const Engine::Vec2 expected[] = {{0, 1}, {-1, 0}, {0, -1}, {1, 0}};
  for (size_t i = 0; i < 4; ++i) {
    SCOPED_TRACE(i);
    EXPECT_NEAR(live[i].Get()->Direction().x, expected[i].x, 1e-5f);
    EXPECT_NEAR(live[i].Get()->Direction().y, expected[i].y, 1e-5f);
    EXPECT_TRUE(live[i].Get()->KickBack);
  }
}

// The point is random, so the rule is checked over 300 draws, with the hero in the middle of the
// view where there is room on either side. The function is static, so no ability has to be
// acquired.
TEST_F(ProjectileAbilitiesTest, AMeteorNeverLandsOnTheHeroWhileTheViewHasRoom) {
  for (int i = 0; i < 300; ++i) {
    const Engine::Vec2 at = MeteorAbilityBehavior::ImpactPointFor({0.0f, 0.0f});
    ASSERT_GE(at.Magnitude(), MeteorAbilityBehavior::MIN_DISTANCE_FROM_HERO) << "draw " << i;
    ASSERT_LE(std::fabs(at.y), CameraManager::HalfHeight() + 1e-4f);
  }
}

// The three throws are due at 0, 0.2 and 0.4 s. The target is moved right after the first, so the
// other two find it out of reach. The 1 s wait covers both, and the 100 s cooldown keeps a new
// volley from adding a sound.
TEST_F(ProjectileAbilitiesTest, ABoomerangVolleyStopsWhenItsTargetWalksOutOfReach) {
  BoomerangAbilityData boomerangs;
  Boomerangs(boomerangs, 3, 0.2f, 100.0f, 1.0f, 1.0f);
  EnemyBehavior* target = SpawnAt({3.0f, 0.0f});
  Acquire<BoomerangAbilityBehavior>(boomerangs, 0, BOOMERANG);
  EXPECT_EQ(Played("Boomerang Throw"), 1);
  target->GetGameObject().GetTransform().SetPosition({8.5f, 0.0f, 0.0f});  // 8 is the reach
  Seconds(1.0f);
  EXPECT_EQ(Played("Boomerang Throw"), 1) << "no more of this volley";
}

// The full reach is 4 units in 2 s, so a step of 0.1 s adds 0.2 to the radius when the blade
// points up or down and 0.1 when it points sideways.
TEST_F(ProjectileAbilitiesTest, ARecoilerBladeWidensFastestPointingUpOrDown) {
  struct Case {
    const char* name;
    float startAngle;
    float rate;  // of the full reach per lifetime
  };
  const Case cases[] = {{"up", 0.0f, 1.0f}, {"down", 180.0f, 1.0f}, {"sideways", 90.0f, 0.5f}};
  // One blade is launched again for every row, so the radius of 0 checked after the first Advance
  // also shows that Launch resets what the previous row built up.
  Engine::GameObject* object = Make("Blade");
  auto* blade = object->AddComponent<RecoilerProjectileBehavior>();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    blade->ProjectileTravelDistance = 4.0f;
    blade->ProjectileLifetime = 2.0f;
    blade->AngularSpeed = 0.0f;  // held at its start angle
    blade->Launch({0.0f, 0.0f}, c.startAngle);
    blade->Advance(0.1f);  // the launch frame only records
    EXPECT_FLOAT_EQ(blade->Radius(), 0.0f);
    blade->Advance(0.1f);
    EXPECT_NEAR(blade->Radius(), 0.1f * (4.0f / 2.0f) * c.rate, 1e-5f);
  }
}

}  // namespace

namespace {

using namespace Brannoch;
using namespace Brannoch::Abilities;

// The fireballs leave at 0, 0.05 and 0.1 s and live 5 s, so at 0.2 s all three are in the air with
// their expiry still pending when the ability is cleared.
TEST_F(ProjectileAbilitiesTest, ClearingAnAbilityTakesItsFlightsAndItsPoolWithIt) {
  // What an evolution does to the ingredient it replaces.
  FireballAbilityData fireballs;
  Fireballs(fireballs, 3, 0.05f, 100.0f, 5.0f, 1.0f);
  IceShardAbilityData shards;
  Shards(shards, 4, 100.0f, 5.0f, 1.0f);
  auto* fireball = Acquire<FireballAbilityBehavior>(fireballs, 0, FIREBALL);
  auto* shard = Acquire<IceShardAbilityBehavior>(shards, 0, ICE_SHARD);
  Seconds(0.2f);
  ASSERT_EQ(fireball->Projectiles().LiveCount(), 3u);
  ASSERT_EQ(shard->Projectiles().LiveCount(), 4u);
  fireball->Clear();
  shard->Clear();
  Frames(2);
  std::vector<FireballProjectileBehavior*> fireballsLeft;
  std::vector<IceShardProjectileBehavior*> shardsLeft;
  // The world itself is searched, because the live lists and pools belong to the cleared abilities
  // and the two ability pointers are not used again after Clear.
  world->FindObjectsOfType(fireballsLeft, true);
  world->FindObjectsOfType(shardsLeft, true);
  EXPECT_TRUE(fireballsLeft.empty()) << "the pool's objects went with the ability";
  EXPECT_TRUE(shardsLeft.empty());
  EXPECT_EQ(Played("Fireball Explosion"), 0) << "a cleared fireball bursts no more";
  // The wait is longer than the 5 s lifetime. Had an expiry timer survived the clearing, its burst
  // would have sounded at about 5 s.
  Seconds(6.0f);
  EXPECT_EQ(Played("Fireball Explosion"), 0);
}

}  // namespace
