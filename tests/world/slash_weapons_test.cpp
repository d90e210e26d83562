// The slash weapons and their slash on a live hero: the sword's volley and
// its full rest when cut short, the slash that hurts only at first and whose
// timers never outlive one use, the sacred blade's anchor and its end when the
// target goes out of reach, its waves along each slash, and a level change
// sweeping what is out.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <string_view>
#include <vector>

#include "game/abilities/AbilityDataKinds.h"
#include "game/abilities/weapons/SacredBladeAbilityBehavior.h"
#include "game/abilities/weapons/SwordWeaponAbilityBehavior.h"
#include "tests/fixtures/WeaponKit.h"

namespace Testing {
namespace {

using namespace Brannoch;
using namespace Brannoch::Abilities;

class SlashWeaponsTest : public WeaponWorldTest {
 protected:
  SwordWeaponAbilityBehavior* MakeSword(int slashes, float cooldown, float between, int levels = 1) {
    sword.levels.assign(static_cast<size_t>(levels), {});
    for (auto& level : sword.levels) {
      level.abilityCooldown = cooldown;
      level.slashesCount = slashes;
      level.damage = 1.0f;
      level.slashSize = 1.0f;
      level.timeBetweenSlashes = between;
    }
    return MakeWeapon<SwordWeaponAbilityBehavior>(sword, [this](SwordWeaponAbilityBehavior& w, Engine::GameObject& o) {
      w.slashPrefab = SlashTemplate();
      w.shashDirections = Markers(o, {0, 180, 90});
    });
  }
  SacredBladeAbilityBehavior* MakeBlade(int slashes, float cooldown, float between, int levels = 1) {
    blade.levels.assign(static_cast<size_t>(levels), {});
    for (auto& level : blade.levels) {
      level.abilityCooldown = cooldown;
      level.slashesCount = slashes;
      level.damage = 1.0f;
      level.waveDamage = 1.0f;
      level.slashSize = 1.0f;
      level.timeBetweenSlashes = between;
    }
    return MakeWeapon<SacredBladeAbilityBehavior>(blade, [this](SacredBladeAbilityBehavior& w, Engine::GameObject& o) {
      w.slashPrefab = SlashTemplate();
      w.wavePrefab = ProjectileTemplate(0.3f);
      w.shashDirections = Markers(o, {0, 30, -30});
    });
  }
  // Game times (from `start`) at which the sound played, frame by frame for
  // `seconds`. The frames are 1/64 s, so the waits of the cases below fall on
  // frames exactly.
  static constexpr float EXACT_FRAME = 1.0f / 64.0f;
  std::vector<double> SoundTimes(std::string_view sound, double start, float seconds,
                                 const std::function<void(double)>& each = {}) {
    std::vector<double> times;
    int heard = Played(sound);
    for (int frame = 0; frame < static_cast<int>(seconds / EXACT_FRAME + 0.5f); ++frame) {
      Step(1, EXACT_FRAME);
      const double now = Engine::Time::TimeSinceStart() - start;
      for (int now_heard = Played(sound); heard < now_heard; ++heard) times.push_back(now);
      if (each) each(now);
    }
    return times;
  }
  static void ExpectTimes(const std::vector<double>& got, const std::vector<double>& want) {
    ASSERT_EQ(got.size(), want.size());
    for (size_t i = 0; i < got.size(); ++i) EXPECT_NEAR(got[i], want[i], 1e-6) << "slash " << i;
  }

  SteelSwordWeaponAbilityData sword;
  SacredBladeAbilityData blade;
};

TEST_F(SlashWeaponsTest, ASwordVolleyStopsWhenNoEnemyIsInReachAndTheFullRestFollows) {
  // Volleys of three, 0.25 s apart, every 1 s: the rest after a volley is 1 - 3 x 0.25 = 0.25 s.
  struct Case {
    const char* name;
    bool leaves;                  // the enemy steps out of reach at 0.125 s and back at 0.375 s
    std::vector<double> slashes;  // after the first, which leaves at once
  };
  const Case cases[] = {
      {"the enemy stays", false, {0.25, 0.5, 1.0, 1.25, 1.5, 2.0}},
      {"the enemy leaves after the first slash", true, {0.5, 0.75, 1.0, 1.5, 1.75, 2.0}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Brannoch::Enemy::EnemyBehavior* enemy = MakeTarget({1, 0});
    sounds.played.clear();
    const double start = Engine::Time::TimeSinceStart();
    SwordWeaponAbilityBehavior* weapon = MakeSword(3, 1.0f, 0.25f);
    EXPECT_EQ(Played(SwordWeaponAbilityBehavior::ATTACK_SOUND), 1) << "the first slash at once";
    bool gone = false, back = false;
    const auto times = SoundTimes(SwordWeaponAbilityBehavior::ATTACK_SOUND, start, 2.1f, [&](double now) {
      if (!c.leaves) return;
      if (!gone && now >= 0.125) gone = true, MoveTo(*enemy, {10, 0});
      if (!back && now >= 0.375) back = true, MoveTo(*enemy, {1, 0});
    });
    ExpectTimes(times, c.slashes);
    weapon->Clear();
    Engine::Destroy(&enemy->GetGameObject());
    Frames(1);
  }
}

TEST_F(SlashWeaponsTest, SlashesOfAVolleyAreTurnedByTheirMarkersFromWhereTheHeroLooks) {
  MakeTarget({1, 0});
  SwordWeaponAbilityBehavior* weapon = MakeSword(3, 2.0f, 0.1f);
  Seconds(0.3f);
  std::vector<float> angles;
  for (SwordSlashBehavior* slash : Active(weapon->Core().GetPool()))
    angles.push_back(slash->GetGameObject().GetTransform().Rotation());
  std::sort(angles.begin(), angles.end());
  ASSERT_EQ(angles.size(), 3u);  // the slashes last 0.3 s
  // The hero looks along +x at the start: 0, then the markers' 90 and 180.
  EXPECT_NEAR(angles[0], 0.0f, 0.01f);
  EXPECT_NEAR(std::fabs(angles[1]), 90.0f, 0.01f);
  EXPECT_NEAR(std::fabs(angles[2]), 180.0f, 0.01f);
}

TEST_F(SlashWeaponsTest, ASlashHurtsOnlyAtFirstAndItsTimersEndWithEachUse) {
  Engine::GameObject* object = world->Instantiate(*SlashTemplate(0.3f));
  object->SetActive(true);  // handed out, as a pool would
  auto* slash = object->GetComponent<SwordSlashBehavior>();
  int finished = 0;
  slash->onFinished.Add([&](SwordSlashBehavior*) { ++finished; });

  slash->Init();
  EXPECT_TRUE(slash->IsHurting());
  Seconds(0.12f);
  EXPECT_FALSE(slash->IsHurting()) << "its collider goes off after 0.1 s";
  Seconds(0.2f);
  EXPECT_EQ(finished, 1);
  EXPECT_FALSE(object->ActiveSelf()) << "back to its pool";
  EXPECT_TRUE(slash->slashCollider->IsEnabled()) << "its collider ready for the next use";

  // Taken back to the pool half-way (a sweep): its timers end with that use,
  // so nothing is raised or switched off while it lies in the pool.
  object->SetActive(true);
  slash->Init();
  Seconds(0.06f);
  object->SetActive(false);
  Seconds(0.4f);
  EXPECT_EQ(finished, 1) << "the swept use never finishes";
  EXPECT_TRUE(slash->slashCollider->IsEnabled()) << "nor turns its collider off in the pool";

  // Handed out again: a whole use of its own.
  object->SetActive(true);
  slash->Init();
  Seconds(0.08f);
  EXPECT_TRUE(slash->IsHurting());
  Seconds(0.28f);
  EXPECT_EQ(finished, 2);
}

TEST_F(SlashWeaponsTest, AProjectileTakenBackMidGrowthDoesNotGrowOnInItsNextFlight) {
  Engine::GameObject* object = world->Instantiate(*ProjectileTemplate());
  object->SetActive(true);  // handed out, as a pool would
  auto* wave = object->GetComponent<SimplePlayerProjectileBehavior>();
  wave->Init({0, 0}, {1, 0});
  wave->ScaleRotatingPart({0, 1, 0}, {1, 1, 0});
  Seconds(0.1f);
  object->SetActive(false);  // swept back to the pool, its growth pending
  object->SetActive(true);
  wave->Init({0, 0}, {1, 0});
  const float width = wave->rotatingPart->LocalScale().x;
  Seconds(0.3f);
  EXPECT_FLOAT_EQ(wave->rotatingPart->LocalScale().x, width);
}

TEST_F(SlashWeaponsTest, TheSacredBladeSwingsFromItsAnchorAndEndsWhenTheTargetIsOutOfReach) {
  struct Case {
    const char* name;
    Engine::Vec2 heroWalksTo;  // after the first slash
    int slashes;
  };
  const Case cases[] = {
      {"the hero walks off, the target still in reach", {1, 2}, 3},
      {"the hero walks out of reach of the target", {-4, 0}, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    player->GetGameObject().GetTransform().SetPosition({0, 0, 0});
    Brannoch::Enemy::EnemyBehavior* enemy = MakeTarget({3, 0});
    sounds.played.clear();
    SacredBladeAbilityBehavior* weapon = MakeBlade(3, 3.0f, 0.2f);
    ASSERT_TRUE(weapon->HasAnchor());
    EXPECT_FLOAT_EQ(weapon->Anchor().x, 0.0f);
    player->GetGameObject().GetTransform().SetPosition({c.heroWalksTo.x, c.heroWalksTo.y, 0});
    Seconds(0.5f);
    EXPECT_EQ(Played(SacredBladeAbilityBehavior::ATTACK_SOUND), c.slashes);
    for (SwordSlashBehavior* slash : Active(weapon->Core().GetPool())) {
      EXPECT_NEAR(Flat(*slash).x, 0.0f, 1e-4f) << "at the anchor, not at the hero";
      EXPECT_NEAR(Flat(*slash).y, 0.0f, 1e-4f);
    }
    Seconds(0.2f);
    EXPECT_FALSE(weapon->HasAnchor()) << "forgotten once the volley is over";
    weapon->Clear();
    Engine::Destroy(&enemy->GetGameObject());
    Frames(1);
  }
}

TEST_F(SlashWeaponsTest, EachBladeSlashThrowsAWaveAlongItself) {
  MakeTarget({0, 4});  // straight up: 90 degrees
  SacredBladeAbilityBehavior* weapon = MakeBlade(3, 3.0f, 0.05f);
  Seconds(0.2f);
  EXPECT_EQ(weapon->LiveWaveCount(), 3u);
  std::vector<float> waves;
  for (SimplePlayerProjectileBehavior* wave : Active(weapon->GetWavePool())) {
    waves.push_back(DegreesOf(wave->Direction()));
    EXPECT_EQ(wave->SourceAbility, AbilityType::SacredBlade);
    EXPECT_FALSE(wave->KickBack);
  }
  std::sort(waves.begin(), waves.end());
  const std::vector<float> slashes = {60.0f, 90.0f, 120.0f};  // the aim turned by the markers 0, 30 and -30
  ASSERT_EQ(waves.size(), slashes.size());
  for (size_t i = 0; i < waves.size(); ++i) EXPECT_NEAR(waves[i], slashes[i], 0.01f);
}

TEST_F(SlashWeaponsTest, ALevelChangeSweepsTheSlashesAndWavesAway) {
  MakeTarget({1, 0});
  SwordWeaponAbilityBehavior* sword = MakeSword(3, 2.0f, 0.05f, 2);
  SacredBladeAbilityBehavior* blade = MakeBlade(3, 2.0f, 0.05f, 2);
  Seconds(0.1f);
  ASSERT_GT(sword->Core().LiveCount(), 0u);
  ASSERT_GT(blade->Core().LiveCount(), 0u);
  ASSERT_GT(blade->LiveWaveCount(), 0u);
  ASSERT_GT(Active(sword->Core().GetPool()).size(), 1u);
  ASSERT_GT(Active(blade->Core().GetPool()).size(), 1u);
  this->sword.Upgrade(1);
  this->blade.Upgrade(1);
  // Only the first slash (and wave) of the restarted routine is out: it swings again at once.
  EXPECT_EQ(Active(sword->Core().GetPool()).size(), 1u);
  EXPECT_EQ(Active(blade->Core().GetPool()).size(), 1u);
  EXPECT_EQ(Active(blade->GetWavePool()).size(), 1u);
  EXPECT_EQ(sword->Core().LiveCount(), 1u);
  EXPECT_EQ(blade->LiveWaveCount(), 1u);
  EXPECT_EQ(sword->Core().GetPool()->Name(), "Sword Slash");
  EXPECT_EQ(sword->Core().GetPool()->Count(), 51u);
  EXPECT_EQ(blade->Core().GetPool()->Name(), "Blade Slash");
  EXPECT_EQ(blade->Core().GetPool()->Count(), 7u);
}

}  // namespace
}  // namespace Testing
