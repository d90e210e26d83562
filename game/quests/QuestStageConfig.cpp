/*
 * Chooses the drop kind and the story texts of a rescue quest from its authored values, falling
 * back where a list or key is empty.
 */
#include "game/quests/QuestStageConfig.h"

#include <algorithm>

#include "game/abilities/window/WindowTexts.h"

namespace Game::Quests {

Brannoch::DropType QuestStageConfig::RescueDropType(int32_t rescued) const {
  if (rescueDropTypes.empty()) return Brannoch::DropType::RescueNpc;
  // With three types last is 2: a count of 1 picks index 1, 5 repeats index 2 and a negative count
  // picks index 0. An empty list must return earlier, since last would be -1.
  const auto last = static_cast<int32_t>(rescueDropTypes.size()) - 1;
  return rescueDropTypes[static_cast<size_t>(std::clamp(rescued, 0, last))];
}

std::string QuestStageConfig::GetLocalizedTitle() const {
  return titleLocalizationKey.empty() ? title : Brannoch::UI::LocalizedOr(titleLocalizationKey, title);
}

std::string QuestStageConfig::GetLocalizedBody() const {
  return bodyLocalizationKey.empty() ? body : Brannoch::UI::LocalizedOr(bodyLocalizationKey, body);
}

}  // namespace Game::Quests
