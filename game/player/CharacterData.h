#pragma once
// A playable hero as authored, and the ordered list of them (the index is the
// character id the "Characters" record stores; id 0 is owned from the start).
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Fields.h"
#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "game/abilities/AbilityType.h"

namespace Brannoch {

struct CharacterData {
  std::string name;
  std::string localizationNameKey;
  int32_t cost = 0;
  bool unlockWithAd = false;
  std::string icon;                        // portrait sprite
  Engine::Ref<Engine::GameObject> prefab;  // the visual; carries a CharacterBehavior
  bool hasStartingAbility = false;
  AbilityType startingAbility{};
  float baseHP = 100.0f;     // at least 1
  float baseDamage = 10.0f;  // at least 1

  const std::string& Name() const { return name; }
  const std::string& LocalizationNameKey() const { return localizationNameKey; }
  int32_t Cost() const { return cost; }
  bool UnlockWithAd() const { return unlockWithAd; }
  const std::string& Icon() const { return icon; }
  Engine::GameObject* Prefab() const { return prefab.Get(); }
  float BaseHP() const { return baseHP; }
  float BaseDamage() const { return baseDamage; }
  bool HasStartingAbility() const { return hasStartingAbility; }
  AbilityType StartingAbility() const { return startingAbility; }

  void Fields(Engine::FieldVisitor& v) {
    v("name", name);
    v("localizationNameKey", localizationNameKey);
    v("cost", cost);
    v("unlockWithAd", unlockWithAd);
    v("icon", icon, Engine::AssetNameKind::Sprite);
    v("prefab", prefab);
    v("hasStartingAbility", hasStartingAbility);
    v("startingAbility", startingAbility);
    v("baseHP", baseHP);
    v("baseDamage", baseDamage);
  }
};

struct CharactersDatabase {
  static constexpr std::string_view KIND = "CharactersDatabase";

  std::vector<CharacterData> characters;

  int32_t CharactersCount() const { return static_cast<int32_t>(characters.size()); }
  // Null for an id outside the list.
  const CharacterData* GetCharacterData(int32_t index) const {
    if (index < 0 || index >= CharactersCount()) return nullptr;
    return &characters[static_cast<size_t>(index)];
  }

  void Fields(Engine::FieldVisitor& v) { v("characters", characters); }
};

}  // namespace Brannoch
