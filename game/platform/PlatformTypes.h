#pragma once
// The names content files use for the platform's persistent managers.
// Brannoch::RegisterTypes calls this with every other folder's.
namespace Engine {
class TypeRegistry;
}

namespace Brannoch {

void RegisterPlatformTypes(Engine::TypeRegistry& registry);

}  // namespace Brannoch
