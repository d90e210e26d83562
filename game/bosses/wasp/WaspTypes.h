#pragma once
// The queen wasp's component names for content, and what her template must
// hold beyond what the fields' types say (the boss-fight list asks while loading).
#include <string>

namespace Engine {
class GameObject;
class ReadContext;
class TypeRegistry;
}  // namespace Engine

namespace Brannoch {

void RegisterWaspTypes(Engine::TypeRegistry& registry);
// Problems of a queen wasp template at `at`; nothing for a boss that is no wasp.
void CheckWaspTemplate(const Engine::GameObject& boss, const std::string& at, Engine::ReadContext& ctx);

}  // namespace Brannoch
