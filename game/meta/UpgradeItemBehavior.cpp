/*
 * Drives one row of the upgrades shop: it shows the next rung of an upgrade and turns a press into
 * a purchase. Init hands over the data and the stored level; levelId_ then serves both as the
 * number of rungs bought and as the index of the next one. Purchase leaves the decision to
 * UpgradesManager, reads the new level back and redraws. While the row is enabled, a change of the
 * gold redraws the button alone. Clear drops the handlers and cached references, after which Init
 * or OnEnable can set the row up again.
 */
#include "game/meta/UpgradeItemBehavior.h"

#include <algorithm>

#include "engine/scene/World.h"
#include "engine/ui/EventSystem.h"
#include "game/meta/UpgradesManager.h"
#include "game/save/CurrencySave.h"
#include "game/save/SaveKeys.h"
#include "game/save/SaveManager.h"
#include "game/services/audio/AudioManager.h"
#include "game/services/localization/LocalizationManager.h"
#include "game/services/localization/LocalizedText.h"

namespace Brannoch::Upgrades::UI {

void UpgradeItemBehavior::Fields(Engine::FieldVisitor& v) {
  v("rect", rect);
  v("iconImage", iconImage);
  v("titleLabel", titleLabel);
  v("levelLabel", levelLabel);
  v("upgradeButton", upgradeButton);
  v("enabledButtonSprite", enabledButtonSprite, Engine::AssetNameKind::Sprite);
  v("disabledButtonSprite", disabledButtonSprite, Engine::AssetNameKind::Sprite);
  v("costLabel", costLabel);
  v("upgradedLabel", upgradedLabel);
  v("pipsParent", pipsParent);
  v("pipOnSprite", pipOnSprite, Engine::AssetNameKind::Sprite);
  v("pipOffSprite", pipOffSprite, Engine::AssetNameKind::Sprite);
}

// gold_ is a raw pointer to a record of the save manager, so it is handed out only while the
// reference to that manager is valid. Callers must expect null.
Save::CurrencySave* UpgradeItemBehavior::GoldCurrency() const {
  return saves_.IsValid() ? gold_ : nullptr;
}

// Called from both Init and OnEnable, whichever comes first. Later calls only try the button
// again, which may have been unset before.
void UpgradeItemBehavior::EnsureSubscriptions() {
  if (subscribed_) {
    HookButton();
    return;
  }
  subscribed_ = true;
  Engine::World* world = GetWorld();
  if (auto* saves = world != nullptr ? world->Services().Get<Save::SaveManager>() : nullptr) {
    gold_ = saves->GetSave<Save::CurrencySave>(Save::GOLD_SAVE_KEY);
    if (gold_ != nullptr) saves_ = saves;
  }
  HookButton();
}

void UpgradeItemBehavior::HookButton() {
  if (buttonHooked_) return;
  Engine::UI::Button* button = upgradeButton.Get();
  if (button == nullptr) return;  // not set yet: Init hooks it
  buttonHooked_ = true;
  clickHandle_ = button->onClick.Add([this] { Purchase(); });
  focusHandle_ = button->onSelect.Add([this] { Select(); });
  blurHandle_ = button->onDeselect.Add([this] { Unselect(); });
}

// Keeps the pointer and not a copy, so the data must stay alive while the row uses it. A negative
// level counts as nothing bought.
void UpgradeItemBehavior::Init(const UpgradeData* data, int32_t levelId) {
  EnsureSubscriptions();
  data_ = data;
  levelId_ = std::max(levelId, 0);
  RedrawVisuals();
}

void UpgradeItemBehavior::OnEnable() {
  // The gold outlives the menu: the row listens only while it is shown, so a
  // row that is never shown, or goes with its scene, leaves no handler behind.
  EnsureSubscriptions();
  if (Save::CurrencySave* gold = GoldCurrency(); gold != nullptr && !listening_) {
    goldHandle_ = gold->onGoldAmountChanged.Add([this](int32_t) { RedrawButton(); });
    listening_ = true;
  }
  RedrawVisuals();
}

void UpgradeItemBehavior::OnDisable() {
  StopListening();
}

// Both OnDisable and Clear come here, so the flag makes sure that one Add is met by one Remove.
void UpgradeItemBehavior::StopListening() {
  if (!listening_) return;
  listening_ = false;
  if (Save::CurrencySave* gold = GoldCurrency()) gold->onGoldAmountChanged.Remove(goldHandle_);
}

// StopListening has to run before gold_ and saves_ are dropped, as it finds the record through
// them; in the other order the handler would stay on the gold's event.
void UpgradeItemBehavior::Clear() {
  StopListening();
  if (Engine::UI::Button* button = upgradeButton.Get()) {
    button->onClick.Remove(clickHandle_);
    button->onSelect.Remove(focusHandle_);
    button->onDeselect.Remove(blurHandle_);
  }
  buttonHooked_ = false;
  gold_ = nullptr;
  saves_.Reset();
  subscribed_ = false;
}

// Raises the event once per gain of focus: a repeated select does nothing until Unselect resets
// the flag.
void UpgradeItemBehavior::Select() {
  if (selected_) return;
  selected_ = true;
  onNavigationSelected.Raise(*this);
}

void UpgradeItemBehavior::Unselect() {
  selected_ = false;
}

void UpgradeItemBehavior::Purchase() {
  UpgradesManager* manager = UpgradesManager::Instance();
  if (manager == nullptr || data_ == nullptr) return;
  // The manager checks the rung and the gold again: a press may come from
  // anywhere (a script, a frame the button had not yet redrawn).
  if (!manager->Purchase(data_->upgradeType, GoldCurrency())) return;
  // Read back from the manager instead of counted up here, so the row shows the level the manager
  // holds.
  levelId_ = manager->NextLevelId(data_->upgradeType);
  RedrawVisuals();
  if (Audio::AudioManager* audio = Audio::AudioManager::instance)
    audio->PlaySound(Audio::AudioManager::BUTTON_CLICK_HASH);
  if (Engine::UI::EventSystem* events = Engine::UI::EventSystem::Current()) events->SetSelected(upgradeButton.Get());
}

// An answer that is empty or merely repeats the key is taken as a missing translation and gives
// the fallback, as does a world without the localization service.
std::string UpgradeItemBehavior::Localized(std::string_view key, std::string_view fallback) const {
  Engine::World* world = GetWorld();
  LocalizationManager* localization = world != nullptr ? world->Services().Get<LocalizationManager>() : nullptr;
  if (localization == nullptr) return std::string(fallback);
  std::string text = localization->Get(key);
  return text.empty() || text == key ? std::string(fallback) : text;
}

void UpgradeItemBehavior::RedrawVisuals() {
  // OnEnable can run before Init, when there is nothing to draw yet.
  if (data_ == nullptr) return;
  if (Engine::UI::Text* level = levelLabel.Get()) {
    if (levelId_ < data_->LevelsCount() - 1) {
      std::string text = Localized(LEVEL_KEY, "LEVEL {0}");
      const std::string number = std::to_string(static_cast<int64_t>(levelId_) + 1);
      // Levels are shown from 1, so levelId_ 0 turns "LEVEL {0}" into "LEVEL 1". A translation
      // without the placeholder gets the number added at its end.
      if (const size_t at = text.find("{0}"); at != std::string::npos) {
        text.replace(at, 3, number);
      } else {
        text += " " + number;
      }
      level->SetText(std::move(text));
    } else {
      level->SetText(Localized(MAX_LEVEL_KEY, "Max Level"));
    }
  }
  if (Engine::UI::Image* icon = iconImage.Get()) icon->sprite = data_->icon;
  if (Engine::UI::Text* title = titleLabel.Get()) {
    LocalizedText* loc = title->GetGameObject().GetComponent<LocalizedText>();
    // With a key the label is left to LocalizedText, which is switched on again in case an earlier
    // Init without a key had switched it off.
    if (loc != nullptr && !data_->localizationTitleKey.empty()) {
      loc->SetEnabled(true);
      loc->key = data_->localizationTitleKey;
      loc->Refresh();
    } else {
      // No key: the plain name stays, and no later relabelling blanks it.
      if (loc != nullptr) loc->SetEnabled(false);
      title->SetText(data_->title);
    }
  }
  RedrawPips();
  RedrawButton();
}

void UpgradeItemBehavior::RedrawPips() {
  Engine::UI::RectTransform* parent = pipsParent.Get();
  if (parent == nullptr || data_ == nullptr) return;
  // One pip per rung, lit for each rung bought; pips past the ladder are hidden.
  Engine::Transform& transform = parent->GetTransform();
  // Capped because a stored level can exceed the ladder: level 5 on three rungs with six pips
  // lights three and hides the other three.
  const int32_t bought = std::min(levelId_, data_->LevelsCount());
  for (int index = 0; index < transform.ChildCount(); ++index) {
    Engine::Transform* child = transform.GetChild(index);
    if (child == nullptr) continue;
    Engine::GameObject& pip = child->GetGameObject();
    pip.SetActive(index < data_->LevelsCount());
    if (auto* image = pip.GetComponent<Engine::UI::Image>())
      image->sprite = index < bought ? pipOnSprite : pipOffSprite;
  }
}

void UpgradeItemBehavior::RedrawButton() {
  Engine::UI::Button* button = upgradeButton.Get();
  Engine::UI::Image* buttonImage =
      button != nullptr ? button->GetGameObject().GetComponent<Engine::UI::Image>() : nullptr;
  Brannoch::UI::ScalingLabelBehavior* cost = costLabel.Get();
  Engine::GameObject* upgraded = upgradedLabel.Get();
  // With three rungs, levelId_ 2 finds the last one and its price, while 3 finds null and the
  // price gives way to the upgraded label.
  const UpgradeLevel* rung = data_ != nullptr ? data_->GetLevel(levelId_) : nullptr;
  bool interactable = false;
  if (rung != nullptr) {
    const Save::CurrencySave* gold = GoldCurrency();
    // A negative authored cost is checked as 0, and without a gold record the button stays
    // disabled.
    interactable = gold != nullptr && gold->CanAfford(std::max(rung->cost, 0));
    if (cost != nullptr) {
      cost->GetGameObject().SetActive(true);
      cost->SetAmount(rung->cost);
    }
    if (upgraded != nullptr) upgraded->SetActive(false);
  } else {
    // The ladder is complete, or a stored level lies past a shortened one.
    if (cost != nullptr) cost->GetGameObject().SetActive(false);
    if (upgraded != nullptr) upgraded->SetActive(true);
  }
  if (button != nullptr) button->interactable = interactable;
  if (buttonImage != nullptr) {
    const std::string& sprite = interactable ? enabledButtonSprite : disabledButtonSprite;
    // With no sprite name set for this state, the button keeps the image it has.
    if (!sprite.empty()) buttonImage->sprite = sprite;
  }
}

}  // namespace Brannoch::Upgrades::UI
