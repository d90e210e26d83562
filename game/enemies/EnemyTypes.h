#pragma once
namespace Engine {
class TypeRegistry;
}

namespace Brannoch {
// The enemies' components and data assets.
void RegisterEnemyTypes(Engine::TypeRegistry& registry);
}  // namespace Brannoch
