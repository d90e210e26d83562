// The shipped main menu's shop windows: the UPGRADES and CHARACTERS buttons
// open them with every row and card, linked for keys and gamepads; the back
// button comes home; and what is bought there (an upgrade, a hero) is what
// the next run plays with.
#include <vector>

#include "engine/ui/Button.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/UIFont.h"
#include "game/core/GameController.h"
#include "game/meta/CharactersWindowBehavior.h"
#include "game/meta/LobbyWindowBehavior.h"
#include "game/meta/MenuWindowLinkBehavior.h"
#include "game/meta/UpgradesWindowBehavior.h"
#include "game/player/PlayerBehavior.h"
#include "game/save/CurrencySave.h"
#include "tests/fixtures/FixedWidthFont.h"
#include "tests/fixtures/GameFlow.h"

namespace {

using Brannoch::GameController;
using Brannoch::UI::CharactersWindowBehavior;
using Brannoch::UI::MenuWindowLinkBehavior;
using Brannoch::Upgrades::UI::UpgradesWindowBehavior;
using Engine::UI::MoveDirection;

// Brings the shipped game up to the lobby and works its shop windows by pressing their buttons
// directly. StartGame() has to run first, because the helpers search the live world and the
// current event system. Link() finds the object that ties a lobby button to its window, and
// everything else is reached from there. One test follows opening, focus and navigation through
// both windows; the other buys an upgrade and a hero, then starts a run and reads the result off
// the player.
class ShippedShopWindowsTest : public Testing::GameFlowTest {
 protected:
  ShippedShopWindowsTest() {
    // Every font name resolves to the fixture's own font. The lambda holds this, so the destructor
    // has to take it out again.
    Engine::UI::Fonts::SetResolver([this](std::string_view) -> Engine::UI::IFont* { return &font; });
  }
  ~ShippedShopWindowsTest() override {
    // The world is dropped by hand because font is a member of this derived class and would
    // otherwise be destroyed before the base's world, whose texts may still use it.
    world.reset();
    Engine::UI::Fonts::SetResolver({});
  }
  void StartGame() {
    game->RenewWorld();
    world->SetContentRoot(BRANNOCH_CONTENT_DIR);
    ASSERT_TRUE(world->Scenes().LoadBuildList("scenes/build.json"));
    world->Scenes().LoadScene("Loading Screen");
    Step(2);
    // The loading screen moves on to the main menu by itself, so the lobby is looked for only
    // after that change has settled.
    Settle();
    ASSERT_NE(Brannoch::UI::LobbyWindowBehavior::Instance(), nullptr);
  }
  template <class T>
  T* Find() {
    std::vector<T*> all;
    world->FindObjectsOfType(all, true);
    return all.empty() ? nullptr : all.front();
  }
  // The links are told apart by upgradesWindow alone: set means the upgrades link, and null is
  // taken to mean the characters link.
  MenuWindowLinkBehavior* Link(bool upgrades) {
    std::vector<MenuWindowLinkBehavior*> all;
    world->FindObjectsOfType(all, true);
    for (MenuWindowLinkBehavior* link : all) {
      if ((link->upgradesWindow.Get() != nullptr) == upgrades) return link;
    }
    return nullptr;
  }
  // Null means either that there is no current event system or that nothing is selected.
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
    MenuWindowLinkBehavior* link = Link(upgrades);
    ASSERT_NE(link, nullptr);
    link->openButton->Press();
    // Two steps, because the focus reaches the first item a frame after the window opens.
    Step(2);
    // Both arms of the conditional need one common type, so the first is cast to the shared base
    // and the second converts to it.
    Brannoch::UI::MenuListWindow* window = upgrades
                                               ? static_cast<Brannoch::UI::MenuListWindow*>(link->upgradesWindow.Get())
                                               : link->charactersWindow.Get();
    ASSERT_TRUE(window->IsOpen());
    EXPECT_FALSE(link->GetGameObject().ActiveInHierarchy()) << "the shop buttons hide behind the window";
    std::vector<Engine::UI::Button*> buttons;
    if (upgrades) {
      for (const auto& item : link->upgradesWindow->Items()) buttons.push_back(item->Selectable());
    } else {
      for (const auto& item : link->charactersWindow->Items()) buttons.push_back(item->Selectable());
    }
    // This has to be an assertion that stops the test, since the checks below index up to
    // buttons[5].
    ASSERT_EQ(buttons.size(), 6u) << "six upgrades, six heroes";
    EXPECT_EQ(Focused(), buttons[0]) << "the first item has the focus a frame after opening";
    // The items form two columns, with rows 0 1, 2 3 and 4 5. Down from 0 is therefore 2, and Up
    // from 3 is 1.
    EXPECT_EQ(buttons[0]->FindSelectable(MoveDirection::Down), buttons[2]);
    EXPECT_EQ(buttons[0]->FindSelectable(MoveDirection::Right), buttons[1]);
    EXPECT_EQ(buttons[3]->FindSelectable(MoveDirection::Up), buttons[1]);
    EXPECT_EQ(buttons[3]->FindSelectable(MoveDirection::Left), buttons[2]);
    Engine::UI::Button* back = window->backButton.Get();
    EXPECT_EQ(buttons[4]->FindSelectable(MoveDirection::Down), back) << "past the end: the back button";
    // The way back does not mirror the way there: Down from item 4 reaches the back button, but Up
    // from it goes to item 5, the last one.
    EXPECT_EQ(back->FindSelectable(MoveDirection::Up), buttons[5]);
    back->Press();
    Step();
    EXPECT_FALSE(window->IsOpen());
    EXPECT_FALSE(window->GetGameObject().ActiveSelf());
    EXPECT_TRUE(link->GetGameObject().ActiveInHierarchy());
    EXPECT_EQ(Focused(), link->openButton.Get()) << "the focus comes back to the button that opened it";
  }
  EXPECT_EQ(CountBesidesMissingBuiltAssets(Engine::LogLevel::Warning), 0) << Problems();
  EXPECT_EQ(CountBesidesMissingBuiltAssets(Engine::LogLevel::Error), 0) << Problems();
}

TEST_F(ShippedShopWindowsTest, TheNextRunPlaysTheHeroAndTheUpgradeBoughtInTheMenu) {
  StartGame();
  GameController::Gold()->amount = 1000;
  MenuWindowLinkBehavior* upgrades = Link(true);
  upgrades->openButton->Press();
  Step(2);
  const auto& rows = upgrades->upgradesWindow->Items();
  Brannoch::Upgrades::UI::UpgradeItemBehavior* vigor = nullptr;
  for (const auto& row : rows) {
    // The row is found by its upgrade type, so the order of the list does not matter.
    if (row->Data()->upgradeType == Brannoch::UpgradeType::Health) vigor = row.Get();
  }
  ASSERT_NE(vigor, nullptr);
  // The bonus is read from the shipped data, so the HP check below follows a change to the first
  // level's value.
  const float bonus = vigor->Data()->levels[0].value;
  vigor->Selectable()->Press();
  upgrades->upgradesWindow->backButton->Press();

  MenuWindowLinkBehavior* heroes = Link(false);
  heroes->openButton->Press();
  Step(2);
  const auto& cards = heroes->charactersWindow->Items();
  ASSERT_GE(cards.size(), 3u);
  Brannoch::UI::CharacterItemBehavior* bram = cards[2].Get();
  // The card is picked by position, so a reordered list fails here and not in the hero's numbers
  // further down.
  ASSERT_EQ(bram->Data()->name, "Bram");
  bram->Selectable()->Press();
  // Both prices must come off exactly once. If they were 200 and 300, 500 of the 1000 would be
  // left.
  EXPECT_EQ(GameController::Gold()->Amount(), 1000 - vigor->Data()->levels[0].cost - bram->Data()->cost);
  heroes->charactersWindow->backButton->Press();

  Brannoch::UI::LobbyWindowBehavior::Instance()->Play();
  Settle();
  const Brannoch::PlayerBehavior* player = Brannoch::PlayerBehavior::Player();
  ASSERT_NE(player, nullptr);
  // The upgrade adds a flat amount to the hero's 125: a bonus of 10 would give 135.
  EXPECT_FLOAT_EQ(player->Healthbar()->MaxHP(), 125.0f + bonus) << "Bram's HP and the bought Vigor";
  // Only the health upgrade was bought, so the damage is expected to be a plain 9.
  EXPECT_FLOAT_EQ(player->Damage(), 9.0f);
}

}  // namespace
