// The testing presets come from the shipped timelines: each names a boss
// that has a fight to play, once, at the time its first clip starts; a
// preset for a boss the run would skip would start a run that shows nothing.
#include "apps/brannoch-tool/RunPresets.h"

#include <gtest/gtest.h>

#include <set>
#include <string>

#include "apps/brannoch-tool/GameDatabases.h"
#include "game/bosses/BossfightData.h"
#include "tests/fixtures/WorldFixture.h"

namespace {

class RunPresetsTest : public Testing::WorldTest {};

TEST_F(RunPresetsTest, EachPresetIsABossWithAFightOnceAndFindable) {
  world->SetContentRoot(BRANNOCH_CONTENT_DIR);
  Engine::AssetStore& assets = world->Assets();
  const auto* fights = assets.Load<Brannoch::Bossfight::BossfightDatabase>(Tool::BOSSFIGHT_DATABASE);
  ASSERT_NE(fights, nullptr);
  const std::vector<Tool::TestingPreset> presets = Tool::ListTestingPresets(assets);
  ASSERT_FALSE(presets.empty());
  std::set<std::string> names;
  for (const Tool::TestingPreset& preset : presets) {
    SCOPED_TRACE(preset.name);
    EXPECT_TRUE(names.insert(preset.name).second) << "listed twice";
    if (preset.name.rfind("quest-", 0) == 0) {
      EXPECT_EQ(preset.name, "quest-" + std::to_string(preset.stage));
      EXPECT_EQ(preset.startTime, 0.0);
      continue;
    }
    bool fought = false;
    for (const Brannoch::Bossfight::BossfightData& fight : fights->bossfights) {
      fought = fought || preset.name == "boss-" + std::string(Brannoch::Bossfight::BossTypeName(fight.bossType));
    }
    EXPECT_TRUE(fought) << "no fight in the list";
    EXPECT_GT(preset.startTime, 0.0);
  }
  for (const Tool::TestingPreset& preset : presets) {
    const auto found = Tool::FindTestingPreset(assets, preset.name);
    ASSERT_TRUE(found.has_value());
    EXPECT_EQ(found->stage, preset.stage);
  }
  EXPECT_TRUE(names.count("boss-OgreWarrior"));
  EXPECT_TRUE(names.count("quest-0") && names.count("quest-1")) << "both quest stages";
  EXPECT_FALSE(Tool::FindTestingPreset(assets, "boss-NoSuchBoss").has_value());
}

}  // namespace
