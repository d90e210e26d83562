#pragma once
// Registers the weapons' behaviours and their slash.
namespace Engine {
class TypeRegistry;
}

namespace Brannoch {

void RegisterWeaponTypes(Engine::TypeRegistry& registry);

}  // namespace Brannoch
