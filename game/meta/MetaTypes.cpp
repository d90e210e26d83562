/*
 * Registers the lobby, shop and upgrade types with the engine's type registry, so that content can
 * refer to them. The upgrades database goes through its own function instead of RegisterComponent.
 * A new component for these windows needs its line here before content can use it.
 */
#include "game/meta/MetaTypes.h"

#include "engine/content/TypeRegistry.h"
#include "game/meta/CharacterItemBehavior.h"
#include "game/meta/CharactersWindowBehavior.h"
#include "game/meta/LobbyWindowBehavior.h"
#include "game/meta/MenuWindowLinkBehavior.h"
#include "game/meta/UpgradeItemBehavior.h"
#include "game/meta/UpgradesDatabase.h"
#include "game/meta/UpgradesManager.h"
#include "game/meta/UpgradesWindowBehavior.h"

namespace Brannoch {

void RegisterMetaTypes(Engine::TypeRegistry& registry) {
  registry.RegisterComponent<UI::LobbyWindowBehavior>();
  Upgrades::RegisterUpgradesDatabase(registry);
  registry.RegisterComponent<Upgrades::UpgradesManager>();
  registry.RegisterComponent<Upgrades::UI::UpgradeItemBehavior>();
  registry.RegisterComponent<Upgrades::UI::UpgradesWindowBehavior>();
  registry.RegisterComponent<UI::CharacterItemBehavior>();
  registry.RegisterComponent<UI::CharactersWindowBehavior>();
  registry.RegisterComponent<UI::MenuWindowLinkBehavior>();
}

}  // namespace Brannoch
