/*
 * Builds the shop's rows from the database and keeps them in step with the stored levels. Init
 * creates the rows and ties their focus events to the list's navigation; RedrawItems later gives
 * those same rows their current rung instead of building new ones. The base window reaches the
 * rows by index through ItemButton and ItemRect. A row may be gone before the window is, so each
 * use checks its reference first.
 */
#include "game/meta/UpgradesWindowBehavior.h"

#include "engine/core/Transform.h"
#include "engine/log/Log.h"
#include "engine/scene/World.h"
#include "game/meta/UpgradesManager.h"

namespace Brannoch::Upgrades::UI {

void UpgradesWindowBehavior::Init(std::function<void()> onBackButtonClicked) {
  // Comes before the built_ check, so a repeated Init still attaches its handler while the rows
  // stay as they are.
  AttachBack(std::move(onBackButtonClicked));
  if (built_) return;
  built_ = true;
  const UpgradesDatabase* db = database.Get();
  const Engine::GameObject* prefab = itemPrefab.Get();
  Engine::UI::RectTransform* parent = itemsParent.Get();
  if (db == nullptr || prefab == nullptr || parent == nullptr) {
    Engine::Log::Write(Engine::LogLevel::Warning, "upgrades.window_unset",
                       "the upgrades window has no database, row template or list: it shows no rows");
    LinkNavigation();
    return;
  }
  const UpgradesManager* manager = UpgradesManager::Instance();
  Engine::World& world = *GetWorld();
  for (const UpgradeData& data : db->upgrades) {
    Engine::GameObject* row = world.Instantiate(*prefab, &parent->GetTransform());
    if (row == nullptr) continue;
    row->GetTransform().ResetLocal();
    UpgradeItemBehavior* item = row->GetComponent<UpgradeItemBehavior>();
    if (item == nullptr) {
      Engine::Log::Write(Engine::LogLevel::Warning, "upgrades.row_without_item",
                         "the upgrades row template has no UpgradeItemBehavior; the row is left out");
      Engine::Destroy(row);
      continue;
    }
    // Without a manager the row offers rung 0, as for a kind not yet bought. The row is given a
    // pointer into the database's vector, so that list must not be resized while rows use it.
    const int32_t levelId = manager != nullptr ? manager->NextLevelId(data.upgradeType) : 0;
    item->Init(&data, levelId);
    // Counts the rows kept, not the upgrades read: if the third upgrade's row is skipped, the
    // fourth gets index 2, which is where ItemButton and ItemRect will find it.
    const size_t index = items_.size();
    item->onNavigationSelected.Add([this, index](UpgradeItemBehavior&) { OnItemFocused(index); });
    items_.push_back(item);
  }
  LinkNavigation();
}

void UpgradesWindowBehavior::RedrawItems() {
  const UpgradesManager* manager = UpgradesManager::Instance();
  for (const Engine::Ref<UpgradeItemBehavior>& ref : items_) {
    UpgradeItemBehavior* item = ref.Get();
    if (item == nullptr || item->Data() == nullptr) continue;
    item->Init(item->Data(), manager != nullptr ? manager->NextLevelId(item->Data()->upgradeType) : 0);
  }
}

void UpgradesWindowBehavior::Clear() {
  for (const Engine::Ref<UpgradeItemBehavior>& ref : items_) {
    if (UpgradeItemBehavior* item = ref.Get()) item->Clear();
  }
}

void UpgradesWindowBehavior::OnDestroy() {
  Clear();
  MenuListWindow::OnDestroy();
}

Engine::UI::Button* UpgradesWindowBehavior::ItemButton(size_t index) const {
  // An index past the end and a row already destroyed both come out as null.
  const UpgradeItemBehavior* item = index < items_.size() ? items_[index].Get() : nullptr;
  return item != nullptr ? item->Selectable() : nullptr;
}

Engine::UI::RectTransform* UpgradesWindowBehavior::ItemRect(size_t index) const {
  const UpgradeItemBehavior* item = index < items_.size() ? items_[index].Get() : nullptr;
  return item != nullptr ? item->Rect() : nullptr;
}

}  // namespace Brannoch::Upgrades::UI
