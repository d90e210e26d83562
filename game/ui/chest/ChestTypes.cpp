/*
 * Registers the chest window and its parts with the type registry, so content can name them; a
 * component of the chest that content uses needs its own line here.
 */
#include "game/ui/chest/ChestTypes.h"

#include "engine/content/TypeRegistry.h"
#include "game/ui/chest/ChestAbilityBehavior.h"
#include "game/ui/chest/ChestCoinsParticleBehavior.h"
#include "game/ui/chest/ChestLineBehavior.h"
#include "game/ui/chest/ChestWindowBehavior.h"
#include "game/ui/chest/ChestWindowPreviewBehavior.h"

namespace Brannoch {

void RegisterChestTypes(Engine::TypeRegistry& registry) {
  registry.RegisterComponent<UI::ChestAbilityBehavior>();
  registry.RegisterComponent<UI::ChestCoinsParticleBehavior>();
  registry.RegisterComponent<UI::ChestLineBehavior>();
  registry.RegisterComponent<UI::ChestWindowBehavior>();
  registry.RegisterComponent<UI::ChestWindowPreviewBehavior>();
}

}  // namespace Brannoch
