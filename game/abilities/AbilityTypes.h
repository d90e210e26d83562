#pragma once
// Registers the abilities' data kinds, the catalogue and the behaviours.
namespace Engine {
class TypeRegistry;
}

namespace Brannoch {

void RegisterAbilityTypes(Engine::TypeRegistry& registry);

}  // namespace Brannoch
