// The shipped main menu's shop windows: the lobby's UPGRADES and CHARACTERS
// open them with every row and card, linked for keys and gamepads; the back
// button brings the lobby back; and what is bought there (an upgrade, a
// hero) is what the next run plays with.
#include <vector>

#include "engine/ui/Button.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/UIFont.h"
#include "game/core/GameController.h"
#include "game/meta/CharactersWindowBehavior.h"
#include "game/meta/LobbyWindowBehavior.h"
#include "game/menus/MainMenuScreenBehavior.h"
#include "game/meta/UpgradesWindowBehavior.h"
#include "game/player/PlayerBehavior.h"
#include "game/save/CurrencySave.h"
#include "tests/fixtures/FixedWidthFont.h"
#include "tests/fixtures/GameFlow.h"

namespace {

using Brannoch::GameController;
using Brannoch::UI::CharactersWindowBehavior;
using Brannoch::UI::MainMenuScreenBehavior;
using Brannoch::Upgrades::UI::UpgradesWindowBehavior;
using Engine::UI::MoveDirection;

class ShippedShopWindowsTest : public Testing::GameFlowTest {
 protected:
  ShippedShopWindowsTest() {
    Engine::UI::Fonts::SetResolver([this](std::string_view) -> Engine::UI::IFont* { return &font; });
  }
  ~ShippedShopWindowsTest() override {
    world.reset();
    Engine::UI::Fonts::SetResolver({});
  }
  void StartGame() {
    game->RenewWorld();
    world->SetContentRoot(BRANNOCH_CONTENT_DIR);
    ASSERT_TRUE(world->Scenes().LoadBuildList("scenes/build.json"));
    world->Scenes().LoadScene("Loading Screen");
    Step(2);
    Settle();
    ASSERT_NE(Brannoch::UI::LobbyWindowBehavior::Instance(), nullptr);
  }
  template <class T>
  T* Find() {
    std::vector<T*> all;
    world->FindObjectsOfType(all, true);
    return all.empty() ? nullptr : all.front();
  }
  // Opens a shop window as the lobby's button does.
  Brannoch::UI::MenuListWindow* OpenShop(bool upgrades) {
    MainMenuScreenBehavior* menu = MainMenuScreenBehavior::Instance();
    if (menu == nullptr) return nullptr;
    upgrades ? menu->ShowUpgrades() : menu->ShowCharacters();
    Step(2);
    return upgrades ? static_cast<Brannoch::UI::MenuListWindow*>(menu->upgradesWindow.Get())
                    : menu->charactersWindow.Get();
  }
  bool LobbyShown() const {
    const auto* lobby = Brannoch::UI::LobbyWindowBehavior::Instance();
    return lobby != nullptr && lobby->GetGameObject().ActiveInHierarchy();
  }
  Engine::UI::Selectable* Focused() const {
    Engine::UI::EventSystem* events = Engine::UI::EventSystem::Current();
    return events != nullptr ? events->Selected() : nullptr;
  }
  Testing::FixedWidthFont font;
};

TEST_F(ShippedShopWindowsTest, TheMenuButtonsOpenEachWindowWithItsItemsLinkedAsAGridAndBackComesHome) {
  StartGame();
  // Rich enough for every button to be usable: a move skips controls that cannot be used.
  GameController::Gold()->amount = 100000;
  for (bool upgrades : {true, false}) {
    SCOPED_TRACE(upgrades ? "upgrades" : "characters");
    Brannoch::UI::MenuListWindow* window = OpenShop(upgrades);
    ASSERT_NE(window, nullptr);
    ASSERT_TRUE(window->IsOpen());
    EXPECT_FALSE(LobbyShown()) << "one window at a time";
    MainMenuScreenBehavior* menu = MainMenuScreenBehavior::Instance();
    std::vector<Engine::UI::Button*> buttons;
    if (upgrades) {
      for (const auto& item : menu->upgradesWindow->Items()) buttons.push_back(item->Selectable());
    } else {
      for (const auto& item : menu->charactersWindow->Items()) buttons.push_back(item->Selectable());
    }
    ASSERT_EQ(buttons.size(), 6u) << "six upgrades, six heroes";
    EXPECT_EQ(Focused(), buttons[0]) << "the first item has the focus a frame after opening";
    EXPECT_EQ(buttons[0]->FindSelectable(MoveDirection::Down), buttons[2]);
    EXPECT_EQ(buttons[0]->FindSelectable(MoveDirection::Right), buttons[1]);
    EXPECT_EQ(buttons[3]->FindSelectable(MoveDirection::Up), buttons[1]);
    EXPECT_EQ(buttons[3]->FindSelectable(MoveDirection::Left), buttons[2]);
    Engine::UI::Button* back = window->backButton.Get();
    EXPECT_EQ(buttons[4]->FindSelectable(MoveDirection::Down), back) << "past the end: the back button";
    EXPECT_EQ(back->FindSelectable(MoveDirection::Up), buttons[5]);
    back->Press();
    Step();
    EXPECT_FALSE(window->IsOpen());
    EXPECT_FALSE(window->GetGameObject().ActiveSelf());
    EXPECT_TRUE(LobbyShown()) << "back comes home";
  }
  EXPECT_EQ(CountBesidesMissingBuiltAssets(Engine::LogLevel::Warning), 0) << Problems();
  EXPECT_EQ(CountBesidesMissingBuiltAssets(Engine::LogLevel::Error), 0) << Problems();
}

TEST_F(ShippedShopWindowsTest, TheNextRunPlaysTheHeroAndTheUpgradeBoughtInTheMenu) {
  StartGame();
  GameController::Gold()->amount = 1000;
  MainMenuScreenBehavior* menu = MainMenuScreenBehavior::Instance();
  ASSERT_NE(menu, nullptr);
  OpenShop(true);
  const auto& rows = menu->upgradesWindow->Items();
  Brannoch::Upgrades::UI::UpgradeItemBehavior* vigor = nullptr;
  for (const auto& row : rows) {
    if (row->Data()->upgradeType == Brannoch::UpgradeType::Health) vigor = row.Get();
  }
  ASSERT_NE(vigor, nullptr);
  const float bonus = vigor->Data()->levels[0].value;
  vigor->Selectable()->Press();
  menu->upgradesWindow->backButton->Press();
  Step();

  OpenShop(false);
  const auto& cards = menu->charactersWindow->Items();
  ASSERT_GE(cards.size(), 3u);
  Brannoch::UI::CharacterItemBehavior* bram = cards[2].Get();
  ASSERT_EQ(bram->Data()->name, "Bram");
  bram->Selectable()->Press();
  EXPECT_EQ(GameController::Gold()->Amount(), 1000 - vigor->Data()->levels[0].cost - bram->Data()->cost);
  menu->charactersWindow->backButton->Press();
  Step();

  Brannoch::UI::LobbyWindowBehavior::Instance()->Play();
  Settle();
  PassStageIntro();
  const Brannoch::PlayerBehavior* player = Brannoch::PlayerBehavior::Player();
  ASSERT_NE(player, nullptr);
  EXPECT_FLOAT_EQ(player->Healthbar()->MaxHP(), 125.0f + bonus) << "Bram's HP and the bought Vigor";
  EXPECT_FLOAT_EQ(player->Damage(), 9.0f);
}

}  // namespace
