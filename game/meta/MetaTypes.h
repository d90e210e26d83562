#pragma once
// The names content files use for the main menu's windows.
namespace Engine {
class TypeRegistry;
}

namespace Brannoch {

void RegisterMetaTypes(Engine::TypeRegistry& registry);

}  // namespace Brannoch
