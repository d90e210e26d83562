/*
 * Presents an offer of ability cards while the game is held still, and passes the player's pick to
 * AbilityManager. SetData fills cards from the pool, Show slides the panel in, and a pick leads
 * through Hide to FinishClosing, which lets the game run again. Three fields guard that path:
 * state_ tells open, closing and closed apart, locked_ refuses picks during a reroll or after a
 * choice, and ready_ holds the offer back until navigation is built. SetData belongs before Show,
 * which starts the cards it finds already there.
 */
#include "game/abilities/window/AbilitiesWindowBehavior.h"

#include <algorithm>
#include <string>

#include "engine/log/Log.h"
#include "engine/scene/World.h"
#include "game/abilities/AbilityData.h"
#include "game/abilities/manager/AbilityManager.h"
#include "game/abilities/manager/CardKindOf.h"
#include "game/abilities/window/CardNavigation.h"
#include "game/abilities/window/WindowTexts.h"
#include "game/core/GameController.h"
#include "game/core/TimeScaleHolds.h"
#include "game/meta/IUpgradeValues.h"
#include "game/player/ExperienceManager.h"
#include "game/services/audio/AudioManager.h"
#include "game/services/audio/IAudioManager.h"
#include "game/services/easing/EasingExtensions.h"
#include "game/services/easing/EasingManager.h"
#include "game/services/input/IInputManager.h"

namespace Brannoch::UI {

namespace {

void PlaySound(int32_t hash) {
  if (Audio::IAudioManager* audio = GameController::AudioManager()) audio->PlaySound(hash);
}

}  // namespace

void AbilitiesWindowBehavior::Fields(Engine::FieldVisitor& v) {
  v("levelUpTextObject", levelUpTextObject);
  v("weaponSelectTextObject", weaponSelectTextObject);
  v("panelRect", panelRect);
  v("panelHiddenPosition", panelHiddenPosition);
  v("abilityCardPrefab", abilityCardPrefab);
  v("abilitiesHolder", abilitiesHolder);
  v("rerollButton", rerollButton);
  v("rerollCounterText", rerollCounterText);
}

void AbilitiesWindowBehavior::OnDestroy() {
  if (Engine::UI::Button* reroll = rerollButton.Get()) reroll->onClick.Remove(rerollClick_);
  // This call and the next do nothing when Hide has already undone the registration.
  ListenToInputChanges(false);
  RegisterOffer(false);
  // A scene that goes while the window is open must not leave the game frozen.
  TimeScaleHolds::Release(this);
}

void AbilitiesWindowBehavior::Init() {
  if (initialized_) return;
  // SetData and Show both call Init, so the flag keeps the pool and the click handler from being
  // made twice.
  initialized_ = true;
  Engine::GameObject* prefab = abilityCardPrefab.Get();
  Engine::UI::RectTransform* holder = abilitiesHolder.Get();
  if (prefab != nullptr) {
    cardPool_ = std::make_unique<Pool::PoolComponent<AbilityCardBehavior>>(
        "Ability Cards", *prefab, CARD_POOL_SIZE, holder != nullptr ? &holder->GetTransform() : &GetTransform());
  } else {
    Engine::Log::Write(Engine::LogLevel::Error, "abilities.window_no_card",
                       "AbilitiesWindowBehavior: no card template; the window shows no cards");
  }
  if (Engine::UI::RectTransform* panel = panelRect.Get()) {
    // The authored position is kept as the open one before the panel moves away. In the other
    // order Show would slide the panel to its hidden place.
    panelPosition_ = panel->AnchoredPosition();
    panel->SetAnchoredPosition(panelHiddenPosition);
  }
  if (Engine::UI::Button* reroll = rerollButton.Get()) {
    const Engine::Ref<AbilitiesWindowBehavior> self(this);
    rerollClick_ = reroll->onClick.Add([self] {
      if (AbilitiesWindowBehavior* window = self.Get()) window->OnRerollClicked();
    });
  }
  ShowReroll(false);
  // When Init is first reached from Show, the object may be switched off here; Show activates it
  // again further down.
  if (state_ == State::Closed) GetGameObject().SetActive(false);
}

std::vector<AbilityCardBehavior*> AbilitiesWindowBehavior::Cards() const {
  std::vector<AbilityCardBehavior*> out;
  out.reserve(cards_.size());
  // Cards that no longer exist are left out, so an index into this list need not match the same
  // index in cards_.
  for (const auto& card : cards_) {
    if (AbilityCardBehavior* c = card.Get()) out.push_back(c);
  }
  return out;
}

// ---------------------------------------------------------------- cards

void AbilitiesWindowBehavior::ReleaseCards() {
  // Cards are switched off rather than destroyed, because the pool hands them out again.
  for (const auto& card : cards_) {
    if (AbilityCardBehavior* c = card.Get()) c->GetGameObject().SetActive(false);
  }
  cards_.clear();
}

void AbilitiesWindowBehavior::SetData(const std::vector<Abilities::AbilityData*>& abilities) {
  Init();
  ReleaseCards();
  if (cardPool_ == nullptr) return;
  if (abilities.size() > static_cast<size_t>(CARD_POOL_SIZE)) {
    Engine::Log::Write(Engine::LogLevel::Warning, "abilities.window_too_many",
                       "AbilitiesWindowBehavior: asked to show " + std::to_string(abilities.size()) +
                           " cards; the first " + std::to_string(CARD_POOL_SIZE) + " are shown");
  }
  const AbilityManager* manager = AbilityManager::Instance();
  const Engine::Ref<AbilitiesWindowBehavior> self(this);
  for (Abilities::AbilityData* entry : abilities) {
    // The limit counts cards made, not entries read, so null entries take up no place.
    if (cards_.size() >= static_cast<size_t>(CARD_POOL_SIZE)) break;
    if (entry == nullptr) continue;
    AbilityCardBehavior* card = cardPool_->GetEntity();
    if (card == nullptr) break;
    Engine::Transform& transform = card->GetTransform();
    // Moving each card to the end makes the child order follow the offer, whichever pooled card
    // comes out. Under a parent with 4 children the index is 3.
    transform.SetSiblingIndex(transform.Parent() != nullptr ? transform.Parent()->ChildCount() - 1 : 0);
    transform.ResetLocal();
    // The callback holds a Ref and not a bare pointer, so a click that arrives after the window is
    // gone does nothing.
    card->Init([self](Abilities::AbilityData* chosen) {
      if (AbilitiesWindowBehavior* window = self.Get()) window->OnAbilitySelected(chosen);
    });
    card->SetData(entry, manager != nullptr ? manager->GetAbilityLevel(entry->GetAbilityType()) : -1);
    cards_.emplace_back(card);
  }
  // Pooled cards come out as the pool keeps them: unlocked only once shown.
  SetButtonsInteractable(!locked_);
}

// ---------------------------------------------------------------- opening and closing

void AbilitiesWindowBehavior::Show(bool isLevelUp) {
  Init();
  isLevelUp_ = isLevelUp;
  // Show leaves refreshCount_ alone, so rerolls spent in an earlier opening stay spent.
  ShowReroll(RerollOffered());
  UpdateCounter();

  TimeScaleHolds::Take(this);
  GetGameObject().SetActive(true);
  if (Engine::GameObject* heading = levelUpTextObject.Get()) heading->SetActive(isLevelUp);
  if (Engine::GameObject* heading = weaponSelectTextObject.Get()) heading->SetActive(!isLevelUp);

  // A closing slide may still be running; stopping it keeps two moves from pulling the panel at
  // once.
  Easing::EasingExtensions::StopIfExists(panelMove_);
  if (Engine::UI::RectTransform* panel = panelRect.Get()) {
    panelMove_ = Easing::EasingExtensions::DoAnchorPosition(*panel, panelPosition_, PANEL_SLIDE_DURATION)
                     .SetEasing(Easing::EasingType::SineOut)
                     .SetUnscaledTime(true);
  }
  const std::vector<AbilityCardBehavior*> cards = Cards();
  // The cards start one after another: the first waits SHINE_FIRST_DELAY, the third that plus
  // twice SHINE_CARD_DELAY.
  for (size_t i = 0; i < cards.size(); ++i)
    cards[i]->Show(SHINE_FIRST_DELAY + SHINE_CARD_DELAY * static_cast<float>(i));

  state_ = State::Open;
  locked_ = false;
  ready_ = false;
  pendingFlips_ = 0;
  SetButtonsInteractable(true);
  Easing::EasingExtensions::StopIfExists(nextFrame_);
  const Engine::Ref<AbilitiesWindowBehavior> self(this);
  // Navigation and focus wait for the next frame, and ready_ is set after them, so
  // OfferedCardCount reports 0 until both are done. The state check covers a window that was
  // hidden in the meantime.
  nextFrame_ = Easing::EasingManager::DoNextFrame(*this, [self] {
    AbilitiesWindowBehavior* window = self.Get();
    if (window == nullptr || window->state_ != State::Open) return;
    window->BuildNavigation();
    window->FocusFirstCard();
    window->ready_ = true;
  });
  ListenToInputChanges(true);
  RegisterOffer(true);
}

void AbilitiesWindowBehavior::Hide() {
  // A second call during the slide changes nothing, so the closing runs once per opening.
  if (state_ != State::Open) return;
  state_ = State::Closing;
  locked_ = true;
  ready_ = false;
  SetButtonsInteractable(false);
  Easing::EasingExtensions::StopIfExists(nextFrame_);
  // The offer is withdrawn before the listeners below hear of the closing, so they no longer find
  // it among the services.
  RegisterOffer(false);
  ListenToInputChanges(false);
  onPanelStartedClosing.Raise();
  if (state_ != State::Closing) return;  // a listener closed or reopened it already

  Easing::EasingExtensions::StopIfExists(panelMove_);
  Engine::UI::RectTransform* panel = panelRect.Get();
  // With no panel there is no slide whose end could finish the closing, so it is finished here;
  // otherwise the time hold would stay.
  if (panel == nullptr) {
    FinishClosing();
    return;
  }
  const Engine::Ref<AbilitiesWindowBehavior> self(this);
  // Runs on unscaled time because the hold is still in place: a slide on stopped game time would
  // never reach its end and never release it.
  panelMove_ = Easing::EasingExtensions::DoAnchorPosition(*panel, panelHiddenPosition, PANEL_SLIDE_DURATION)
                   .SetEasing(Easing::EasingType::SineIn)
                   .SetUnscaledTime(true)
                   .SetOnFinish([self] {
                     if (AbilitiesWindowBehavior* window = self.Get()) window->FinishClosing();
                   });
}

void AbilitiesWindowBehavior::FinishClosing() {
  if (state_ != State::Closing) return;
  TimeScaleHolds::Release(this);
  ReleaseCards();
  state_ = State::Closed;
  GetGameObject().SetActive(false);
  // Raised last, with the hold released, the cards returned and state_ already Closed, so a
  // listener may fill and show the window again at once.
  onPanelClosed.Raise();
}

// ---------------------------------------------------------------- choosing

void AbilitiesWindowBehavior::OnAbilitySelected(Abilities::AbilityData* data) {
  if (state_ != State::Open || locked_ || data == nullptr) return;
  // Locked before the manager is called, so nothing that call sets off can pick a second card.
  locked_ = true;
  SetButtonsInteractable(false);
  if (AbilityManager* manager = AbilityManager::Instance()) {
    manager->ChooseAbility(data);
  } else {
    Engine::Log::Write(Engine::LogLevel::Warning, "abilities.window_no_manager",
                       "AbilitiesWindowBehavior: no ability manager; the chosen card grants nothing");
  }
  // Closes even when no manager took the choice, since staying open with locked buttons would keep
  // the game held.
  Hide();
}

void AbilitiesWindowBehavior::SetButtonsInteractable(bool interactable) {
  for (const auto& card : cards_) {
    if (AbilityCardBehavior* c = card.Get()) c->SetInteractable(interactable);
  }
  if (Engine::UI::Button* reroll = rerollButton.Get()) reroll->interactable = interactable;
}

int32_t AbilitiesWindowBehavior::OfferedCardCount() const {
  // ChooseCard and OfferedCardKind test their index against this count, so while it is 0 they turn
  // down any index.
  if (state_ != State::Open || !ready_ || locked_) return 0;
  return static_cast<int32_t>(cards_.size());
}

CardKind AbilitiesWindowBehavior::OfferedCardKind(int32_t index) const {
  // An index outside the offer also answers Passive, so a caller must check the count to tell it
  // from a real passive card.
  if (index < 0 || index >= OfferedCardCount()) return CardKind::Passive;
  const AbilityCardBehavior* card = cards_[static_cast<size_t>(index)].Get();
  return Abilities::CardKindOf(card != nullptr ? card->Data() : nullptr);
}

void AbilitiesWindowBehavior::ChooseCard(int32_t index) {
  if (index < 0 || index >= OfferedCardCount()) return;
  // Goes through the card's own Click instead of calling OnAbilitySelected directly.
  if (AbilityCardBehavior* card = cards_[static_cast<size_t>(index)].Get()) card->Click();
}

// ---------------------------------------------------------------- rerolls

bool AbilitiesWindowBehavior::RerollOffered() const {
  const IUpgradeValues* upgrades = FindUpgradeValues();
  // A missing upgrade service counts as no reroll, which also hides the button in Show.
  return upgrades != nullptr && upgrades->IsUpgradeAquired(UpgradeType::AbilityReroll) && refreshCount_ < MAX_REFRESH;
}

void AbilitiesWindowBehavior::ShowReroll(bool shown) {
  if (Engine::UI::Button* reroll = rerollButton.Get()) reroll->GetGameObject().SetActive(shown);
  if (Engine::UI::Text* counter = rerollCounterText.Get()) counter->GetGameObject().SetActive(shown);
}

void AbilitiesWindowBehavior::UpdateCounter() {
  Engine::UI::Text* counter = rerollCounterText.Get();
  if (counter == nullptr) return;
  // After one reroll the text reads MAX_REFRESH - 1 over MAX_REFRESH; the left number does not go
  // below 0.
  const int32_t left = std::max(0, MAX_REFRESH - refreshCount_);
  counter->SetText(FormatTexts("{0} / {1}", std::to_string(left), std::to_string(MAX_REFRESH)));
}

void AbilitiesWindowBehavior::OnRerollClicked() {
  // An empty window is refused because unlocking depends on a flip ending: with no cards to flip,
  // the buttons would stay locked.
  if (state_ != State::Open || locked_ || !RerollOffered() || cards_.empty()) return;
  AbilityManager* manager = AbilityManager::Instance();
  if (manager == nullptr) return;
  // The weapon choice draws weapons again: an ordinary roll holds none, and
  // the run would start unarmed.
  const ExperienceManager* experience = ExperienceManager::Instance();
  std::vector<Abilities::AbilityData*> roll =
      isLevelUp_ ? manager->RollAbilities(experience != nullptr ? experience->Level() : 0)
                 : manager->RollWeaponChoice();
  // Nulls go before the roll is counted, so a roll of nothing but nulls is treated as empty and no
  // card in the middle is left without data.
  roll.erase(std::remove(roll.begin(), roll.end(), nullptr), roll.end());
  // Returning before refreshCount_ goes up means a draw that brings nothing costs no reroll.
  if (roll.empty()) {
    Engine::Log::Write(Engine::LogLevel::Info, "abilities.reroll_empty",
                       "AbilitiesWindowBehavior: the reroll drew nothing; the cards stay");
    return;
  }
  PlaySound(Audio::AudioManager::BUTTON_CLICK_HASH);
  PlaySound(ExperienceManager::LEVEL_UP_HASH);
  ++refreshCount_;
  UpdateCounter();

  locked_ = true;
  SetButtonsInteractable(false);
  const std::vector<AbilityCardBehavior*> cards = Cards();
  // With 3 cards and a roll of 2 this is 2: the third card flips without new data and is removed
  // in OnRerollFlipped. With a roll of 4 it is 3, and the fourth ability is not shown.
  rerollCardCount_ = std::min(cards.size(), roll.size());
  // The full number is set before the first Flip starts, so a flip that ends at once cannot bring
  // the count to 0 while other cards have yet to turn.
  pendingFlips_ = static_cast<int32_t>(cards.size());
  const Engine::Ref<AbilitiesWindowBehavior> self(this);
  for (size_t i = 0; i < cards.size(); ++i) {
    Abilities::AbilityData* next = i < roll.size() ? roll[i] : nullptr;
    const int32_t level = next != nullptr ? manager->GetAbilityLevel(next->GetAbilityType()) : -1;
    const Engine::Ref<AbilityCardBehavior> card(cards[i]);
    // The first callback swaps the card's ability, the second reports the flip to the window. The
    // level was read before the flips, so the swap needs no manager.
    cards[i]->Flip(
        [card, next, level] {
          if (AbilityCardBehavior* c = card.Get(); c != nullptr && next != nullptr) c->SetData(next, level);
        },
        [self] {
          if (AbilitiesWindowBehavior* window = self.Get()) window->OnRerollFlipped();
        });
  }
}

void AbilitiesWindowBehavior::OnRerollFlipped() {
  // With 3 cards the count goes 2, 1, 0, and the last report alone passes. A window that has left
  // the open state stays locked.
  if (--pendingFlips_ > 0 || state_ != State::Open) return;
  // A smaller offer than the cards shown (a tiny catalogue of weapons): the
  // cards left over go.
  while (cards_.size() > rerollCardCount_) {
    if (AbilityCardBehavior* c = cards_.back().Get()) c->GetGameObject().SetActive(false);
    cards_.pop_back();
  }
  const bool rerollLeft = RerollOffered();
  // Has to come before BuildNavigation, which looks at whether the button is active and would
  // otherwise link the cards to a button about to vanish.
  if (!rerollLeft) ShowReroll(false);
  locked_ = false;
  SetButtonsInteractable(true);
  BuildNavigation();
  // The button that was just pressed is now hidden, so focus moves to a card. While rerolls
  // remain, focus is left where it is.
  if (!rerollLeft) FocusFirstCard();
}

// ---------------------------------------------------------------- navigation and input

void AbilitiesWindowBehavior::BuildNavigation() {
  std::vector<Engine::UI::Selectable*> selectables;
  selectables.reserve(cards_.size());
  for (AbilityCardBehavior* card : Cards()) selectables.push_back(card->Selectable());
  Engine::UI::Button* reroll = rerollButton.Get();
  // Asks for the button's own active flag, the one ShowReroll sets, not the state of its parents.
  const bool rerollShown = reroll != nullptr && reroll->GetGameObject().ActiveSelf();
  LinkCardNavigation(selectables, rerollShown ? reroll : nullptr);
}

void AbilitiesWindowBehavior::FocusFirstCard() {
  for (AbilityCardBehavior* card : Cards()) {
    // A card without a selectable button is passed over, so focus lands on the first one that can
    // take it.
    if (Engine::UI::Button* b = card->Selectable()) {
      b->Select();
      return;
    }
  }
}

void AbilitiesWindowBehavior::ListenToInputChanges(bool listen) {
  // Repeated calls with the same value change nothing, so the handler is not added twice.
  if (listen == listeningToInput_) return;
  Input::IInputManager* input = GameController::InputManager();
  if (listen) {
    // The flag stays false without an input manager, so the next Show tries again.
    if (input == nullptr) return;
    const Engine::Ref<AbilitiesWindowBehavior> self(this);
    // Leaving the touch stick for keys or a gamepad: start on a focused card.
    inputChanged_ = input->AddOnInputChanged([self](Input::InputType previous, Input::InputType) {
      AbilitiesWindowBehavior* window = self.Get();
      if (window != nullptr && window->state_ == State::Open && previous == Input::InputType::UIJoystick) {
        window->FocusFirstCard();
      }
    });
    listeningToInput_ = true;
    return;
  }
  // If the input manager is already gone, the handle is simply forgotten.
  if (input != nullptr) input->RemoveOnInputChanged(inputChanged_);
  inputChanged_ = {};
  listeningToInput_ = false;
}

void AbilitiesWindowBehavior::RegisterOffer(bool registered) {
  if (registered == offerRegistered_) return;
  Engine::World* world = GetWorld();
  // Without a world the flag keeps its old value, so it goes on telling what was last done with
  // the services.
  if (world == nullptr) return;
  if (registered) {
    world->Services().Register<ICardOffer>(*this);
  } else {
    world->Services().Unregister<ICardOffer>(*this);
  }
  offerRegistered_ = registered;
}

}  // namespace Brannoch::UI
