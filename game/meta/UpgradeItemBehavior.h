#pragma once
// One row of the upgrades shop: the upgrade's icon and title, the rung on
// offer ("LEVEL 3", "Max Level" for the last), and one button that buys that
// rung, showing its cost; disabled while the gold cannot pay it, and labelled
// as done when the ladder is complete. Every row redraws its button when the
// gold changes, so a purchase in one row disables the others it left too
// poor.
#include <cstdint>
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
#include "game/meta/UpgradeData.h"
#include "game/ui/ScalingLabelBehavior.h"

class LocalizedText;

namespace Brannoch::Save {
class CurrencySave;
class SaveManager;
}  // namespace Brannoch::Save

namespace Brannoch::Upgrades::UI {

class UpgradeItemBehavior final : public Engine::Behaviour {
  ENGINE_COMPONENT(UpgradeItemBehavior)

 public:
  static constexpr std::string_view LEVEL_KEY = "ui_level_n";  // "LEVEL {0}"
  static constexpr std::string_view MAX_LEVEL_KEY = "ui_max_level";

  // Authored.
  Engine::Ref<Engine::UI::RectTransform> rect;
  Engine::Ref<Engine::UI::Image> iconImage;
  Engine::Ref<Engine::UI::Text> titleLabel;
  Engine::Ref<Engine::UI::Text> levelLabel;
  Engine::Ref<Engine::UI::Button> upgradeButton;
  std::string enabledButtonSprite;
  std::string disabledButtonSprite;
  Engine::Ref<Brannoch::UI::ScalingLabelBehavior> costLabel;
  Engine::Ref<Engine::GameObject> upgradedLabel;  // shown when the ladder is complete
  // The rung's pips ("■■■□□"): one child image per rung, lit up to the level bought; may be absent.
  Engine::Ref<Engine::UI::RectTransform> pipsParent;
  std::string pipOnSprite;
  std::string pipOffSprite;

  void Fields(Engine::FieldVisitor& v) override;

  // `levelId`: the rung on offer (stored level + 1). The row follows the
  // gold while it is enabled.
  void Init(const UpgradeData* data, int32_t levelId);
  void Select();
  void Unselect();
  // Unsubscribes from the gold.
  void Clear();

  // The row's button: buys the rung on offer when it can.
  void Purchase();
  void RedrawVisuals();
  void RedrawButton();

  Engine::UI::RectTransform* Rect() const { return rect.Get(); }
  Engine::UI::Button* Selectable() const { return upgradeButton.Get(); }
  const UpgradeData* Data() const { return data_; }
  int32_t UpgradeLevelId() const { return levelId_; }
  bool IsSelected() const { return selected_; }
  Save::CurrencySave* GoldCurrency() const;

  Engine::Event<UpgradeItemBehavior&> onNavigationSelected;

  void OnEnable() override;
  void OnDisable() override;
  void OnDestroy() override { Clear(); }

 private:
  void EnsureSubscriptions();
  void HookButton();
  void StopListening();
  void RedrawPips();
  std::string Localized(std::string_view key, std::string_view fallback) const;

  const UpgradeData* data_ = nullptr;
  int32_t levelId_ = 0;
  bool selected_ = false;
  Engine::Ref<Save::SaveManager> saves_;
  Save::CurrencySave* gold_ = nullptr;
  Engine::EventHandle goldHandle_{};
  Engine::EventHandle clickHandle_{}, focusHandle_{}, blurHandle_{};
  bool subscribed_ = false;
  bool buttonHooked_ = false;
  bool listening_ = false;  // to the gold, while enabled
};

}  // namespace Brannoch::Upgrades::UI
