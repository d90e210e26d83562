/*
 * Works on a copy of the bought ids that Flush writes back. The selected id has no working copy:
 * it changes in place and is announced by an event.
 */
#include "game/save/CharactersSave.h"

#include <algorithm>

namespace Brannoch::Save {

void CharactersSave::Init() {
  // Only an absent list gets character 0; a stored empty list stays empty.
  if (!boughtCharacterIds) {
    boughtCharacterIds = std::vector<int32_t>{0};
    selectedCharacterId = 0;
  }
  working_ = *boughtCharacterIds;
}

bool CharactersSave::HasCharacterBeenBought(int32_t id) {
  EnsureInit();
  return std::find(working_->begin(), working_->end(), id) != working_->end();
}

void CharactersSave::AddBoughtCharacter(int32_t id) {
  EnsureInit();
  working_->push_back(id);
}

void CharactersSave::SetSelectedCharacterId(int32_t id) {
  // Must come before the assignment, because Init on a new record sets the selection to 0 and
  // would overwrite the id.
  EnsureInit();
  selectedCharacterId = id;
  onSelectedCharacterChanged.Raise();
}

const std::vector<int32_t>& CharactersSave::BoughtCharacterIds() {
  EnsureInit();
  return *working_;
}

void CharactersSave::Flush() {
  EnsureInit();
  boughtCharacterIds = *working_;
}

}  // namespace Brannoch::Save
