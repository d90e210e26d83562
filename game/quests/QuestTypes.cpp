#include "game/quests/QuestTypes.h"

#include "engine/content/TypeRegistry.h"
#include "game/quests/QuestDrops.h"
#include "game/quests/QuestManager.h"
#include "game/quests/QuestSpawner.h"

namespace Game::Quests {

void RegisterQuestTypes(Engine::TypeRegistry& registry) {
  registry.RegisterComponent<QuestManager>();
  registry.RegisterComponent<QuestSpawner>();
  registry.RegisterComponent<Brannoch::QuestScrollDrop>();
  registry.RegisterComponent<Brannoch::RescueNpcDrop>();
  registry.RegisterComponent<Brannoch::LostTomeDrop>();
}

}  // namespace Game::Quests
