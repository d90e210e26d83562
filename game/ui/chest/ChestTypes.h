#pragma once
// The names content files use for the chest window's components.
namespace Engine {
class TypeRegistry;
}

namespace Brannoch {

void RegisterChestTypes(Engine::TypeRegistry& registry);

}  // namespace Brannoch
