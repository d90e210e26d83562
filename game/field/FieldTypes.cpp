/*
 * Registers the stage field data as an asset and the field manager, chunk and prop as components,
 * so that content can use them through the registry.
 */
#include "game/field/FieldTypes.h"

#include "engine/content/TypeRegistry.h"
#include "game/field/PropBehavior.h"
#include "game/field/StageChunkBehavior.h"
#include "game/field/StageFieldData.h"
#include "game/field/StageFieldManager.h"

namespace Brannoch {

void RegisterFieldTypes(Engine::TypeRegistry& registry) {
  registry.RegisterAsset<StageFieldData>();
  registry.RegisterComponent<StageFieldManager>();
  registry.RegisterComponent<StageChunkBehavior>();
  registry.RegisterComponent<PropBehavior>();
}

}  // namespace Brannoch
