/*
 * Fills a card from an ability, animates it and passes its clicks on. Init stores the choice
 * callback and SetData the ability; Click later joins the two. Show and Flip start easings in
 * unscaled time and keep their handles, so that OnDisable can stop them, drop waiting callbacks
 * and restore the scale and the shine's place. The button's focus events move a highlight shared
 * through the input service, which LateUpdate keeps in line while the card moves.
 */
#include "game/abilities/window/AbilityCardBehavior.h"

#include <algorithm>
#include <utility>

#include "engine/scene/World.h"
#include "game/abilities/AbilityData.h"
#include "game/abilities/manager/AbilityManager.h"
#include "game/abilities/window/AbilityCardBadge.h"
#include "game/core/GameController.h"
#include "game/services/audio/AudioManager.h"
#include "game/services/audio/IAudioManager.h"
#include "game/services/easing/EasingExtensions.h"
#include "game/services/easing/EasingManager.h"
#include "game/services/input/HighlightsParentBehavior.h"
#include "game/services/input/IInputManager.h"

namespace Brannoch::UI {

namespace {

// Looked up at the time of use, so the card stores no pointer to the service; null when there is
// no input manager.
Input::HighlightsParentBehavior* Highlights() {
  Input::IInputManager* input = GameController::InputManager();
  return input != nullptr ? input->Highlights() : nullptr;
}

}  // namespace

void AbilityCardBehavior::Fields(Engine::FieldVisitor& v) {
  v("abilityIcon", abilityIcon);
  v("titleText", titleText);
  v("descriptionText", descriptionText);
  v("levelText", levelText);
  v("levelBackgroundImage", levelBackgroundImage);
  v("levelBackgroundColor", levelBackgroundColor);
  v("levelBackgroundNewColor", levelBackgroundNewColor);
  v("levelBackgroundEvoColor", levelBackgroundEvoColor);
  v("evolutionBlock", evolutionBlock);
  v("evolutionIcon", evolutionIcon);
  v("button", button);
  v("shineRect", shineRect);
  v("iconBackgroundImage", iconBackgroundImage);
  v("iconBackgroundColor", iconBackgroundColor);
  v("iconBackgroundEvoColor", iconBackgroundEvoColor);
}

void AbilityCardBehavior::Awake() {
  // The authored position is where the shine starts. Show mirrors it and StopAnimations goes back
  // to it, so it has to be read before the first shine moves the stripe.
  if (Engine::UI::RectTransform* shine = shineRect.Get()) shineStartPosition_ = shine->AnchoredPosition();
  if (Engine::UI::Button* b = button.Get()) {
    // The handlers hold a Ref instead of a bare pointer, so a call that comes after the card is
    // gone finds null and does nothing.
    const Engine::Ref<AbilityCardBehavior> self(this);
    clickHandle_ = b->onClick.Add([self] {
      if (AbilityCardBehavior* card = self.Get()) card->Click();
    });
    selectHandle_ = b->onSelect.Add([self] {
      if (AbilityCardBehavior* card = self.Get()) card->OnSelected();
    });
    deselectHandle_ = b->onDeselect.Add([self] {
      if (AbilityCardBehavior* card = self.Get()) card->OnDeselected();
    });
  }
}

void AbilityCardBehavior::OnDestroy() {
  if (Engine::UI::Button* b = button.Get()) {
    b->onClick.Remove(clickHandle_);
    b->onSelect.Remove(selectHandle_);
    b->onDeselect.Remove(deselectHandle_);
  }
}

void AbilityCardBehavior::OnDisable() {
  StopAnimations();
  // Called directly, so that a focused card lets go of the highlight even if its button raises no
  // deselect event on being disabled.
  if (highlighted_) OnDeselected();
}

void AbilityCardBehavior::StopAnimations() {
  Easing::EasingExtensions::StopIfExists(shine_);
  Easing::EasingExtensions::StopIfExists(flip_);
  flipping_ = false;
  // Dropped without being called: whoever waits for this flip hears nothing more from a card that
  // was put away.
  onMidFlip_ = {};
  onFlipped_ = {};
  // A flip stopped halfway would otherwise leave the card squashed the next time it is shown.
  SetFlipScale(1.0f);
  if (Engine::UI::RectTransform* shine = shineRect.Get()) shine->SetAnchoredPosition(shineStartPosition_);
}

void AbilityCardBehavior::Init(std::function<void(Abilities::AbilityData*)> onAbilitySelected) {
  onSelected_ = std::move(onAbilitySelected);
}

void AbilityCardBehavior::SetData(Abilities::AbilityData* abilityData, int32_t level) {
  data_ = abilityData;
  if (abilityData == nullptr) return;
  if (Engine::UI::Image* icon = abilityIcon.Get()) icon->sprite = abilityData->Icon();
  if (Engine::UI::Text* title = titleText.Get()) title->SetText(abilityData->GetLocalizedTitle());
  if (Engine::UI::Text* description = descriptionText.Get())
    description->SetText(abilityData->GetLocalizedDescription());

  const CardBadge badge = CardBadgeOf(*abilityData, level);
  if (Engine::UI::Text* text = levelText.Get()) text->SetText(CardBadgeText(badge));
  if (Engine::UI::Image* background = levelBackgroundImage.Get()) {
    background->color = badge.kind == CardBadgeKind::Evolution ? levelBackgroundEvoColor
                        : badge.kind == CardBadgeKind::New     ? levelBackgroundNewColor
                                                               : levelBackgroundColor;
  }
  if (Engine::UI::Image* background = iconBackgroundImage.Get()) {
    background->color = abilityData->IsEvolution() ? iconBackgroundEvoColor : iconBackgroundColor;
  }

  // The hint names the partner of an evolution this ability is part of.
  const AbilityManager* manager = AbilityManager::Instance();
  // Holds the partner's type once HasEvolution has returned true; until then it is just the
  // ability's own type, and it is not looked up.
  AbilityType other = abilityData->GetAbilityType();
  const bool evolves = manager != nullptr && manager->HasEvolution(abilityData->GetAbilityType(), other);
  const Abilities::AbilityData* partner = evolves ? manager->GetAbilityData(other) : nullptr;
  // Set in both cases, because a reused card may still show the hint of its previous ability.
  if (Engine::GameObject* block = evolutionBlock.Get()) block->SetActive(partner != nullptr);
  if (partner != nullptr) {
    if (Engine::UI::Image* icon = evolutionIcon.Get()) icon->sprite = partner->Icon();
  }
}

void AbilityCardBehavior::Show(float delay) {
  Engine::UI::RectTransform* shine = shineRect.Get();
  if (shine == nullptr) return;
  Easing::EasingExtensions::StopIfExists(shine_);
  // A shine cut short leaves the stripe somewhere on its way, so a new one begins from the
  // authored place again.
  shine->SetAnchoredPosition(shineStartPosition_);
  // Only x changes sign: a stripe authored at x -300 ends at 300, at the same height.
  const Engine::Vec2 mirrored{-shineStartPosition_.x, shineStartPosition_.y};
  shine_ = Easing::EasingExtensions::DoAnchorPosition(*shine, mirrored, SHINE_DURATION, delay).SetUnscaledTime(true);
}

// Runs as two easings: this one takes the y scale from 1 to 0, then OnFlat starts the one back to
// 1, about 0.3 seconds together. Calling it during a flip starts over from full height, and the
// callbacks of the replaced flip are lost.
void AbilityCardBehavior::Flip(std::function<void()> onMidFlip, std::function<void()> onFlipped) {
  Easing::EasingExtensions::StopIfExists(flip_);
  flipping_ = true;
  onMidFlip_ = std::move(onMidFlip);
  onFlipped_ = std::move(onFlipped);
  const Engine::Ref<AbilityCardBehavior> self(this);
  flip_ = Easing::EasingManager::DoFloat(*this, 1.0f, 0.0f, FLIP_HALF_DURATION,
                                         [self](float y) {
                                           if (AbilityCardBehavior* card = self.Get()) card->SetFlipScale(y);
                                         })
              .SetUnscaledTime(true)
              .SetOnFinish([self] {
                if (AbilityCardBehavior* card = self.Get()) card->OnFlat();
              });
}

void AbilityCardBehavior::OnFlat() {
  // The member is emptied before the call, so the callback runs once per flip. The card has no
  // height at this moment, which hides the change to another ability.
  if (std::function<void()> midFlip = std::exchange(onMidFlip_, {})) midFlip();
  const Engine::Ref<AbilityCardBehavior> self(this);
  flip_ = Easing::EasingManager::DoFloat(*this, 0.0f, 1.0f, FLIP_HALF_DURATION,
                                         [self](float y) {
                                           if (AbilityCardBehavior* card = self.Get()) card->SetFlipScale(y);
                                         })
              .SetUnscaledTime(true)
              .SetOnFinish([self] {
                AbilityCardBehavior* card = self.Get();
                if (card == nullptr) return;
                // Cleared before the callback, so that IsFlipping is already false for whatever
                // the callback does.
                card->flipping_ = false;
                if (std::function<void()> flipped = std::exchange(card->onFlipped_, {})) flipped();
              });
}

void AbilityCardBehavior::SetFlipScale(float y) {
  // Only the height is scaled. The clamp keeps a value outside 0 to 1 from mirroring or stretching
  // the card.
  GetTransform().SetLocalScale({1.0f, std::clamp(y, 0.0f, 1.0f), 1.0f});
}

void AbilityCardBehavior::SetInteractable(bool interactable) {
  if (Engine::UI::Button* b = button.Get()) b->interactable = interactable;
}

void AbilityCardBehavior::Click() {
  if (Audio::IAudioManager* audio = GameController::AudioManager())
    audio->PlaySound(Audio::AudioManager::BUTTON_CLICK_HASH);
  // Without an audio manager only the sound is lost; the choice still goes out, carrying what the
  // last SetData stored.
  if (onSelected_) onSelected_(data_);
}

// The input service's arrows mark the focused card for keys and gamepads; they
// follow the card while the panel slides in.
void AbilityCardBehavior::OnSelected() {
  Input::HighlightsParentBehavior* highlights = Highlights();
  Engine::UI::Button* b = button.Get();
  // Leaves highlighted_ false when there is nothing to mark, so LateUpdate and OnDeselected have
  // no work for this card.
  if (highlights == nullptr || b == nullptr) return;
  highlights->Highlight(b->GetGameObject());
  highlighted_ = true;
  highlightedAt_ = b->GetTransform().Position();
}

void AbilityCardBehavior::OnDeselected() {
  if (!highlighted_) return;
  highlighted_ = false;
  Input::HighlightsParentBehavior* highlights = Highlights();
  Engine::UI::Button* b = button.Get();
  // Another button may have taken the highlight by now, if its select event came before this
  // deselect. Stopping without the check would remove the mark from that button.
  if (highlights != nullptr && b != nullptr && highlights->HighlightedButton() == &b->GetGameObject()) {
    highlights->StopHighlighting(&b->GetGameObject());
  }
}

void AbilityCardBehavior::LateUpdate() {
  if (!highlighted_) return;
  Engine::UI::Button* b = button.Get();
  Input::HighlightsParentBehavior* highlights = Highlights();
  if (b == nullptr || highlights == nullptr) return;
  const Engine::Vec3 at = b->GetTransform().Position();
  const float dx = at.x - highlightedAt_.x;
  const float dy = at.y - highlightedAt_.y;
  // The squared distance is compared: 1e-10 stands for a move of 0.00001 units, so a card at rest
  // asks for no refresh.
  if (dx * dx + dy * dy < 1e-10f) return;
  highlightedAt_ = at;
  if (highlights->HighlightedButton() == &b->GetGameObject()) highlights->RefreshHighlight();
}

}  // namespace Brannoch::UI
