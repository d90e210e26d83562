#pragma once
// Registers the game screen, its tint and the level-up window's components.
namespace Engine {
class TypeRegistry;
}

namespace Brannoch {

void RegisterGameScreenTypes(Engine::TypeRegistry& registry);

}  // namespace Brannoch
