// The characters window's cards on the flow scenes' save manager and gold:
// buying and selecting a hero, what every card's button shows, a choice kept
// across a restart, and the advertisement's reward when it arrives after the
// menu has gone.
#include <functional>
#include <memory>
#include <vector>

#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/meta/CharacterItemBehavior.h"
#include "game/platform/PlatformMonetization.h"
#include "game/save/CharactersSave.h"
#include "game/save/SaveKeys.h"
#include "tests/fixtures/GameFlow.h"

namespace {

using Brannoch::CharacterData;
using Brannoch::Save::CharactersSave;
using Brannoch::UI::CharacterItemBehavior;
using Testing::GameController;
using Testing::SaveManager;

// Holds the reward callback as a real advertisement would, until the test says it was watched.
class AdStandIn final : public IPlatformMonetizationService {
 public:
  // The pointer leads to a variable of the test, which can then run the reward after the card that
  // asked for it is gone.
  explicit AdStandIn(std::function<void()>* pending) : pending_(pending) {}
  bool SupportsRewardedAds() const override { return true; }
  void Initialize() override {}
  bool IsReviveAdReady() const override { return false; }
  bool ShowReviveAd(std::function<void()>) override { return false; }
  // Returning true says that the advertisement has started. The reward is stored and not run, so
  // the test can look at the records in between.
  bool ShowCharacterUnlockAd(std::function<void()> onRewardGranted) override {
    *pending_ = std::move(onRewardGranted);
    return true;
  }

 private:
  std::function<void()>* pending_;
};

class CharactersWindowTest : public Testing::GameFlowTest {
 protected:
  CharactersWindowTest() {
    auto hero = [](const char* name, int32_t cost, bool ad) {
      CharacterData data;
      data.name = name;
      data.cost = cost;
      data.unlockWithAd = ad;
      data.baseHP = 100;
      data.baseDamage = 12.5f;
      return data;
    };
    // The index in this list is the character id. Wren is owned from the start, Isolde and Bram
    // cost gold, and Maeve has a cost of 0 but opens through an advertisement.
    heroes = {hero("Wren", 0, false), hero("Isolde", 300, false), hero("Bram", 200, false), hero("Maeve", 0, true)};
  }
  ~CharactersWindowTest() override { PlatformMonetization::ResetCachedService(); }

  struct Card {
    CharacterItemBehavior* item;
    Engine::UI::Button* button;
    Engine::UI::Text* label;
    Engine::GameObject* cost;
  };
  // Builds one card by hand. The references are set before Init because the tests read the labels
  // straight after it, with no step between. Just the button is made a child of the card; the
  // label, cost and number texts are separate objects and outlive a destroyed card.
  Card MakeCard(int32_t id) {
    Engine::GameObject* object = Make("Card");
    auto* item = object->AddComponent<CharacterItemBehavior>();
    Engine::GameObject* buttonObject = Make("Button");
    buttonObject->GetTransform().SetParent(&object->GetTransform());
    buttonObject->AddComponent<Engine::UI::Image>();
    Card card{item, buttonObject->AddComponent<Engine::UI::Button>(), Make("Label")->AddComponent<Engine::UI::Text>(),
              Make("Cost")};
    card.cost->AddComponent<Brannoch::UI::ScalingLabelBehavior>();
    item->upgradeButton = card.button;
    item->buttonText = card.label;
    item->costLabel = card.cost->GetComponent<Brannoch::UI::ScalingLabelBehavior>();
    item->hpText = Make("HP")->AddComponent<Engine::UI::Text>();
    item->damageText = Make("Damage")->AddComponent<Engine::UI::Text>();
    // Init gets a pointer into heroes, so that vector must not grow or shrink while cards exist.
    // The constructor fills it once.
    item->Init(id, &heroes[static_cast<size_t>(id)], nullptr);
    return card;
  }
  std::vector<Card> MakeCards() {
    std::vector<Card> cards;
    for (size_t i = 0; i < heroes.size(); ++i) cards.push_back(MakeCard(static_cast<int32_t>(i)));
    return cards;
  }
  // The record is looked up on each call, because the restart test replaces the world together
  // with its save manager and a kept pointer would dangle.
  CharactersSave* Record() const {
    return SaveManager::Instance()->GetSave<CharactersSave>(Brannoch::Save::CHARACTERS_SAVE_KEY);
  }

  std::vector<CharacterData> heroes;
};

TEST_F(CharactersWindowTest, EachCardShowsItsStateAndBuyingTheWholeBalanceDisablesTheRest) {
  Prepare(300, 0, false);
  Launch();
  Settle();
  std::vector<Card> cards = MakeCards();
  EXPECT_EQ(cards[0].label->GetText(), "SELECTED");
  EXPECT_FALSE(cards[0].button->interactable);
  EXPECT_EQ(cards[0].item->hpText->GetText(), "100");
  EXPECT_EQ(cards[0].item->damageText->GetText(), "12.5");
  // A balance of 300 covers both Isolde at 300 and Bram at 200, so both buttons are live. An
  // unbought hero shows its cost in place of the button's text.
  for (int i : {1, 2}) {
    EXPECT_TRUE(cards[i].cost->ActiveSelf());
    EXPECT_FALSE(cards[i].label->GetGameObject().ActiveSelf());
    EXPECT_TRUE(cards[i].button->interactable) << i;
  }
  EXPECT_EQ(cards[3].label->GetText(), "LOCKED") << "the desktop shows no advertisement";
  EXPECT_FALSE(cards[3].button->interactable);

  // The price equals the balance, the edge at which buying must still work: 300 - 300 leaves 0,
  // and Bram's 200 is then out of reach. The other cards must redraw too, although they were not
  // pressed.
  cards[1].button->Press();  // Isolde for exactly the whole balance
  EXPECT_EQ(GameController::Gold()->Amount(), 0);
  EXPECT_TRUE(Record()->HasCharacterBeenBought(1));
  EXPECT_EQ(Record()->SelectedCharacterId(), 1);
  EXPECT_EQ(cards[1].label->GetText(), "SELECTED");
  EXPECT_EQ(cards[0].label->GetText(), "SELECT") << "the hero chosen before can be chosen again";
  EXPECT_TRUE(cards[0].button->interactable);
  EXPECT_FALSE(cards[2].button->interactable) << "no gold left for Bram";

  // Pressed while it cannot pay: nothing is bought, nothing taken.
  cards[2].item->SelectButtonClick();
  // The click handler was called directly, past the disabled button, so the refusal has to come
  // from the card's own check of the gold.
  EXPECT_FALSE(Record()->HasCharacterBeenBought(2));
  EXPECT_EQ(Record()->SelectedCharacterId(), 1);

  cards[0].button->Press();
  EXPECT_EQ(Record()->SelectedCharacterId(), 0);
  EXPECT_EQ(cards[1].label->GetText(), "SELECT");
  // Going back to Wren keeps Isolde owned. Selecting and owning are separate parts of the record.
  EXPECT_EQ(Record()->BoughtCharacterIds(), (std::vector<int32_t>{0, 1}));
}

TEST_F(CharactersWindowTest, CardsNeverShownLeaveNoHandlerOnTheRecords) {
  Prepare(300, 0, false);
  Launch();
  Settle();
  Engine::GameObject* window = Make("Window");
  window->SetActive(false);
  Engine::GameObject* card = Make("Card");
  card->GetTransform().SetParent(&window->GetTransform());
  // Init runs under an inactive window, so the card is never shown between Init and Destroy. A
  // handler added in Init would have no showing or hiding to pair its removal with.
  card->AddComponent<CharacterItemBehavior>()->Init(1, &heroes[1], nullptr);
  Engine::Destroy(window);
  // The step lets the destruction take effect before the records change.
  Step();
  // The records live on: a change would reach a freed card if it still listened.
  GameController::Gold()->Deposit(5);
  Record()->SetSelectedCharacterId(0);
  EXPECT_EQ(GameController::Gold()->Amount(), 305);
}

TEST_F(CharactersWindowTest, ABoughtAndSelectedHeroSurvivesARestart) {
  Prepare(1000, 0, false);
  Launch();
  Settle();
  {
    // The block keeps these raw pointers from being used after the world that owns the cards is
    // reset.
    std::vector<Card> cards = MakeCards();
    cards[2].button->Press();
  }
  EXPECT_EQ(GameController::Gold()->Amount(), 800);
  world.reset();  // the game closes; its save manager writes on the way out

  // Prepare is not called again, so the 800 gold and the hero must come from what the first run
  // wrote to disk.
  Launch();
  Settle();
  EXPECT_EQ(GameController::Gold()->Amount(), 800);
  EXPECT_TRUE(Record()->HasCharacterBeenBought(2));
  EXPECT_EQ(Record()->SelectedCharacterId(), 2);
  std::vector<Card> cards = MakeCards();
  EXPECT_EQ(cards[2].label->GetText(), "SELECTED");
  EXPECT_EQ(RecordOnDisk("Characters")["selectedCharacterId"], 2);
}

TEST_F(CharactersWindowTest, AnAdvertisementsRewardOwnsSelectsAndSavesTheHeroEvenAfterTheMenuIsGone) {
  std::function<void()> pending;
  // The service has to be in place before the cards are made, since support for rewarded
  // advertisements decides between WATCH AD and LOCKED on Maeve's card.
  PlatformMonetization::UseServiceForTesting(std::make_unique<AdStandIn>(&pending));
  Prepare(0, 0, false);
  Launch();
  Settle();
  std::vector<Card> cards = MakeCards();
  EXPECT_EQ(cards[3].label->GetText(), "WATCH AD");
  ASSERT_TRUE(cards[3].button->interactable);
  cards[3].button->Press();
  ASSERT_TRUE(pending) << "the card asked for the advertisement";
  EXPECT_FALSE(Record()->HasCharacterBeenBought(3)) << "nothing is granted before the reward";

  // The player left the menu while the advertisement played.
  for (Card& card : cards) Engine::Destroy(&card.item->GetGameObject());
  Step();
  // No card is left when the reward arrives, so the callback may rely on the records alone and not
  // on the card that created it.
  pending();
  EXPECT_TRUE(Record()->HasCharacterBeenBought(3));
  EXPECT_EQ(Record()->SelectedCharacterId(), 3);
  pending();  // a reward delivered twice lists the hero once
  EXPECT_EQ(Record()->BoughtCharacterIds(), (std::vector<int32_t>{0, 3}));
  // The save is not written inside the callback, so a few frames pass before the file is read.
  Step(3);
  EXPECT_EQ(RecordOnDisk("Characters")["selectedCharacterId"], 3) << "the reward asked for a save";
}

}  // namespace
