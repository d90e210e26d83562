#pragma once
// The characters window of the main menu: one card per hero of the
// characters database, in its order, in a scrolling two-column list
// (MenuListWindow). The menu calls Init once when it starts, Open and Close
// as the player comes and goes, and Clear when it is destroyed.
#include <functional>
#include <vector>

#include "engine/content/AssetRef.h"
#include "engine/core/Fields.h"
#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "game/abilities/AbilitiesDatabase.h"
#include "game/meta/CharacterItemBehavior.h"
#include "game/meta/MenuListWindow.h"
#include "game/player/CharacterData.h"

namespace Brannoch::UI {

class CharactersWindowBehavior final : public MenuListWindow {
  ENGINE_COMPONENT(CharactersWindowBehavior)

 public:
  // Authored.
  Engine::AssetRef<CharactersDatabase> database;
  Engine::AssetRef<Abilities::AbilitiesDatabase> abilitiesDatabase;  // the starting weapons' icons
  Engine::Ref<Engine::GameObject> itemPrefab;  // the card template; carries a CharacterItemBehavior

  void Fields(Engine::FieldVisitor& v) override {
    v("database", database);
    v("abilitiesDatabase", abilitiesDatabase);
    v("itemPrefab", itemPrefab);
    MenuListWindow::Fields(v);
  }

  // Makes the cards (once) and attaches the back button.
  void Init(std::function<void()> onBackButtonClicked);
  // Every card lets go of the records.
  void Clear();

  const std::vector<Engine::Ref<CharacterItemBehavior>>& Items() const { return items_; }

  void OnDestroy() override;

 protected:
  size_t ItemCount() const override { return items_.size(); }
  Engine::UI::Button* ItemButton(size_t index) const override;
  Engine::UI::RectTransform* ItemRect(size_t index) const override;
  void RedrawItems() override;

 private:
  std::vector<Engine::Ref<CharacterItemBehavior>> items_;
  bool built_ = false;
};

}  // namespace Brannoch::UI
