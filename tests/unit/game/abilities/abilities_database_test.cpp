// The catalogue: each listed file's own kind picks its class; entries that
// cannot be loaded are left out and named; a type listed twice yields its
// first entry; requirements the catalogue cannot meet are named. And the
// shipped catalogue: every ability type has its data, each loads clean, and
// what the database lists can be played.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <set>
#include <string>

#include "engine/content/AssetStore.h"
#include "engine/log/Log.h"
#include "game/abilities/AbilitiesDatabase.h"
#include "game/abilities/AbilityDataKinds.h"
#include "tests/fixtures/TempFolder.h"
#include "tests/fixtures/WorldFixture.h"

namespace {

using namespace Brannoch;
using namespace Brannoch::Abilities;

class AbilitiesDatabaseTest : public ::testing::Test {
 protected:
  // The loader finds a class by the kind's registered name, so the types must be registered before
  // a store reads anything.
  AbilitiesDatabaseTest() { Testing::RegisterAllTypesOnce(); }
  // The path is relative to the temporary folder. Missing folders are made, and a file already
  // there is replaced.
  void Write(const std::string& path, const std::string& text) {
    const std::filesystem::path full = std::filesystem::path(dir.Path()) / path;
    std::filesystem::create_directories(full.parent_path());
    // The stream is a temporary that closes at the end of this statement, so the text is on disk
    // before a store reads it.
    std::ofstream(full) << text;
  }
  // Gives the locations of one file's problems in the order they were reported, so a test can tell
  // a fault of the catalogue from a fault of an ability's own file.
  std::vector<std::string> ProblemsIn(const Engine::AssetStore& store, const std::string& file) const {
    std::vector<std::string> out;
    for (const auto& p : store.Problems()) {
      if (p.file == file) out.push_back(p.location);
    }
    return out;
  }

  Testing::TempFolder dir;
  Engine::LogCapture logs;
};

TEST_F(AbilitiesDatabaseTest, EachFileKindPicksItsClassAndBrokenEntriesAreLeftOut) {
  Write("a/magnet.json", R"({"kind": "MagnetAbilityData", "levels": [{"radiusMultiplier": 2}]})");
  // Same type as the first file but with 9 in place of 2, so the lookup by type shows which of the
  // two it found.
  Write("a/magnet_again.json", R"({"kind": "MagnetAbilityData", "levels": [{"radiusMultiplier": 9}]})");
  // Claims to be a Magnet. If the written type counted, this entry would compete for that type and
  // there would be no Pierce.
  Write("a/pierce.json", R"({"kind": "PierceAbilityData", "type": "Magnet", "levels": [{}, {}]})");
  Write("a/stage.json", R"({"kind": "ExperienceData", "levels": [{"multiplier": 1, "xp": 5}]})");
  Write("a/broken.json", R"({"kind": "SizeAbilityData", )");
  // By index: 0 loads, 1 has no file, 2 is a file of a kind that is no ability, 3 loads, 4 is not
  // a path, 5 loads as a repeat, 6 is cut-off JSON. That leaves three abilities.
  Write("db.json", R"({"kind": "AbilitiesDatabase", "abilities": [
      "a/magnet.json", "a/missing.json", "a/stage.json", "a/pierce.json", 7, "a/magnet_again.json", "a/broken.json"]})");
  Engine::AssetStore store(dir.Path());
  const AbilitiesDatabase* db = store.Load<AbilitiesDatabase>("db.json");
  ASSERT_NE(db, nullptr);

  ASSERT_EQ(db->AbilitiesCount(), 3) << "magnet, pierce and the second magnet";
  // Indexes count the loaded abilities, not the lines of the file: Pierce is entry 3 in the JSON
  // but ability 1 here.
  EXPECT_EQ(db->GetAbility(0)->Kind(), "MagnetAbilityData");
  EXPECT_EQ(db->GetAbility(1)->GetAbilityType(), AbilityType::Pierce) << "its class, not its file, says what it is";
  // One past the end and one before the start both give null instead of a bad read.
  EXPECT_EQ(db->GetAbility(3), nullptr);
  EXPECT_EQ(db->GetAbility(-1), nullptr);

  // This overload looks up by type, not by index. The cast checks that the object really is of the
  // kind's own class.
  const auto* magnet = dynamic_cast<const MagnetAbilityData*>(db->GetAbility(AbilityType::Magnet));
  ASSERT_NE(magnet, nullptr);
  EXPECT_FLOAT_EQ(magnet->GetLevel(0).RadiusMultiplier(), 2.0f) << "the earlier of two entries of one type";
  EXPECT_EQ(db->GetAbility(AbilityType::Fireball), nullptr);

  // Entry 5, the second magnet, is named as a problem and yet stays in the list. The others named
  // here were left out.
  const std::vector<std::string> dbProblems = ProblemsIn(store, "db.json");
  for (const char* at : {"/abilities/1", "/abilities/2", "/abilities/4", "/abilities/5", "/abilities/6"}) {
    EXPECT_NE(std::find(dbProblems.begin(), dbProblems.end(), at), dbProblems.end()) << at;
  }
  // A wrong type is reported against the ability's own file, not against the catalogue that lists
  // it.
  EXPECT_EQ(ProblemsIn(store, "a/pierce.json"), (std::vector<std::string>{"/type"}));
}

TEST_F(AbilitiesDatabaseTest, RequirementsTheCatalogueCannotMeetAreNamed) {
  // Two levels, so the valid level indexes are 0 and 1.
  Write("a/stars.json", R"({"kind": "ShootingStarAbilityData",
      "levels": [{"abilityCooldown": 5, "projectileLifetime": 3}, {"abilityCooldown": 5, "projectileLifetime": 3}]})");
  // The first requirement can be met at level index 1, the last one there is. The second asks for
  // index 2, one too many, and the third for an ability that is not listed.
  Write("a/void.json", R"({"kind": "VoidStarAbilityData", "isEvolution": true, "evolutionRequirements": [
      {"abilityType": "ShootingStar", "requiredAbilityLevel": 1, "shouldRemoveAfterEvolution": true},
      {"abilityType": "ShootingStar", "requiredAbilityLevel": 2},
      {"abilityType": "Cooldown"}], "levels": [{}]})");
  Write("db.json", R"({"kind": "AbilitiesDatabase", "evolutionAbilityWeightMultiplier": 0,
      "passiveAbilitiesCapacity": -1, "abilities": ["a/stars.json", "a/void.json"]})");
  Engine::AssetStore store(dir.Path());
  const AbilitiesDatabase* db = store.Load<AbilitiesDatabase>("db.json");
  ASSERT_EQ(db->AbilitiesCount(), 2);
  // Faults are what the loaded catalogue finds wrong with itself. They do not remove entries, so
  // both abilities are still counted above.
  const std::vector<AbilitiesDatabase::Fault> faults = db->Faults();
  std::vector<std::string> locations;
  for (const auto& f : faults) locations.push_back(f.location);
  // The whole list is compared, order included: the tuning numbers come first, then the abilities
  // by index. Entry 0 has one fault, its missing template. Entry 1 has three: no template, the
  // level out of range and the unlisted Cooldown.
  EXPECT_EQ(locations, (std::vector<std::string>{"/passiveAbilitiesCapacity", "/evolutionAbilityWeightMultiplier",
                                                 "/abilities/0", "/abilities/1", "/abilities/1", "/abilities/1"}))
      << "neither has a template; level index 2 of a two-level ability, and a passive the catalogue lacks";
  const EvolutionRequirement& first = db->GetAbility(1)->EvolutionRequirements()[0];
  EXPECT_EQ(first.GetAbilityType(), AbilityType::ShootingStar);
  EXPECT_EQ(first.RequiredAbilityLevel(), 1);
  EXPECT_TRUE(first.ShouldRemoveAfterEvolution());
}

TEST_F(AbilitiesDatabaseTest, TheGamesCatalogueNamesEveryKindItLeavesOutAndEveryEvolutionWithoutItsBase) {
  // Both abilities point at this template, so no missing-template fault mixes with the ones
  // counted below.
  Write("t/stone.json", R"({"kind": "Template", "object": {"name": "Stone"}})");
  Write("a/magnet.json", R"({"kind": "MagnetAbilityData", "prefab": {"template": "t/stone.json"}, "levels": [{}]})");
  // Its one requirement, Magnet, is in the catalogue and can be met. What remains wrong is that
  // its base form is not listed.
  Write("a/mace.json", R"({"kind": "MaceBallAbilityData", "prefab": {"template": "t/stone.json"},
      "isEvolution": true, "evolutionRequirements": [{"abilityType": "Magnet"}], "levels": [{"speed": 1, "size": 1}]})");
  struct Case {
    const char* name;
    bool offersEveryKind;
    size_t missingKinds;
  };
  // All members of the enum less the two that are listed, Magnet and MaceBall. Taking the count
  // from the enum keeps the test right when a type is added.
  const Case cases[] = {{"a test's catalogue", false, 0},
                        {"the game's catalogue", true, std::size(Engine::EnumNames<AbilityType>::VALUES) - 2}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Write("db.json", std::string(R"({"kind": "AbilitiesDatabase", "offersEveryKind": )") +
                         (c.offersEveryKind ? "true" : "false") +
                         R"(, "abilities": ["a/magnet.json", "a/mace.json"]})");
    // A new store for each case, because db.json has just been rewritten and the earlier store had
    // loaded the old text.
    Engine::AssetStore store(dir.Path());
    const AbilitiesDatabase* db = store.Load<AbilitiesDatabase>("db.json");
    ASSERT_NE(db, nullptr);
    size_t missing = 0;
    std::vector<std::string> others;
    std::set<std::string> named;
    for (const AbilitiesDatabase::Fault& fault : db->Faults()) {
      // A missing kind belongs to no entry, so it is reported on the list itself. Faults of a
      // single entry carry its index, such as "/abilities/1".
      if (fault.location == "/abilities") {
        ++missing;
        // The message begins with the type's name, so the text up to the first space identifies
        // the kind.
        named.insert(fault.message.substr(0, fault.message.find(' ')));
      } else {
        others.push_back(fault.location + ": " + fault.message);
      }
    }
    EXPECT_EQ(missing, c.missingKinds) << "one problem per kind left out";
    // The set drops repeats, so equal sizes mean that no name came twice.
    EXPECT_EQ(named.size(), missing) << "each named once";
    EXPECT_EQ(named.count("Magnet"), 0u);
    if (c.offersEveryKind) {
      EXPECT_EQ(named.count("HolyLava"), 1u);
    }
    // The evolution without its base is reported in both cases, whatever offersEveryKind says. The
    // ASSERT makes sure there is an element to read next.
    ASSERT_EQ(others.size(), 1u);
    EXPECT_NE(others[0].find("/abilities/1: MaceBall evolves from RollingStone"), std::string::npos) << others[0];
  }
}

TEST_F(AbilitiesDatabaseTest, TheTuningNumbersStartAtTheirDefaults) {
  // Built directly, with no file read, so these are the class's own defaults. A catalogue that
  // leaves a field out relies on them.
  const AbilitiesDatabase db;
  EXPECT_EQ(db.ActiveAbilitiesCapacity(), 5);
  EXPECT_EQ(db.PassiveAbilitiesCapacity(), 5);
  EXPECT_FLOAT_EQ(db.FirstLevelsActiveAbilityWeightMultiplier(), 1.2f);
  EXPECT_FLOAT_EQ(db.AquiredAbilityWeightMultiplier(), 1.2f);
  EXPECT_FLOAT_EQ(db.LessAbilitiesOfTypeWeightMultiplier(), 1.2f);
  EXPECT_FLOAT_EQ(db.EvolutionAbilityWeightMultiplier(), 10.0f);
  EXPECT_FLOAT_EQ(db.RequiredForEvolutionWeightMultiplier(), 1.2f);
  EXPECT_EQ(db.AbilitiesCount(), 0);
}

// Every ability type has one data file, each is clean, each evolution's
// requirements name abilities that exist at levels they have, and every
// listed entry carries a template to instantiate.
TEST_F(AbilitiesDatabaseTest, TheShippedCatalogueIsCompleteAndClean) {
  Engine::AssetStore store(BRANNOCH_CONTENT_DIR);
  // Holds plain pointers to data loaded through the store, which is declared first and so outlives
  // the map.
  std::map<AbilityType, AbilityData*> byType;
  for (const auto& file : std::filesystem::directory_iterator(std::string(BRANNOCH_CONTENT_DIR) + "/abilities/data")) {
    // The store takes paths relative to the content folder, so the one from the directory listing
    // is rebuilt.
    const std::string path = "abilities/data/" + file.path().filename().string();
    const auto json = store.ReadJson(path);
    ASSERT_TRUE(json.has_value()) << path;
    const std::string kind = json->value("kind", std::string());
    // Must come before the cast below, which checks nothing at run time. A file of another kind
    // would be read as the wrong class.
    ASSERT_TRUE(IsAbilityDataKind(kind)) << path;
    auto* data = static_cast<AbilityData*>(store.LoadAsset(path, kind, nullptr));
    // emplace keeps the first entry and returns false in `second` when the type is already there.
    EXPECT_TRUE(byType.emplace(data->GetAbilityType(), data).second) << path << " repeats a type";
    EXPECT_GT(data->LevelsCount(), 0) << path;
    EXPECT_FALSE(data->Title().empty()) << path;
    EXPECT_FALSE(data->TitleLocalizationKey().empty()) << path;
    EXPECT_FALSE(data->Icon().empty()) << path;
  }
  // Repeats were ruled out in the loop, so an equal count means that no type lacks its file.
  EXPECT_EQ(byType.size(), std::size(Engine::EnumNames<AbilityType>::VALUES));
  for (const auto& [type, data] : byType) {
    for (const EvolutionRequirement& requirement : data->EvolutionRequirements()) {
      // Has to stop the test here: byType[] on the next line would insert a null pointer for a
      // missing type and then follow it.
      ASSERT_TRUE(byType.count(requirement.GetAbilityType())) << AbilityTypeName(type);
      // Levels are counted from 0, so an ability with 5 levels can be required at 0 to 4.
      EXPECT_LT(requirement.RequiredAbilityLevel(), byType[requirement.GetAbilityType()]->LevelsCount())
          << AbilityTypeName(type);
    }
    // Checked both ways: an evolution must replace at least one ability it requires, and an
    // ability that replaces one must be marked as an evolution.
    EXPECT_EQ(data->IsEvolution(),
              !data->EvolutionRequirements().empty() &&
                  std::any_of(data->EvolutionRequirements().begin(), data->EvolutionRequirements().end(),
                              [](const EvolutionRequirement& r) { return r.ShouldRemoveAfterEvolution(); }))
        << AbilityTypeName(type) << ": an evolution takes its base form's place";
  }
  const AbilitiesDatabase* db = store.Load<AbilitiesDatabase>("abilities/abilities_database.json");
  // The same store read the single files above, so their problems count here too. The message
  // calls front() on the list, which is fine because gtest evaluates it only when the check fails.
  EXPECT_TRUE(store.Problems().empty()) << store.Problems().front().file << store.Problems().front().location
                                        << store.Problems().front().message;
  ASSERT_GT(db->AbilitiesCount(), 0);
  for (int32_t i = 0; i < db->AbilitiesCount(); ++i) {
    EXPECT_NE(db->GetAbility(i)->Prefab(), nullptr) << AbilityTypeName(db->GetAbility(i)->GetAbilityType());
  }
}

}  // namespace
