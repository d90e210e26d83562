// Experience and levels in a headless run: gains scaled by the hero's
// multiplier, several levels from one gem raised one by one on game time
// (and held while the game is stopped), a gain of exactly the requirement,
// levels past the table's end, the stage record written at every change and
// read back by a continued run, and broken tables or records played safely.
#include <cmath>
#include <limits>

#include "engine/core/StringHash.h"
#include "engine/storage/DataFolder.h"
#include "engine/storage/PreferenceStore.h"
#include "engine/time/Time.h"
#include "engine/ui/RectMask.h"
#include "engine/ui/Text.h"
#include "game/core/StageData.h"
#include "game/player/ExperienceManager.h"
#include "game/player/ExperienceUI.h"
#include "game/player/PlayerBehavior.h"
#include "game/save/SaveManager.h"
#include "game/save/StageSave.h"
#include "tests/fixtures/TempFolder.h"
#include "tests/fixtures/UIKit.h"
#include "tests/fixtures/WorldFixture.h"

namespace {

using Brannoch::ExperienceData;
using Brannoch::ExperienceManager;
using Brannoch::ExperienceUI;
using Brannoch::Save::StageSave;

// A hero whose only part here is the XP multiplier. It stays on an inactive
// object and is put in the world's services by hand, so none of the real
// player's start-up runs.
class MultiplierPlayer : public Brannoch::PlayerBehavior {
 public:
  void SetXPMultiplier(float m) { xpMultiplier_ = m; }
};

class ExperienceTest : public Testing::WorldTest {
 protected:
  ExperienceTest() {
    Engine::Storage::SetPersistentDataPath(dir.Path());
    Engine::PreferenceStore::ResetDefault();
    saves = Make("Save Manager")->AddComponent<Brannoch::Save::SaveManager>();
    table.levels = {{1.5f, 5}, {0, 0}, {0, 0}};  // 5, 7.5, 11.25
    table.ApplyAuthoringRule();
    BuildBar();
    manager = MakeManager(&table);
    manager->onXpLevelChanged.Add([this](int32_t level) { levelsRaised.push_back(level); });
  }
  ~ExperienceTest() override {
    Engine::Time::SetTimeScale(1.0f);
    world.reset();
    Engine::Storage::SetPersistentDataPath("");
    Engine::PreferenceStore::ResetDefault();
  }

  ExperienceManager* MakeManager(ExperienceData* data) {
    Engine::GameObject* go = Make("Experience Manager");
    auto* m = go->AddComponent<ExperienceManager>();
    if (data != nullptr) m->experienceData = Engine::AssetRef<ExperienceData>("player/test_experience.json", data);
    return m;
  }
  // The bar of the game screen: a 200-unit mask with a 4-unit inset at each
  // other side, which progress must keep.
  void BuildBar() {
    Engine::GameObject* canvas = Testing::MakeCanvas(*world);
    Engine::GameObject* barObject = Testing::MakeRect(*world, canvas, "Bar", {{0, 0}, {0, 0}, {0, 0}, {0, 0}, {200, 20}});
    mask = barObject->AddComponent<Engine::UI::RectMask>();
    mask->padding = {.left = 4, .bottom = 4, .right = 0, .top = 4};
    label = Testing::MakeRect(*world, canvas, "Label")->AddComponent<Engine::UI::Text>();
    bar = Testing::MakeRect(*world, canvas, "Experience")->AddComponent<ExperienceUI>();
    bar->rectMask = Engine::Ref<Engine::UI::RectMask>(mask);
    bar->levelText = Engine::Ref<Engine::UI::Text>(label);
  }
  MultiplierPlayer* MakePlayer(float multiplier) {
    Engine::GameObject* go = Make("Player");
    go->SetActive(false);
    auto* player = go->AddComponent<MultiplierPlayer>();
    player->SetXPMultiplier(multiplier);
    world->Services().Register<Brannoch::PlayerBehavior>(*player);
    return player;
  }
  StageSave& Record() { return *saves->GetSave<StageSave>("Stage"); }
  // A fresh run, as the lobby's Play leaves the record.
  void StartFreshRun() {
    Record().SetResetStageData(true);
    manager->Init(nullptr);
    Step();
  }
  float BarProgress() const { return 1.0f - mask->padding.right / 200.0f; }

  Testing::TempFolder dir;
  Brannoch::Save::SaveManager* saves = nullptr;
  ExperienceData table;
  ExperienceManager* manager = nullptr;
  ExperienceUI* bar = nullptr;
  Engine::UI::RectMask* mask = nullptr;
  Engine::UI::Text* label = nullptr;
  std::vector<int32_t> levelsRaised;
};

TEST_F(ExperienceTest, AGainThatMeetsTheRequirementRaisesTheLevelAndCarriesTheSurplus) {
  StartFreshRun();
  EXPECT_EQ(ExperienceManager::Instance(), manager);
  EXPECT_EQ(label->GetText(), "LVL 1");
  manager->AddXP(4);
  EXPECT_EQ(manager->Level(), 0);
  EXPECT_NEAR(BarProgress(), 4.0f / 5.0f, 1e-5);
  manager->AddXP(2);
  EXPECT_EQ(manager->Level(), 1);
  EXPECT_FLOAT_EQ(manager->XP(), 1);
  EXPECT_FLOAT_EQ(manager->TargetXP(), 7.5f);
  EXPECT_NEAR(BarProgress(), 1.0f / 7.5f, 1e-5);
  EXPECT_EQ(label->GetText(), "LVL 2");
  EXPECT_EQ(levelsRaised, std::vector<int32_t>{1});
  // The bar's other insets are authored and stay.
  EXPECT_EQ(mask->padding.left, 4);
  EXPECT_EQ(mask->padding.top, 4);
  EXPECT_EQ(mask->padding.bottom, 4);
}

TEST_F(ExperienceTest, GainsAreScaledByTheHerosMultiplier) {
  struct Case {
    const char* name;
    bool player;
    float multiplier;
    float gem;
    int32_t level;
    float xp;
  };
  const Case cases[] = {
      {"no hero: the gem as it is", false, 1, 2, 0, 2},
      {"x1.5 turns a gem of 2 into 3", true, 1.5f, 2, 0, 3},
      {"x2 makes a gem of 3 a level and 1 over", true, 2, 3, 1, 1},
      {"x2 makes a gem of 6.5 two levels", true, 2, 6.5f, 2, 0.5f},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    MultiplierPlayer* player = c.player ? MakePlayer(c.multiplier) : nullptr;
    StartFreshRun();
    manager->AddXP(c.gem);
    Step(3);
    EXPECT_EQ(manager->Level(), c.level);
    EXPECT_FLOAT_EQ(manager->XP(), c.xp);
    if (player != nullptr) world->Destroy(&player->GetGameObject());
    Step();
  }
}

TEST_F(ExperienceTest, OneGemWorthSeveralLevelsRaisesThemOneByOne) {
  StartFreshRun();
  manager->AddXP(13);  // 5 + 7.5 and 0.5 over
  EXPECT_EQ(manager->Level(), 1) << "the first level at once";
  EXPECT_FLOAT_EQ(manager->XP(), 8);
  EXPECT_TRUE(manager->IsRaisingLevels());
  Step();
  EXPECT_EQ(manager->Level(), 2) << "the next after a wait of game time";
  EXPECT_FLOAT_EQ(manager->XP(), 0.5f);
  Step();  // one more pass finds too little for a third, shows the bar and ends
  EXPECT_FALSE(manager->IsRaisingLevels());
  EXPECT_NEAR(BarProgress(), 0.5f / 11.25f, 1e-5);
  EXPECT_EQ(levelsRaised, (std::vector<int32_t>{1, 2}));
  EXPECT_EQ(label->GetText(), "LVL 3");
}

// The level-up window stops the game on the first level; the second waits
// until the choice is made, and a gem picked up meanwhile never sneaks in a
// level of its own.
TEST_F(ExperienceTest, TheNextLevelWaitsWhileTheGameIsStopped) {
  StartFreshRun();
  manager->onXpLevelChanged.Add([](int32_t) { Engine::Time::SetTimeScale(0.0f); });
  manager->AddXP(13);
  EXPECT_EQ(levelsRaised, std::vector<int32_t>{1});
  Step(120);  // two seconds with the window open
  EXPECT_EQ(manager->Level(), 1);
  manager->AddXP(12);  // a gem already in flight: 20, enough for two more levels
  EXPECT_EQ(manager->Level(), 1);
  EXPECT_EQ(levelsRaised, std::vector<int32_t>{1});
  Engine::Time::SetTimeScale(1.0f);  // the card is chosen
  Step();
  EXPECT_EQ(levelsRaised, (std::vector<int32_t>{1, 2})) << "one level per resume; the window stops the game again";
  EXPECT_FLOAT_EQ(Engine::Time::TimeScale(), 0.0f);
  Step(60);
  EXPECT_EQ(manager->Level(), 2);
  Engine::Time::SetTimeScale(1.0f);
  Step();
  EXPECT_EQ(levelsRaised, (std::vector<int32_t>{1, 2, 3}));
  EXPECT_FLOAT_EQ(manager->XP(), 20.0f - 7.5f - 11.25f);
  Engine::Time::SetTimeScale(1.0f);
  Step(3);
  EXPECT_EQ(manager->Level(), 3);
  EXPECT_FALSE(manager->IsRaisingLevels());
}

TEST_F(ExperienceTest, ExactlyTheRequirementLevelsUpWithNothingOver) {
  StartFreshRun();
  manager->AddXP(5);
  EXPECT_EQ(manager->Level(), 1);
  EXPECT_FLOAT_EQ(manager->XP(), 0);
  EXPECT_NEAR(BarProgress(), 0, 1e-5);
  manager->AddXP(7.5f + 11.25f);  // exactly two requirements: two levels, one by one
  Step();
  EXPECT_EQ(manager->Level(), 3);
  EXPECT_FLOAT_EQ(manager->XP(), 0);
}

TEST_F(ExperienceTest, PastTheTablesEndEveryLevelCostsTheLastRequirement) {
  StartFreshRun();
  for (float gain : {5.0f, 7.5f, 11.25f, 11.25f, 11.25f}) {
    manager->AddXP(gain);
    Step();
  }
  EXPECT_EQ(manager->Level(), 5);
  EXPECT_FLOAT_EQ(manager->XP(), 0);
  EXPECT_FLOAT_EQ(manager->TargetXP(), 11.25f);
  manager->AddXP(11.0f);
  EXPECT_EQ(manager->Level(), 5);
}

TEST_F(ExperienceTest, TheStageRecordHoldsTheLatestLevelAndProgress) {
  Record().SetXPLEVEL(6);
  Record().SetXP(2);
  StartFreshRun();
  EXPECT_EQ(Record().XPLEVEL(), 0) << "a fresh run zeroes the record";
  EXPECT_FLOAT_EQ(Record().XP(), 0);
  manager->AddXP(3);
  EXPECT_FLOAT_EQ(Record().XP(), 3) << "every gain is written";
  manager->AddXP(10);
  EXPECT_EQ(Record().XPLEVEL(), 1);
  Step();
  EXPECT_EQ(Record().XPLEVEL(), 2);
  EXPECT_FLOAT_EQ(Record().XP(), 0.5f);

  // Quit and continue: the next run's manager starts where this one stopped.
  world->Destroy(&manager->GetGameObject());
  Step();
  EXPECT_EQ(ExperienceManager::Instance(), nullptr) << "a destroyed manager leaves the services";
  manager = MakeManager(&table);
  Record().SetResetStageData(false);
  manager->Init(nullptr);
  EXPECT_EQ(manager->Level(), 2);
  EXPECT_FLOAT_EQ(manager->XP(), 0.5f);
  EXPECT_FLOAT_EQ(manager->TargetXP(), 11.25f);
  EXPECT_EQ(label->GetText(), "LVL 3");
  Step();  // the bar follows on the next frame
  EXPECT_NEAR(BarProgress(), 0.5f / 11.25f, 1e-5);
}

TEST_F(ExperienceTest, APresetOrADamagedRecordStartsFromALevelPlayCanReach) {
  struct Case {
    const char* name;
    bool preset;
    int32_t presetLevel;
    int32_t savedLevel;
    float savedXP;
    int32_t level;
    float xp;
    const char* warning;
  };
  const float nan = std::numeric_limits<float>::quiet_NaN();
  const Case cases[] = {
      {"a testing preset's level, with no progress", true, 4, 1, 3, 4, 0, nullptr},
      {"a preset level below 0", true, -2, 1, 3, 0, 0, nullptr},
      {"a saved level below 0", false, 0, -3, 1, 0, 1, "experience.bad_saved_level"},
      {"saved progress not a number", false, 0, 1, nan, 1, 0, "experience.bad_saved_xp"},
      {"saved progress below 0", false, 0, 2, -4, 2, 0, "experience.bad_saved_xp"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    logs.Clear();
    Record().SetResetStageData(false);
    Record().SetXPLEVEL(c.savedLevel);
    Record().SetXP(c.savedXP);
    Brannoch::PresetData preset;
    preset.xpLevel = c.presetLevel;
    manager->Init(c.preset ? &preset : nullptr);
    EXPECT_EQ(manager->Level(), c.level);
    EXPECT_FLOAT_EQ(manager->XP(), c.xp);
    EXPECT_FLOAT_EQ(manager->TargetXP(), table.GetXP(c.level));
    if (c.warning != nullptr) {
      EXPECT_EQ(logs.Count(c.warning), 1);
    }
  }
}

// A broken table never crashes and never levels up forever: the run logs an
// error and plays what is usable.
TEST_F(ExperienceTest, ABrokenTablePlaysSafely) {
  struct Case {
    const char* name;
    std::vector<Brannoch::ExperienceDataLevel> levels;
    bool set;
    const char* error;
    float firstRequirement;
  };
  const Case cases[] = {
      {"an empty table", {}, true, "experience.bad_table", ExperienceData::SAFE_LEVEL_XP},
      {"a requirement of 0", {{1.5f, 0}, {0, 0}}, true, "experience.bad_table", ExperienceData::SAFE_LEVEL_XP},
      {"no table set", {}, false, "experience.no_table", ExperienceData::SAFE_LEVEL_XP},
      {"a good start, then 0", {{0, 4}, {0, 0}}, true, "experience.bad_table", 4},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    logs.Clear();
    ExperienceData broken;
    broken.levels = c.levels;
    broken.ApplyAuthoringRule();
    world->Destroy(&manager->GetGameObject());
    Step();
    manager = MakeManager(c.set ? &broken : nullptr);
    StartFreshRun();
    EXPECT_EQ(logs.Count(c.error), 1);
    EXPECT_EQ(logs.CountLevel(Engine::LogLevel::Error), 1);
    EXPECT_FLOAT_EQ(manager->TargetXP(), c.firstRequirement);
    manager->AddXP(1);
    Step(30);
    EXPECT_EQ(manager->Level(), 0) << "a gain below the requirement raises nothing";
    manager->AddXP(c.firstRequirement * 3);
    Step(30);
    EXPECT_EQ(manager->Level(), 3) << "the last usable requirement repeats";
  }
}

TEST_F(ExperienceTest, AGainThatIsNotANumberOrBelowZeroIsRefused) {
  StartFreshRun();
  manager->AddXP(3);
  for (float bad : {std::numeric_limits<float>::quiet_NaN(), std::numeric_limits<float>::infinity(), -2.0f}) {
    SCOPED_TRACE(bad);
    manager->AddXP(bad);
    EXPECT_FLOAT_EQ(manager->XP(), 3);
    EXPECT_FLOAT_EQ(Record().XP(), 3);
  }
  EXPECT_EQ(logs.Count("experience.bad_gain"), 3);
  MakePlayer(-1.0f);
  manager->AddXP(1);
  EXPECT_FLOAT_EQ(manager->XP(), 3) << "a negative multiplier takes nothing away";
}

// The bar in content: the shipped template finds its mask and label, and a
// manager with no bar of its own finds the world's.
TEST_F(ExperienceTest, TheShippedBarTemplateShowsProgressThroughItsMask) {
  world->Destroy(&bar->GetGameObject());
  Step();
  Engine::AssetStore store(BRANNOCH_CONTENT_DIR);
  const Engine::GameObject* prototype = store.LoadTemplate("templates/ui/experience_bar.json");
  ASSERT_NE(prototype, nullptr);
  EXPECT_TRUE(store.Problems().empty());
  Engine::GameObject* canvas = Testing::MakeCanvas(*world, "Game Screen");
  Engine::GameObject* shipped = world->Instantiate(*prototype, &canvas->GetTransform());
  auto* shippedBar = shipped->GetComponent<ExperienceUI>();
  ASSERT_NE(shippedBar, nullptr);
  ASSERT_NE(shippedBar->rectMask.Get(), nullptr);
  ASSERT_NE(shippedBar->levelText.Get(), nullptr);
  StartFreshRun();
  manager->AddXP(2);
  Engine::UI::UISystem::Instance().Refresh();
  auto* maskRect = shippedBar->rectMask->GetGameObject().GetComponent<Engine::UI::RectTransform>();
  const float width = maskRect->GetRect().width;
  EXPECT_GT(width, 0);
  EXPECT_NEAR(shippedBar->rectMask->padding.right, (1.0f - 2.0f / 5.0f) * width, 1e-3);
  EXPECT_EQ(shippedBar->levelText->GetText(), "LVL 1");
}

}  // namespace
