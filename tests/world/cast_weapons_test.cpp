// The cast weapons on a live hero: their cadence in scaled game time (paused
// by a time scale of 0, catching up after a long frame with each late shot
// placed along its path), no shots owed for a stretch without a target, a
// cooldown too small to catch up on firing once a frame, the elfen bow's fan,
// what a level change and Clear do to the projectiles in flight, the pools,
// and every hit counted as the weapon's damage.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <limits>
#include <string>
#include <vector>

#include "game/abilities/AbilityDataKinds.h"
#include "game/abilities/weapons/CastWeapons.h"
#include "tests/fixtures/WeaponKit.h"

namespace Testing {
namespace {

using namespace Brannoch;
using namespace Brannoch::Abilities;
using Projectile = SimplePlayerProjectileBehavior;

// Works for each level type that has these five fields; whatever else a level holds keeps its
// default.
template <class Level>
Level ShotLevel(float cooldown, float speed = 5.0f, float damage = 1.0f, float lifetime = 5.0f) {
  Level level;
  level.abilityCooldown = cooldown;
  level.projectileSpeed = speed;
  level.damage = damage;
  level.projectileSize = 1.0f;
  level.projectileLifetime = lifetime;
  return level;
}

class CastWeaponsTest : public WeaponWorldTest {
 protected:
  // Replaces the fixture's wand data with a single level, so a test that makes several wands
  // clears the old one before it calls this again. The data is a member and thus outlives the call
  // that builds the weapon from it.
  WandWeaponAbilityBehavior* MakeWand(float cooldown, float speed = 5.0f) {
    wand.levels = {ShotLevel<WoodenWandWeaponAbilityLevel>(cooldown, speed)};
    return MakeWeapon<WandWeaponAbilityBehavior>(
        wand, [this](WandWeaponAbilityBehavior& w, Engine::GameObject&) { w.projectilePrefab = ProjectileTemplate(); });
  }
  // Counts launch sounds and not projectiles, so a shot that has already hit or gone back to its
  // pool still counts. The number is a running total, which is why tests compare it before and
  // after.
  int Shots() const { return Played(WandWeaponAbilityBehavior::LAUNCH_SOUND); }

  WoodenWandWeaponAbilityData wand;
};

// A frame is 0.02 s, so a cooldown of 0.1 s is five frames and 50 frames give about 10 shots. The
// tolerance of 1 covers the shot at the very start.
TEST_F(CastWeaponsTest, TheCadenceRunsOnGameTimeAndStandsStillWhileTheGameIsStopped) {
  MakeTarget({8, 0});
  MakeWand(0.1f);
  Frames(50);  // one second
  EXPECT_NEAR(Shots(), 10, 1) << "one shot per cooldown";

  Engine::Time::SetTimeScale(0.0f);
  const int beforePause = Shots();
  Frames(100);
  EXPECT_EQ(Shots(), beforePause) << "nothing fires while the game is stopped";

  Engine::Time::SetTimeScale(1.0f);
  // The 100 stopped frames would be worth 20 shots at normal speed. If they were owed, this second
  // would show about 30 instead of 10.
  Frames(50);
  EXPECT_NEAR(Shots() - beforePause, 10, 1) << "the pause left no backlog behind";
}

TEST_F(CastWeaponsTest, ShotsThatFellDueInOneFrameLeaveTogetherEachPlacedAlongItsPath) {
  struct Case {
    const char* name;
    float cooldown;
    float speed;
    float frame;  // seconds of the frame that catches up
    // The frame divided by the cooldown: 0.3 / 0.1 = 3 and 0.04 / 0.008 = 5. The check allows one
    // more or less, because time left over from the frames before also counts towards the next
    // shot.
    int shots;    // leaving in that frame
  };
  const Case cases[] = {
      {"a long frame of 0.3 s with a cooldown of 0.1", 0.1f, 5.0f, 0.3f, 3},
      {"a cooldown shorter than a frame", 0.008f, 10.0f, 0.04f, 5},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Engine::GameObject* target = &MakeTarget({6, 0})->GetGameObject();
    WandWeaponAbilityBehavior* weapon = MakeWand(c.cooldown, c.speed);
    Frames(5);
    const int before = Shots();
    Step(1, c.frame);
    EXPECT_NEAR(Shots() - before, c.shots, 1);

    // The new ones have not moved yet (they left after this frame's movement):
    // each is one cooldown's flight ahead of the next.
    std::vector<float> fresh;
    // Tells new shots from old by distance. The target lies along x, so x is the length flown.
    // Older shots have just moved a full frame, 0.3 * 5 = 1.5 units in the first case, while a new
    // one has a head start below that.
    for (Projectile* p : Active(weapon->Core().GetPool())) {
      if (Flat(*p).x < c.frame * c.speed + 0.01f) fresh.push_back(Flat(*p).x);
    }
    std::sort(fresh.begin(), fresh.end());
    // With fewer than two shots the loop below would compare nothing and pass.
    ASSERT_GE(fresh.size(), 2u);
    // Neighbours are one cooldown's flight apart: 0.1 * 5 = 0.5 units, and 0.008 * 10 = 0.08 in
    // the second case.
    for (size_t i = 1; i < fresh.size(); ++i) EXPECT_NEAR(fresh[i] - fresh[i - 1], c.cooldown * c.speed, 0.01f);
    EXPECT_LE(fresh.front(), c.cooldown * c.speed) << "the latest shot left about on time";

    // Weapon and target both go before the next case, or the old wand would keep adding launch
    // sounds to the count.
    weapon->Clear();
    Engine::Destroy(target);
    Frames(1);
  }
}

TEST_F(CastWeaponsTest, AStretchWithoutATargetOwesNoShots) {
  Brannoch::Enemy::EnemyBehavior* target = MakeTarget({50, 0});  // far out of range
  MakeWand(0.1f);
  Frames(100);  // two seconds: twenty shots would have fallen due
  EXPECT_EQ(Shots(), 0);

  // The cooldown is five frames, so two frames leave room for the immediate shot but not for a
  // second one. The 25 frames after that last 0.5 s and add five, which makes six.
  MoveTo(*target, {5, 0});
  Frames(2);  // the physics step sees it where it now stands
  EXPECT_EQ(Shots(), 1) << "one shot at once, not the twenty missed ones";
  Frames(25);
  EXPECT_NEAR(Shots(), 6, 1) << "then the cadence as usual";
}

TEST_F(CastWeaponsTest, ACooldownTooSmallToCatchUpOnFiresOnceAFrame) {
  // None of these gives a usable interval. Even 1e-6, which is above 0, would owe 20000 shots for
  // a single frame of 0.02 s.
  const float cooldowns[] = {0.0f, -1.0f, 1e-6f, std::numeric_limits<float>::quiet_NaN()};
  MakeTarget({6, 0});
  for (float cooldown : cooldowns) {
    SCOPED_TRACE(std::to_string(cooldown));
    WandWeaponAbilityBehavior* weapon = MakeWand(cooldown);
    for (int frame = 0; frame < 10; ++frame) {
      const int before = Shots();
      Frames(1);  // returns: the frame does not spin on the catch-up
      EXPECT_EQ(Shots() - before, 1);
    }
    // Ends this wand before the next one is made; two live wands would give two sounds a frame.
    weapon->Clear();
    Frames(1);
  }
}

TEST_F(CastWeaponsTest, TheElfenBowFansItsArrowsAroundTheAim) {
  struct Case {
    const char* name;
    int arrows;
    float spread;
    // The arrows run evenly from minus half the spread to plus half: three across 15 degrees are
    // 7.5 apart. With one arrow, dividing the spread by arrows - 1 would divide by zero, so that
    // case has its own expected angle of 0.
    std::vector<float> angles;  // degrees from the aim
  };
  const Case cases[] = {
      {"three across 15 degrees", 3, 15.0f, {-7.5f, 0.0f, 7.5f}},
      {"two across 20 degrees", 2, 20.0f, {-10.0f, 10.0f}},
      {"a single arrow flies at the aim", 1, 15.0f, {0.0f}},
  };
  MakeTarget({0, 5});  // the aim is straight up: 90 degrees
  ElfenBowWeaponAbilityData data;
  // A cooldown of 1 s leaves time for just one fan in the single frame each case runs.
  data.levels = {ShotLevel<ElfenBowWeaponAbilityLevel>(1.0f)};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    sounds.played.clear();
    auto* bow =
        MakeWeapon<ElfenBowWeaponAbilityBehavior>(data, [&](ElfenBowWeaponAbilityBehavior& w, Engine::GameObject&) {
          w.projectilePrefab = ProjectileTemplate();
          w.arrowCount = c.arrows;
          w.spreadAngle = c.spread;
        });
    Frames(1);
    std::vector<float> angles;
    // The aim is at 90 degrees, so subtracting it leaves each arrow's offset within the fan. The
    // sort that follows makes the comparison independent of the order in the pool.
    for (Projectile* arrow : Active(bow->Core().GetPool())) angles.push_back(DegreesOf(arrow->Direction()) - 90.0f);
    std::sort(angles.begin(), angles.end());
    ASSERT_EQ(angles.size(), c.angles.size());
    for (size_t i = 0; i < angles.size(); ++i) EXPECT_NEAR(angles[i], c.angles[i], 0.01f);
    EXPECT_EQ(Played(ElfenBowWeaponAbilityBehavior::LAUNCH_SOUND), 1) << "one sound per fan";
    bow->Clear();
    Frames(1);
  }
}

// A weapon of one kind with two levels, firing at a target far enough that
// its projectiles are still in flight when the test looks.
struct WeaponUnderTest {
  // Has to run before active, which reads the pointer stored here.
  std::function<Brannoch::IAbilityBehavior*()> make;
  std::function<void()> levelUp;
  std::function<std::vector<Projectile*>()> active;
};

TEST_F(CastWeaponsTest, ALevelChangeAndClearKeepOrEndTheProjectilesInFlightByKind) {
  WoodenWandWeaponAbilityData wandData;
  VeteranBowWeaponAbilityData bowData;
  ScepterWeaponAbilityData scepterData;
  ElfenBowWeaponAbilityData elfenData;
  // Both levels are equal, so what happens to the shots comes from the level change itself. At
  // speed 2 and a lifetime of 1 s a shot flies about 2 units and never reaches the target at 9, so
  // no hit can end it early.
  wandData.levels = {ShotLevel<WoodenWandWeaponAbilityLevel>(0.1f, 2.0f, 1.0f, 1.0f),
                     ShotLevel<WoodenWandWeaponAbilityLevel>(0.1f, 2.0f, 1.0f, 1.0f)};
  bowData.levels = {ShotLevel<VeteranBowWeaponAbilityLevel>(0.1f, 2.0f, 1.0f, 1.0f),
                    ShotLevel<VeteranBowWeaponAbilityLevel>(0.1f, 2.0f, 1.0f, 1.0f)};
  scepterData.levels = {ShotLevel<ScepterWeaponAbilityLevel>(0.1f, 2.0f, 1.0f, 1.0f),
                        ShotLevel<ScepterWeaponAbilityLevel>(0.1f, 2.0f, 1.0f, 1.0f)};
  elfenData.levels = {ShotLevel<ElfenBowWeaponAbilityLevel>(0.1f, 2.0f, 1.0f, 1.0f),
                      ShotLevel<ElfenBowWeaponAbilityLevel>(0.1f, 2.0f, 1.0f, 1.0f)};

  // Builds the three functions for one weapon type. The tag carries that type as a value, since a
  // lambda parameter cannot name it directly. The data is captured by reference and has to outlive
  // the cases, which is why it is declared above them.
  auto kind = [this](auto& data, auto tag) {
    using W = typename decltype(tag)::type;
    // The cases are built before any weapon exists. The shared slot lets make fill in the pointer
    // later and active see it, since both lambdas hold a copy of the same shared_ptr.
    auto holder = std::make_shared<W*>(nullptr);
    return WeaponUnderTest{[this, &data, holder] {
                             *holder = MakeWeapon<W>(data, [this](W& w, Engine::GameObject&) {
                               w.projectilePrefab = ProjectileTemplate();
                             });
                             return *holder;
                           },
                           [&data] { data.Upgrade(1); }, [holder] { return Active((*holder)->Core().GetPool()); }};
  };
  struct Case {
    const char* name;
    WeaponUnderTest weapon;
    bool keptOnLevelChange;
    bool keptOnClear;
  };
  const Case cases[] = {
      {"wand", kind(wandData, std::type_identity<WandWeaponAbilityBehavior>{}), true, false},
      {"bow", kind(bowData, std::type_identity<BowWeaponAbilityBehavior>{}), true, true},
      {"scepter", kind(scepterData, std::type_identity<ScepterWeaponAbilityBehavior>{}), false, false},
      {"elfen bow", kind(elfenData, std::type_identity<ElfenBowWeaponAbilityBehavior>{}), false, false},
  };
  Engine::GameObject* target = &MakeTarget({9, 0})->GetGameObject();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Brannoch::IAbilityBehavior* weapon = c.weapon.make();
    Frames(10);
    const std::vector<Projectile*> flying = c.weapon.active();
    ASSERT_FALSE(flying.empty());

    c.weapon.levelUp();
    // No frame runs between the level change and this check, so the weapon must end its shots at
    // once. It also means the raw pointers are still good here.
    for (Projectile* p : flying) EXPECT_EQ(p->GetGameObject().ActiveSelf(), c.keptOnLevelChange) << "level change";
    Frames(10);  // the restarted routine fires again at once
    // Refs and not raw pointers, because Clear and the frame after it may destroy the projectiles.
    // A shot counts as ended when its Ref is empty or its object is inactive.
    std::vector<Engine::Ref<Projectile>> beforeClear;
    for (Projectile* p : c.weapon.active()) beforeClear.emplace_back(p);
    ASSERT_FALSE(beforeClear.empty());

    weapon->Clear();
    Frames(1);
    for (const auto& ref : beforeClear) {
      const bool flies = ref.Get() != nullptr && ref->GetGameObject().ActiveSelf();
      EXPECT_EQ(flies, c.keptOnClear) << "clear";
    }
    // The flights that outlived their weapon end by their lifetime with no one to tell.
    Frames(60);
    for (const auto& ref : beforeClear) EXPECT_FALSE(ref.Get() != nullptr && ref->GetGameObject().ActiveSelf());
  }
  Engine::Destroy(target);
}

TEST_F(CastWeaponsTest, EachWeaponFillsItsOwnNamedPool) {
  struct Case {
    const char* name;
    std::function<const Pool::PoolComponent<Projectile>*()> make;
    const char* pool;
  };
  WoodenWandWeaponAbilityData wandData;
  VeteranBowWeaponAbilityData bowData;
  ScepterWeaponAbilityData scepterData;
  ElfenBowWeaponAbilityData elfenData;
  auto pool = [this](auto& data, auto tag) {
    using W = typename decltype(tag)::type;
    data.levels.resize(1);
    // The level type is deduced from the data's own list, so one lambda serves the four kinds of
    // weapon.
    data.levels[0] = ShotLevel<std::remove_cvref_t<decltype(data.levels[0])>>(1.0f);
    return [this, &data]() -> const Pool::PoolComponent<Projectile>* {
      W* w = MakeWeapon<W>(data,
                           [this](W& weapon, Engine::GameObject&) { weapon.projectilePrefab = ProjectileTemplate(); });
      return w->Core().GetPool();
    };
  };
  const Case cases[] = {
      {"wand", pool(wandData, std::type_identity<WandWeaponAbilityBehavior>{}), "Wand Projectile"},
      {"bow", pool(bowData, std::type_identity<BowWeaponAbilityBehavior>{}), "Bow Projectile"},
      {"scepter", pool(scepterData, std::type_identity<ScepterWeaponAbilityBehavior>{}), "Scepter Projectile"},
      {"elfen bow", pool(elfenData, std::type_identity<ElfenBowWeaponAbilityBehavior>{}), "Elfen Bow Projectile"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // The weapon is made only now, and neither a target nor a frame follows, so the count below is
    // the pool as it was first filled.
    const Pool::PoolComponent<Projectile>* made = c.make();
    ASSERT_NE(made, nullptr);
    EXPECT_EQ(made->Name(), c.pool);
    EXPECT_EQ(made->Count(), 51u) << "50 and one more, made when the weapon wakes";
  }
}

TEST_F(CastWeaponsTest, EveryHitCountsAsTheWeaponsDamage) {
  Brannoch::Enemy::EnemyBehavior* target = MakeTarget({2, 0});
  wand.levels = {ShotLevel<WoodenWandWeaponAbilityLevel>(0.2f, 8.0f, 1.5f)};
  MakeWeapon<WandWeaponAbilityBehavior>(
      wand, [this](WandWeaponAbilityBehavior& w, Engine::GameObject&) { w.projectilePrefab = ProjectileTemplate(); });
  Frames(50);
  const float lost = target->MaxHP() - target->HP();
  // Without a hit the remainder below would be 0 as well, so the test first makes sure that damage
  // was done.
  ASSERT_GT(lost, 0.0f);
  EXPECT_NEAR(std::fmod(lost, 15.0f), 0.0f, 0.01f) << "the hero's 10 x the level's 1.5 per hit";
  // The damage booked for the weapon has to equal the health the target lost, so the same hits are
  // checked from both ends.
  EXPECT_DOUBLE_EQ(statistics->DamageOf(AbilityType::WoodenWand), static_cast<double>(lost));
}

TEST_F(CastWeaponsTest, AWeaponWithoutAProjectileTemplateSaysSoAndFiresNothing) {
  MakeTarget({3, 0});
  wand.levels = {ShotLevel<WoodenWandWeaponAbilityLevel>(0.1f)};
  // Built directly and not through MakeWand, which would supply a template. The target is within
  // reach, which leaves the missing template as the reason for the silence.
  auto* weapon = MakeWeapon<WandWeaponAbilityBehavior>(wand, [](WandWeaponAbilityBehavior&, Engine::GameObject&) {});
  Frames(20);
  EXPECT_EQ(Shots(), 0);
  // The 20 frames cover about four cooldowns, yet the message appears once and not once per shot
  // that fell due.
  EXPECT_EQ(logs.Count("weapon.no_projectile"), 1);
  weapon->Clear();
  Frames(1);
}

}  // namespace
}  // namespace Testing
