#pragma once
// The names content files use for the in-run UI's components (the damage
// numbers today). Brannoch::RegisterTypes calls this with every other
// folder's; a new type of this folder is registered here.
namespace Engine {
class TypeRegistry;
}

namespace Brannoch {

void RegisterUITypes(Engine::TypeRegistry& registry);

}  // namespace Brannoch
