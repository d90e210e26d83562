#pragma once
// The upgrades shop of the main menu: one row per upgrade of the database, in
// its order, in a scrolling two-column list (MenuListWindow). The menu calls
// Init once when it starts, Open and Close as the player comes and goes, and
// Clear when it is destroyed.
#include <functional>
#include <vector>

#include "engine/content/AssetRef.h"
#include "engine/core/Fields.h"
#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "game/meta/MenuListWindow.h"
#include "game/meta/UpgradeItemBehavior.h"
#include "game/meta/UpgradesDatabase.h"

namespace Brannoch::Upgrades::UI {

class UpgradesWindowBehavior final : public Brannoch::UI::MenuListWindow {
  ENGINE_COMPONENT(UpgradesWindowBehavior)

 public:
  // Authored.
  Engine::AssetRef<UpgradesDatabase> database;
  Engine::Ref<Engine::GameObject> itemPrefab;  // the row template; carries an UpgradeItemBehavior

  void Fields(Engine::FieldVisitor& v) override {
    v("database", database);
    v("itemPrefab", itemPrefab);
    MenuListWindow::Fields(v);
  }

  // Makes the rows (once) and attaches the back button.
  void Init(std::function<void()> onBackButtonClicked);
  // Every row lets go of the gold.
  void Clear();

  const std::vector<Engine::Ref<UpgradeItemBehavior>>& Items() const { return items_; }

  void OnDestroy() override;

 protected:
  size_t ItemCount() const override { return items_.size(); }
  Engine::UI::Button* ItemButton(size_t index) const override;
  Engine::UI::RectTransform* ItemRect(size_t index) const override;
  void RedrawItems() override;

 private:
  std::vector<Engine::Ref<UpgradeItemBehavior>> items_;
  bool built_ = false;
};

}  // namespace Brannoch::Upgrades::UI
