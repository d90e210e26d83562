// One enemy's life as the horde lives it: spawned from its kind's entry,
// hurt only through TakeDamage, showing batched numbers and one hit sound a
// frame for the whole horde, slowed by effects, frozen in its animation far
// from the hero, and dying exactly once per life so a pooled enemy starts the
// next one clean.
#include <algorithm>
#include <cmath>
#include <functional>
#include <limits>
#include <string>
#include <vector>

#include "engine/animation/Animator.h"
#include "engine/animation/AnimatorControllerData.h"
#include "engine/render/Material.h"
#include "game/core/RunDamageStatistics.h"
#include "tests/fixtures/EnemyKit.h"

namespace {

using Brannoch::Effect;
using Brannoch::EffectType;
using Brannoch::EnemyType;
using Brannoch::WaveOverride;
using Brannoch::Enemy::EnemyBehavior;

constexpr float DT = 0.02f;  // one frame is one fixed step

class EnemyBehaviorTest : public Testing::EnemyWorldTest {
 protected:
  // A hero at the origin and a spawner with one kind of this many HP.
  void Horde(float hp, float speed = 1.0f) {
    // The hero stands at the origin, so an enemy spawned at positive x with y of 0 walks straight
    // down the x axis. The tests read their distances from that.
    MakePlayer();
    AddKind(EnemyType::Slime, hp, speed);
    MakeSpawner();
    Step();
  }
  EnemyBehavior* SpawnAt(Engine::Vec2 at) { return spawner->Spawn(EnemyType::Slime, at); }
  // Time passes in whole frames of DT, so 0.3 seconds is 15 frames and hits made between two calls
  // fall in the same frame.
  void Seconds(float seconds) { StepSeconds(seconds, DT); }
};

TEST_F(EnemyBehaviorTest, DamageNumbersGatherSmallHitsAndShowAtMostOneEveryFifthOfASecond) {
  struct Hit {
    float damage;
    float after;  // real seconds since the previous hit
  };
  struct Case {
    const char* name;
    std::vector<Hit> hits;
    std::vector<std::string> shown;
  };
  // In the third case the 3 shows at once, the 1.0 comes 0.05 s later and is held, and the 1.5
  // comes at 0.25 s, when the held 2.5 may show as 2. In the last, 2 is held at 0.05 s and joins
  // the 1 at 0.35 s to make the second 3.
  const Case cases[] = {
      {"a hit below one shows nothing", {{0.4f, 0}}, {}},
      {"0.4 then 0.7 shows 1 (1.1 rounded)", {{0.4f, 0}, {0.7f, 0.3f}}, {"1"}},
      {"2.5 gathered inside the interval shows 2", {{3.0f, 0}, {1.0f, 0.05f}, {1.5f, 0.2f}}, {"2", "3"}},
      {"inside the interval the damage waits for the next number",
       {{3.0f, 0}, {2.0f, 0.05f}, {1.0f, 0.3f}},
       {"3", "3"}},
  };
  // The assertion has to stop the test here: with no numbers display, a case that expects nothing
  // shown would prove nothing.
  ASSERT_NE(MakeDamageNumbers(), nullptr);
  Horde(1000.0f);
  float y = 0.0f;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Seconds(1.0f);  // the last case's numbers have retired
    ASSERT_TRUE(ShownNumbers().empty());
    // Each case gets its own enemy 2 units above the last, because the earlier ones are never
    // killed and damage held for one must not reach another.
    EnemyBehavior* enemy = SpawnAt({20.0f, y += 2.0f});
    ASSERT_NE(enemy, nullptr);
    for (const Hit& hit : c.hits) {
      if (hit.after > 0.0f) Seconds(hit.after);
      enemy->TakeDamage(hit.damage);
    }
    std::vector<std::string> shown = ShownNumbers();
    // Only which numbers are on screen matters, not their order, so both lists are compared
    // sorted. Expected texts must therefore be written in string order, as {"2", "3"} is although
    // the 3 shows first.
    std::sort(shown.begin(), shown.end());
    EXPECT_EQ(shown, c.shown);
  }
}

TEST_F(EnemyBehaviorTest, ANewLifeOwesNoNumberFromTheLastOne) {
  ASSERT_NE(MakeDamageNumbers(), nullptr);
  Horde(5.0f);
  EnemyBehavior* enemy = SpawnAt({4, 0});
  Seconds(0.5f);
  enemy->TakeDamage(0.9f);  // owed: below one
  enemy->Kill();
  Seconds(1.0f);  // dissolved, back in the pool, the number of nothing retired
  EnemyBehavior* again = SpawnAt({4, 0});
  ASSERT_EQ(again, enemy) << "the pool hands the same object out again";
  // The debt is read before any new hit, so this checks the reset itself, while the hit of 0.5
  // below checks what a player would see: 0.9 + 0.5 is 1.4 and would show a number if the debt
  // survived.
  EXPECT_EQ(again->PendingDamageText(), 0.0f);
  again->TakeDamage(0.5f);
  EXPECT_TRUE(ShownNumbers().empty()) << "0.9 of the last life plus 0.5 must not make a number";
}

TEST_F(EnemyBehaviorTest, FiftyEnemiesHitInOneFramePlayOneHitSound) {
  Horde(100.0f);
  std::vector<EnemyBehavior*> enemies;
  for (int i = 0; i < 50; ++i) enemies.push_back(SpawnAt({5.0f + 0.1f * static_cast<float>(i), 5}));
  Seconds(0.5f);
  // No step runs inside this loop, so all fifty hits share one frame and the limit for the whole
  // horde leaves a single sound.
  for (EnemyBehavior* e : enemies) e->TakeDamage(1.0f);
  EXPECT_EQ(HitSounds(), 1);
  Step(1, DT);
  enemies[0]->TakeDamage(1.0f);  // next frame, but inside its own interval
  EXPECT_EQ(HitSounds(), 1);
  enemies[1]->TakeDamage(1.0f);  // another enemy, new frame: it may sound
  EXPECT_EQ(HitSounds(), 2);
  // With the frame stepped above, this makes 0.27 s since the first enemy's opening hit, long
  // enough for its own interval to have run out.
  Seconds(0.25f);
  enemies[0]->TakeDamage(1.0f);
  EXPECT_EQ(HitSounds(), 3);
}

TEST_F(EnemyBehaviorTest, OverridesAndStageMultipliersMakeHPAndContactDamage) {
  struct Case {
    const char* name;
    float damage;
    float stageHP, stageDamage;
    WaveOverride wave;
    std::vector<float> damageEffects;
    float maxHP, contact;
  };
  WaveOverride hp50;
  hp50.useHPOverride = true;
  hp50.hpOverride = 50;
  WaveOverride damage4;
  damage4.useDamageOverride = true;
  damage4.damageOverride = 4;
  // The two overrides act differently. The HP override of 50 is final, so the stage's 3 does not
  // touch it, while the damage override of 4 only replaces the 7 given to SetDamage and is still
  // multiplied: 4 x 2 x 1.5 = 12. With no override, damage is 2 x 1 x 2.0 x 0.5 = 2.
  const Case cases[] = {
      {"an HP override replaces the stage's product", 1, 3, 1, hp50, {}, 50, 1},
      {"without an override the stage multiplies the kind's 10", 1, 3, 1, {}, {}, 30, 1},
      {"a damage override of 4, a stage's 2 and an effect of 1.5", 7, 1, 2, damage4, {1.5f}, 10, 12},
      {"two damage effects multiply", 2, 1, 1, {}, {2.0f, 0.5f}, 10, 2},
  };
  Horde(10.0f);
  StartStage(1, 1);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // The multipliers are changed on the running stage before the spawn, so the new enemy is made
    // under this case's numbers and not the previous one's.
    stages.stages[0].enemyHP = c.stageHP;
    stages.stages[0].enemyDamage = c.stageDamage;
    EnemyBehavior* enemy = spawner->SpawnAtPosition(EnemyType::Slime, &c.wave, {8, 8});
    ASSERT_NE(enemy, nullptr);
    enemy->SetDamage(c.damage);
    std::vector<Effect> effects;
    for (float m : c.damageEffects) effects.emplace_back(EffectType::Damage, m);
    enemy->AddEffects(effects);
    EXPECT_FLOAT_EQ(enemy->MaxHP(), c.maxHP);
    EXPECT_FLOAT_EQ(enemy->HP(), c.maxHP);
    EXPECT_FLOAT_EQ(enemy->GetDamage(), c.contact);
    enemy->Kill();
  }
}

TEST_F(EnemyBehaviorTest, SpeedEffectsCountOnceEachMultiplyAndLeaveWithDeath) {
  Horde(100.0f, 2.0f);
  EnemyBehavior* enemy = SpawnAt({10, 0});
  // The two slows have equal values on purpose: effects are told apart by which object was added,
  // not by type and number. Adding slowA twice gives 0.5, while slowA with slowB gives 0.25.
  const Effect slowA(EffectType::Speed, 0.5f);
  const Effect slowB(EffectType::Speed, 0.5f);
  struct Stage {
    const char* name;
    std::function<void()> act;
    float multiplier;
  };
  // The stages run in order on one enemy and each builds on the effects left by the one before, so
  // they cannot be reordered or run alone.
  const Stage stages_[] = {
      {"no effect", [] {}, 1.0f},
      {"one slow", [&] { enemy->AddEffect(slowA); }, 0.5f},
      {"the same slow object again counts once", [&] { enemy->AddEffect(slowA); }, 0.5f},
      {"two distinct slows multiply", [&] { enemy->AddEffect(slowB); }, 0.25f},
      {"removing one restores the other's", [&] { enemy->RemoveEffect(slowA); }, 0.5f},
  };
  for (const Stage& stage : stages_) {
    SCOPED_TRACE(stage.name);
    stage.act();
    // The position is taken again before each step, so only this frame's walk is measured. At a
    // multiplier of 0.25 that is 2 x 0.25 x 0.02 = 0.01 units toward the hero.
    const float x = enemy->Position2D().x;
    Step(1, DT);
    EXPECT_FLOAT_EQ(enemy->CachedSpeedMultiplier(), stage.multiplier);
    EXPECT_NEAR(x - enemy->Position2D().x, 2.0f * stage.multiplier * DT, 1e-4f);
  }
  // Dying slowed must not bring the slow into the next life from the pool.
  enemy->Kill();
  // One second outlasts the 0.52 s dissolve, so the object is back in the pool and the next spawn
  // can return it.
  Seconds(1.0f);
  EnemyBehavior* again = SpawnAt({10, 0});
  ASSERT_EQ(again, enemy);
  Step(1, DT);
  EXPECT_FLOAT_EQ(again->CachedSpeedMultiplier(), 1.0f);
  EXPECT_NEAR(10.0f - again->Position2D().x, 2.0f * DT, 1e-4f);
}

TEST_F(EnemyBehaviorTest, FarFromTheHeroTheAnimationFreezesButTheEnemyKeepsWalking) {
  Engine::AnimatorControllerData controller;
  controller.parameters = {{"MoveX", Engine::AnimatorParameterType::Float, 0.0f},
                           {"MoveY", Engine::AnimatorParameterType::Float, 0.0f}};
  // The Bat is set up in full before Horde makes the spawner, and this reference is not used again
  // once Horde has added a second kind.
  Brannoch::EnemyData& kind = AddKind(EnemyType::Bat, 10.0f, 3.0f);
  kind.animation = Engine::AssetRef<Engine::AnimatorControllerData>("test walk", &controller);
  kind.prefab.Get()->GetTransform().GetChild(0)->GetGameObject().AddComponent<Engine::Animator>();
  // The behavior on the prefab is pointed at the animator on the prefab's own child. The test
  // later reads the animator through the spawned enemy's field, not through the prefab.
  kind.prefab.Get()->GetComponent<EnemyBehavior>()->enemyAnimator =
      kind.prefab.Get()->GetTransform().GetChild(0)->GetGameObject().GetComponent<Engine::Animator>();
  Horde(10.0f);
  // 14 units is outside the 12 within which the animation runs, so the enemy begins its life
  // frozen.
  EnemyBehavior* enemy = spawner->Spawn(EnemyType::Bat, {14, 0});
  ASSERT_NE(enemy, nullptr);
  Engine::Animator* animator = enemy->enemyAnimator.Get();
  ASSERT_NE(animator, nullptr);
  Step(1, DT);
  EXPECT_TRUE(enemy->IsAnimatorFrozen());
  EXPECT_EQ(animator->speed, 0.0f);
  EXPECT_LT(enemy->Position2D().x, 14.0f) << "frozen is only the animation";
  // 3 units a second brings it inside 12 within a second.
  Seconds(1.0f);
  EXPECT_FALSE(enemy->IsAnimatorFrozen());
  EXPECT_EQ(animator->speed, 1.0f);
  // The hero is straight to the left, so the walking direction is (-1, 0). The value shows that
  // the parameters are fed again after the thaw, as the controller starts MoveX at 0.
  EXPECT_FLOAT_EQ(animator->GetFloat("MoveX"), -1.0f);
}

TEST_F(EnemyBehaviorTest, DieRunsOncePerLifeSoALateDissolveCannotTakeBackAReusedEnemy) {
  Horde(5.0f);
  EnemyBehavior* enemy = SpawnAt({4, 0});
  int deaths = 0;
  enemy->onEnemyDied.Add([&](EnemyBehavior*) { ++deaths; });
  enemy->Kill();
  Seconds(0.3f);
  // Had this second death restarted the dissolve, it would end at 0.3 + 0.52 = 0.82 s. The enemy
  // is reused at 0.6 s and watched until 1.1 s, so a late return to the pool would fall inside the
  // new life and fail the test.
  enemy->Die(true);  // a second death in the same life: ignored
  enemy->Kill();
  EXPECT_EQ(deaths, 1);
  Seconds(0.3f);  // the first dissolve (0.52 s) has ended
  ASSERT_FALSE(enemy->GetGameObject().ActiveSelf());
  EnemyBehavior* again = SpawnAt({4, 0});
  ASSERT_EQ(again, enemy);
  Seconds(0.5f);  // where a restarted dissolve would have ended
  EXPECT_TRUE(again->GetGameObject().ActiveSelf());
  EXPECT_TRUE(again->IsAlive());
}

TEST_F(EnemyBehaviorTest, NonFiniteDamageIsRefusedWithALineAndTheEnemyStaysKillable) {
  Horde(10.0f);
  EnemyBehavior* enemy = SpawnAt({4, 0});
  // Each value could do its own harm if it reached the HP: a NaN makes every later comparison
  // false, so the enemy could never die, plus infinity would kill at once and minus infinity would
  // heal without end.
  for (float bad : {std::numeric_limits<float>::quiet_NaN(), std::numeric_limits<float>::infinity(),
                    -std::numeric_limits<float>::infinity()}) {
    enemy->TakeDamage(bad);
    EXPECT_FLOAT_EQ(enemy->HP(), 10.0f);
  }
  EXPECT_EQ(logs.Count("enemy.damage_not_finite"), 3);
  // Exactly the full HP is dealt, so the kill also proves that the refused hits left a plain 10
  // behind.
  enemy->TakeDamage(10.0f);
  EXPECT_FALSE(enemy->IsAlive());
}

// The run's summary reads each ability's damage from the one damage call:
// hits an enemy could take count for their source, refused ones do not.
TEST_F(EnemyBehaviorTest, AbilityHitsAreCountedForTheirSourceOnlyWhenTheyLand) {
  Horde(10.0f);
  // The statistics belong to the world's services, where the damage call is expected to find them,
  // and are cleared so that only the hits below are counted.
  auto& statistics = world->Services().GetOrAdd<Brannoch::RunDamageStatistics>();
  statistics.Clear();
  EnemyBehavior* first = SpawnAt({4, 0});
  EnemyBehavior* second = SpawnAt({4, 4});
  first->TakeDamage(3.0f, Brannoch::AbilityType::WoodenWand);
  second->TakeDamage(4.0f, Brannoch::AbilityType::WoodenWand);
  second->TakeDamage(2.5f, Brannoch::AbilityType::SteelSword);
  first->TakeDamage(std::numeric_limits<float>::quiet_NaN(), Brannoch::AbilityType::SteelSword);
  first->IsInvulnerable = true;
  first->TakeDamage(5.0f, Brannoch::AbilityType::SteelSword);
  first->IsInvulnerable = false;
  // The wand's 3 left 7 of the 10 HP, so this hit is exactly lethal. The 9 that follows meets a
  // dead enemy and the bow's total stays 7.
  first->TakeDamage(7.0f, Brannoch::AbilityType::VeteranBow);  // the killing hit counts whole
  first->TakeDamage(9.0f, Brannoch::AbilityType::VeteranBow);  // a dead enemy takes nothing
  EXPECT_DOUBLE_EQ(statistics.DamageOf(Brannoch::AbilityType::WoodenWand), 7.0);
  EXPECT_DOUBLE_EQ(statistics.DamageOf(Brannoch::AbilityType::SteelSword), 2.5);
  EXPECT_DOUBLE_EQ(statistics.DamageOf(Brannoch::AbilityType::VeteranBow), 7.0);
  EXPECT_DOUBLE_EQ(statistics.DamageOf(Brannoch::AbilityType::Fireball), 0.0);
}

TEST_F(EnemyBehaviorTest, AHitThatKillsFlashesBeforeTheDissolveAndKillDoesNot) {
  Horde(10.0f);
  EnemyBehavior* hit = SpawnAt({4, 0});
  EnemyBehavior* killed = SpawnAt({4, 4});
  hit->TakeDamage(10.0f);
  killed->Kill();
  // Four frames are 0.08 s after both deaths, early enough that the struck enemy still shows its
  // flash while the other has only its dissolve colour.
  Step(4, DT);  // inside the flash's rise
  auto overlay = [](EnemyBehavior* e) {
    return e->spriteRenderer.Get()->CurrentMaterial()->GetColor(Engine::Material::OverlayId());
  };
  EXPECT_GT(overlay(hit).r, 0.9f) << "the flash is white";
  EXPECT_GT(overlay(hit).a, 0.3f);
  EXPECT_LT(overlay(killed).r, 0.2f) << "no flash: straight to the dissolve colour";
  EXPECT_FALSE(hit->IsAlive());
  EXPECT_EQ(hit->HP(), 0.0f);
}

TEST_F(EnemyBehaviorTest, AKnockbackPushesByTheKindsShareAndRestartsFromWhereItIs) {
  struct Case {
    const char* name;
    float resistance;
    float pushed;
  };
  // The push is 0.6 x (1 - resistance), never below zero: 0.5 gives 0.3, and 4.0 gives 0 where the
  // bare formula would pull the enemy 1.8 units the other way.
  const Case cases[] = {{"no resistance", 0.0f, 0.6f},
                        {"half", 0.5f, 0.3f},
                        {"firm", 1.0f, 0.0f},
                        {"beyond one stands firm", 4.0f, 0.0f}};
  // The kind's speed is 0, so the knockback is the only thing that moves the enemy and the end
  // position measures it alone.
  Horde(100.0f, 0.0f);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EnemyBehavior* enemy = SpawnAt({5, 0});
    enemy->knockbackResistance = c.resistance;
    enemy->KickBack({0, 0, 0});
    Seconds(0.3f);
    EXPECT_NEAR(enemy->Position2D().x, 5.0f + c.pushed, 1e-3f);
    enemy->Kill();
  }
  EnemyBehavior* enemy = SpawnAt({5, 0});
  enemy->knockbackResistance = 0.0f;  // a reused object keeps what a case above gave it
  enemy->KickBack({0, 0, 0});
  Step(5, DT);
  const float midway = enemy->Position2D().x;
  // The second push begins 0.1 s into the first and drops what was left of it. The end is
  // therefore a full 0.6 from the midway point, not 0.6 or 1.2 from the starting 5.
  enemy->KickBack({0, 0, 0});
  Seconds(0.3f);
  EXPECT_NEAR(enemy->Position2D().x, midway + 0.6f, 1e-3f);
}

TEST_F(EnemyBehaviorTest, AnEnemyAtItsCustomPointStaysAndKeepsItsDirection) {
  Horde(10.0f, 2.0f);
  EnemyBehavior* enemy = SpawnAt({3, 3});
  enemy->IsMovingToCustomPoint = true;
  // The point is the enemy's own position, so the way to it has zero length. Normalising that
  // carelessly would divide by zero and turn the position into NaN, which the comparisons below
  // would catch.
  enemy->CustomPoint = {3, 3};
  // In ten frames an enemy of speed 2 that still chased the hero would have walked 0.4 units
  // toward the origin.
  Step(10, DT);
  EXPECT_FLOAT_EQ(enemy->Position2D().x, 3.0f);
  EXPECT_FLOAT_EQ(enemy->Position2D().y, 3.0f);
}

}  // namespace
