/*
 * Loads the ability catalogue from JSON, finds abilities by index or type, and checks the list for
 * what the level-up roll could not use. Each authored entry is read as a path and loaded by the
 * kind its file names, with null data when that fails. Fields then builds the lookup list from the
 * entries that loaded, and Faults compares the authored entries with that list, so it has to run
 * after Fields. The loader keeps this order and still returns the catalogue when faults are
 * reported.
 */
#include "game/abilities/AbilitiesDatabase.h"

#include <algorithm>
#include <memory>

#include "engine/content/AssetStore.h"
#include "engine/content/TypeRegistry.h"
#include "engine/core/JsonMembers.h"
#include "engine/core/QualifiedTypeName.h"
#include "game/abilities/AbilityDataKinds.h"

void Engine::FieldTraits<Brannoch::Abilities::AbilityEntry>::Read(Brannoch::Abilities::AbilityEntry& f, const Json& v,
                                                                  ReadContext& ctx) {
  // Cleared first, so that each early return below leaves null data, which is how Fields knows to
  // skip the entry.
  f = {};
  if (!v.is_string()) {
    ctx.Problem("expected the path of an ability data file, got " + JsonTypeName(v) + "; the entry is left out");
    return;
  }
  // Stored before the loading steps that can fail, so Write gives the authored path back even for
  // an entry that did not load.
  f.path = v.get<std::string>();
  AssetStore* assets = ctx.Assets();
  if (assets == nullptr) {
    ctx.Problem("assets cannot be referenced here");
    return;
  }
  // The file's own kind picks the class, so it is read for its kind first.
  const std::optional<Json> file = assets->ReadJson(f.path, &ctx);
  if (!file) {
    ctx.Problem("the ability data " + ExcerptText(f.path) + " could not be read; the entry is left out");
    return;
  }
  const Json* kind = FindMember(*file, "kind");
  // A kind that is absent or not a string becomes an empty name, which the message below reports
  // as missing.
  const std::string kindName = kind != nullptr && kind->is_string() ? kind->get<std::string>() : std::string();
  // This test has to come before the load: the result is cast to AbilityData without a check at
  // run time, so an object of another kind must not get that far.
  if (!Brannoch::Abilities::IsAbilityDataKind(kindName)) {
    ctx.Problem(ExcerptText(f.path) + " is not ability data (its kind is " +
                (kindName.empty() ? std::string("missing") : ExcerptText(kindName)) + "); the entry is left out");
    return;
  }
  // Ability kinds store their object as an AbilityData (AbilityDataKinds.cpp).
  f.data = static_cast<Brannoch::Abilities::AbilityData*>(assets->LoadAsset(f.path, kindName, &ctx));
}

namespace Brannoch::Abilities {

AbilityData* AbilitiesDatabase::GetAbility(int32_t index) const {
  // The index counts loaded abilities, not authored entries: if the second of three entries
  // failed, index 1 is the third.
  if (index < 0 || index >= AbilitiesCount()) return nullptr;
  return abilities_[static_cast<size_t>(index)];
}

AbilityData* AbilitiesDatabase::GetAbility(AbilityType type) const {
  for (AbilityData* data : abilities_) {
    // Entries are used without a null test. Fields keeps nulls out of the list, and a list given
    // to SetAbilities must do the same.
    if (data->type == type) return data;
  }
  return nullptr;
}

void AbilitiesDatabase::Fields(Engine::FieldVisitor& v) {
  v("activeAbilitiesCapacity", activeAbilitiesCapacity);
  v("passiveAbilitiesCapacity", passiveAbilitiesCapacity);
  v("firstLevelsActiveAbilityWeightMultiplier", firstLevelsActiveAbilityWeightMultiplier);
  v("aquiredAbilityWeightMultiplier", aquiredAbilityWeightMultiplier);
  v("lessAbilitiesOfTypeWeightMultiplier", lessAbilitiesOfTypeWeightMultiplier);
  v("evolutionAbilityWeightMultiplier", evolutionAbilityWeightMultiplier);
  v("requiredForEvolutionWeightMultiplier", requiredForEvolutionWeightMultiplier);
  v("offersEveryKind", offersEveryKind);
  v("abilities", entries_);
  // A reader has just filled the entries; the lookups skip those that failed.
  abilities_.clear();
  // The lookup list is rebuilt on each call, whatever the visitor does. SetAbilities does not
  // touch entries_, so a list set that way is replaced here by what entries_ holds.
  for (const AbilityEntry& entry : entries_) {
    if (entry.data != nullptr) abilities_.push_back(entry.data);
  }
}

std::vector<AbilitiesDatabase::Fault> AbilitiesDatabase::Faults() const {
  std::vector<Fault> faults;
  const auto capacity = [&](const char* name, int32_t value) {
    // Zero passes: it means that no ability of that sort can be held.
    if (value < 0) faults.push_back({std::string("/") + name, "a capacity below 0 (" + std::to_string(value) + ")"});
  };
  capacity("activeAbilitiesCapacity", activeAbilitiesCapacity);
  capacity("passiveAbilitiesCapacity", passiveAbilitiesCapacity);
  const auto factor = [&](const char* name, float value) {
    // Written as a negated comparison so that NaN, for which every ordering test is false, is
    // caught along with zero and negative values.
    if (!(value > 0.0f)) {
      faults.push_back(
          {std::string("/") + name, "a weight factor must be above 0, or it strikes abilities from the roll"});
    }
  };
  factor("firstLevelsActiveAbilityWeightMultiplier", firstLevelsActiveAbilityWeightMultiplier);
  factor("aquiredAbilityWeightMultiplier", aquiredAbilityWeightMultiplier);
  factor("lessAbilitiesOfTypeWeightMultiplier", lessAbilitiesOfTypeWeightMultiplier);
  factor("evolutionAbilityWeightMultiplier", evolutionAbilityWeightMultiplier);
  factor("requiredForEvolutionWeightMultiplier", requiredForEvolutionWeightMultiplier);

  // Entries are located by their authored index, loaded or not.
  for (size_t i = 0; i < entries_.size(); ++i) {
    const AbilityData* data = entries_[i].data;
    // Read has already reported why this entry has no data.
    if (data == nullptr) continue;
    const std::string at = "/abilities/" + std::to_string(i);
    const AbilityData* first = GetAbility(data->type);
    // The lookup gives the first entry of a type, so another object here means an earlier entry
    // holds the type. If entries 0 and 3 share one, 3 is reported, and it skips the remaining
    // checks because lookups by type do not reach it.
    if (first != data) {
      faults.push_back({at, std::string(AbilityTypeName(data->type)) +
                                " is listed twice; the first entry is used and this one never is"});
      continue;
    }
    if (data->Prefab() == nullptr) {
      faults.push_back({at, std::string(AbilityTypeName(data->type)) +
                                " has no template, so choosing it would add an ability that does nothing"});
    }
    if (data->isEvolution) {
      // An evolved form stands on its base form (weapons 100 below, the rest 200).
      const int32_t value = static_cast<int32_t>(data->type);
      // The step down depends on the value: 1100 gives 1000, while 500 gives 300.
      const auto base = static_cast<AbilityType>(value - (value >= 1000 ? 100 : 200));
      const bool namesBase = std::any_of(data->evolutionRequirements.begin(), data->evolutionRequirements.end(),
                                         [&](const EvolutionRequirement& r) { return r.abilityType == base; });
      if (!namesBase) {
        faults.push_back({at, std::string(AbilityTypeName(data->type)) + " evolves from " +
                                  std::string(AbilityTypeName(base)) + " but does not require it"});
      }
    }
    for (const EvolutionRequirement& requirement : data->evolutionRequirements) {
      const AbilityData* named = GetAbility(requirement.abilityType);
      const std::string name(AbilityTypeName(requirement.abilityType));
      // The lookup sees loaded abilities, so a required ability whose file failed to load counts
      // as not listed too.
      if (named == nullptr) {
        faults.push_back({at, "requires " + name + ", which the catalogue does not list, so it is never offered"});
      } else if (requirement.requiredAbilityLevel >= named->LevelsCount()) {
        faults.push_back({at, "requires " + name + " at level index " +
                                  std::to_string(requirement.requiredAbilityLevel) + ", but " + name + " has " +
                                  std::to_string(named->LevelsCount()) + " levels, so it is never offered"});
      }
    }
  }
  // Walks the enum's own name table, so a kind added there is expected in the catalogue with no
  // change here. An entry that failed to load is reported here as well.
  if (offersEveryKind) {
    for (const auto& [name, value] : Engine::EnumNames<AbilityType>::VALUES) {
      if (GetAbility(static_cast<AbilityType>(value)) == nullptr) {
        faults.push_back({"/abilities", std::string(name) + " is not listed, so it is never offered"});
      }
    }
  }
  return faults;
}

void RegisterAbilitiesDatabase(Engine::TypeRegistry& registry) {
  registry.RegisterAssetKind({.name = std::string(AbilitiesDatabase::KIND),
                              .load = [](const Engine::Json& file, Engine::ReadContext& ctx) -> std::shared_ptr<void> {
                                // Returned as a shared_ptr<void>, which still destroys the object
                                // as an AbilitiesDatabase because the deleter is fixed when it is
                                // made.
                                auto database = std::make_shared<AbilitiesDatabase>();
                                Engine::JsonReadVisitor reader(file, ctx);
                                std::string kindField;  // read so it is not reported as unknown
                                reader("kind", kindField);
                                database->Fields(reader);
                                // Comes after all the reads, since a member counts as known once
                                // something has asked for it.
                                reader.ReportUnknown();
                                // Faults become problems in the read context and do not stop the
                                // load.
                                for (const AbilitiesDatabase::Fault& fault : database->Faults())
                                  ctx.ProblemAt(fault.location, fault.message);
                                return database;
                              },
                              .owner = std::string(Engine::QualifiedTypeName<AbilitiesDatabase>())});
}

}  // namespace Brannoch::Abilities
