// An ability's texts: the player's language when its table has the key, the
// authored text when no table has it, and every shipped ability's keys in
// the English table (the other tables carry every English key).
#include <gtest/gtest.h>

#include <filesystem>
#include <set>
#include <string>

#include "engine/content/AssetStore.h"
#include "engine/storage/PreferenceStore.h"
#include "game/abilities/AbilityDataKinds.h"
#include "game/services/localization/LocalizationManager.h"
#include "tests/fixtures/WorldFixture.h"

namespace {

using namespace Brannoch::Abilities;

// The number SetLanguage takes for French. It is not a position in the manager's tables, of which
// this fixture loads only two.
constexpr int32_t FRENCH = 14;

class AbilityTextsTest : public Testing::WorldTest {
 protected:
  AbilityTextsTest() {
    Engine::PreferenceStore::ResetDefault();
    // The content root comes first because the tables below are loaded by paths relative to it.
    world->SetContentRoot(BRANNOCH_CONTENT_DIR);
    Engine::GameObject* object = Make("Localization");
    // The manager stays inactive until both tables are in place, so it never wakes with an
    // incomplete list.
    object->SetActive(false);
    manager = object->AddComponent<LocalizationManager>();
    for (const char* language : {"english", "french"}) {
      const std::string path = std::string("localization/") + language + ".json";
      manager->tables.emplace_back(path, world->Assets().Load<LocalizationTable>(path));
    }
    object->SetActive(true);
  }
  // The world goes before the preferences are reset, so nothing it stores while closing down can
  // reach the next test.
  ~AbilityTextsTest() override {
    world.reset();
    Engine::PreferenceStore::ResetDefault();
  }
  LocalizationManager* manager = nullptr;
};

TEST_F(AbilityTextsTest, TheKeyGivesThePlayersLanguageAndAMissingKeyTheAuthoredText) {
  auto* magnet = static_cast<AbilityData*>(
      world->Assets().LoadAsset("abilities/data/magnet.json", MagnetAbilityData::KIND, nullptr));
  ASSERT_NE(magnet, nullptr);
  manager->SetLanguage(FRENCH);
  EXPECT_EQ(magnet->GetLocalizedTitle(), "Aimant");
  EXPECT_EQ(magnet->GetLocalizedDescription(), "Ramassez gemmes et pièces de plus loin.");

  // This data is built by hand with a key that is in neither table, so the lookup fails and the
  // authored title must come back.
  MagnetAbilityData unnamed;
  unnamed.title = "Lodestone";
  unnamed.titleLocalizationKey = "ability_no_such_key";
  EXPECT_EQ(unnamed.GetLocalizedTitle(), "Lodestone") << "not the key itself";
}

TEST_F(AbilityTextsTest, EveryShippedAbilityHasItsTextsInTheEnglishTable) {
  std::set<std::string> keys;
  for (const auto& entry : world->Assets().Load<LocalizationTable>("localization/english.json")->entries) {
    keys.insert(entry.key);
  }
  int checked = 0;
  // The folder itself is listed, so a newly added ability is checked without changing this test.
  for (const auto& file : std::filesystem::directory_iterator(std::string(BRANNOCH_CONTENT_DIR) + "/abilities/data")) {
    const std::string path = "abilities/data/" + file.path().filename().string();
    const auto json = world->Assets().ReadJson(path);
    ASSERT_TRUE(json.has_value());
    // The loader needs the kind to know which data type to build, so it is first read from the
    // file's own JSON.
    auto* data = static_cast<AbilityData*>(world->Assets().LoadAsset(path, json->value("kind", ""), nullptr));
    EXPECT_TRUE(keys.count(data->TitleLocalizationKey())) << path;
    EXPECT_TRUE(keys.count(data->DescriptionLocalizationKey())) << path;
    ++checked;
  }
  // Without this an empty folder would pass, as the loop would have checked nothing.
  EXPECT_GT(checked, 0);
}

}  // namespace
