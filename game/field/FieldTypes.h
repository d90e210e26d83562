#pragma once
// The names content uses for the field: its data, chunks, props and manager.
// Brannoch::RegisterTypes calls this with every other folder's.
namespace Engine {
class TypeRegistry;
}

namespace Brannoch {

void RegisterFieldTypes(Engine::TypeRegistry& registry);

}  // namespace Brannoch
