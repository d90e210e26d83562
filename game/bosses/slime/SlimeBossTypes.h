#pragma once
// The names content uses for the mega slime, the prince and their sky swords.
namespace Engine {
class TypeRegistry;
}

namespace Brannoch {

void RegisterSlimeBossTypes(Engine::TypeRegistry& registry);

}  // namespace Brannoch
