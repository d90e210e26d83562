/*
 * Gathers the quest components and quest drops in one list, so a caller holding a TypeRegistry
 * registers them all with one call. The drops are declared in namespace Brannoch, which is why
 * their names are qualified here while the others are not.
 */
#include "game/quests/QuestTypes.h"

#include "engine/content/TypeRegistry.h"
#include "game/quests/QuestDialogWindow.h"
#include "game/quests/QuestDrops.h"
#include "game/quests/QuestManager.h"
#include "game/quests/QuestProgressUI.h"
#include "game/quests/QuestScrollUI.h"
#include "game/quests/QuestSpawner.h"

namespace Game::Quests {

void RegisterQuestTypes(Engine::TypeRegistry& registry) {
  registry.RegisterComponent<QuestManager>();
  registry.RegisterComponent<QuestSpawner>();
  registry.RegisterComponent<QuestDialogWindow>();
  registry.RegisterComponent<QuestScrollUI>();
  registry.RegisterComponent<QuestProgressUI>();
  registry.RegisterComponent<Brannoch::QuestScrollDrop>();
  registry.RegisterComponent<Brannoch::RescueNpcDrop>();
  registry.RegisterComponent<Brannoch::LostTomeDrop>();
}

}  // namespace Game::Quests
