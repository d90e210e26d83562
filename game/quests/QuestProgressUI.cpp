/*
 * Registers the rescue counter as a service for the component's lifetime and switches its root
 * object on or off as progress is shown or hidden.
 */
#include "game/quests/QuestProgressUI.h"

#include <string>

#include "engine/scene/World.h"

namespace Game::Quests {

void QuestProgressUI::Awake() {
  registered_ = GetWorld()->Services().RegisterSole<IQuestProgress>(*this);
}

void QuestProgressUI::OnDestroy() {
  // Skipped when RegisterSole returned false in Awake, so this instance does not withdraw a
  // registration it never made.
  if (registered_) GetWorld()->Services().Unregister<IQuestProgress>(*this);
}

void QuestProgressUI::ShowProgress(int32_t current, int32_t total) {
  Root().SetActive(true);
  if (Engine::UI::Text* text = label.Get()) text->SetText(std::to_string(current) + "/" + std::to_string(total));
}

void QuestProgressUI::Hide() {
  Root().SetActive(false);
}

}  // namespace Game::Quests
