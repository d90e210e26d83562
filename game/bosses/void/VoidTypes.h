#pragma once
// The casters' component types, and the authored values a caster boss's
// template must not have (the boss-fight list's loader asks for them).
#include <string>

namespace Engine {
class GameObject;
class ReadContext;
class TypeRegistry;
}  // namespace Engine

namespace Brannoch {

void RegisterVoidTypes(Engine::TypeRegistry& registry);

// Reports at `at` what would make the void or a magic-wave caster on `boss`
// harmless or stuck: no shot template, shots that never end, a ring of no
// shots, waits of no time, holes without a body.
void CheckCasterBoss(const Engine::GameObject& boss, const std::string& at, Engine::ReadContext& ctx);

}  // namespace Brannoch
