/*
 * Passes one registry to the table's own registration, then adds the manager and the bar to it as
 * component types.
 */
#include "game/player/ExperienceTypes.h"

#include "engine/content/TypeRegistry.h"
#include "game/player/ExperienceData.h"
#include "game/player/ExperienceManager.h"
#include "game/player/ExperienceUI.h"

namespace Brannoch {

void RegisterExperienceTypes(Engine::TypeRegistry& registry) {
  RegisterExperienceData(registry);
  registry.RegisterComponent<ExperienceManager>();
  registry.RegisterComponent<ExperienceUI>();
}

}  // namespace Brannoch
