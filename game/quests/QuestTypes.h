/*
 * Declares the quest registration; a forward-declared TypeRegistry is enough for the reference
 * parameter.
 */
#pragma once
namespace Engine {
class TypeRegistry;
}

namespace Game::Quests {

void RegisterQuestTypes(Engine::TypeRegistry& registry);

}  // namespace Game::Quests
