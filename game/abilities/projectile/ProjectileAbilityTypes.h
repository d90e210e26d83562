#pragma once
// The projectile abilities and their projectile kinds, by the names content uses.
namespace Engine {
class TypeRegistry;
}

namespace Brannoch::Abilities {
void RegisterProjectileAbilityTypes(Engine::TypeRegistry& registry);
}
