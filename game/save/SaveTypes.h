#pragma once
// The names content files use for the save manager, which content places in
// the boot scene. Brannoch::RegisterTypes calls this with every other
// folder's; a new type of this folder is registered here.
namespace Engine {
class TypeRegistry;
}

namespace Brannoch {

void RegisterSaveTypes(Engine::TypeRegistry& registry);

}  // namespace Brannoch
