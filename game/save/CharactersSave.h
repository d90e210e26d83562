#pragma once
// The characters the player owns and the one selected ("Characters").
// Character 0 is owned from the start.
#include <cstdint>
#include <optional>
#include <vector>

#include "engine/core/Event.h"
#include "game/save/RecordMembers.h"

namespace Brannoch::Save {

class CharactersSave final : public Record<CharactersSave> {
 public:
  static constexpr std::string_view TYPE_NAME = "CharactersSave";

  std::optional<std::vector<int32_t>> boughtCharacterIds;  // absent until Init
  int32_t selectedCharacterId = 0;

  Engine::Event<> onSelectedCharacterChanged;

  template <class V>
  void Members(V& v) {
    v("boughtCharacterIds", boughtCharacterIds);
    v("selectedCharacterId", selectedCharacterId);
  }

  void Init();
  bool HasCharacterBeenBought(int32_t id);
  void AddBoughtCharacter(int32_t id);  // no duplicate check: bought twice is listed twice
  int32_t SelectedCharacterId() const { return selectedCharacterId; }
  void SetSelectedCharacterId(int32_t id);
  // The working list; Init runs first when it does not exist yet.
  const std::vector<int32_t>& BoughtCharacterIds();
  void Flush() override;

 private:
  void EnsureInit() {
    if (!working_) Init();
  }
  std::optional<std::vector<int32_t>> working_;
};

}  // namespace Brannoch::Save
