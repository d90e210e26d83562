// The permanent upgrades: what a stored level is worth (bounded however the
// save or the ladder stands), what a purchase takes and gives, the floor of a
// development build, the shop row's button following the gold, and a run's
// hero reading what was bought.
#include <string>
#include <vector>

#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/meta/UpgradeItemBehavior.h"
#include "game/meta/UpgradesManager.h"
#include "game/save/CurrencySave.h"
#include "tests/fixtures/GameFlow.h"
#include "tests/fixtures/PlayerKit.h"

namespace {

using Brannoch::UpgradeType;
using Brannoch::Upgrades::UpgradeData;
using Brannoch::Upgrades::UpgradesDatabase;
using Brannoch::Upgrades::UpgradesManager;
using Brannoch::Upgrades::UI::UpgradeItemBehavior;
using Testing::GameController;

// A rung's place in the list is its level: {{100, 1.1f}, {200, 1.2f}} makes level 0 cost 100 gold
// and level 1 cost 200. A stored level of -1 means nothing bought, so it is also the neutral
// default for the development floor.
UpgradeData Ladder(UpgradeType type, std::vector<std::pair<int32_t, float>> rungs, int32_t devStartLevel = -1) {
  UpgradeData data;
  data.upgradeType = type;
  data.title = "Upgrade";
  data.devStartLevel = devStartLevel;
  for (const auto& [cost, value] : rungs) data.levels.push_back({cost, value});
  return data;
}

// Counts entries by exact id, whatever their severity, since the last clear of the log. Comparing
// with 1 rather than "at least one" is what proves a message is logged once.
int Warnings(const Engine::LogCapture& logs, std::string_view id) {
  int count = 0;
  for (const Engine::LogEntry& e : logs.Entries()) count += e.id == id ? 1 : 0;
  return count;
}

class UpgradesTest : public Testing::WorldTest {
 protected:
  // The order is relied on: the floor test reaches Damage as upgrades[0] and Revive as
  // upgrades[1].
  UpgradesTest() {
    // Damage: three rungs. Revive: an empty ladder. Healing is not in the shop.
    database.upgrades = {Ladder(UpgradeType::Damage, {{100, 1.1f}, {200, 1.2f}, {400, 1.3f}}),
                         Ladder(UpgradeType::Revive, {})};
  }
  // Built inactive, so the database is there when it wakes.
  UpgradesManager* MakeManager() {
    Engine::GameObject* object = Make("Upgrades");
    object->SetActive(false);
    auto* manager = object->AddComponent<UpgradesManager>();
    manager->database = Engine::AssetRef<UpgradesDatabase>("test upgrades", &database);
    object->SetActive(true);
    return manager;
  }

  // Each test gets its own fixture object, so a test may edit the ladders here (the floor test
  // sets devStartLevel) without reaching the others.
  UpgradesDatabase database;
};

TEST_F(UpgradesTest, AStoredLevelIsWorthItsRungWithinTheLadderWhateverTheSaveHolds) {
  struct Case {
    int32_t stored;
    bool acquired;
    float value;
    const char* warning;  // logged once however often it is read; null: none
  };
  // With three rungs the last level is 2, so a stored 7 reads as rung 2 and is worth 1.3, while
  // anything below 0 is worth 0. Only the two levels outside -1 to 2 log.
  const Case cases[] = {
      {-2, false, 0.0f, "upgrades.level_below_none"},  // an edited save
      {-1, false, 0.0f, nullptr},                      // never bought
      {0, true, 1.1f, nullptr},
      {2, true, 1.3f, nullptr},                       // the last rung
      {7, true, 1.3f, "upgrades.level_past_ladder"},  // a ladder shortened since
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "stored level " << c.stored);
    // Cleared before the manager wakes, so that whatever waking logs belongs to this case and
    // nothing is left over from the case before.
    logs.Clear();
    UpgradesManager* manager = MakeManager();
    // The level is stored after the manager woke, so it is the reading methods that have to bound
    // it.
    manager->Record().SetUpgradeLevel(UpgradeType::Damage, c.stored);
    EXPECT_EQ(manager->IsUpgradeAquired(UpgradeType::Damage), c.acquired);
    EXPECT_FLOAT_EQ(manager->GetUpgadeValue(UpgradeType::Damage), c.value);
    // The second read is deliberate: it must give the same value and must not log the warning
    // again.
    EXPECT_FLOAT_EQ(manager->GetUpgadeValue(UpgradeType::Damage), c.value);
    // Both ids are checked in every case, so the wrong warning fails as surely as a missing one.
    // The ids are compared as text through string_view, not as pointers.
    for (const char* id : {"upgrades.level_below_none", "upgrades.level_past_ladder"})
      EXPECT_EQ(Warnings(logs, id), c.warning != nullptr && std::string_view(c.warning) == id ? 1 : 0) << id;
    // The old manager has to be gone before the next case makes one, or the new one would count as
    // a duplicate. The step lets the destruction take effect.
    Engine::Destroy(&manager->GetGameObject());
    Step();
  }
}

TEST_F(UpgradesTest, ABoughtKindWithoutAnEntryOrWithAnEmptyLadderIsWorthNothing) {
  UpgradesManager* manager = MakeManager();
  manager->Record().SetUpgradeLevel(UpgradeType::Healing, 1);  // not in the database
  manager->Record().SetUpgradeLevel(UpgradeType::Revive, 0);   // an empty ladder
  // Three reads of each kind against one expected warning each: neither problem may fill the log
  // when a value is read again and again.
  for (int read = 0; read < 3; ++read) {
    EXPECT_FLOAT_EQ(manager->GetUpgadeValue(UpgradeType::Healing), 0.0f);
    EXPECT_FLOAT_EQ(manager->GetUpgadeValue(UpgradeType::Revive), 0.0f);
  }
  EXPECT_EQ(Warnings(logs, "upgrades.missing_entry"), 1);
  EXPECT_EQ(Warnings(logs, "upgrades.empty_ladder"), 1);
  // A kind without an entry gives a null pointer, so callers have to check before they look at its
  // ladder.
  EXPECT_EQ(manager->GetUpgradeData(UpgradeType::Healing), nullptr);
}

TEST_F(UpgradesTest, APurchaseNeedsTheNextRungAndTheGoldForIt) {
  struct Case {
    const char* name;
    int32_t stored, gold;
    bool bought;
    int32_t levelAfter, goldAfter;
  };
  // The rung on sale is the stored level plus one, with levels below -1 taken as -1. Stored 0 asks
  // for rung 1 at 200 gold: a balance of 200 pays it down to 0, and 199 is refused. A refusal
  // leaves the stored level as it was, so 6 stays 6 and is not pulled back to 2.
  const Case cases[] = {
      {"first rung, gold to spare", -1, 150, true, 0, 50},
      {"second rung, the whole balance", 0, 200, true, 1, 0},
      {"not enough gold", 0, 199, false, 0, 199},
      {"the last rung", 1, 1000, true, 2, 600},
      {"the ladder complete", 2, 1000, false, 2, 1000},
      {"past a shortened ladder", 6, 1000, false, 6, 1000},
      {"an edited save below -1 buys the first rung", -5, 100, true, 0, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    UpgradesManager* manager = MakeManager();
    manager->Record().SetUpgradeLevel(UpgradeType::Damage, c.stored);
    Brannoch::Save::CurrencySave gold;
    // Set before the handler is added, so the opening balance is not counted as a gold event.
    gold.amount = c.gold;
    int goldEvents = 0;
    // A value that no case uses as a level, so a handler that did not run cannot pass for one that
    // saw the right level.
    int32_t levelSeenByGoldEvent = -100;
    // The handler reads the level from inside the gold event. This holds Purchase to an order:
    // store the new level first, then take the gold. The other way round, a row redrawn by the
    // event would still show the rung just bought.
    gold.onGoldAmountChanged.Add([&](int32_t) {
      ++goldEvents;
      levelSeenByGoldEvent = manager->GetUpgradeLevel(UpgradeType::Damage);
    });
    EXPECT_EQ(manager->Purchase(UpgradeType::Damage, &gold), c.bought);
    EXPECT_EQ(manager->GetUpgradeLevel(UpgradeType::Damage), c.levelAfter);
    EXPECT_EQ(gold.Amount(), c.goldAfter);
    EXPECT_EQ(goldEvents, c.bought ? 1 : 0) << "a refused purchase touches no gold";
    if (c.bought) {
      EXPECT_EQ(levelSeenByGoldEvent, c.levelAfter) << "rows redraw on the gold with the new level";
    }
    Engine::Destroy(&manager->GetGameObject());
    Step();
  }
  EXPECT_FALSE(MakeManager()->Purchase(UpgradeType::Damage, nullptr)) << "no gold record: nothing to pay with";
}

TEST_F(UpgradesTest, TheDevelopmentFloorRaisesLowerLevelsOnlyAndTheFirstManagerServes) {
  database.upgrades[0].devStartLevel = 1;
  // Built by hand instead of through MakeManager, because the stored levels and both floors have
  // to be in place before the manager wakes and applies them.
  Engine::GameObject* object = Make("Upgrades");
  object->SetActive(false);
  auto* manager = object->AddComponent<UpgradesManager>();
  manager->database = Engine::AssetRef<UpgradesDatabase>("test upgrades", &database);
  manager->Record().SetUpgradeLevel(UpgradeType::Damage, 0);
  manager->Record().SetUpgradeLevel(UpgradeType::Revive, 3);
  // Damage is stored at 0 with a floor of 1 and ends at 1. Revive is stored at 3 with a floor of 2
  // and keeps 3, so the floor acts as a maximum, not an assignment.
  database.upgrades[1].devStartLevel = 2;
  object->SetActive(true);
  EXPECT_EQ(manager->GetUpgradeLevel(UpgradeType::Damage), 1);
  EXPECT_EQ(manager->GetUpgradeLevel(UpgradeType::Revive), 3) << "a higher stored level stays";
  EXPECT_EQ(UpgradesManager::Instance(), manager);
  EXPECT_EQ(world->Services().Get<Brannoch::IUpgradeValues>(), manager);

  // A second manager marks itself a duplicate on waking and must not take over the instance,
  // neither at once nor after the step.
  UpgradesManager* copy = MakeManager();
  EXPECT_TRUE(copy->IsDuplicate());
  Step();
  EXPECT_EQ(UpgradesManager::Instance(), manager);
}

// ---- the shop row, on the flow scenes' save manager and gold ----

class UpgradeRowTest : public Testing::GameFlowTest {
 protected:
  struct Row {
    UpgradeItemBehavior* item;
    Engine::UI::Button* button;
    Engine::UI::Image* buttonImage;
    Engine::GameObject* upgraded;
  };
  // levelId is the rung the row offers, not the level owned: 0 offers the first rung to a player
  // who has bought nothing.
  Row MakeRow(const UpgradeData& data, int32_t levelId) {
    Engine::GameObject* object = Make("Row");
    auto* item = object->AddComponent<UpgradeItemBehavior>();
    Engine::GameObject* buttonObject = Make("Button");
    buttonObject->GetTransform().SetParent(&object->GetTransform());
    Row row{item, nullptr, buttonObject->AddComponent<Engine::UI::Image>(), Make("Upgraded")};
    row.button = buttonObject->AddComponent<Engine::UI::Button>();
    row.upgraded->GetTransform().SetParent(&object->GetTransform());
    item->upgradeButton = row.button;
    item->upgradedLabel = row.upgraded;
    item->enabledButtonSprite = "on";
    item->disabledButtonSprite = "off";
    item->levelLabel = Make("Level")->AddComponent<Engine::UI::Text>();
    // Called last, once the button, labels and sprites are wired. The tests read the label and the
    // button right after this, with no frame in between.
    item->Init(&data, levelId);
    return row;
  }
  UpgradesManager* MakeManager(UpgradesDatabase& db) {
    Engine::GameObject* object = Make("Upgrades");
    object->SetActive(false);
    auto* manager = object->AddComponent<UpgradesManager>();
    manager->database = Engine::AssetRef<UpgradesDatabase>("test upgrades", &db);
    object->SetActive(true);
    return manager;
  }
};

TEST_F(UpgradeRowTest, ARowOffersItsNextRungWhileTheGoldCoversItAndEveryRowFollowsTheGold) {
  Prepare(300, 0, false);
  Launch();
  Settle();
  UpgradesDatabase db;
  // Costs are chosen around the 300 gold: either first rung can be paid at the start, and buying
  // Damage for 100 leaves 200, which covers the next Damage rung exactly but not the 250 of
  // Health.
  db.upgrades = {Ladder(UpgradeType::Damage, {{100, 1.1f}, {200, 1.2f}, {300, 1.3f}}),
                 Ladder(UpgradeType::Health, {{250, 10.0f}})};
  MakeManager(db);
  Row damage = MakeRow(db.upgrades[0], 0);
  Row health = MakeRow(db.upgrades[1], 0);
  EXPECT_EQ(damage.item->levelLabel->GetText(), "LEVEL 1");
  EXPECT_EQ(health.item->levelLabel->GetText(), "Max Level") << "a one-rung ladder offers its last rung";
  EXPECT_TRUE(damage.button->interactable);
  EXPECT_TRUE(health.button->interactable);

  damage.button->Press();  // 300 - 100
  EXPECT_EQ(GameController::Gold()->Amount(), 200);
  EXPECT_EQ(damage.item->UpgradeLevelId(), 1);
  EXPECT_EQ(damage.item->levelLabel->GetText(), "LEVEL 2") << "the label names the rung on offer";
  EXPECT_TRUE(damage.button->interactable);
  // This row was not pressed and no frame ran, so its button can only have changed through the
  // gold's event.
  EXPECT_FALSE(health.button->interactable) << "the other row can no longer pay 250";
  EXPECT_EQ(health.buttonImage->sprite, "off");

  damage.button->Press();  // 200 - 200
  EXPECT_EQ(GameController::Gold()->Amount(), 0);
  EXPECT_EQ(damage.item->levelLabel->GetText(), "Max Level") << "the last rung is on offer";
  EXPECT_FALSE(damage.button->interactable);
  EXPECT_FALSE(damage.upgraded->ActiveSelf()) << "a rung is still on offer";

  // Pressed while it cannot pay (a script, a stale frame): nothing happens.
  damage.item->Purchase();
  EXPECT_EQ(UpgradesManager::Instance()->GetUpgradeLevel(UpgradeType::Damage), 1);
  EXPECT_EQ(GameController::Gold()->Amount(), 0);

  // The deposit alone brings the button back, without a call to the row.
  GameController::Gold()->Deposit(300);
  EXPECT_TRUE(damage.button->interactable);
  damage.button->Press();
  EXPECT_EQ(UpgradesManager::Instance()->GetUpgradeLevel(UpgradeType::Damage), 2);
  EXPECT_TRUE(damage.upgraded->ActiveSelf()) << "the ladder is complete";
  EXPECT_FALSE(damage.button->interactable);
  damage.item->Purchase();
  EXPECT_EQ(GameController::Gold()->Amount(), 0);
}

TEST_F(UpgradeRowTest, RowsNeverShownOrGoneWithTheirWindowLeaveNoHandlerOnTheGold) {
  Prepare(300, 0, false);
  Launch();
  Settle();
  UpgradesDatabase db;
  db.upgrades = {Ladder(UpgradeType::Damage, {{100, 1.1f}})};
  MakeManager(db);
  // A shop window that was never opened: its rows are made under a hidden parent.
  Engine::GameObject* window = Make("Window");
  window->SetActive(false);
  Engine::GameObject* hidden = Make("Row");
  // Parented before the behavior is added, so the row is under a hidden window from its first
  // moment and is never active.
  hidden->GetTransform().SetParent(&window->GetTransform());
  hidden->AddComponent<UpgradeItemBehavior>()->Init(&db.upgrades[0], 0);
  // And one that was shown, then closed.
  Engine::GameObject* shown = Make("Row");
  shown->AddComponent<UpgradeItemBehavior>()->Init(&db.upgrades[0], 0);
  shown->SetActive(false);
  Engine::Destroy(window);
  Engine::Destroy(shown);
  // Carries out both destructions, so the gold changes below happen with the rows gone.
  Step();
  GameController::Gold()->Deposit(50);  // would reach freed rows if they still listened
  GameController::Gold()->Withdraw(20);
  // 300 + 50 - 20. The sum is the lesser check; the main one is that both events ran with no freed
  // row to call.
  EXPECT_EQ(GameController::Gold()->Amount(), 330);
}

// ---- the run reads the bought upgrades ----

class UpgradesInARunTest : public Testing::PlayerWorldTest {};

TEST_F(UpgradesInARunTest, TheHeroOfARunHasTheHealthAndDamageBought) {
  UpgradesDatabase db;
  db.upgrades = {Ladder(UpgradeType::Damage, {{10, 1.25f}, {10, 1.5f}}), Ladder(UpgradeType::Health, {{10, 40.0f}}),
                 Ladder(UpgradeType::Armor, {{10, 0.8f}})};
  Engine::GameObject* object = Make("Upgrades");
  object->SetActive(false);
  auto* manager = object->AddComponent<UpgradesManager>();
  manager->database = Engine::AssetRef<UpgradesDatabase>("test upgrades", &db);
  object->SetActive(true);
  ASSERT_EQ(world->Services().Get<Brannoch::IUpgradeValues>(), manager) << "the real upgrades serve, not the stand-in";
  Brannoch::Save::CurrencySave gold;
  // Exactly the price of the three purchases below at 10 each.
  gold.amount = 30;
  ASSERT_TRUE(manager->Purchase(UpgradeType::Damage, &gold));
  ASSERT_TRUE(manager->Purchase(UpgradeType::Damage, &gold));
  ASSERT_TRUE(manager->Purchase(UpgradeType::Health, &gold));

  Brannoch::PlayerBehavior* player = MakePlayer();
  Frames(2);
  // The hero reads the value of the level held, 1.5, and does not compound the rungs (1.25 * 1.5
  // would give 18.75). Damage multiplies the base, while health below is added to it.
  EXPECT_FLOAT_EQ(player->Damage(), 10.0f * 1.5f);
  EXPECT_FLOAT_EQ(player->Healthbar()->MaxHP(), 100.0f + 40.0f);
  // An unbought kind reads as 0 from GetUpgadeValue. Used directly as a multiplier that would
  // cancel all damage, so the hero must fall back to 1.
  EXPECT_FLOAT_EQ(player->DamageReductionMultiplier(), 1.0f) << "armor was not bought";
}

}  // namespace
