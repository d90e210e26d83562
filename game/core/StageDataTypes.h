#pragma once
// The names content uses for the stage list and the developer presets.
// Brannoch::RegisterTypes calls this with every other folder's.
namespace Engine {
class TypeRegistry;
}

namespace Brannoch {

void RegisterStageDataTypes(Engine::TypeRegistry& registry);

}  // namespace Brannoch
