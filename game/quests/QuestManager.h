#pragma once
// A run's rescue quest: the scroll on the field opens the story, accepting
// places the rescue targets one after another away from the hero, each one
// freed runs off a little and brings the next, and the last leaves a chest.
// One per run world, offered as a world service while it lives; a stage
// without a quest of its own has a manager that does nothing.
#include <cstdint>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Fields.h"
#include "engine/core/GameObject.h"
#include "engine/math/Vector.h"
#include "game/quests/QuestStageConfig.h"

namespace Game::Quests {

class QuestManager final : public Engine::Behaviour {
  ENGINE_COMPONENT(QuestManager)

 public:
  // Authored.
  float npcSpawnDistance = 350.0f;  // replaced by the quest's own on acceptance
  float npcRunDistance = 1.5f;      // how far a freed target runs off
  float npcRunTime = 0.6f;          // in seconds of game time
  Engine::Vec2 chestOffset{0.5f, 0.3f};
  std::vector<QuestStageConfig> stageQuests;

  void Fields(Engine::FieldVisitor& v) override;
  void Awake() override;
  void Start() override;
  void Update() override;
  void OnDestroy() override;

  // The manager of `world`'s run, or null.
  static QuestManager* Of(const Engine::World& world);

  // The stage's quest, or null when it has none (or before the run starts).
  const QuestStageConfig* ActiveQuest() const { return activeQuestConfig_; }
  bool QuestAccepted() const { return questAccepted_; }
  bool QuestCompleted() const { return questCompleted_; }
  int32_t CompletedRescues() const { return completedRescues_; }
  int32_t TotalRescues() const { return totalRescues_; }
  int32_t RemainingRescues() const { return remainingRescues_; }
  // What the arrow points at: the scroll, then each target in turn.
  Engine::GameObject* CurrentTarget() const { return currentTarget_.Get(); }
  // The reward the last rescue left, while it lies on the field.
  Engine::GameObject* FinalChest() const;

  void RegisterQuestObject(Engine::GameObject& target);
  void OnQuestScrollPickedUp();
  void ShowRescueQuestDialog();
  // Only the first acceptance starts the rescue.
  void OnQuestAccepted();
  void SpawnRescueNpc();
  // `stays` is a target that remains on the field and runs off; one that
  // went back to its pool at pickup is not the quest's to move any more.
  void OnRescueNpcPickedUp(Engine::GameObject& npc, bool stays);

 private:
  struct Escape {
    Engine::Ref<Engine::GameObject> target;  // null: nothing to move, only a place
    Engine::Vec3 start{};
    Engine::Vec3 end{};
    float t = 0.0f;
    bool running = false;
  };

  void BeginAcceptance();
  void StepEscape(float dt);
  void FinishEscape();
  void HandleRescueFinished(Engine::Vec3 endPosition);
  Engine::Vec3 RescuePlacement(Engine::Vec3 hero) const;

  const QuestStageConfig* activeQuestConfig_ = nullptr;
  bool questAccepted_ = false;
  bool questCompleted_ = false;
  int32_t remainingRescues_ = 0;
  int32_t totalRescues_ = 0;
  int32_t completedRescues_ = 0;
  Engine::Ref<Engine::GameObject> currentTarget_;
  Engine::Ref<Engine::GameObject> finalChest_;
  Escape escape_;
  bool registered_ = false;
};

}  // namespace Game::Quests
