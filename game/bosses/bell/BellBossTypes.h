#pragma once
// The names content uses for the bell and its bombs.
namespace Engine {
class TypeRegistry;
}

namespace Brannoch {

void RegisterBellBossTypes(Engine::TypeRegistry& registry);

}  // namespace Brannoch
