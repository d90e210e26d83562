/*
 * Builds the hero cards from the database and offers them to the base list window by index. The
 * database, the template and the list must be set before the first Init, because the build is
 * attempted only once. The cards are held by handle, so each use first checks that the card still
 * exists.
 */
#include "game/meta/CharactersWindowBehavior.h"

#include "engine/core/Transform.h"
#include "engine/log/Log.h"
#include "engine/scene/World.h"

namespace Brannoch::UI {

void CharactersWindowBehavior::Init(std::function<void()> onBackButtonClicked) {
  AttachBack(std::move(onBackButtonClicked));
  // The back callback is passed on at every call; the cards are made only on the first.
  if (built_) return;
  built_ = true;
  const CharactersDatabase* db = database.Get();
  const Engine::GameObject* prefab = itemPrefab.Get();
  Engine::UI::RectTransform* parent = itemsParent.Get();
  if (db == nullptr || prefab == nullptr || parent == nullptr) {
    Engine::Log::Write(Engine::LogLevel::Warning, "characters.window_unset",
                       "the characters window has no database, card template or list: it shows no cards");
    LinkNavigation();
    return;
  }
  Engine::World& world = *GetWorld();
  for (int32_t id = 0; id < db->CharactersCount(); ++id) {
    Engine::GameObject* card = world.Instantiate(*prefab, &parent->GetTransform());
    if (card == nullptr) continue;
    card->GetTransform().ResetLocal();
    CharacterItemBehavior* item = card->GetComponent<CharacterItemBehavior>();
    if (item == nullptr) {
      Engine::Log::Write(Engine::LogLevel::Warning, "characters.card_without_item",
                         "the characters card template has no CharacterItemBehavior; the card is left out");
      Engine::Destroy(card);
      continue;
    }
    item->Init(id, db->GetCharacterData(id), abilitiesDatabase.Get());
    // This is the card's place in the list, not the hero's id: if the card for id 1 is left out,
    // id 2 gets index 1. It must be read before push_back.
    const size_t index = items_.size();
    item->onNavigationSelected.Add([this, index](CharacterItemBehavior&) { OnItemFocused(index); });
    items_.push_back(item);
  }
  LinkNavigation();
}

void CharactersWindowBehavior::RedrawItems() {
  for (const Engine::Ref<CharacterItemBehavior>& ref : items_) {
    if (CharacterItemBehavior* item = ref.Get()) item->RedrawVisuals();
  }
}

void CharactersWindowBehavior::Clear() {
  for (const Engine::Ref<CharacterItemBehavior>& ref : items_) {
    if (CharacterItemBehavior* item = ref.Get()) item->Clear();
  }
}

void CharactersWindowBehavior::OnDestroy() {
  Clear();
  MenuListWindow::OnDestroy();
}

Engine::UI::Button* CharactersWindowBehavior::ItemButton(size_t index) const {
  // An index past the end and a card already destroyed both give null.
  const CharacterItemBehavior* item = index < items_.size() ? items_[index].Get() : nullptr;
  return item != nullptr ? item->Selectable() : nullptr;
}

Engine::UI::RectTransform* CharactersWindowBehavior::ItemRect(size_t index) const {
  const CharacterItemBehavior* item = index < items_.size() ? items_[index].Get() : nullptr;
  return item != nullptr ? item->Rect() : nullptr;
}

}  // namespace Brannoch::UI
