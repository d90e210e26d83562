#pragma once
// The catalogue the ability manager rolls from, with the tuning numbers of
// the level-up roll. It names each ability by the path of its data file:
//
//   {"kind": "AbilitiesDatabase", "activeAbilitiesCapacity": 5, ...,
//    "abilities": ["abilities/data/magnet.json", "abilities/data/fireball.json"]}
//
// and each file's own "kind" picks its class (AbilityDataKinds.h). Its order
// is the order candidates are collected in. Only abilities whose behaviours
// exist are listed; the data of the others waits beside it in its folder.
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Fields.h"
#include "game/abilities/AbilityData.h"

namespace Engine {
class TypeRegistry;
}

namespace Brannoch::Abilities {

// One entry of the list: a path, and the data loaded from it (null when the
// file is missing or is not ability data; such an entry is skipped).
struct AbilityEntry {
  std::string path;
  AbilityData* data = nullptr;
};

class AbilitiesDatabase {
 public:
  static constexpr std::string_view KIND = "AbilitiesDatabase";

  // ---- authored ----
  int32_t activeAbilitiesCapacity = 5;  // held active abilities at most
  int32_t passiveAbilitiesCapacity = 5;
  float firstLevelsActiveAbilityWeightMultiplier = 1.2f;  // actives while the player level is 9 or lower
  float aquiredAbilityWeightMultiplier = 1.2f;            // abilities already held
  float lessAbilitiesOfTypeWeightMultiplier = 1.2f;       // the kind (active or passive) fewer are held of
  float evolutionAbilityWeightMultiplier = 10.0f;         // evolved active forms
  float requiredForEvolutionWeightMultiplier = 1.2f;      // passives a held base ability names
  // The game's own catalogue says so: then every ability kind must be listed,
  // and one left out is named (a test's small catalogue leaves it false).
  bool offersEveryKind = false;

  int32_t ActiveAbilitiesCapacity() const { return activeAbilitiesCapacity; }
  int32_t PassiveAbilitiesCapacity() const { return passiveAbilitiesCapacity; }
  float FirstLevelsActiveAbilityWeightMultiplier() const { return firstLevelsActiveAbilityWeightMultiplier; }
  float AquiredAbilityWeightMultiplier() const { return aquiredAbilityWeightMultiplier; }
  float LessAbilitiesOfTypeWeightMultiplier() const { return lessAbilitiesOfTypeWeightMultiplier; }
  float EvolutionAbilityWeightMultiplier() const { return evolutionAbilityWeightMultiplier; }
  float RequiredForEvolutionWeightMultiplier() const { return requiredForEvolutionWeightMultiplier; }

  // The abilities that loaded, in list order.
  int32_t AbilitiesCount() const { return static_cast<int32_t>(abilities_.size()); }
  // Null outside [0, AbilitiesCount()).
  AbilityData* GetAbility(int32_t index) const;
  // The first entry of `type` in list order, or null.
  AbilityData* GetAbility(AbilityType type) const;

  // Replaces the list (tests build catalogues in code; the loader uses it too).
  void SetAbilities(std::vector<AbilityData*> abilities) { abilities_ = std::move(abilities); }

  void Fields(Engine::FieldVisitor& v);

  // Why the roll could not use this catalogue as it stands, one line per
  // fault with its JSON location; the loader reports them.
  struct Fault {
    std::string location;
    std::string message;
  };
  std::vector<Fault> Faults() const;

 private:
  std::vector<AbilityEntry> entries_;    // as authored
  std::vector<AbilityData*> abilities_;  // the entries that loaded
};

void RegisterAbilitiesDatabase(Engine::TypeRegistry& registry);

}  // namespace Brannoch::Abilities

template <>
struct Engine::FieldTraits<Brannoch::Abilities::AbilityEntry> {
  static constexpr std::string_view NAME = "ability data path";
  static void Read(Brannoch::Abilities::AbilityEntry& f, const Json& v, ReadContext& ctx);
  static void Write(const Brannoch::Abilities::AbilityEntry& f, Json& out) { out = f.path; }
  static void Copy(Brannoch::Abilities::AbilityEntry& d, const Brannoch::Abilities::AbilityEntry& s, CloneContext&) {
    d = s;
  }
};
