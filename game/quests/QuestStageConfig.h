#pragma once
// One stage's rescue quest as authored: its story (with fallback texts for a
// language that lacks the keys), how far from the hero its targets appear
// and how many of which kind must be rescued.
#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/Fields.h"
#include "game/drops/DropType.h"

namespace Game::Quests {

struct QuestStageConfig {
  int32_t stageId = 0;
  std::string title;
  std::string body;
  std::string titleLocalizationKey;
  std::string bodyLocalizationKey;
  float npcSpawnDistance = 350.0f;  // world units from the hero to each new target
  int32_t rescuesRequired = 1;      // fewer than one counts as one
  // The drop of the 1st, 2nd, ... target; the last repeats; none: RescueNpc.
  std::vector<Brannoch::DropType> rescueDropTypes;

  void Fields(Engine::FieldVisitor& v) {
    v("stageId", stageId);
    v("title", title);
    v("body", body);
    v("titleLocalizationKey", titleLocalizationKey);
    v("bodyLocalizationKey", bodyLocalizationKey);
    v("npcSpawnDistance", npcSpawnDistance);
    v("rescuesRequired", rescuesRequired);
    v("rescueDropTypes", rescueDropTypes);
  }

  int32_t Rescues() const { return rescuesRequired < 1 ? 1 : rescuesRequired; }
  // The drop for the target after `rescued` ones.
  Brannoch::DropType RescueDropType(int32_t rescued) const;
  std::string GetLocalizedTitle() const;
  std::string GetLocalizedBody() const;
};

}  // namespace Game::Quests
