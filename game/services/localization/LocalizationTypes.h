#pragma once
// The names content files use for the localization manager, its tables, the
// localized texts and the language buttons. Brannoch::RegisterTypes calls this
// with every other folder's; a new type of this folder is registered here.
namespace Engine {
class TypeRegistry;
}

namespace Brannoch {

void RegisterLocalizationTypes(Engine::TypeRegistry& registry);

}  // namespace Brannoch
