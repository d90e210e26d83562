#pragma once
// One card of the characters window: the hero's portrait and name, its HP
// and damage, the weapon it starts with (or the choice of one at the start
// of a run), and one button that buys it for gold, selects it, or shows that
// it is the selected one. A hero not owned yet is shown locked: the portrait
// dimmed behind a lock.
//
// Ownership and the selection live in the "Characters" record. A hero that a
// rewarded advertisement unlocks is reached through the record, not the card:
// the reward may arrive after the menu is gone, and the hero is still owned,
// selected and saved then.
#include <cstdint>
#include <functional>
#include <string>

#include "engine/core/Behaviour.h"
#include "engine/core/Event.h"
#include "engine/core/Fields.h"
#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/player/CharacterData.h"
#include "game/ui/ScalingLabelBehavior.h"

namespace Brannoch::Abilities {
class AbilitiesDatabase;
}
namespace Brannoch::Save {
class CharactersSave;
class CurrencySave;
class SaveManager;
}  // namespace Brannoch::Save

namespace Brannoch::UI {

class CharacterItemBehavior final : public Engine::Behaviour {
  ENGINE_COMPONENT(CharacterItemBehavior)

 public:
  // Texts by state: the key, and what is shown without a localized text.
  static constexpr std::string_view SELECTED_KEY = "ui_selected";
  static constexpr std::string_view SELECT_KEY = "ui_select";
  static constexpr std::string_view WATCH_AD_KEY = "ui_watch_ad";
  static constexpr std::string_view WEAPON_CHOICE_KEY = "ui_weapon_choice";  // no starting weapon

  // Authored.
  Engine::Ref<Engine::UI::RectTransform> rect;
  Engine::Ref<Engine::UI::Image> iconImage;
  Engine::Ref<Engine::UI::Text> titleLabel;
  Engine::Ref<Engine::GameObject> startingAbilityObject;  // shown only with a starting ability
  Engine::Ref<Engine::UI::Image> startingAbilityImage;
  Engine::Ref<Engine::UI::Button> upgradeButton;  // the card's one action
  std::string enabledButtonSprite;
  std::string disabledButtonSprite;
  std::string selectedButtonSprite;
  Engine::Ref<Engine::UI::Text> hpText;
  Engine::Ref<Engine::UI::Text> damageText;
  Engine::Ref<ScalingLabelBehavior> costLabel;
  Engine::Ref<Engine::UI::Text> buttonText;
  // Shown while the hero is not owned (a lock over the dimmed portrait); may be absent.
  Engine::Ref<Engine::GameObject> lockedObject;
  // Shown instead of the weapon's icon when the hero starts with none; may be absent.
  Engine::Ref<Engine::GameObject> weaponChoiceObject;
  Engine::Color lockedIconColor{0.25f, 0.27f, 0.35f, 1.0f};  // the portrait's tint while locked

  void Fields(Engine::FieldVisitor& v) override;

  // `id`: the index in the characters database. The card follows the
  // records while it is enabled.
  void Init(int32_t id, const CharacterData* characterData, const Abilities::AbilitiesDatabase* database);
  void Select();
  void Unselect();
  // Unsubscribes from both records.
  void Clear();

  // The card's button, by the hero's state: buy, select, or watch the advertisement.
  void SelectButtonClick();
  void RedrawVisuals();
  void RedrawButton();

  // The advertisement's reward: owns, selects and saves hero `id` through the
  // records of the save manager `saves` (nothing without one), then, when
  // `card` still exists, plays the click and redraws it. Owning twice lists once.
  static void GrantAdReward(Engine::Ref<Save::SaveManager> saves, int32_t id, Engine::Ref<CharacterItemBehavior> card);

  Engine::UI::RectTransform* Rect() const { return rect.Get(); }
  Engine::UI::Button* Selectable() const { return upgradeButton.Get(); }
  const CharacterData* Data() const { return data_; }
  int32_t CharacterId() const { return id_; }
  bool IsSelected() const { return selected_; }
  Save::CurrencySave* GoldCurrency() const;
  Save::CharactersSave* CharactersRecord() const;

  Engine::Event<CharacterItemBehavior&> onNavigationSelected;

  void OnEnable() override;
  void OnDisable() override;
  void OnDestroy() override { Clear(); }

 private:
  void EnsureSubscriptions();
  void HookButton();
  void StopListening();
  // The text of `key` through the button's localized text when it has one, else `fallback`.
  void SetButtonText(std::string_view key, std::string_view fallback);
  void AfterChoice();

  const CharacterData* data_ = nullptr;
  int32_t id_ = 0;
  bool selected_ = false;
  Engine::Ref<Save::SaveManager> saves_;
  Save::CurrencySave* gold_ = nullptr;
  Save::CharactersSave* characters_ = nullptr;
  Engine::EventHandle goldHandle_{}, selectionHandle_{};
  Engine::EventHandle clickHandle_{}, focusHandle_{}, blurHandle_{};
  bool subscribed_ = false;
  bool buttonHooked_ = false;
  bool listening_ = false;  // to the records, while enabled
};

// The shortest general form of a stat: 100 -> "100", 12.5 -> "12.5".
std::string ShortNumber(float value);

}  // namespace Brannoch::UI
