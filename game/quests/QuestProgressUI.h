/*
 * Shows quest progress as a "current/total" text behind the IQuestProgress interface. Completion
 * takes the same path as ordinary progress, with the total passed for both numbers.
 */
#pragma once
// The rescue counter ("1/3") shown while the quest runs.
#include <cstdint>

#include "engine/core/Behaviour.h"
#include "engine/core/Fields.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Text.h"
#include "game/quests/IQuestWidgets.h"

namespace Game::Quests {

class QuestProgressUI final : public Engine::Behaviour, public IQuestProgress {
  ENGINE_COMPONENT(QuestProgressUI)

 public:
  Engine::Ref<Engine::GameObject> root;  // its own object when not set
  Engine::Ref<Engine::UI::Text> label;

  void Fields(Engine::FieldVisitor& v) override {
    v("root", root);
    v("label", label);
  }
  void Awake() override;
  void OnDestroy() override;

  void ShowProgress(int32_t current, int32_t total) override;
  void ShowComplete(int32_t total) override { ShowProgress(total, total); }
  void Hide() override;

 private:
  // Resolved on each call, so the fallback also applies when root becomes empty later. In that
  // case Hide deactivates the very object that carries this component.
  Engine::GameObject& Root() { return root.Get() != nullptr ? *root.Get() : GetGameObject(); }
  bool registered_ = false;
};

}  // namespace Game::Quests
