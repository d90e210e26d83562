/*
 * Passes pickups and placements on the field to the run's quest manager, found through the drop's
 * world. Targets announce themselves when enabled and report once when picked; with no manager
 * they act as plain drops.
 */
#include "game/quests/QuestDrops.h"

#include "engine/scene/World.h"
#include "game/quests/QuestManager.h"

namespace Brannoch {

namespace {

Game::Quests::QuestManager* Quests(const Engine::Behaviour& drop) {
  const Engine::World* world = drop.GetWorld();
  return world != nullptr ? Game::Quests::QuestManager::Of(*world) : nullptr;
}

}  // namespace

void QuestScrollDrop::OnPickedUp() {
  DropBehavior::OnPickedUp();
  ReturnToPool();
  if (Game::Quests::QuestManager* quests = Quests(*this)) quests->OnQuestScrollPickedUp();
}

void QuestTargetDrop::OnEnable() {
  DropBehavior::OnEnable();
  // Drops are pooled, so the mark from the last use has to go, or this target could not be picked
  // again.
  picked_ = false;
  Game::Quests::QuestManager* quests = Quests(*this);
  if (quests != nullptr && !quests->QuestCompleted()) quests->RegisterQuestObject(GetGameObject());
}

void QuestTargetDrop::OnPickedUp() {
  if (picked_) return;
  picked_ = true;
  DropBehavior::OnPickedUp();
  const bool stays = StaysOnField();
  // Put away before the quest hears of it: the quest then holds only the place.
  if (!stays) ReturnToPool();
  Game::Quests::QuestManager* quests = Quests(*this);
  if (quests != nullptr && !quests->QuestCompleted()) quests->OnRescueNpcPickedUp(GetGameObject(), stays);
}

}  // namespace Brannoch
