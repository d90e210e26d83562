// The orbiting and aura abilities around a live hero: the shield's breaks
// and its one refill, the orbs fired one per cooldown at an enemy in
// reach, the shooting stars' cycle and a level change in the middle of it,
// the aura's hurting rhythm, its slow-down, and an enemy that died inside
// an aura and lives again elsewhere.
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "game/abilities/AbilityDataKinds.h"
#include "game/abilities/orbit/ArcaneOrbsAbilityBehavior.h"
#include "game/abilities/orbit/ArcaneShieldAbilityBehavior.h"
#include "game/abilities/orbit/GuardianEyeAbilityBehavior.h"
#include "game/abilities/orbit/ShootingStarsAbilityBehavior.h"
#include "game/abilities/orbit/TimeZoneAbilityBehavior.h"
#include "game/abilities/orbit/VoidStarAbilityBehavior.h"
#include "tests/fixtures/AbilityKit.h"

namespace {

using namespace Brannoch;
using namespace Brannoch::Abilities;
using Brannoch::Enemy::EnemyBehavior;

using OrbitAbilitiesTest = Testing::AbilityWorldTest;
// Taken from the fixture so that an expected hit can be written as a level's damage times the
// hero's.
constexpr float HERO_DAMAGE = Testing::AbilityWorldTest::HERO_DAMAGE;

constexpr const char* SHIELD_ORB = "templates/abilities/projectiles/arcane_shield_orb.json";
constexpr const char* ARCANE_ORB = "templates/abilities/projectiles/arcane_orb.json";
constexpr const char* STAR = "templates/abilities/projectiles/shooting_star.json";
constexpr const char* VOID_STAR = "templates/abilities/projectiles/void_star.json";

// The orbs' trigger handler is called by hand, so the order and moment of the breaks are exact.
// The refill is due 0.6 s after the third break, and the checks at 0.5 s and 0.7 s stand on either
// side of it.
TEST_F(OrbitAbilitiesTest, TheLastShieldOrbBrokenStartsOneRefillWhateverBreaksMeanwhile) {
  ArcaneShieldAbilityData data;
  data.levels.resize(1);
  data.levels[0].maxOrbs = 3, data.levels[0].refillDelay = 0.6f, data.levels[0].damage = 2.0f;
  auto* shield = AcquireWith<ArcaneShieldAbilityBehavior>(data, 0, &ArcaneShieldAbilityBehavior::orbPrefab, SHIELD_ORB);
  EXPECT_EQ(Played("Arcane Shield Refill"), 1);
  ASSERT_EQ(shield->Orbs().size(), 3u);
  // Placed far out: its collider is needed for the direct calls below, but it should not run into
  // the orbs by itself.
  EnemyBehavior* enemy = SpawnAt({20.0f, 0.0f});
  Engine::Collider2D& body = *enemy->enemyCollider.Get();
  std::vector<ArcaneShieldOrbProjectile*> orbs;
  // The pointers are copied out first because a break takes the orb off the shield's own list,
  // which would change under a loop that breaks orbs while walking it.
  for (const auto& ref : shield->Orbs()) orbs.push_back(ref.Get());

  orbs[0]->OnTriggerEnter2D(body);
  orbs[1]->OnTriggerEnter2D(body);
  EXPECT_EQ(shield->Orbs().size(), 1u);
  EXPECT_FALSE(shield->IsRefilling()) << "an orb is left";
  orbs[2]->OnTriggerEnter2D(body);
  EXPECT_TRUE(shield->IsRefilling());
  EXPECT_EQ(Played("Arcane Shield Break"), 3);
  orbs[2]->OnTriggerEnter2D(body);  // a broken orb breaks no more
  EXPECT_EQ(Played("Arcane Shield Break"), 3);

  Seconds(0.5f);  // every frame with no orb asks for a refill: still the one
  EXPECT_TRUE(shield->Orbs().empty());
  // If the repeated requests restarted the delay, 0.6 s would never run out and the orbs would
  // still be missing here, at 0.7 s.
  Seconds(0.2f);
  EXPECT_EQ(shield->Orbs().size(), 3u) << "back after the refill delay, counted from the last break";
  // One sound came with the acquisition and one with this refill; a second refill queued by the
  // extra requests would make it three.
  EXPECT_EQ(Played("Arcane Shield Refill"), 2);
  EXPECT_FALSE(shield->IsRefilling());
  for (const auto& ref : shield->Orbs()) EXPECT_FLOAT_EQ(ref.Get()->DamageMultiplier, 2.0f);
}

TEST_F(OrbitAbilitiesTest, ArcaneOrbsFireOnePerCooldownAtAnEnemyInReachAndRefillAfterTheLast) {
  ArcaneOrbsAbilityData data;
  data.levels.resize(1);
  data.levels[0].maxOrbs = 2, data.levels[0].fireCooldown = 0.4f, data.levels[0].detectRadius = 6.0f;
  struct Case {
    const char* name;
    Engine::Vec2 enemyAt;
    std::vector<std::pair<float, size_t>> onRing;  // at this time since acquisition, this many orbs circle
  };
  // The checks bracket the moments when the count changes: 0.46 and 0.60 the first shot, 0.86 and
  // 1.0 the second, 1.26 and 1.42 the return of the set. The second enemy stands at 7 against a
  // radius of 6, so both orbs must still circle after 2 s.
  const Case cases[] = {
      // Firing allowed from 0.5; one at 0.5, one at 0.9; the set comes back at 1.3 and fires again at 1.8.
      {"an enemy in reach",
       {4.0f, 0.0f},
       {{0.46f, 2}, {0.60f, 1}, {0.86f, 1}, {1.0f, 0}, {1.26f, 0}, {1.42f, 2}, {1.80f, 2}, {1.96f, 1}}},
      {"an enemy beyond the detection radius", {7.0f, 0.0f}, {{0.60f, 2}, {2.0f, 2}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EnemyBehavior* enemy = SpawnAt(c.enemyAt);
    auto* orbs = AcquireWith<ArcaneOrbsAbilityBehavior>(data, 0, &ArcaneOrbsAbilityBehavior::orbPrefab, ARCANE_ORB);
    float now = 0.0f;
    for (const auto& [at, count] : c.onRing) {
      // The listed times count from the acquisition, so the wait is only the gap since the last
      // check: from 0.46 to 0.60 it is 0.14 s.
      Seconds(at - now);
      now = at;
      EXPECT_EQ(orbs->Orbs().size(), count) << "at " << at;
    }
    // Both the orbs and the enemy must go before the next case; an enemy left at 4 units would
    // draw fire in the case that expects none.
    orbs->Clear();
    enemy->Kill();
    Seconds(1.0f);
  }
}

TEST_F(OrbitAbilitiesTest, ShootingStarsComeBackAfterTheRestOfTheCooldownButNeverSoonerThanHalfASecond) {
  struct Case {
    const char* name;
    float lifetime;
    float cooldown;
    float period;  // from one ring to the next
  };
  // A ring starts to close 0.5 s before its lifetime ends, so it is out for 3 - 0.5 = 2.5 s. It
  // then stays away for cooldown minus lifetime, but at least 0.5 s: 6 - 3 = 3 gives a period of
  // 5.5, while 3.2 - 3 = 0.2 is raised to 0.5 and gives 3.0.
  const Case cases[] = {
      {"lifetime 3, cooldown 6: 2.5 out, 3 away", 3.0f, 6.0f, 5.5f},
      {"lifetime 3, cooldown 3.2: 2.5 out, half a second away", 3.0f, 3.2f, 3.0f},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ShootingStarAbilityData data;
    data.levels.resize(1);
    data.levels[0].projectileLifetime = c.lifetime, data.levels[0].abilityCooldown = c.cooldown;
    data.levels[0].projectilesCount = 3;
    // The sound counts run on from case to case unless the list is emptied.
    sounds.played.clear();
    auto* stars = AcquireWith<ShootingStarsAbilityBehavior>(data, 0, &ShootingStarsAbilityBehavior::starPrefab, STAR);
    ASSERT_EQ(stars->Stars().size(), 3u);
    // Each ring hides (and sounds) 2.5 s after it came.
    Seconds(2.5f + c.period - 0.1f);
    // The second sound is due at 2.5 s plus one period, which is 8.0 s in the first case and 5.5 s
    // in the second. The two checks fall 0.1 s before and after it.
    EXPECT_EQ(Played("Shooting Stars Launch"), 1);
    Seconds(0.2f);
    EXPECT_EQ(Played("Shooting Stars Launch"), 2);
    stars->Clear();
    Frames(1);
  }
}

// The upgrade lands at 0.7 s, in the middle of the old ring's close. Anything left running from
// that close would end at 1.0 s and pull in or hide the new stars, so the state is read at 1.5 s.
TEST_F(OrbitAbilitiesTest, ALevelChangeWhileTheStarsHideOpensTheNewRingFully) {
  ShootingStarAbilityData data;
  data.levels.resize(2);
  for (ShootingStartAbilityLevel& l : data.levels) l.projectileLifetime = 1.0f, l.abilityCooldown = 5.0f;
  data.levels[0].projectilesCount = 2;
  data.levels[1].projectilesCount = 3;
  data.levels[1].projectileLifetime = 3.0f;  // the new ring stays out until 3.2 s
  auto* stars = AcquireWith<ShootingStarsAbilityBehavior>(data, 0, &ShootingStarsAbilityBehavior::starPrefab, STAR);
  Seconds(0.7f);  // the ring closes from 0.5 to 1.0
  EXPECT_LT(stars->RadiusMultiplier(), 1.0f);
  data.Upgrade(1);
  ASSERT_EQ(stars->Stars().size(), 3u);
  Seconds(0.8f);  // past the old close's end and the new opening's
  EXPECT_NEAR(stars->RadiusMultiplier(), 1.0f, 1e-4f) << "the old close did not shut the new ring";
  // The multiplier alone does not prove the stars are right: a leftover shrink could act on a
  // star's own scale or active flag, so these are checked star by star. The distance is measured
  // from the origin, where the hero stands.
  for (const auto& ref : stars->Stars()) {
    ShootingStarProjectile* star = ref.Get();
    EXPECT_TRUE(star->GetGameObject().ActiveSelf()) << "no old shrink put it away";
    EXPECT_NEAR(star->GetGameObject().GetTransform().LocalScale().x, 1.0f, 1e-4f);
    const Engine::Vec3 p = star->GetGameObject().GetTransform().Position();
    EXPECT_NEAR(std::hypot(p.x, p.y), data.levels[1].radius, 1e-3f) << "on the ring, not on the hero";
  }
}

TEST_F(OrbitAbilitiesTest, VoidStarsStayAndEachLevelBringsItsRing) {
  VoidStarAbilityData data;
  data.levels.resize(2);
  data.levels[0].projectilesCount = 2;
  data.levels[1].projectilesCount = 4;
  auto* stars = AcquireWith<VoidStarAbilityBehavior>(data, 0, &VoidStarAbilityBehavior::starPrefab, VOID_STAR);
  EXPECT_EQ(Played("Void Stars Launch"), 1);
  Seconds(10.0f);
  EXPECT_EQ(stars->Stars().size(), 2u);
  data.Upgrade(1);
  Seconds(1.0f);
  size_t active = 0;
  // Active objects are counted instead of list entries, so a hidden star would not pass for one of
  // the four.
  for (const auto& ref : stars->Stars()) active += ref.Get()->GetGameObject().ActiveSelf() ? 1 : 0;
  EXPECT_EQ(active, 4u);
}

// ---- auras ----

void Eye(GuardianEyeAbilityData& data, float cooldown) {
  // One level with a radius of 1.5: the tests put an enemy at 1 unit to be inside and at 6 units
  // to be well outside.
  data.levels.resize(1);
  data.levels[0].fieldRadius = 1.5f, data.levels[0].damage = 0.5f, data.levels[0].damageCooldown = cooldown;
}

// Builds an aura from bare components instead of a template. The trigger collider is assigned
// before Init, so the aura has it when its level is first applied. The layer matters as well,
// because the physics only tests layers that are set to meet.
template <class B>
B* AuraOn(Testing::AbilityWorldTest& test, AbilityData& data, Engine::GameObject* object) {
  auto* collider = object->AddComponent<Engine::CircleCollider2D>();
  collider->isTrigger = true;
  object->SetLayer(8);
  auto* aura = object->AddComponent<B>();
  aura->abilityCollider = collider;
  aura->Init(&data, 0);
  (void)test;
  return aura;
}

TEST_F(OrbitAbilitiesTest, AnEnemyInTheGuardianEyeIsHurtOnEntryAndOncePerEffectiveCooldown) {
  GuardianEyeAbilityData data;
  Eye(data, 0.5f);
  player->RecalculateCooldownMuliplier(0.5f);  // every 0.25 s
  EnemyBehavior* enemy = SpawnAt({1.0f, 0.0f});
  const std::vector<float>& taken = WatchHits(enemy);
  auto* eye = AuraOn<GuardianEyeAbilityBehavior>(*this, data, Make("Eye"));
  // With a gap slightly over 0.25 s the fifth hit falls near 1.04 s and a sixth would fall near
  // 1.30 s, so 1.15 s leaves room on both sides.
  Seconds(1.15f);
  ASSERT_EQ(taken.size(), 5u) << "entry, then about 0.26, 0.52, 0.78 and 1.04 s later";
  for (float hit : taken) EXPECT_FLOAT_EQ(hit, 0.5f * HERO_DAMAGE);
  EXPECT_NEAR(statistics->DamageOf(AbilityType::GuardianEye), 5 * 0.5f * HERO_DAMAGE, 1e-3f);
  EXPECT_EQ(Played("Guardian Eye"), 1) << "once per 5 s";
  enemy->GetGameObject().GetTransform().SetPosition({6.0f, 0.0f, 0.0f});
  Seconds(1.0f);
  EXPECT_FALSE(eye->IsInside(enemy)) << "a leaving enemy is forgotten";
  EXPECT_EQ(taken.size(), 5u);
}

// An enemy comes back from its pool at the same address. An aura that remembered the dead one by
// pointer would go on hurting it wherever it next appears, so death has to remove the entry just
// as leaving does.
TEST_F(OrbitAbilitiesTest, AnEnemyThatDiedInsideAnAuraIsNotHurtWhenItLivesAgainElsewhere) {
  GuardianEyeAbilityData data;
  Eye(data, 0.3f);
  EnemyBehavior* enemy = SpawnAt({1.0f, 0.0f});
  auto* eye = AuraOn<GuardianEyeAbilityBehavior>(*this, data, Make("Eye"));
  Seconds(0.2f);
  ASSERT_TRUE(eye->IsInside(enemy));
  enemy->Kill();
  Seconds(3.0f);  // dissolved and back in its pool
  ASSERT_FALSE(enemy->GetGameObject().ActiveSelf());
  EXPECT_EQ(eye->InsideCount(), 0u);
  EnemyBehavior* again = SpawnAt({6.0f, 0.0f});
  // Without this the test would prove nothing, since a different enemy was never in the aura's
  // list.
  ASSERT_EQ(again, enemy) << "the pool hands the same enemy out again";
  const std::vector<float>& taken = WatchHits(again);
  // More than six cooldowns of 0.3 s, ample time for a stale entry to show as a hit.
  Seconds(2.0f);
  EXPECT_TRUE(taken.empty()) << "far from the aura, never hurt by it";
}

TEST_F(OrbitAbilitiesTest, TheTimeGazerSlowsWhatIsInsideAndLetsItGoAtFullSpeed) {
  TimeGazerAbilityData data;
  data.levels.resize(2);
  data.levels[0].fieldRadius = 1.5f, data.levels[0].slowDownMultiplier = 0.4f, data.levels[0].damageCooldown = 1.0f;
  data.levels[1] = data.levels[0];
  data.levels[1].slowDownMultiplier = 0.9f;  // later levels keep the first factor
  EnemyBehavior* enemy = SpawnAt({1.0f, 0.0f});
  auto* gazer = AuraOn<TimeZoneAbilityBehavior>(*this, data, Make("Gazer"));
  Seconds(0.2f);
  EXPECT_FLOAT_EQ(enemy->CachedSpeedMultiplier(), 0.4f);
  data.Upgrade(1);
  // The upgrade offers 0.9, but the effect must still read the 0.4 it was created with.
  EXPECT_FLOAT_EQ(gazer->SlowDownEffect().Modifier(), 0.4f);
  // This ends at 5.4 s in all: past the second sound at 5 s and well before a third at 10 s.
  Seconds(5.2f);
  EXPECT_EQ(Played("Time Gazer"), 2) << "at once and 5 s later";
  enemy->GetGameObject().GetTransform().SetPosition({6.0f, 0.0f, 0.0f});
  Seconds(0.2f);
  EXPECT_FLOAT_EQ(enemy->CachedSpeedMultiplier(), 1.0f);
}

}  // namespace
