// The brute's, the shooter's and their shots' numbers that cannot work are
// refused where they were authored (what content check reports) and replaced
// by safe ones: a dash of speed 0 never leaves, a cooldown of 0 fires every
// frame, a shot of lifetime 0 or a volley of fewer shots than its least make
// no sense. The shipped bosses made of them load clean.
#include <fstream>
#include <functional>
#include <memory>
#include <string>

#include "engine/content/AssetStore.h"
#include "engine/core/GameObject.h"
#include "game/enemies/MeleeMiniBossBehavior.h"
#include "game/enemies/RangedEnemyBehavior.h"
#include "tests/fixtures/TempFolder.h"
#include "tests/fixtures/WorldFixture.h"

namespace {

using Brannoch::Enemy::MeleeMiniBossBehavior;
using Brannoch::Enemy::RangedEnemyBehavior;
using Brannoch::Enemy::SimpleEnemyProjectileBehavior;

// Load writes one template to disk and reads it through a store of its own, and Reported then
// searches what that store complained about. Call Load first: the store pointer is null until
// then, and both Reported and the direct checks on Problems() go through it.
class BossMovesContentTest : public Testing::WorldTest {
 protected:
  // A template whose root carries `type` with `fields`; loaded from a fresh store.
  Engine::GameObject* Load(const std::string& type, const std::string& fields) {
    // The stream is a temporary, so it is flushed and closed at the end of this statement. The
    // store below therefore reads a complete file.
    std::ofstream(folder.Path() + "/boss.json")
        << R"({"kind": "Template", "object": {"name": "Boss", "components": [{"type": ")" << type << R"(", "fields": )"
        << fields << "}]}}";
    // Each call replaces the store, so Problems() holds the complaints of this load alone and an
    // earlier load of the same file name cannot answer for the new text. Finish with the object of
    // one Load before calling it again.
    store = std::make_unique<Engine::AssetStore>(folder.Path());
    return store->LoadTemplate("boss.json");
  }
  // Matches a fragment anywhere in a message, so a case can name the field and the rule it broke
  // without repeating the rest of the wording.
  bool Reported(const std::string& fragment) const {
    for (const auto& p : store->Problems()) {
      if (p.message.find(fragment) != std::string::npos) return true;
    }
    return false;
  }

  // Declared before the store, so it is destroyed after it and the folder outlives its reader.
  Testing::TempFolder folder;
  std::unique_ptr<Engine::AssetStore> store;
};

TEST_F(BossMovesContentTest, NumbersThatCannotWorkAreReportedAndReplaced) {
  // One bad number: the component and fields to author, a piece of the message it must cause, and
  // a check that the loaded object carries a usable value instead. Both halves matter, since a
  // report alone would leave the bad number in play.
  struct Case {
    const char* type;
    const char* fields;
    const char* reported;
    std::function<bool(Engine::GameObject&)> mended;
  };
  // Where the test knows the exact replacement it compares with it: -2 charges become 0, a health
  // share of 1.5 becomes 1, and a most of 2 shots rises to the least of 4. Elsewhere it is enough
  // that the value ends above 0.
  const Case cases[] = {
      {"MeleeMiniBossBehavior", R"({"chargeSpeed": 0})", "chargeSpeed 0 must be above 0",
       [](Engine::GameObject& o) { return o.GetComponent<MeleeMiniBossBehavior>()->chargeSpeed > 0.0f; }},
      {"MeleeMiniBossBehavior", R"({"chargeDuration": -1})", "chargeDuration -1 must be above 0",
       [](Engine::GameObject& o) { return o.GetComponent<MeleeMiniBossBehavior>()->chargeDuration > 0.0f; }},
      {"MeleeMiniBossBehavior", R"({"meleeCooldown": 0})", "meleeCooldown 0",
       [](Engine::GameObject& o) { return o.GetComponent<MeleeMiniBossBehavior>()->meleeCooldown > 0.0f; }},
      {"MeleeMiniBossBehavior", R"({"maxChargeCount": -2})", "maxChargeCount -2 must be at least 0",
       [](Engine::GameObject& o) { return o.GetComponent<MeleeMiniBossBehavior>()->maxChargeCount == 0; }},
      {"MeleeMiniBossBehavior", R"({"secondPhase": {"belowHealth": 1.5}})", "at most 1",
       [](Engine::GameObject& o) { return o.GetComponent<MeleeMiniBossBehavior>()->secondPhase.belowHealth == 1.0f; }},
      {"MeleeMiniBossBehavior", R"({"secondPhase": {"belowHealth": 0.5, "cooldownMultiplier": 0}})",
       "cooldownMultiplier 0 must be above 0",
       [](Engine::GameObject& o) {
         // The replacement is 1, the multiplier that changes nothing.
         return o.GetComponent<MeleeMiniBossBehavior>()->secondPhase.cooldownMultiplier == 1.0f;
       }},
      {"RangedEnemyBehavior", R"({"rangedAttackCooldown": 0})", "rangedAttackCooldown 0 must be above 0",
       [](Engine::GameObject& o) { return o.GetComponent<RangedEnemyBehavior>()->rangedAttackCooldown > 0.0f; }},
      {"RangedEnemyBehavior", R"({"minProjectilesPerAttack": 4, "maxProjectilesPerAttack": 2})",
       "maxProjectilesPerAttack 2 must be at least 4",
       [](Engine::GameObject& o) { return o.GetComponent<RangedEnemyBehavior>()->maxProjectilesPerAttack == 4; }},
      {"RangedEnemyBehavior", R"({"overrideProjectileLifetime": true, "projectileLifetime": 0})",
       "projectileLifetime 0 must be above 0",
       [](Engine::GameObject& o) { return o.GetComponent<RangedEnemyBehavior>()->projectileLifetime > 0.0f; }},
      {"RangedEnemyBehavior", R"({"secondPhase": {"belowHealth": 0.5, "speedMultiplier": -1}})",
       "speedMultiplier -1 must be above 0",
       [](Engine::GameObject& o) {
         return o.GetComponent<RangedEnemyBehavior>()->secondPhase.speedMultiplier == 1.0f;
       }},
      {"SimpleEnemyProjectileBehavior", R"({"lifetime": 0})", "lifetime 0 must be above 0",
       [](Engine::GameObject& o) { return o.GetComponent<SimpleEnemyProjectileBehavior>()->lifetime > 0.0f; }},
      {"SimpleEnemyProjectileBehavior", R"({"speed": -3})", "speed -3 must be at least 0",
       [](Engine::GameObject& o) { return o.GetComponent<SimpleEnemyProjectileBehavior>()->speed == 0.0f; }},
  };
  for (const Case& c : cases) {
    // Names the component and its fields in a failure, as all rows share the same expectations.
    SCOPED_TRACE(std::string(c.type) + " " + c.fields);
    Engine::GameObject* boss = Load(c.type, c.fields);
    // An assertion, because the check below dereferences the boss. A template that fails to load
    // ends the whole test, later rows included.
    ASSERT_NE(boss, nullptr);
    EXPECT_TRUE(Reported(c.reported));
    EXPECT_TRUE(c.mended(*boss));
  }
  // Sound numbers pass untouched.
  Load("MeleeMiniBossBehavior", R"({"chargeSpeed": 9, "secondPhase": {"belowHealth": 0.5}})");
  // Looks at the store of the load just above, so the complaints from the table do not count here.
  EXPECT_TRUE(store->Problems().empty());
}

TEST_F(BossMovesContentTest, TheShippedBossesMadeOfTheBruteAndTheShooterLoadClean) {
  // Must come before the loads below, whose paths are relative to the content root.
  world->SetContentRoot(BRANNOCH_CONTENT_DIR);
  for (const char* path : {"templates/bosses/boss_mythos.json", "templates/bosses/boss_mythos_blue.json",
                           "templates/bosses/boss_demon_knight.json", "templates/bosses/boss_human_slime.json",
                           "templates/bosses/boss_jester.json", "templates/bosses/boss_red_humanoid.json"}) {
    SCOPED_TRACE(path);
    Engine::GameObject* boss = world->Assets().LoadTemplate(path);
    ASSERT_NE(boss, nullptr);
    const bool brute = boss->GetComponent<MeleeMiniBossBehavior>() != nullptr;
    const RangedEnemyBehavior* shooter = boss->GetComponent<RangedEnemyBehavior>();
    // Either behaviour is enough. The volley checks that follow apply when the shooter is there,
    // whether or not the brute is too.
    EXPECT_TRUE(brute || shooter != nullptr);
    if (shooter != nullptr) {
      // Checks that the shot reference leads to a real object, not just that a path was authored.
      ASSERT_NE(shooter->projectilePrefab.Get(), nullptr);
      EXPECT_TRUE(shooter->useAttackAnimation) << "its wind-up shows before the volley";
    }
  }
  // Counted once after the loop, so a warning or an error from one of the six templates fails the
  // test.
  EXPECT_EQ(logs.CountLevel(Engine::LogLevel::Warning) + logs.CountLevel(Engine::LogLevel::Error), 0);
}

}  // namespace
