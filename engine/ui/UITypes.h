#pragma once
// Registers the UI's component types with the content type table.
namespace Engine {
class TypeRegistry;
}

namespace Engine::UI {
void RegisterUITypes(TypeRegistry& registry);
}
