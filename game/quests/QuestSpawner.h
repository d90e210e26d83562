#pragma once
// Drops the quest scroll some way from the hero once the run has begun, so
// the edge arrow can lead the player to it. Only on a stage with a quest:
// elsewhere it drops nothing.
#include "engine/core/Behaviour.h"
#include "engine/core/Fields.h"

namespace Game::Quests {

class QuestSpawner final : public Engine::Behaviour {
  ENGINE_COMPONENT(QuestSpawner)

 public:
  float spawnDistance = 350.0f;  // world units from the hero

  void Fields(Engine::FieldVisitor& v) override { v("spawnDistance", spawnDistance); }
  // On the first frame after every Start, when the quest knows its stage.
  void Update() override;

  void SpawnQuest();

 private:
  bool done_ = false;
};

}  // namespace Game::Quests
