#pragma once
// The drops folder's content types.
namespace Engine {
class TypeRegistry;
}

namespace Brannoch {
void RegisterDropTypes(Engine::TypeRegistry& registry);
}
