/*
 * Registers the two top-level stage assets; StageData and AbilityDev are reached only as their
 * members.
 */
#include "game/core/StageDataTypes.h"

#include "engine/content/TypeRegistry.h"
#include "game/core/StageData.h"

namespace Brannoch {

void RegisterStageDataTypes(Engine::TypeRegistry& registry) {
  registry.RegisterAsset<StagesDatabase>();
  registry.RegisterAsset<PresetData>();
}

}  // namespace Brannoch
