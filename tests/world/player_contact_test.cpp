// The hero meeting enemies: damage at contact and again every interval while
// they stay, each enemy on its own clock; invincibility after a revive; and
// entries that must go (an enemy that left while the hero was invincible, one
// that went back to its pool, one that died).
#include "game/services/vibration/VibrationManager.h"
#include "tests/fixtures/PlayerKit.h"

namespace Testing {
namespace {

using Brannoch::PlayerBehavior;
using Brannoch::Enemy::EnemyBehavior;

// Puts a hero and enemies into a stepped world and reads the outcome from three places: the hero's
// HP, the number of enemies it holds as inside, and the number of handlers on an enemy's
// onEnemyDied. Contacts are found only as frames run, so the tests step before they count. Entry
// and handler come and go together, and several tests check both sides. Tests that loop over cases
// destroy their objects and step once more, so that no contact reaches the next case.
class PlayerContactTest : public PlayerWorldTest {
 protected:
  // Reads through player, so a test has to make its hero first.
  float HP() const { return player->Healthbar()->HP(); }
  PlayerBehavior* player = nullptr;
};

TEST_F(PlayerContactTest, AnEnemyInContactHitsAtOnceThenEveryIntervalEachOnItsOwnClock) {
  struct Case {
    const char* name;
    int enemies;
    float seconds;  // in contact
    // The hit at contact comes on top of one for each full interval: 4.2 s holds two intervals,
    // which makes 3.
    int hitsEach;
  };
  const Case cases[] = {
      {"just touched", 1, 0.04f, 1},
      {"not yet the interval", 1, 1.9f, 1},
      {"past one interval", 1, 2.1f, 2},
      {"past two intervals", 1, 4.2f, 3},
      {"two enemies count separately", 2, 2.1f, 2},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    player = MakePlayer();
    std::vector<EnemyBehavior*> enemies;
    // The second enemy stands only 0.1 further on, so both touch the hero from the start.
    for (int i = 0; i < c.enemies; ++i) enemies.push_back(MakeEnemy(0.1f * static_cast<float>(i), 3.0f));
    Seconds(c.seconds);
    EXPECT_EQ(player->EnemiesInsideCount(), static_cast<size_t>(c.enemies));
    // Each hit takes 3. One enemy for 4.2 s leaves 100 - 3 * 3 = 91; two enemies for 2.1 s leave
    // 100 - 3 * 4 = 88, which a clock shared between them would miss.
    EXPECT_FLOAT_EQ(HP(), 100.0f - 3.0f * static_cast<float>(c.hitsEach * c.enemies));
    Engine::Destroy(&player->GetGameObject());
    for (EnemyBehavior* e : enemies) Engine::Destroy(&e->GetGameObject());
    Frames(1);
  }
}

TEST_F(PlayerContactTest, DamageReductionScalesEveryHit) {
  player = MakePlayer([](PlayerBehavior& p) { p.initialDamageReductionPercent = 10; });
  // The percentages add up before they scale the hit: 10 + 15 = 25, so 20 becomes 20 * 0.75 = 15.
  // Multiplying 0.9 by 0.85 instead would take 15.3 and miss the expected 85.
  player->RecalculateDamageReduction(15.0f);
  player->TakeDamage(20.0f);
  EXPECT_FLOAT_EQ(HP(), 85.0f);
}

TEST_F(PlayerContactTest, AnEnemyThatLeftWhileTheHeroWasInvincibleStopsHurtingIt) {
  player = MakePlayer();
  EnemyBehavior* enemy = MakeEnemy(0.2f, 10.0f);
  Frames(2);
  ASSERT_EQ(player->EnemiesInsideCount(), 1u);
  player->TakeDamage(1000.0f);  // dead
  // Long enough for the death, which comes half a second after the HP reaches zero, to be over
  // before the revive.
  Seconds(0.6f);
  player->Revive();
  EXPECT_TRUE(player->IsInvincible());
  enemy->GetGameObject().GetTransform().SetPosition({20, 0, 0});  // walks off during the revive
  Frames(3);
  EXPECT_EQ(player->EnemiesInsideCount(), 0u) << "the exit counts even while invincible";
  EXPECT_EQ(enemy->onEnemyDied.Count(), 0u);
  // Runs past the end of the invincibility, so an entry left behind would have had time to hit.
  Seconds(5.0f);
  EXPECT_FALSE(player->IsInvincible());
  EXPECT_FLOAT_EQ(HP(), 100.0f) << "nothing hurts the hero from across the field";
}

TEST_F(PlayerContactTest, InvincibilityIgnoresNewContactsAndHitsForThreeSeconds) {
  player = MakePlayer();
  player->TakeDamage(1000.0f);
  Seconds(0.6f);
  player->Revive();
  Seconds(1.1f);  // full again, moving again
  EXPECT_FLOAT_EQ(HP(), 100.0f);
  EXPECT_TRUE(player->IsMovingAlowed());
  EnemyBehavior* enemy = MakeEnemy(0.2f, 10.0f);
  Frames(2);
  EXPECT_EQ(player->EnemiesInsideCount(), 0u);
  player->TakeDamage(10.0f);
  EXPECT_FLOAT_EQ(HP(), 100.0f);
  Seconds(2.0f);  // 3.1 s after the revive
  EXPECT_FALSE(player->IsInvincible());
  // The enemy that arrived during the invincibility has not hit in the meantime: its 10 on top of
  // this 10 would leave 80, not 90.
  player->TakeDamage(10.0f);
  EXPECT_FLOAT_EQ(HP(), 90.0f);
  (void)enemy;
}

TEST_F(PlayerContactTest, EnemiesThatWentBackToTheirPoolOrDiedLeaveNoEntryAndNoHandler) {
  struct Case {
    const char* name;
    std::function<void(EnemyBehavior&)> end;
  };
  const Case cases[] = {
      {"back to its pool", [](EnemyBehavior& e) { e.GetGameObject().SetActive(false); }},
      {"killed", [](EnemyBehavior& e) { e.Kill(); }},
      {"destroyed", [](EnemyBehavior& e) { Engine::Destroy(&e.GetGameObject()); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    player = MakePlayer();
    EnemyBehavior* enemy = MakeEnemy(0.2f, 10.0f);
    // The raw pointer dangles once the enemy is destroyed. The reference gives null then, so the
    // checks below can tell which cases leave an object behind.
    Engine::Ref<EnemyBehavior> ref(enemy);
    Frames(2);
    ASSERT_EQ(player->EnemiesInsideCount(), 1u);
    ASSERT_EQ(enemy->onEnemyDied.Count(), 1u);
    c.end(*enemy);
    Frames(2);
    EXPECT_EQ(player->EnemiesInsideCount(), 0u);
    if (EnemyBehavior* alive = ref.Get()) {
      EXPECT_EQ(alive->onEnemyDied.Count(), 0u) << "a pooled enemy's next life must not carry the hero's handler";
      // Its next life starts far away: it must not hurt the hero from there.
      alive->GetGameObject().GetTransform().SetPosition({30, 0, 0});
      alive->GetGameObject().SetActive(true);
    }
    // Longer than two hit intervals. The single hit at contact left 90, so a leftover entry would
    // show as 80 or less.
    Seconds(4.5f);
    EXPECT_FLOAT_EQ(HP(), 90.0f);
    Engine::Destroy(&player->GetGameObject());
    if (ref.Get()) Engine::Destroy(&ref->GetGameObject());
    Frames(1);
  }
}

TEST_F(PlayerContactTest, AHeroDestroyedFirstLeavesNoHandlerOnTheEnemies) {
  player = MakePlayer();
  EnemyBehavior* enemy = MakeEnemy(0.2f, 1.0f);
  Frames(2);
  ASSERT_EQ(enemy->onEnemyDied.Count(), 1u);
  Engine::Destroy(&player->GetGameObject());
  Frames(1);
  EXPECT_EQ(enemy->onEnemyDied.Count(), 0u);
  enemy->Kill();  // would reach a freed player otherwise
}

TEST_F(PlayerContactTest, DeathWaitsHalfASecondOfGameTimeAndHappensOnce) {
  player = MakePlayer();
  int died = 0;
  player->onPlayerDied.Add([&] { ++died; });
  player->TakeDamage(150.0f);
  EXPECT_TRUE(player->Healthbar()->IsZero());
  // The checks at 0.4 s and at 0.4 + 0.2 = 0.6 s lie on either side of the half second.
  Seconds(0.4f);
  EXPECT_EQ(died, 0);
  Seconds(0.2f);
  EXPECT_EQ(died, 1);
  player->TakeDamage(10.0f);  // a dead hero takes no more hits
  Seconds(1.0f);
  EXPECT_EQ(died, 1);
}

TEST_F(PlayerContactTest, HealingADeadHeroDoesNothing) {
  player = MakePlayer();
  int died = 0;
  player->onPlayerDied.Add([&] { ++died; });
  player->TakeDamage(100.0f);
  // Both heals fall between the HP reaching zero and the death being announced; they may neither
  // lift the HP nor call off the death.
  player->Heal(50.0f);
  player->RestoreHP(50.0f);
  EXPECT_FLOAT_EQ(HP(), 0.0f);
  EnemyBehavior* enemy = MakeEnemy(0.2f, 10.0f);
  // Covers the pending death and more than one hit interval with an enemy at the hero, so a hit
  // that started a second death would be counted.
  Seconds(3.0f);
  EXPECT_EQ(died, 1) << "no second death, so no second failed screen";
  player->Revive();
  Seconds(1.1f);
  EXPECT_FLOAT_EQ(HP(), 100.0f);
  (void)enemy;
}

TEST_F(PlayerContactTest, HealingAddsTheHealingUpgradeAndStopsAtTheMaximum) {
  upgrades.bought[Brannoch::UpgradeType::Healing] = 5.0f;
  player = MakePlayer();
  player->TakeDamage(40.0f);
  player->Heal(10.0f);
  // 100 - 40 = 60, and the heal of 10 grows by the upgrade's 5: 60 + 15 = 75. The next call brings
  // more than the missing 25 and is cut off at 100.
  EXPECT_FLOAT_EQ(HP(), 75.0f);
  player->RestoreHP(50.0f);
  EXPECT_FLOAT_EQ(HP(), 100.0f);
}

TEST_F(PlayerContactTest, BrokenDamageNeitherHealsNorPoisonsTheHP) {
  player = MakePlayer();
  player->TakeDamage(10.0f);
  // A NaN subtracted from the HP would stay there through all later arithmetic, and a negative hit
  // would add 50. Both have to leave the 90 alone.
  player->TakeDamage(std::nanf(""));
  player->TakeDamage(-50.0f);
  EXPECT_FLOAT_EQ(HP(), 90.0f);
}

// Counts the pulses that reach the device, by intensity.
class CountingVibrator final : public Brannoch::Vibration::SimpleVibrationHandler {
 public:
  explicit CountingVibrator(std::vector<float>* pulses) : pulses_(pulses) {}
  bool Vibrate(float, float intensity) override {
    pulses_->push_back(intensity);
    return true;
  }

 private:
  std::vector<float>* pulses_;
};
// Each handler writes through a plain pointer into this factory's pulses, so the factory has to
// outlive every handler it made.
class CountingVibratorFactory final : public Brannoch::Vibration::IVibrationHandlerFactory {
 public:
  std::unique_ptr<Brannoch::Vibration::SimpleVibrationHandler> MakeHandler() override {
    return std::make_unique<CountingVibrator>(&pulses);
  }
  std::vector<float> pulses;
};

TEST_F(PlayerContactTest, HitsCloserThanTheIntervalShareOneLightPulseAndDeathGivesAStrongOne) {
  CountingVibratorFactory vibrator;
  world->Services().Register<Brannoch::Vibration::IVibrationHandlerFactory>(vibrator);
  auto* vibration = Make("Vibration")->AddComponent<Brannoch::Vibration::VibrationManager>();
  player = MakePlayer();
  Frames(1);  // the vibration manager takes its handler at its first start
  player->TakeDamage(1.0f);
  Seconds(0.02f);
  player->TakeDamage(1.0f);  // 0.02 s later: no second pulse
  Seconds(0.1f);
  player->TakeDamage(1.0f);
  // Three hits but two pulses. The HP of 97 below shows that only the pulse was skipped, not the
  // damage.
  ASSERT_EQ(vibrator.pulses.size(), 2u);
  EXPECT_FLOAT_EQ(vibrator.pulses[0], vibration->lightIntensity);
  EXPECT_FLOAT_EQ(HP(), 97.0f);
  // No time passes after the last light pulse, so the strong one does not wait for the interval
  // between light ones.
  player->TakeDamage(500.0f);
  ASSERT_EQ(vibrator.pulses.size(), 3u);
  EXPECT_FLOAT_EQ(vibrator.pulses[2], vibration->strongIntensity);
  world.reset();  // before the factory the manager's handler came from
}

}  // namespace
}  // namespace Testing
