#pragma once
// The black dragon's components, and the checks of its template that the
// field types alone cannot make.
#include <string>

namespace Engine {
class GameObject;
class ReadContext;
class TypeRegistry;
}  // namespace Engine

namespace Brannoch {

void RegisterDragonTypes(Engine::TypeRegistry& registry);

// Reports each authored value of a dragon template (and of its patch and shot
// templates) that would break the fight, at `at` (the JSON location of the
// boss template). Templates without a dragon pass.
void CheckBlackDragonTemplate(const Engine::GameObject& boss, Engine::ReadContext& ctx, const std::string& at);

}  // namespace Brannoch
