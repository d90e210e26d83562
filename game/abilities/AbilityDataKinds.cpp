/*
 * Loads ability data files into the data class their kind names, and registers a loader for each
 * kind. A loader reads the fields first and then runs ApplyClassRules, which corrects the type and
 * weapon flag before it checks levels and requirements. Problems go to the read context and
 * loading carries on: a faulty level is reported but stays in the data, while a faulty requirement
 * is dropped or corrected. The name table and the registration both expand BRANNOCH_ABILITY_KINDS,
 * so a new row there reaches both.
 */
#include "game/abilities/AbilityDataKinds.h"

#include <memory>
#include <string>

#include "engine/content/TypeRegistry.h"
#include "engine/core/QualifiedTypeName.h"

namespace Brannoch::Abilities {

namespace {

// A null ctx drops only the message; the corrections the callers make still happen.
void Report(Engine::ReadContext* ctx, const std::string& location, std::string message) {
  if (ctx != nullptr) ctx->ProblemAt(location, std::move(message));
}

std::string TypeLabel(AbilityType type) {
  const std::string_view name = AbilityTypeName(type);
  return name.empty() ? std::to_string(static_cast<int32_t>(type)) : std::string(name);
}

void CheckLevels(const AbilityData& data, Engine::ReadContext* ctx) {
  if (data.LevelsCount() == 0) {
    Report(ctx, "/levels", "the ability has no level; it needs at least the one it is acquired at");
    return;
  }
  std::vector<LevelFault> faults;
  for (int32_t i = 0; i < data.LevelsCount(); ++i) {
    // The vector is reused between levels; without this, faults of level 0 would be reported again
    // under level 1.
    faults.clear();
    data.GetLevel(i).Check(faults);
    for (const LevelFault& fault : faults) {
      Report(ctx, "/levels/" + std::to_string(i) + "/" + fault.field,
             "level " + std::to_string(i) + ": " + fault.field + " " + fault.message);
    }
  }
}

// Rebuilds the list from the entries worth keeping. Reports use the authored index: if entry 0 is
// dropped, a problem in entry 1 is still reported at /evolutionRequirements/1, though that entry
// ends up first.
void CheckRequirements(AbilityData& data, Engine::ReadContext* ctx) {
  std::vector<EvolutionRequirement> kept;
  for (size_t i = 0; i < data.evolutionRequirements.size(); ++i) {
    const EvolutionRequirement& requirement = data.evolutionRequirements[i];
    const std::string at = "/evolutionRequirements/" + std::to_string(i);
    if (!IsKnownAbilityType(requirement.abilityType)) {
      Report(ctx, at + "/abilityType", "the requirement names no ability of the catalogue; it is left out");
      continue;
    }
    // Relies on data.type already being the class's type, so ApplyClassRules must correct it
    // before this check runs.
    if (requirement.abilityType == data.type) {
      Report(ctx, at + "/abilityType", "an ability cannot require itself; the requirement is left out");
      continue;
    }
    if (requirement.requiredAbilityLevel < 0) {
      Report(ctx, at + "/requiredAbilityLevel",
             "a level index below 0 (" + std::to_string(requirement.requiredAbilityLevel) + "); 0 is used");
      kept.push_back(requirement);
      kept.back().requiredAbilityLevel = 0;
      continue;
    }
    kept.push_back(requirement);
  }
  data.evolutionRequirements = std::move(kept);
  // Tested after the filtering, so an evolution whose only requirement was just dropped is
  // reported too.
  if (data.isEvolution && data.evolutionRequirements.empty()) {
    Report(ctx, "/evolutionRequirements",
           "an evolved form needs at least one requirement, or it is offered from the first level-up");
  }
}

template <class D>
std::shared_ptr<void> LoadAbilityData(const Engine::Json& file, Engine::ReadContext& ctx) {
  auto data = std::make_shared<D>();
  Engine::JsonReadVisitor reader(file, ctx);
  std::string kindField;  // read so it is not reported as unknown
  reader("kind", kindField);
  data->Fields(reader);
  reader.ReportUnknown();
  ApplyClassRules(*data, &ctx);
  // The store hands out the object as an AbilityData, whatever its kind.
  std::shared_ptr<AbilityData> base = std::move(data);
  // The void pointer is made from the AbilityData pointer, not from D, so casting it back to
  // AbilityData gives the right address.
  return base;
}

constexpr std::string_view KINDS[] = {
#define BRANNOCH_KIND_NAME_(Data, Level, Type, Weapon) Data::KIND,
    BRANNOCH_ABILITY_KINDS(BRANNOCH_KIND_NAME_)
#undef BRANNOCH_KIND_NAME_
};

}  // namespace

void ApplyClassRules(AbilityData& data, Engine::ReadContext* ctx) {
  if (data.type != data.ClassType()) {
    Report(ctx, "/type",
           "a " + std::string(data.Kind()) + " is always " + TypeLabel(data.ClassType()) + ", not " +
               TypeLabel(data.type) + "; read as " + TypeLabel(data.ClassType()));
    data.type = data.ClassType();
  }
  // Forced in one direction only: a class that is not a weapon keeps an isWeaponAbility of true
  // from its file.
  if (data.ClassIsWeapon() && !data.isWeaponAbility) {
    Report(ctx, "/isWeaponAbility", "a weapon's isWeaponAbility is always true; read as true");
    data.isWeaponAbility = true;
  }
  CheckLevels(data, ctx);
  CheckRequirements(data, ctx);
}

bool IsAbilityDataKind(std::string_view kind) {
  for (std::string_view known : KINDS) {
    if (known == kind) return true;
  }
  return false;
}

void RegisterAbilityDataKinds(Engine::TypeRegistry& registry) {
#define BRANNOCH_REGISTER_KIND_(Data, Level, Type, Weapon)     \
  registry.RegisterAssetKind({.name = std::string(Data::KIND), \
                              .load = &LoadAbilityData<Data>,  \
                              .owner = std::string(Engine::QualifiedTypeName<Data>())});
  BRANNOCH_ABILITY_KINDS(BRANNOCH_REGISTER_KIND_)
#undef BRANNOCH_REGISTER_KIND_
}

}  // namespace Brannoch::Abilities
