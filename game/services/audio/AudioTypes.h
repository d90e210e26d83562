#pragma once
// The names content files use for the audio manager and its database of named
// clips. Brannoch::RegisterTypes calls this with every other folder's; a new
// type of this folder is registered here.
namespace Engine {
class TypeRegistry;
}

namespace Brannoch {

void RegisterAudioTypes(Engine::TypeRegistry& registry);

}  // namespace Brannoch
