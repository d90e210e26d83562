#pragma once
// The names content files use for the main menu's screen, its windows and
// the narrative intro.
namespace Engine {
class TypeRegistry;
}

namespace Brannoch {

void RegisterMenusTypes(Engine::TypeRegistry& registry);

}  // namespace Brannoch
