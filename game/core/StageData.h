#pragma once
// One stage as authored, the ordered list of stages, and the developer preset
// that starts a run somewhere in the middle.
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "engine/content/AssetRef.h"
#include "engine/core/Fields.h"
#include "engine/math/Vector.h"
#include "engine/timeline/TimelineAsset.h"
#include "game/abilities/AbilityType.h"
#include "game/field/StageFieldData.h"
#include "game/field/StageType.h"

namespace Brannoch {

struct StageData {
  std::string icon;         // sprite shown in stage select
  std::string displayName;  // also on the boss health bar
  Engine::AssetRef<Engine::TimelineAsset> timeline;
  StageType stageType = StageType::Endless;
  Engine::AssetRef<StageFieldData> stageFieldData;
  bool spawnProp = true;
  bool removePropFromBossfight = false;
  Engine::Color spotlightColor{1, 1, 1, 0};
  Engine::Color spotlightShadowColor{0, 0, 0, 0};
  float enemyDamage = 1.0f;  // multiplier on every enemy's damage here
  float enemyHP = 1.0f;      // multiplier on every enemy's maximum HP here
  bool useCustomMusic = false;
  std::string musicName;
  std::string localizationTitleKey;
  std::string localizationNumberKey;
  bool isPlayable = true;

  void Fields(Engine::FieldVisitor& v) {
    v("icon", icon, Engine::AssetNameKind::Sprite);
    v("displayName", displayName);
    v("timeline", timeline);
    v("stageType", stageType);
    v("stageFieldData", stageFieldData);
    v("spawnProp", spawnProp);
    v("removePropFromBossfight", removePropFromBossfight);
    v("spotlightColor", spotlightColor);
    v("spotlightShadowColor", spotlightShadowColor);
    v("enemyDamage", enemyDamage);
    v("enemyHP", enemyHP);
    v("useCustomMusic", useCustomMusic);
    v("musicName", musicName);
    v("localizationTitleKey", localizationTitleKey);
    v("localizationNumberKey", localizationNumberKey);
    v("isPlayable", isPlayable);
  }
};

struct StagesDatabase {
  static constexpr std::string_view KIND = "StagesDatabase";

  std::vector<StageData> stages;  // the index is the stage id

  int32_t StagesCount() const { return static_cast<int32_t>(stages.size()); }
  // Null for an id outside the list.
  const StageData* GetStage(int32_t stageId) const {
    if (stageId < 0 || stageId >= StagesCount()) return nullptr;
    return &stages[static_cast<size_t>(stageId)];
  }

  void Fields(Engine::FieldVisitor& v) { v("stages", stages); }
};

struct AbilityDev {
  AbilityType ability{};
  int32_t level = 0;

  void Fields(Engine::FieldVisitor& v) {
    v("ability", ability);
    v("level", level);
  }
};

struct PresetData {
  static constexpr std::string_view KIND = "PresetData";

  float startTime = 0.0f;  // timeline seconds
  int32_t xpLevel = 0;
  std::vector<AbilityDev> abilities;

  float StartTime() const { return startTime; }
  int32_t XPLevel() const { return xpLevel; }
  const std::vector<AbilityDev>& Abilities() const { return abilities; }

  void Fields(Engine::FieldVisitor& v) {
    v("startTime", startTime);
    v("xpLevel", xpLevel);
    v("abilities", abilities);
  }
};

// A preset handed to the run from outside the content (the tool's
// --preset): registered in the world's services, it wins over the stage
// controller's authored one.
struct RunPreset {
  PresetData data;
};

}  // namespace Brannoch
