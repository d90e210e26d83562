#pragma once
// The crab's component names for content, and what its template must hold
// beyond what the fields' types say (the boss-fight list asks while loading).
#include <string>

namespace Engine {
class GameObject;
class ReadContext;
class TypeRegistry;
}  // namespace Engine

namespace Brannoch {

void RegisterCrabTypes(Engine::TypeRegistry& registry);
// Problems of a crab template at `at`; nothing for a boss that is no crab.
void CheckCrabTemplate(const Engine::GameObject& boss, const std::string& at, Engine::ReadContext& ctx);

}  // namespace Brannoch
