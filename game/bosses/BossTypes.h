#pragma once
// The names content uses for boss fights, their arenas and the boss track.
// Brannoch::RegisterTypes calls this with every other folder's.
namespace Engine {
class TypeRegistry;
}

namespace Brannoch {

void RegisterBossTypes(Engine::TypeRegistry& registry);

}  // namespace Brannoch
