#pragma once
// The names content files use for the input manager, the highlight groups and
// the on-screen joystick. Brannoch::RegisterTypes calls this with every other
// folder's; a new type of this folder is registered here.
namespace Engine {
class TypeRegistry;
}

namespace Brannoch {

void RegisterInputTypes(Engine::TypeRegistry& registry);

}  // namespace Brannoch
