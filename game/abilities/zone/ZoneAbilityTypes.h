#pragma once
// Registers the zone, trap and companion abilities and what they place.
namespace Engine {
class TypeRegistry;
}

namespace Brannoch::Abilities {

void RegisterZoneAbilityTypes(Engine::TypeRegistry& registry);

}  // namespace Brannoch::Abilities
