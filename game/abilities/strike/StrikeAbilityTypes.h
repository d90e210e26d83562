#pragma once
// The strike and ray abilities and what they launch, by the names content uses.
namespace Engine {
class TypeRegistry;
}

namespace Brannoch::Abilities {
void RegisterStrikeAbilityTypes(Engine::TypeRegistry& registry);
}
