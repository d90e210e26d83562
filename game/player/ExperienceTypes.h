#pragma once
// The names content files use for experience: the table, its manager and the
// bar. Brannoch::RegisterTypes calls this with every other folder's.
namespace Engine {
class TypeRegistry;
}

namespace Brannoch {

void RegisterExperienceTypes(Engine::TypeRegistry& registry);

}  // namespace Brannoch
