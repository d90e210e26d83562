#pragma once

namespace Engine {
class TypeRegistry;
}

namespace Brannoch {

// The hero, its characters, health bar and projectile bases.
void RegisterPlayerTypes(Engine::TypeRegistry& registry);

}  // namespace Brannoch
