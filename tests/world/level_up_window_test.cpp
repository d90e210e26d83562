// The level-up window from the shipped templates, opened by its game screen
// in a world with an ability manager over a small catalogue: a choice counts
// once however often it is pressed, the game stands still exactly while the
// window is there, rerolls count down and draw weapons again for the weapon
// choice, badges and evolution hints say what a card gives, the indicator
// rows never outlive a quick choice, and windows asked for together come one
// after another.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "engine/content/AssetStore.h"
#include "engine/content/TypeRegistry.h"
#include "engine/time/Time.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/UIFont.h"
#include "game/abilities/AbilitiesDatabase.h"
#include "game/abilities/AbilityBehavior.h"
#include "game/abilities/AbilityDataKinds.h"
#include "game/abilities/manager/AbilityManager.h"
#include "game/abilities/window/AbilitiesIndicatorsListBehavior.h"
#include "game/abilities/window/AbilitiesWindowBehavior.h"
#include "game/abilities/window/AbilityCardBehavior.h"
#include "game/core/RunProbes.h"
#include "game/core/TimeScaleHolds.h"
#include "game/meta/IUpgradeValues.h"
#include "game/services/easing/EasingManager.h"
#include "game/ui/gamescreen/BackgroundTintUI.h"
#include "game/ui/gamescreen/GameScreenBehavior.h"
#include "tests/fixtures/FixedWidthFont.h"
#include "tests/fixtures/WorldFixture.h"

namespace Testing {

// An ability with no behaviour of its own. It sits on the one prefab that the whole catalogue
// shares, so taking a card gives the manager something to create without any effect on the test.
class WindowTestAbility
    : public Brannoch::AbilityBehavior<Brannoch::Abilities::AbilityData, Brannoch::Abilities::AbilityLevel> {
  ENGINE_COMPONENT(WindowTestAbility)
};

}  // namespace Testing

namespace {

using namespace Brannoch;
using namespace Brannoch::Abilities;
using Brannoch::UI::AbilitiesWindowBehavior;
using Brannoch::UI::AbilityCardBehavior;
using Brannoch::UI::GameScreenBehavior;

// Stands for the shop's upgrades. Tests flip `bought` in the middle of a run, and the next window
// opened goes by the new value.
class RerollUpgrade final : public IUpgradeValues {
 public:
  bool bought = false;
  bool IsUpgradeAquired(UpgradeType type) const override { return bought && type == UpgradeType::AbilityReroll; }
  float GetUpgadeValue(UpgradeType) const override { return 1.0f; }
};

// The constructor builds a catalogue, then a manager that reads it, then the game screen from its
// template. Tests open windows through the screen, press cards or call ChooseCard, and read what
// came of it from the manager. The time scale, the font resolver and the component registry are
// shared by the whole process, so the destructor puts back the first two.
class LevelUpWindowTest : public Testing::WorldTest {
 protected:
  LevelUpWindowTest() {
    // The constructor runs for each test but the registry lives as long as the process; the static
    // makes the registration happen once.
    static const bool registered = [] {
      Engine::TypeRegistry::Instance().RegisterComponent<Testing::WindowTestAbility>();
      return true;
    }();
    (void)registered;
    world->SetContentRoot(BRANNOCH_CONTENT_DIR);
    // The resolver hands out a member of this fixture, so it must not outlive it; the destructor
    // takes it away.
    Engine::UI::Fonts::SetResolver([this](std::string_view) -> Engine::UI::IFont* { return &font; });
    world->Services().Register<IUpgradeValues>(upgrades);
    Make("Easing")->AddComponent<Easing::EasingManager>();
    template_ = Make("Ability Template");
    template_->AddComponent<Testing::WindowTestAbility>();
    template_->SetActive(false);

    // The first number is how many levels an ability has. The manager counts from 0, so the
    // fireball's last level is 3 and the magnet's is 2.
    fireball = &Add<FireballAbilityData>(4, true, "ability_fireball");
    magnet = &Add<MagnetAbilityData>(3, false, "ability_magnet");
    damage = &Add<DamageAbilityData>(3, false, "ability_damage");
    pierce = &Add<PierceAbilityData>(3, false, "ability_pierce");
    meteor = &Add<MeteorAbilityData>(2, true, "ability_meteor");
    meteor->isEvolution = true;
    // Naming fireball and magnet here ties the two together: the card of each is expected to show
    // the other's icon.
    meteor->evolutionRequirements = {{AbilityType::Fireball, 1, true}, {AbilityType::Magnet, 0, false}};
    heal = &Add<HealEndgameAbilityData>(1, false, "ability_heal_endgame");
    heal->isEndgameAbility = true;

    Engine::GameObject* managerObject = Make("Ability Manager");
    // Inactive until the database is assigned, so that the manager already has its catalogue when
    // it wakes.
    managerObject->SetActive(false);
    manager = managerObject->AddComponent<AbilityManager>();
    manager->abilitiesDatabase = Engine::AssetRef<AbilitiesDatabase>("test abilities", &db);
    managerObject->SetActive(true);
    manager->Init(nullptr, nullptr);
    // No hero: the weapon choice falls due, and with no weapon in the
    // catalogue yet it opens nothing (a case adds weapons when it wants them).
    StepSeconds(AbilityManager::WEAPON_CHOICE_DELAY + 0.1f);

    Engine::GameObject* original = world->Assets().LoadTemplate("templates/ui/game_screen_windows.json");
    // If the template cannot be loaded, no screen is made from it and `window` stays null. That is
    // why the tests begin by asserting that the window is there.
    if (original != nullptr) screenObject = world->Instantiate(*original);
    Step();
    screen = GameScreenBehavior::Instance();
    window = screen != nullptr ? screen->AbilitiesWindow() : nullptr;
  }
  // The world belongs to the base class and would otherwise be destroyed after this fixture's
  // members. Resetting it here lets its objects go while the font, the upgrades and the catalogue
  // they use still exist. Some tests end with a window open and the time scale at 0, so it is set
  // back to 1 for the next test.
  ~LevelUpWindowTest() override {
    world->Services().Unregister<IUpgradeValues>(upgrades);
    world.reset();
    Engine::UI::Fonts::SetResolver({});
    Engine::Time::SetTimeScale(1.0f);
  }

  // Makes an ability with `levels` empty levels and hands the database the whole list again. It
  // may also be called in the middle of a test, as the weapon case does. The returned reference
  // stays good for the fixture's life because owned_ keeps the data in a unique_ptr, whose target
  // does not move when the vector grows.
  template <class T>
  T& Add(int32_t levels, bool active, const char* icon) {
    auto data = std::make_unique<T>();
    data->levels.resize(static_cast<size_t>(levels));
    data->isActiveAbility = active;
    data->prefab = template_;
    data->icon = icon;
    T& ref = *data;
    list_.push_back(&ref);
    owned_.push_back(std::move(data));
    db.SetAbilities(list_);
    return ref;
  }

  // Opens the window as the ability manager does and waits until its cards take presses.
  void Open(std::vector<AbilityData*> cards, bool isLevelUp = true) {
    screen->ShowAbilitiesPanel(cards, isLevelUp);
    Step(2);
  }
  // Longer than the panel's slide. If more windows are queued, the next one is open by the end of
  // this wait, not a closed one.
  void WaitUntilClosed() { StepSeconds(0.6f); }
  std::vector<AbilityData*> Shown() const {
    std::vector<AbilityData*> out;
    for (AbilityCardBehavior* card : window->Cards()) out.push_back(card->Data());
    return out;
  }
  std::string CounterText() const { return window->rerollCounterText->GetText(); }
  // Looks at the whole chain of parents, so a counter inside a hidden block counts as not shown.
  bool CounterShown() const { return window->rerollCounterText->GetGameObject().ActiveInHierarchy(); }
  bool RerollShown() const { return window->rerollButton->GetGameObject().ActiveInHierarchy(); }
  void Reroll() {
    window->rerollButton->Press();
    StepSeconds(0.5f);  // both halves of the flip
  }

  Testing::FixedWidthFont font;
  RerollUpgrade upgrades;
  AbilitiesDatabase db;
  Engine::GameObject* template_ = nullptr;
  FireballAbilityData* fireball = nullptr;
  MagnetAbilityData* magnet = nullptr;
  DamageAbilityData* damage = nullptr;
  PierceAbilityData* pierce = nullptr;
  MeteorAbilityData* meteor = nullptr;
  HealEndgameAbilityData* heal = nullptr;
  // The weapons stay null until the reroll test adds them. In the constructor they would give the
  // weapon choice something to offer and open a window before the test begins.
  WoodenWandWeaponAbilityData* wand = nullptr;
  VeteranBowWeaponAbilityData* bow = nullptr;
  SteelSwordWeaponAbilityData* sword = nullptr;
  AbilityManager* manager = nullptr;
  Engine::GameObject* screenObject = nullptr;
  GameScreenBehavior* screen = nullptr;
  AbilitiesWindowBehavior* window = nullptr;

 private:
  // Plain pointers in the order of adding, as the database takes them; owned_ holds the data they
  // point to.
  std::vector<AbilityData*> list_;
  std::vector<std::unique_ptr<AbilityData>> owned_;
};

TEST_F(LevelUpWindowTest, TheShippedHostLoadsWithItsWindowRowsAndTint) {
  ASSERT_NE(screenObject, nullptr);
  ASSERT_NE(screen, nullptr);
  ASSERT_NE(window, nullptr);
  EXPECT_EQ(logs.CountLevel(Engine::LogLevel::Warning), 0) << "the templates load cleanly";
  // The link the other way round: the manager finds the screen as a service, so the screen has to
  // have registered itself when it was created.
  EXPECT_EQ(world->Services().Get<IAbilityWindows>(), screen) << "the ability manager opens windows through it";
  EXPECT_EQ(window->CurrentState(), AbilitiesWindowBehavior::State::Closed);
  EXPECT_FALSE(window->GetGameObject().ActiveSelf());
  ASSERT_EQ(screen->abilitiesLists.size(), 2u);
  for (const auto& row : screen->abilitiesLists) {
    ASSERT_NE(row.Get(), nullptr);
    EXPECT_EQ(row->Indicators().size(), 5u) << "one slot per place the catalogue allows";
    EXPECT_FALSE(row->GetGameObject().ActiveSelf());
  }
}

TEST_F(LevelUpWindowTest, AChoiceIsAppliedOnceHoweverOftenItIsPressedAndTheGameStandsStillUntilTheWindowIsGone) {
  ASSERT_NE(window, nullptr);
  // Held at level 0, so one choice takes it to 1. A second press that counted would show as 2,
  // both in the level and in the counter.
  manager->AddAbility(fireball, 0);
  // Hides the fixture's member of the same name within this test.
  int32_t upgrades = 0;
  const Engine::EventHandle counting = fireball->onAbilityUpgraded.Add([&](int32_t) { ++upgrades; });
  Open({fireball, magnet, damage});
  EXPECT_EQ(Engine::Time::TimeScale(), 0.0f);
  EXPECT_TRUE(TimeScaleHolds::IsHeldBy(window));
  EXPECT_TRUE(screen->blackgroundTint->IsShown());

  std::vector<AbilityCardBehavior*> cards = window->Cards();
  ASSERT_EQ(cards.size(), 3u);
  // The first press starts the closing, and everything after it has to bounce off: the same card
  // again, another card, a choice by index and a plain Hide.
  cards[0]->Selectable()->Press();
  cards[0]->Selectable()->Press();  // a double click in one frame
  cards[1]->Selectable()->Press();
  window->ChooseCard(2);
  window->Hide();  // extra closes do nothing
  EXPECT_EQ(window->CurrentState(), AbilitiesWindowBehavior::State::Closing);
  EXPECT_EQ(Engine::Time::TimeScale(), 0.0f) << "still frozen while the panel slides away";
  Step(5);
  cards[1]->Selectable()->Press();  // during the slide
  cards[1]->Click();
  // From the moment it starts to close, the window offers nothing, so a bot asking for cards
  // cannot pick one during the slide.
  EXPECT_EQ(window->OfferedCardCount(), 0);
  WaitUntilClosed();

  EXPECT_EQ(window->CurrentState(), AbilitiesWindowBehavior::State::Closed);
  EXPECT_EQ(manager->GetAbilityLevel(AbilityType::Fireball), 1);
  EXPECT_EQ(upgrades, 1);
  EXPECT_FALSE(manager->IsAbilityAquired(AbilityType::Magnet));
  EXPECT_FALSE(manager->IsAbilityAquired(AbilityType::Damage));
  EXPECT_EQ(Engine::Time::TimeScale(), 1.0f);
  EXPECT_FALSE(TimeScaleHolds::IsHeld());
  EXPECT_FALSE(window->GetGameObject().ActiveSelf());
  // Hiding a window that is already closed must not start another closing.
  window->Hide();
  EXPECT_EQ(window->CurrentState(), AbilitiesWindowBehavior::State::Closed);
  // The handler writes to a local variable, while the fireball lives on until the fixture is
  // destroyed.
  fireball->onAbilityUpgraded.Remove(counting);

  // Shown again, the buttons take presses again.
  Open({magnet, damage});
  window->Cards()[0]->Selectable()->Press();
  WaitUntilClosed();
  // Newly taken, so at level 0; an ability that was not taken is told apart with IsAbilityAquired.
  EXPECT_EQ(manager->GetAbilityLevel(AbilityType::Magnet), 0);
}

TEST_F(LevelUpWindowTest, TheWindowIsTheCardProbeOnlyWhileItsCardsTakePresses) {
  ASSERT_NE(window, nullptr);
  // Both the manager and the window can be the ICardOffer service. The window takes the place when
  // it is shown and gives it back as soon as a card is chosen, before the panel has gone.
  EXPECT_EQ(world->Services().Get<ICardOffer>(), manager);
  screen->ShowAbilitiesPanel({fireball, magnet, damage}, true);
  EXPECT_EQ(world->Services().Get<ICardOffer>(), window);
  EXPECT_EQ(window->OfferedCardCount(), 0) << "still opening";
  Step(2);
  ASSERT_EQ(window->OfferedCardCount(), 3);
  EXPECT_EQ(window->OfferedCardKind(0), CardKind::Active);
  EXPECT_EQ(window->OfferedCardKind(1), CardKind::Passive);
  // An index past the last card answers Passive and does not fail.
  EXPECT_EQ(window->OfferedCardKind(9), CardKind::Passive);
  EXPECT_EQ(manager->OfferedCardCount(), 0) << "the manager's own offer is not live beside the window";
  window->ChooseCard(5);  // outside: ignored
  EXPECT_EQ(window->OfferedCardCount(), 3);
  window->ChooseCard(1);
  EXPECT_EQ(world->Services().Get<ICardOffer>(), manager);
  WaitUntilClosed();
  EXPECT_TRUE(manager->IsAbilityAquired(AbilityType::Magnet));
  // The manager logs this when it takes a card from its own offer. Its absence shows that the
  // choice went through the window.
  EXPECT_FALSE(logs.Contains("abilities.card_taken"));
}

TEST_F(LevelUpWindowTest, BadgesSayTheLevelReachedNewOrEvolution) {
  ASSERT_NE(window, nullptr);
  manager->AddAbility(fireball, 2);
  manager->AddAbility(heal, 0);
  struct Case {
    AbilityData* data;
    std::string badge;
  };
  // Compared with the cards by index, so the rows have to stay in the order passed to Open. The
  // number on a badge is the level index the card leads to plus one: held at 2, the card leads to
  // 3 and reads 4.
  const Case cases[] = {
      {fireball, "LVL 4"},  // held at level index 2: the card brings level 4
      {magnet, "NEW!"},
      {heal, "NEW!"},  // an endgame reward never levels, held or not
  };
  Open({fireball, magnet, heal});
  const std::vector<AbilityCardBehavior*> cards = window->Cards();
  ASSERT_EQ(cards.size(), 3u);
  for (size_t i = 0; i < cards.size(); ++i) {
    SCOPED_TRACE(cases[i].badge);
    EXPECT_EQ(cards[i]->Data(), cases[i].data);
    EXPECT_EQ(cards[i]->levelText->GetText(), cases[i].badge);
  }
  // A level badge and a "NEW!" badge differ in colour, while the two "NEW!" badges share one,
  // although the heal is held and the magnet is not.
  EXPECT_NE(cards[0]->levelBackgroundImage->color, cards[1]->levelBackgroundImage->color);
  EXPECT_EQ(cards[1]->levelBackgroundImage->color, cards[2]->levelBackgroundImage->color);
  // The window has to close first: asked for now, the meteor's window would wait in the queue
  // behind this one.
  cards[0]->Click();
  WaitUntilClosed();

  // The cards are passed in directly, so the meteor appears although the magnet it requires is not
  // held. This checks the badge, not the draw.
  Open({meteor});
  AbilityCardBehavior* evolution = window->Cards().at(0);
  EXPECT_EQ(evolution->levelText->GetText(), "EVO");
  EXPECT_EQ(evolution->levelBackgroundImage->color, evolution->levelBackgroundEvoColor);
  EXPECT_EQ(evolution->iconBackgroundImage->color, evolution->iconBackgroundEvoColor);
}

TEST_F(LevelUpWindowTest, AnAbilityThatEvolvesWithAnotherShowsThatOthersIcon) {
  ASSERT_NE(window, nullptr);
  Open({fireball, magnet, damage});
  const std::vector<AbilityCardBehavior*> cards = window->Cards();
  ASSERT_EQ(cards.size(), 3u);
  struct Case {
    const char* name;
    bool hint;
    std::string icon;
  };
  // Again in the order of the cards. Each card is looked up in the meteor's requirements and shows
  // the other entry: fireball stands first there and shows the second, magnet stands second and
  // shows the first. The icon of the last row is not compared.
  const Case cases[] = {{"fireball: the second requirement, magnet", true, "ability_magnet"},
                        {"magnet: the first requirement, fireball", true, "ability_fireball"},
                        {"damage: no evolution", false, ""}};
  for (size_t i = 0; i < cards.size(); ++i) {
    SCOPED_TRACE(cases[i].name);
    EXPECT_EQ(cards[i]->evolutionBlock->ActiveSelf(), cases[i].hint);
    if (cases[i].hint) {
      EXPECT_EQ(cards[i]->evolutionIcon->sprite, cases[i].icon);
    }
  }
}

TEST_F(LevelUpWindowTest, AHeldAbilityAtItsLastLevelStaysThere) {
  ASSERT_NE(window, nullptr);
  manager->AddAbility(magnet, 2);  // the last of three
  std::vector<int32_t> raised;
  // Records every level reported, so the check below sees both how often the event fired and with
  // what value.
  const Engine::EventHandle h = magnet->onAbilityUpgraded.Add([&](int32_t level) { raised.push_back(level); });
  Open({magnet});
  window->ChooseCard(0);
  WaitUntilClosed();
  EXPECT_EQ(manager->GetAbilityLevel(AbilityType::Magnet), 2);
  EXPECT_EQ(raised, std::vector<int32_t>{2}) << "the upgrade fires again at the same level";
  magnet->onAbilityUpgraded.Remove(h);
}

TEST_F(LevelUpWindowTest, RerollsCountDownFromThreeAndTheButtonGoesAfterTheThird) {
  ASSERT_NE(window, nullptr);
  Open({fireball, magnet, damage});
  EXPECT_FALSE(RerollShown()) << "without the upgrade there is no reroll";
  EXPECT_FALSE(CounterShown());
  window->ChooseCard(0);
  WaitUntilClosed();

  // Takes effect with the next window; the one opened before had neither button nor counter.
  upgrades.bought = true;
  Open({magnet, damage, pierce});
  ASSERT_TRUE(RerollShown());
  EXPECT_TRUE(CounterShown());
  EXPECT_EQ(CounterText(), "3 / 3");
  window->rerollButton->Press();
  window->rerollButton->Press();  // a double press rerolls once
  // The reroll is counted on the press itself, before the cards have flipped, so the second press
  // of the same frame already finds it under way.
  EXPECT_EQ(window->RefreshCount(), 1);
  EXPECT_EQ(window->OfferedCardCount(), 0) << "no choice while the cards flip";
  StepSeconds(0.5f);
  EXPECT_EQ(CounterText(), "2 / 3");
  EXPECT_EQ(window->OfferedCardCount(), 3);
  for (AbilityCardBehavior* card : window->Cards()) {
    // The flip squeezes the cards in y, so anything other than 1 here would leave them partly
    // folded.
    EXPECT_EQ(card->GetTransform().LocalScale().y, 1.0f) << "flipped back open";
  }
  Reroll();
  EXPECT_EQ(CounterText(), "1 / 3");
  EXPECT_TRUE(RerollShown());
  Reroll();
  EXPECT_EQ(window->RefreshCount(), 3);
  EXPECT_FALSE(RerollShown());
  EXPECT_FALSE(CounterShown());
  window->ChooseCard(0);
  WaitUntilClosed();

  // A new window does not start the count again: all three were spent in the window before, so the
  // button stays away from the start.
  Open({magnet, damage});
  EXPECT_FALSE(RerollShown()) << "three rerolls a run, shared by every level-up";
}

TEST_F(LevelUpWindowTest, ARerollOfTheWeaponChoiceDrawsWeaponsAgain) {
  ASSERT_NE(window, nullptr);
  // Added here and not in the constructor, so the weapon choice there has passed with nothing to
  // offer.
  wand = &Add<WoodenWandWeaponAbilityData>(3, true, "ability_wooden_wand");
  bow = &Add<VeteranBowWeaponAbilityData>(3, true, "ability_veteran_bow");
  sword = &Add<SteelSwordWeaponAbilityData>(3, true, "ability_steel_sword");
  upgrades.bought = true;
  // False marks a weapon choice, not a level-up. It decides which heading is shown and also what a
  // reroll draws from.
  Open({wand, bow, sword}, false);
  EXPECT_TRUE(window->weaponSelectTextObject->ActiveSelf());
  EXPECT_FALSE(window->levelUpTextObject->ActiveSelf());
  for (int i = 0; i < 3; ++i) {
    SCOPED_TRACE(i);
    Reroll();
    const std::vector<AbilityData*> shown = Shown();
    // An empty draw would let the loop below pass without checking a single card.
    ASSERT_FALSE(shown.empty());
    for (AbilityData* card : shown) EXPECT_TRUE(card->IsWeaponAbility());
  }
  window->ChooseCard(0);
  WaitUntilClosed();
  // Nothing was held before this choice, so the one entry is the weapon just taken.
  ASSERT_EQ(manager->Held().size(), 1u);
  EXPECT_TRUE(manager->Held()[0].data->IsWeaponAbility()) << "the run starts armed";
}

TEST_F(LevelUpWindowTest, IndicatorRowsComeAfterAMomentAndNeverOutliveAQuickChoice) {
  ASSERT_NE(window, nullptr);
  manager->AddAbility(fireball, 1);
  manager->AddAbility(magnet, 0);
  const auto& rows = screen->abilitiesLists;
  Open({damage, pierce});
  // Chosen two frames after opening, while the rows are still waiting to appear. The second that
  // follows is long enough for a forgotten timer to bring them up over the running game.
  window->ChooseCard(0);  // within the rows' delay
  StepSeconds(1.0f);
  for (const auto& row : rows) EXPECT_FALSE(row->GetGameObject().ActiveSelf());

  Open({pierce});
  StepSeconds(0.5f);
  for (const auto& row : rows) EXPECT_TRUE(row->GetGameObject().ActiveSelf());
  // The template may list the rows in either order, so the flag tells which is which.
  const auto& active = rows[0]->isActiveaAbilities ? rows[0] : rows[1];
  const auto& passive = rows[0]->isActiveaAbilities ? rows[1] : rows[0];
  EXPECT_EQ(active->Indicators()[0]->iconImage->sprite, "ability_fireball");
  // Held at index 1 and shown as 2: the text counts levels from one.
  EXPECT_EQ(active->Indicators()[0]->levelText->GetText(), "2");
  EXPECT_EQ(active->Indicators()[1]->iconImage->sprite, "") << "an empty slot";
  EXPECT_EQ(passive->Indicators()[0]->iconImage->sprite, "ability_magnet");
  // The damage ability was taken in the first window above, so it fills the second passive slot
  // after the magnet.
  EXPECT_EQ(passive->Indicators()[1]->iconImage->sprite, "ability_damage");
  window->ChooseCard(0);
  StepSeconds(1.0f);
  for (const auto& row : rows) EXPECT_FALSE(row->GetGameObject().ActiveSelf());
}

TEST_F(LevelUpWindowTest, WindowsAskedForTogetherAreShownOneAfterAnother) {
  ASSERT_NE(window, nullptr);
  // One below its last level, so that the first window's choice maxes it while the second offer,
  // which also names it, is still waiting.
  manager->AddAbility(magnet, 1);
  // Two level-ups from one big gem, and a chest, in one frame.
  screen->ShowAbilitiesPanel({magnet, damage, pierce}, true);
  screen->ShowAbilitiesPanel({magnet, fireball}, true);
  screen->ShowChestWindow(1, {damage}, {damage});
  Step(2);
  // The first request is open and does not count as queued; the second level-up and the chest are
  // waiting.
  EXPECT_EQ(screen->QueuedWindowCount(), 2u);
  EXPECT_EQ(Shown(), (std::vector<AbilityData*>{magnet, damage, pierce}));
  EXPECT_FALSE(screen->IsListeningToSettingsInput()) << "the pause key stays away while a window is open";

  window->ChooseCard(0);  // magnet to its last level: the second offer's magnet is stale
  StepSeconds(0.1f);
  // A tenth of a second into the slide the game must still stand still, with the next window about
  // to follow.
  EXPECT_EQ(Engine::Time::TimeScale(), 0.0f);
  WaitUntilClosed();
  EXPECT_EQ(window->CurrentState(), AbilitiesWindowBehavior::State::Open) << "the second level-up follows";
  EXPECT_EQ(Engine::Time::TimeScale(), 0.0f);
  // The queued offer named magnet and fireball. By the time its turn comes the magnet cannot go
  // higher, so the cards are drawn again and only its absence is certain, not which cards replace
  // it.
  const std::vector<AbilityData*> second = Shown();
  EXPECT_FALSE(second.empty());
  EXPECT_EQ(std::find(second.begin(), second.end(), magnet), second.end()) << "drawn again without the maxed magnet";
  window->ChooseCard(0);
  WaitUntilClosed();
  EXPECT_EQ(window->CurrentState(), AbilitiesWindowBehavior::State::Closed);
  // The chest request has left the queue as well, with no window shown and no hold left on the
  // time scale.
  EXPECT_EQ(screen->QueuedWindowCount(), 0u);
  EXPECT_FALSE(screen->IsWindowShown());
  EXPECT_TRUE(screen->IsListeningToSettingsInput());
  EXPECT_EQ(Engine::Time::TimeScale(), 1.0f);
  EXPECT_FALSE(TimeScaleHolds::IsHeld());
}

TEST_F(LevelUpWindowTest, ALevelUpOpensTheWindowAndTheBotChoosesThroughIt) {
  ASSERT_NE(window, nullptr);
  // The way it goes in play: the manager draws the cards itself and opens the window through the
  // screen, where the other tests pass the cards in.
  manager->OnXpLevelChanged(1);
  Step(2);
  ICardOffer* offer = world->Services().Get<ICardOffer>();
  ASSERT_EQ(offer, window);
  ASSERT_GT(offer->OfferedCardCount(), 0);
  // The draw is not known beforehand, so the card is remembered now; after the choice the window's
  // cards are no longer something to rely on.
  AbilityData* chosen = window->Cards()[0]->Data();
  offer->ChooseCard(0);
  WaitUntilClosed();
  EXPECT_TRUE(manager->IsAbilityAquired(chosen->GetAbilityType()));
  EXPECT_FALSE(logs.Contains("abilities.card_taken")) << "no fallback offer beside the window";
}

}  // namespace
