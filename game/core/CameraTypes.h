#pragma once
// The names content uses for the game camera and the timeline's camera
// track. Brannoch::RegisterTypes calls this with every other folder's.
namespace Engine {
class TypeRegistry;
}

namespace Brannoch {

void RegisterCameraTypes(Engine::TypeRegistry& registry);

}  // namespace Brannoch
