/*
 * Registers the save manager component with the engine's type registry so content can name it.
 */
#include "game/save/SaveTypes.h"

#include "engine/content/TypeRegistry.h"
#include "game/save/SaveManager.h"

namespace Brannoch {

void RegisterSaveTypes(Engine::TypeRegistry& registry) {
  registry.RegisterComponent<Save::SaveManager>();
}

}  // namespace Brannoch
