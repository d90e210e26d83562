#pragma once
// The testing presets of `brannoch-tool run --preset NAME`: named starts
// that put a run straight where a feature can be seen. "boss-<BossType>"
// starts the stage whose timeline holds that boss's fight, at the fight,
// with a build strong enough to win it; "quest-<stage>" starts a stage that
// has a quest, from its beginning, with the same build.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "game/bosses/BossType.h"
#include "game/core/StageData.h"

namespace Engine {
class AssetStore;
}

namespace Tool {

struct TestingPreset {
  std::string name;
  int32_t stage = 0;
  double startTime = 0.0;  // seconds on the stage's timeline
};

// In the order of the stages, then of their timelines' boss clips; each boss
// once, and only a boss the boss-fight list holds; then the quests by stage.
std::vector<TestingPreset> ListTestingPresets(Engine::AssetStore& assets);
std::optional<TestingPreset> FindTestingPreset(Engine::AssetStore& assets, const std::string& name);
// The start the stage controller plays: the preset's time, a seasoned hero
// and `character`'s weapon with the passives that keep it alive.
Brannoch::PresetData PresetDataFor(Engine::AssetStore& assets, const TestingPreset& preset, int32_t character);

}  // namespace Tool
