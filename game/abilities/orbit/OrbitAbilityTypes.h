#pragma once
// The orbiting and aura abilities and their projectile kinds, by the names content uses.
namespace Engine {
class TypeRegistry;
}

namespace Brannoch::Abilities {
void RegisterOrbitAbilityTypes(Engine::TypeRegistry& registry);
}
