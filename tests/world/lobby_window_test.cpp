// The main menu's lobby on the flow scenes (tests/data/scenes/flow): the
// selected stage kept inside what is reached and playable, Play and Continue
// writing the stage record for the run they start, the continue popup offered
// only on the first menu of a start, and the gold indicator following its record.
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UIFont.h"
#include "game/core/StageData.h"
#include "game/currency/CurrenciesManager.h"
#include "game/currency/CurrencyScreenIncicatorBehavior.h"
#include "game/meta/LobbyWindowBehavior.h"
#include "tests/fixtures/FixedWidthFont.h"
#include "tests/fixtures/GameFlow.h"

namespace {

using Brannoch::UI::LobbyWindowBehavior;
using Testing::GameController;
using Testing::StageSave;

class LobbyWindowTest : public Testing::GameFlowTest {
 protected:
  bool InGame() const { return Has("Game Marker"); }
  // A start of the game that reaches the lobby, from a save left as given.
  LobbyWindowBehavior* Menu(bool isPlaying, int32_t selected = 0, int32_t maxReached = 0, int32_t tempGold = 0) {
    Prepare(0, tempGold, isPlaying, selected, maxReached);
    Launch();
    Settle();
    return LobbyWindowBehavior::Instance();
  }
  bool Active(std::string_view name) const {
    LobbyWindowBehavior* lobby = LobbyWindowBehavior::Instance();
    std::vector<Engine::Transform*> stack{&lobby->GetTransform()};
    while (!stack.empty()) {
      Engine::Transform* t = stack.back();
      stack.pop_back();
      if (t->GetGameObject().Name() == name) return t->GetGameObject().ActiveInHierarchy();
      for (Engine::Transform* child : t->Children()) stack.push_back(child);
    }
    return false;
  }
};

TEST_F(LobbyWindowTest, TheSelectedStageIsTheHighestPlayableOneWithinTheReachedStages) {
  // Stages 0..4; stage 2 is not playable.
  struct Case {
    int32_t selected, maxReached, expected;
  };
  const Case cases[] = {
      {4, 2, 1},   // beyond the reached stage, and the reached one is not playable: one further down
      {3, 4, 3},   // reached and playable: kept
      {-3, 1, 0},  // an edited save
      {1, 0, 0},   // not reached yet
      {9, 9, 4},   // a shorter list after an update
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "selected " << c.selected << ", reached " << c.maxReached);
    ASSERT_NE(Menu(false, c.selected, c.maxReached), nullptr);
    EXPECT_EQ(GameController::StageSave()->selectedStageId, c.expected);
    world.reset();
  }
}

TEST_F(LobbyWindowTest, ATestingPresetKeepsTheStageOfItsFightThoughItIsStillComingSoon) {
  // Stage 2 is not playable; a boss preset of the tool plays it all the same.
  Prepare(0, 0, false, 2, 2);
  Launch();  // the loading screen: the menu and its lobby come after the preset is handed over
  world->Services().GetOrAdd<Brannoch::RunPreset>();
  Settle();
  ASSERT_NE(LobbyWindowBehavior::Instance(), nullptr);
  EXPECT_EQ(GameController::StageSave()->selectedStageId, 2);
}

TEST_F(LobbyWindowTest, WithNoPlayableStageTheFirstIsSelected) {
  LobbyWindowBehavior* lobby = Menu(false, 3, 4);
  ASSERT_NE(lobby, nullptr);
  ASSERT_EQ(GameController::StageSave()->selectedStageId, 3);
  // The world keeps the database it loaded: the next lobby reads this one.
  for (Brannoch::StageData& stage : lobby->stagesDatabase->stages) stage.isPlayable = false;
  world->Scenes().LoadScene("Main Menu");
  Settle();
  ASSERT_NE(LobbyWindowBehavior::Instance(), nullptr);
  EXPECT_NE(LobbyWindowBehavior::Instance(), lobby);
  EXPECT_EQ(GameController::StageSave()->selectedStageId, 0);
}

TEST_F(LobbyWindowTest, PlayStartsAFreshRunOfTheSelectedStage) {
  LobbyWindowBehavior* lobby = Menu(false, 1, 1, 35);
  ASSERT_NE(lobby, nullptr);
  StageSave* stage = GameController::StageSave();
  stage->time = 42.0f;
  stage->xp = 3.0f;
  stage->xpLevel = 4;
  lobby->playButton->Press();
  EXPECT_TRUE(stage->isPlaying);
  EXPECT_TRUE(stage->resetAbilities);
  EXPECT_EQ(stage->time, 0.0f);
  EXPECT_EQ(stage->xp, 0.0f);
  EXPECT_EQ(stage->xpLevel, 0);
  EXPECT_EQ(GameController::TempGold()->Amount(), 0) << "a fresh run starts without the last run's gold";
  Settle();
  EXPECT_TRUE(InGame());
  EXPECT_EQ(LobbyWindowBehavior::Instance(), nullptr) << "the lobby leaves the services with its scene";
}

TEST_F(LobbyWindowTest, PlayAndContinueOnAStageThatCannotStartDoNothing) {
  struct Case {
    const char* name;
    int32_t selected;
  };
  // Reached up to stage 3; stage 2 is not playable, stage 4 not reached.
  const Case cases[] = {{"not playable", 2}, {"not reached", 4}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    LobbyWindowBehavior* lobby = Menu(false, 0, 3);
    ASSERT_NE(lobby, nullptr);
    StageSave* stage = GameController::StageSave();
    stage->selectedStageId = c.selected;  // browsing beyond the reached stage is allowed
    lobby->Play();
    lobby->Continue();
    Settle();
    EXPECT_FALSE(InGame());
    EXPECT_FALSE(stage->isPlaying);
    world.reset();
  }
}

TEST_F(LobbyWindowTest, TheContinuePopupIsOfferedOnTheFirstMenuOnlyAndContinueKeepsTheRunsGold) {
  LobbyWindowBehavior* lobby = Menu(true, 0, 0, 35);
  ASSERT_NE(lobby, nullptr);
  EXPECT_TRUE(lobby->IsContinuePopupShown());
  EXPECT_TRUE(Active("Popup"));
  EXPECT_TRUE(Active("Popup Background"));

  lobby->confirmButton->Press();
  StageSave* stage = GameController::StageSave();
  EXPECT_FALSE(stage->resetAbilities);
  EXPECT_TRUE(stage->isPlaying);
  EXPECT_EQ(GameController::TempGold()->Amount(), 35) << "the continued run keeps what it had collected";
  Settle();
  ASSERT_TRUE(InGame());

  // Left without finishing (the run would write isPlaying itself): the next menu is not the first.
  GameController::LoadMainMenu();
  Settle();
  lobby = LobbyWindowBehavior::Instance();
  ASSERT_NE(lobby, nullptr);
  EXPECT_TRUE(stage->isPlaying);
  EXPECT_FALSE(lobby->IsContinuePopupShown());
  EXPECT_FALSE(Active("Popup"));
}

TEST_F(LobbyWindowTest, CancelGivesUpTheInterruptedRunAndSlidesThePopupAway) {
  LobbyWindowBehavior* lobby = Menu(true);
  ASSERT_NE(lobby, nullptr);
  ASSERT_TRUE(lobby->IsContinuePopupShown());
  Engine::UI::RectTransform* popup = lobby->contituePopupRect.Get();
  lobby->cancelButton->Press();
  EXPECT_FALSE(GameController::StageSave()->isPlaying);
  StepSeconds(0.15f);
  EXPECT_TRUE(Active("Popup")) << "still on its way down";
  EXPECT_LT(popup->AnchoredPosition().y, 0.0f);
  StepSeconds(0.25f);
  EXPECT_FALSE(Active("Popup"));
  EXPECT_FALSE(Active("Popup Background"));
  EXPECT_EQ(popup->AnchoredPosition().y, LobbyWindowBehavior::POPUP_HIDDEN_POSITION.y);
  EXPECT_FALSE(InGame());
}

// ---------------------------------------------------------------- the gold indicator

class CurrencyIndicatorTest : public Testing::GameFlowTest {
 protected:
  CurrencyIndicatorTest() {
    Engine::UI::Fonts::SetResolver([this](std::string_view) -> Engine::UI::IFont* { return &font; });
  }
  ~CurrencyIndicatorTest() override { Engine::UI::Fonts::SetResolver({}); }

  // An indicator with its icon 40 wide at x = -100 and its label 60 wide at
  // x = -40: 10 apart, as authored.
  Brannoch::Currency::CurrencyScreenIncicatorBehavior* MakeIndicator(std::string id,
                                                                     Brannoch::UI::AligmentType aligment) {
    Engine::GameObject* root = Make("Indicator");
    root->SetActive(false);
    root->AddComponent<Engine::UI::RectTransform>();
    Engine::GameObject* iconObject = Make("Icon");
    iconObject->GetTransform().SetParent(&root->GetTransform(), false);
    auto* iconRect = iconObject->AddComponent<Engine::UI::RectTransform>();
    iconRect->SetAnchoredPosition({-100, 0});
    iconRect->SetSizeDelta({40, 40});
    auto* icon = iconObject->AddComponent<Engine::UI::Image>();
    icon->sprite = "authored_icon";
    Engine::GameObject* labelObject = Make("Label");
    labelObject->GetTransform().SetParent(&root->GetTransform(), false);
    auto* labelRect = labelObject->AddComponent<Engine::UI::RectTransform>();
    labelRect->SetAnchoredPosition({-40, 0});
    labelRect->SetSizeDelta({60, 40});
    auto* label = labelObject->AddComponent<Engine::UI::Text>();
    label->fontSize = 20;  // 10 wide a digit
    auto* indicator = root->AddComponent<Brannoch::Currency::CurrencyScreenIncicatorBehavior>();
    indicator->currencyID = std::move(id);
    indicator->aligment = aligment;
    indicator->label = label;
    indicator->icon = icon;
    root->SetActive(true);
    Step();
    return indicator;
  }
  Testing::FixedWidthFont font;
};

TEST_F(CurrencyIndicatorTest, ShowsTheAmountWithTheCurrencysIconAndFollowsEveryChangeAtOnce) {
  Launch();
  Settle();
  Brannoch::Currency::CurrenciesDatabase database;
  database.currencies.push_back({.id = "gold", .name = "Gold", .icon = "coin"});
  auto* currencies = Make("Currencies")->AddComponent<Brannoch::Currency::CurrenciesManager>();
  currencies->database = Engine::AssetRef<Brannoch::Currency::CurrenciesDatabase>("test", &database);
  Step();
  ASSERT_EQ(Brannoch::Currency::CurrenciesManager::Instance(), currencies);
  GameController::Gold()->amount = 7;

  auto* indicator = MakeIndicator("gold", Brannoch::UI::AligmentType::Right);
  EXPECT_EQ(indicator->label->GetText(), "7");
  EXPECT_EQ(indicator->icon->sprite, "coin");
  EXPECT_FLOAT_EQ(indicator->Spacing(), 10.0f);
  // An upgrade bought on the same screen: the number changes with the record.
  GameController::Gold()->Deposit(1200);
  EXPECT_EQ(indicator->label->GetText(), "1207");
  GameController::Gold()->Withdraw(5000);
  EXPECT_EQ(indicator->label->GetText(), "0");

  auto* unknown = MakeIndicator("rubies", Brannoch::UI::AligmentType::Right);
  EXPECT_EQ(unknown->icon->sprite, "authored_icon") << "an unknown currency keeps the authored icon";
  EXPECT_EQ(unknown->label->GetText(), "0");
  EXPECT_EQ(Brannoch::Currency::CurrenciesManager::GetName("rubies"), "");
  EXPECT_EQ(Brannoch::Currency::CurrenciesManager::GetName("gold"), "Gold");
}

TEST_F(CurrencyIndicatorTest, TheLabelFitsItsNumberAndThePairIsPlacedByTheAlignment) {
  Launch();
  Settle();
  GameController::Gold()->amount = 1234;  // 40 wide at 10 a digit
  struct Case {
    Brannoch::UI::AligmentType aligment;
    float labelX, iconX;  // label 40, icon 40, spacing 10
  };
  const Case cases[] = {
      {Brannoch::UI::AligmentType::Left, 70, 20},
      {Brannoch::UI::AligmentType::Center, 25, -25},
      {Brannoch::UI::AligmentType::Right, -20, -70},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(static_cast<int>(c.aligment));
    auto* indicator = MakeIndicator("gold", c.aligment);
    Engine::UI::RectTransform* label = indicator->label->Rect();
    Engine::UI::RectTransform* icon = indicator->icon->Rect();
    EXPECT_FLOAT_EQ(label->SizeDelta().x, 40.0f);
    EXPECT_FLOAT_EQ(label->AnchoredPosition().x, c.labelX);
    EXPECT_FLOAT_EQ(icon->AnchoredPosition().x, c.iconX);
  }
}

}  // namespace
