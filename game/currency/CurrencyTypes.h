#pragma once
// The names content files use for the currency catalogue and its indicators.
namespace Engine {
class TypeRegistry;
}

namespace Brannoch {

void RegisterCurrencyTypes(Engine::TypeRegistry& registry);

}  // namespace Brannoch
