#pragma once
// The names content files use for the easing manager. Brannoch::RegisterTypes
// calls this with every other folder's; a new type of this folder is
// registered here.
namespace Engine {
class TypeRegistry;
}

namespace Brannoch {

void RegisterEasingTypes(Engine::TypeRegistry& registry);

}  // namespace Brannoch
