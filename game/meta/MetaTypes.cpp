#include "game/meta/MetaTypes.h"

#include "engine/content/TypeRegistry.h"
#include "game/meta/LobbyWindowBehavior.h"

namespace Brannoch {

void RegisterMetaTypes(Engine::TypeRegistry& registry) {
  registry.RegisterComponent<UI::LobbyWindowBehavior>();
}

}  // namespace Brannoch
