/*
 * Draws one hero's card from its character data and two save records, and turns a press of its
 * button into a purchase, a selection or an advertisement. Init supplies the hero and OnEnable
 * starts listening to the records; either may come first, since both go through
 * EnsureSubscriptions and drawing does nothing until the data is set. A press changes the records,
 * and the record events redraw the cards that listen. The raw record pointers are read only
 * through accessors that first check that the save manager still exists.
 */
#include "game/meta/CharacterItemBehavior.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdio>

#include "engine/scene/World.h"
#include "engine/ui/EventSystem.h"
#include "game/abilities/AbilitiesDatabase.h"
#include "game/abilities/AbilityData.h"
#include "game/abilities/AbilityType.h"
#include "game/platform/PlatformMonetization.h"
#include "game/save/CharactersSave.h"
#include "game/save/CurrencySave.h"
#include "game/save/SaveKeys.h"
#include "game/save/SaveManager.h"
#include "game/services/audio/AudioManager.h"
#include "game/services/localization/LocalizedText.h"

namespace Brannoch::UI {

namespace {

void PlayClick() {
  if (Audio::AudioManager* audio = Audio::AudioManager::instance)
    audio->PlaySound(Audio::AudioManager::BUTTON_CLICK_HASH);
}

// The icon a weapon has by the art's naming ("ability_wooden_wand"), for a
// catalogue that does not list it (yet).
std::string IconByName(AbilityType type) {
  // "WoodenWand" becomes "ability_wooden_wand": an underscore goes before each capital except at
  // the very start, and letters are lowered. A run of capitals is split letter by letter, so
  // "XPBoost" would give "ability_x_p_boost".
  const std::string_view name = AbilityTypeName(type);
  // A type without a name gives an empty icon, not the bare prefix.
  if (name.empty()) return {};
  std::string icon = "ability_";
  for (size_t i = 0; i < name.size(); ++i) {
    // isupper and tolower are undefined for negative values, which a plain char may hold, hence
    // the cast.
    const unsigned char c = static_cast<unsigned char>(name[i]);
    if (std::isupper(c) && i > 0) icon += '_';
    icon += static_cast<char>(std::tolower(c));
  }
  return icon;
}

}  // namespace

std::string ShortNumber(float value) {
  // Infinity and NaN would otherwise be printed as words on the card.
  if (!std::isfinite(value)) return "0";
  char text[32];
  // %g keeps six significant digits and drops trailing zeros: 12.50 prints as "12.5", while
  // 1234567 prints as "1.23457e+06".
  std::snprintf(text, sizeof text, "%g", static_cast<double>(value));
  return text;
}

void CharacterItemBehavior::Fields(Engine::FieldVisitor& v) {
  v("rect", rect);
  v("iconImage", iconImage);
  v("titleLabel", titleLabel);
  v("startingAbilityObject", startingAbilityObject);
  v("startingAbilityImage", startingAbilityImage);
  v("upgradeButton", upgradeButton);
  v("enabledButtonSprite", enabledButtonSprite, Engine::AssetNameKind::Sprite);
  v("disabledButtonSprite", disabledButtonSprite, Engine::AssetNameKind::Sprite);
  v("selectedButtonSprite", selectedButtonSprite, Engine::AssetNameKind::Sprite);
  v("hpText", hpText);
  v("damageText", damageText);
  v("costLabel", costLabel);
  v("buttonText", buttonText);
  v("lockedObject", lockedObject);
  v("weaponChoiceObject", weaponChoiceObject);
  v("lockedIconColor", lockedIconColor);
}

Save::CurrencySave* CharacterItemBehavior::GoldCurrency() const {
  // The pointer is handed out only while the manager it came from is alive, so callers must accept
  // null.
  return saves_.IsValid() ? gold_ : nullptr;
}
Save::CharactersSave* CharacterItemBehavior::CharactersRecord() const {
  return saves_.IsValid() ? characters_ : nullptr;
}

void CharacterItemBehavior::EnsureSubscriptions() {
  // The records are looked up once until Clear resets the flag, but the button is tried on every
  // call, as it may not have been set the first time.
  if (subscribed_) {
    HookButton();
    return;
  }
  subscribed_ = true;
  Engine::World* world = GetWorld();
  if (auto* saves = world != nullptr ? world->Services().Get<Save::SaveManager>() : nullptr) {
    saves_ = saves;
    characters_ = saves->GetSave<Save::CharactersSave>(Save::CHARACTERS_SAVE_KEY);
    gold_ = saves->GetSave<Save::CurrencySave>(Save::GOLD_SAVE_KEY);
  }
  HookButton();
}

void CharacterItemBehavior::HookButton() {
  // This runs on every enable and every Init; a second set of handlers would make one press act
  // twice.
  if (buttonHooked_) return;
  Engine::UI::Button* button = upgradeButton.Get();
  if (button == nullptr) return;  // not set yet: Init hooks it
  buttonHooked_ = true;
  clickHandle_ = button->onClick.Add([this] { SelectButtonClick(); });
  focusHandle_ = button->onSelect.Add([this] { Select(); });
  blurHandle_ = button->onDeselect.Add([this] { Unselect(); });
}

void CharacterItemBehavior::OnEnable() {
  // The records outlive the menu: the card listens only while it is shown,
  // so a card that is never shown, or goes with its scene, leaves no handler behind.
  EnsureSubscriptions();
  if (!listening_) {
    listening_ = true;
    if (Save::CharactersSave* record = CharactersRecord())
      selectionHandle_ = record->onSelectedCharacterChanged.Add([this] { RedrawVisuals(); });
    if (Save::CurrencySave* gold = GoldCurrency())
      goldHandle_ = gold->onGoldAmountChanged.Add([this](int32_t) { RedrawButton(); });
  }
  // The records may have changed while the card was hidden and not listening, so it catches up
  // here.
  RedrawVisuals();
}

void CharacterItemBehavior::OnDisable() {
  StopListening();
}

void CharacterItemBehavior::StopListening() {
  // Both OnDisable and Clear come here; the flag makes the second call do nothing, so a handle is
  // not removed twice.
  if (!listening_) return;
  listening_ = false;
  if (Save::CharactersSave* record = CharactersRecord()) record->onSelectedCharacterChanged.Remove(selectionHandle_);
  if (Save::CurrencySave* gold = GoldCurrency()) gold->onGoldAmountChanged.Remove(goldHandle_);
}

void CharacterItemBehavior::Init(int32_t id, const CharacterData* characterData,
                                 const Abilities::AbilitiesDatabase* database) {
  EnsureSubscriptions();
  // The card keeps the pointer, not a copy: the character data must outlive the card or be
  // replaced by another Init.
  data_ = characterData;
  id_ = id;
  const bool hasWeapon = data_ != nullptr && data_->hasStartingAbility;
  if (Engine::GameObject* ability = startingAbilityObject.Get()) ability->SetActive(hasWeapon);
  // Without character data both objects are hidden; the choice appears only for a real hero that
  // has no weapon of its own.
  if (Engine::GameObject* choice = weaponChoiceObject.Get()) choice->SetActive(data_ != nullptr && !hasWeapon);
  if (hasWeapon) {
    if (Engine::UI::Image* image = startingAbilityImage.Get()) {
      const Abilities::AbilityData* ability =
          database != nullptr ? database->GetAbility(data_->startingAbility) : nullptr;
      // The catalogue's icon wins. The name-based one is used when there is no catalogue, no entry
      // for the weapon, or an entry with an empty icon.
      image->sprite = ability != nullptr && !ability->icon.empty() ? ability->icon : IconByName(data_->startingAbility);
    }
  }
  RedrawVisuals();
}

void CharacterItemBehavior::Clear() {
  // This must come before the pointers and the handle are reset below, because it finds the
  // records through them.
  StopListening();
  if (Engine::UI::Button* button = upgradeButton.Get()) {
    button->onClick.Remove(clickHandle_);
    button->onSelect.Remove(focusHandle_);
    button->onDeselect.Remove(blurHandle_);
  }
  buttonHooked_ = false;
  characters_ = nullptr;
  gold_ = nullptr;
  saves_.Reset();
  // With the flags down, a later Init or OnEnable looks up the records and hooks the button
  // afresh.
  subscribed_ = false;
}

void CharacterItemBehavior::Select() {
  // This is the navigation focus, not the hero chosen for play. The event is raised once per gain
  // of focus, and Unselect allows it again.
  if (selected_) return;
  selected_ = true;
  onNavigationSelected.Raise(*this);
}

void CharacterItemBehavior::Unselect() {
  selected_ = false;
}

void CharacterItemBehavior::RedrawVisuals() {
  if (data_ == nullptr) return;
  if (Engine::UI::Text* title = titleLabel.Get()) {
    LocalizedText* loc = title->GetGameObject().GetComponent<LocalizedText>();
    if (loc != nullptr && !data_->localizationNameKey.empty()) {
      loc->SetEnabled(true);
      loc->key = data_->localizationNameKey;
      loc->Refresh();
    } else {
      // No key: the plain name stays, and no later relabelling blanks it.
      if (loc != nullptr) loc->SetEnabled(false);
      title->SetText(data_->name);
    }
  }
  if (Engine::UI::Image* icon = iconImage.Get()) icon->sprite = data_->icon;
  if (Engine::UI::Text* hp = hpText.Get()) hp->SetText(ShortNumber(data_->baseHP));
  if (Engine::UI::Text* damage = damageText.Get()) damage->SetText(ShortNumber(data_->baseDamage));
  RedrawButton();
}

void CharacterItemBehavior::SetButtonText(std::string_view key, std::string_view fallback) {
  Engine::UI::Text* text = buttonText.Get();
  if (text == nullptr) return;
  // The price state hides this text, so a worded state has to show it again, for example right
  // after a purchase.
  text->GetGameObject().SetActive(true);
  LocalizedText* loc = text->GetGameObject().GetComponent<LocalizedText>();
  if (loc != nullptr && !key.empty()) {
    loc->SetEnabled(true);
    loc->key = std::string(key);
    loc->Refresh();
  } else {
    // A text without a key must not be relabelled with the last key by a language change.
    if (loc != nullptr) loc->SetEnabled(false);
    text->SetText(std::string(fallback));
  }
}

void CharacterItemBehavior::RedrawButton() {
  if (data_ == nullptr) return;
  Save::CharactersSave* record = CharactersRecord();
  const Save::CurrencySave* gold = GoldCurrency();
  // Without a record only the first hero counts as owned, as a fresh save has it.
  const bool owned = record != nullptr ? record->HasCharacterBeenBought(id_) : id_ == 0;
  // Ownership is required as well: if the record selects a hero that is not bought, the card still
  // shows it as locked.
  const bool chosen = owned && (record != nullptr ? record->SelectedCharacterId() == id_ : id_ == 0);
  Engine::UI::Button* button = upgradeButton.Get();
  Engine::UI::Image* buttonImage =
      button != nullptr ? button->GetGameObject().GetComponent<Engine::UI::Image>() : nullptr;
  ScalingLabelBehavior* cost = costLabel.Get();
  // These defaults describe a hero that cannot be unlocked; the last branch below changes only the
  // text.
  bool interactable = false;
  const std::string* sprite = &disabledButtonSprite;
  bool showCost = false;
  // Tested before plain ownership, which is also true here. The button stays disabled, since there
  // is nothing left to select.
  if (chosen) {
    SetButtonText(SELECTED_KEY, "SELECTED");
    sprite = &selectedButtonSprite;
  } else if (owned) {
    SetButtonText(SELECT_KEY, "SELECT");
    interactable = true;
    sprite = &enabledButtonSprite;
  } else if (!data_->unlockWithAd) {
    showCost = true;
    if (Engine::UI::Text* text = buttonText.Get()) text->GetGameObject().SetActive(false);
    // A negative cost counts as 0, exactly as in SelectButtonClick, so the button and the purchase
    // judge the same price. Without a gold record the hero cannot be bought.
    interactable = gold != nullptr && gold->CanAfford(std::max(data_->cost, 0));
    sprite = interactable ? &enabledButtonSprite : &disabledButtonSprite;
  } else if (PlatformMonetization::SupportsRewardedAds()) {
    SetButtonText(WATCH_AD_KEY, "WATCH AD");
    interactable = true;
    sprite = &enabledButtonSprite;
  } else {
    // No advertisement on this build: nothing can unlock the hero.
    SetButtonText({}, "LOCKED");
  }
  if (cost != nullptr) {
    cost->GetGameObject().SetActive(showCost);
    if (showCost) cost->SetAmount(data_->cost);
  }
  if (button != nullptr) button->interactable = interactable;
  // A sprite name left empty keeps whatever image the button already has.
  if (buttonImage != nullptr && !sprite->empty()) buttonImage->sprite = *sprite;
  if (Engine::GameObject* lock = lockedObject.Get()) lock->SetActive(!owned);
  if (Engine::UI::Image* icon = iconImage.Get()) icon->color = owned ? Engine::Color::White() : lockedIconColor;
}

void CharacterItemBehavior::SelectButtonClick() {
  Save::CharactersSave* record = CharactersRecord();
  if (record == nullptr || data_ == nullptr) return;
  // An owned hero skips payment and goes straight to the selection below. The conditions are
  // checked again here because this method is public and does not look at the button's state.
  if (!record->HasCharacterBeenBought(id_)) {
    if (data_->unlockWithAd) {
      if (!PlatformMonetization::SupportsRewardedAds()) return;
      // The reward may come after this card and its menu are gone: it holds the
      // save manager and the card by handle, and reaches the hero through the record.
      PlatformMonetization::ShowCharacterUnlockAd(
          [saves = saves_, id = id_, card = Engine::Ref<CharacterItemBehavior>(this)] {
            GrantAdReward(saves, id, card);
          });
      // Nothing is granted yet: ownership, selection and saving wait for the reward callback.
      return;
    }
    Save::CurrencySave* gold = GoldCurrency();
    const int32_t price = std::max(data_->cost, 0);
    if (gold == nullptr || !gold->CanAfford(price)) return;
    // Payment and ownership both change before the one Save at the end; a save made between them
    // would hold the payment without the hero.
    gold->Withdraw(price);
    record->AddBoughtCharacter(id_);
  }
  // Reached by an owned hero and by a fresh purchase alike, so buying a hero also selects it.
  record->SetSelectedCharacterId(id_);
  AfterChoice();
  if (Save::SaveManager* saves = saves_.Get()) saves->Save(true);
}

void CharacterItemBehavior::AfterChoice() {
  PlayClick();
  if (Engine::UI::EventSystem* events = Engine::UI::EventSystem::Current()) events->SetSelected(upgradeButton.Get());
  // Drawn directly as well, because the record's event reaches this card only while it is enabled.
  RedrawButton();
}

void CharacterItemBehavior::GrantAdReward(Engine::Ref<Save::SaveManager> saves, int32_t id,
                                          Engine::Ref<CharacterItemBehavior> card) {
  // Works without any card: the record is fetched again from the manager instead of through the
  // card's stored pointer. A manager that is gone leaves the record null, and nothing is granted.
  Save::SaveManager* manager = saves.Get();
  Save::CharactersSave* record =
      manager != nullptr ? manager->GetSave<Save::CharactersSave>(Save::CHARACTERS_SAVE_KEY) : nullptr;
  if (record != nullptr) {
    if (!record->HasCharacterBeenBought(id)) record->AddBoughtCharacter(id);
    record->SetSelectedCharacterId(id);
    // Saved before the card is touched, so keeping the reward does not depend on the menu.
    manager->Save(true);
  }
  // The menu may be gone: only a card still alive has anything to redraw.
  if (CharacterItemBehavior* live = card.Get()) live->AfterChoice();
}

}  // namespace Brannoch::UI
