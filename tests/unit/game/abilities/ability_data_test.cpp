// The ability data model: a file's kind picks the class and the class fixes
// the type and the weapon flag; the loader names the levels and requirements
// the game cannot play; Upgrade raises only inside the levels; the texts fall
// back to the authored ones.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/content/AssetStore.h"
#include "engine/content/TypeRegistry.h"
#include "engine/log/Log.h"
#include "game/abilities/AbilityData.h"
#include "game/abilities/AbilityDataKinds.h"
#include "tests/fixtures/WorldFixture.h"

namespace {

using namespace Brannoch;
using namespace Brannoch::Abilities;

class AbilityDataFileTest : public ::testing::Test {
 protected:
  AbilityDataFileTest() { Testing::RegisterAllTypesOnce(); }

  // Reads `text` as content check would; the data is kept alive in `held`.
  AbilityData* Read(const std::string& text, std::vector<Engine::ContentProblem>& problems) {
    const Engine::Json json = Engine::Json::parse(text);
    const std::string kindName = json.value("kind", std::string());
    const Engine::AssetKind* kind = Engine::TypeRegistry::Instance().FindAssetKind(kindName);
    EXPECT_NE(kind, nullptr) << kindName;
    // EXPECT records the failure and goes on, and ASSERT cannot be used in a function that returns
    // a value, so the null case has to return by itself.
    if (kind == nullptr) return nullptr;
    Engine::ReadContext ctx("abilities/data/test.json", nullptr, &problems);
    // Replaces the data of the previous call, so a pointer returned earlier is no longer valid
    // after the next Read.
    held = Engine::ReadAssetOfKind(*kind, json, ctx);
    // An unchecked cast from an untyped pointer: the text must name one of the ability kinds.
    return static_cast<AbilityData*>(held.get());
  }
  // Keeps the order of the reports and any repeats, since the tests compare the whole list.
  static std::vector<std::string> Locations(const std::vector<Engine::ContentProblem>& problems) {
    std::vector<std::string> out;
    for (const auto& p : problems) out.push_back(p.location);
    return out;
  }

  // Untyped, because the class depends on the kind in the text. A shared_ptr<void> still destroys
  // the object through the deleter it was made with.
  std::shared_ptr<void> held;
  Engine::LogCapture logs;
};

TEST_F(AbilityDataFileTest, TheKindFixesTypeAndWeaponFlagWhateverTheFileSays) {
  struct Case {
    const char* name;
    const char* text;
    AbilityType type;
    bool weapon;
    std::vector<std::string> locations;
  };
  // The type comes from the class in all rows, and a different one in the file, by name or by
  // number, is reported and ignored. The weapon flag is one-sided: a weapon's class forces it to
  // true and reports a written false, while a passive that writes true keeps it with no report.
  const Case cases[] = {
      {"no type written",
       R"({"kind": "MagnetAbilityData", "levels": [{"radiusMultiplier": 1.5}]})",
       AbilityType::Magnet,
       false,
       {}},
      {"the right type written",
       R"({"kind": "MagnetAbilityData", "type": "Magnet", "levels": [{}]})",
       AbilityType::Magnet,
       false,
       {}},
      {"another type written",
       R"({"kind": "MagnetAbilityData", "type": "Fireball", "levels": [{}]})",
       AbilityType::Magnet,
       false,
       {"/type"}},
      {"another type by number",
       R"({"kind": "GoldAbilityData", "type": 6, "levels": [{}]})",
       AbilityType::IncreasedGold,
       false,
       {"/type"}},
      {"a weapon that says it is none",
       R"({"kind": "SteelSwordWeaponAbilityData", "isWeaponAbility": false,
           "levels": [{"abilityCooldown": 1, "slashesCount": 1, "slashSize": 1}]})",
       AbilityType::SteelSword,
       true,
       {"/isWeaponAbility"}},
      {"a weapon written nothing",
       R"({"kind": "ElfenBowWeaponAbilityData", "isEvolution": true,
           "evolutionRequirements": [{"abilityType": "VeteranBow", "requiredAbilityLevel": 4}],
           "levels": [{"abilityCooldown": 1, "projectileSpeed": 5, "projectileSize": 1, "projectileLifetime": 1}]})",
       AbilityType::ElfenBow,
       true,
       {}},
      {"a passive that says it is a weapon keeps what it says",
       R"({"kind": "SizeAbilityData", "isWeaponAbility": true, "levels": [{}]})",
       AbilityType::Size,
       true,
       {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Fresh for each case, so the problems of one text do not count against the next.
    std::vector<Engine::ContentProblem> problems;
    AbilityData* data = Read(c.text, problems);
    ASSERT_NE(data, nullptr);
    EXPECT_EQ(data->GetAbilityType(), c.type);
    EXPECT_EQ(data->IsWeaponAbility(), c.weapon);
    // Compares the full list, so an extra report fails the test just as a missing one does.
    EXPECT_EQ(Locations(problems), c.locations);
  }
}

TEST_F(AbilityDataFileTest, TheLoaderNamesWhatTheGameCannotPlay) {
  struct Case {
    const char* name;
    const char* text;
    std::vector<std::string> locations;
    // How many requirements survive the reading. One without a usable type, or one that names the
    // ability itself, is dropped. One with a bad level is kept with the level corrected.
    size_t requirementsKept;
  };
  // A report does not stop the load: each row still yields its data. Zero is as bad as a negative
  // number for a cooldown, a count or a rate. The unknown type "Banana" is reported twice at the
  // same place and dropped, while the valid "Size" beside it stays, so one requirement is kept. A
  // required level of -2 is reported and becomes 0.
  const Case cases[] = {
      {"no levels", R"({"kind": "PierceAbilityData", "levels": []})", {"/levels"}, 0},
      {"levels left out", R"({"kind": "PierceAbilityData"})", {"/levels"}, 0},
      {"a cooldown of 0 and one below",
       R"({"kind": "RestoreHPAbilityData", "levels": [{"cooldown": 5}, {"cooldown": 0}, {"cooldown": -1}]})",
       {"/levels/1/cooldown", "/levels/2/cooldown"},
       0},
      {"a count of 0 and a rate of 0",
       R"({"kind": "SolarMagnifierAbilityData", "levels": [{"abilityCooldown": 5, "projectileLifetime": 3,
           "projectileCount": 0, "damageRate": 0}]})",
       {"/levels/0/projectileCount", "/levels/0/damageRate"},
       0},
      {"a rate below 0",
       R"({"kind": "SolarMagnifierAbilityData", "levels": [
           {"abilityCooldown": 5, "projectileLifetime": 3, "projectileCount": 1, "damageRate": 4},
           {"abilityCooldown": 5, "projectileLifetime": 3, "projectileCount": 1, "damageRate": -1}]})",
       {"/levels/1/damageRate"},
       0},
      {"a negative percent",
       R"({"kind": "DamageReductionAbilityData", "levels": [{"damageReductionPercent": -5}]})",
       {"/levels/0/damageReductionPercent"},
       0},
      {"an unknown requirement type",
       R"({"kind": "FireballAbilityData", "evolutionRequirements": [{"abilityType": "Banana"}, {"abilityType": "Size"}],
           "levels": [{"projectilesCount": 1, "abilityCooldown": 2, "fireballLifetime": 2, "speed": 4,
                       "projectileSize": 1}]})",
       {"/evolutionRequirements/0/abilityType", "/evolutionRequirements/0/abilityType"},
       1},
      {"a requirement with no type",
       R"({"kind": "MagnetAbilityData", "evolutionRequirements": [{"requiredAbilityLevel": 1}], "levels": [{}]})",
       {"/evolutionRequirements/0/abilityType"},
       0},
      {"a requirement of itself",
       R"({"kind": "MagnetAbilityData", "evolutionRequirements": [{"abilityType": "Magnet"}], "levels": [{}]})",
       {"/evolutionRequirements/0/abilityType"},
       0},
      {"a requirement below level 0 is kept at 0",
       R"({"kind": "MagnetAbilityData", "evolutionRequirements": [{"abilityType": "Size", "requiredAbilityLevel": -2}],
           "levels": [{}]})",
       {"/evolutionRequirements/0/requiredAbilityLevel"},
       1},
      {"an evolution with no requirement",
       R"({"kind": "MeteorAbilityData", "isEvolution": true,
           "levels": [{"projectilesCount": 1, "abilityCooldown": 2, "explosionRadius": 1}]})",
       {"/evolutionRequirements"},
       0},
      {"an unknown level field",
       R"({"kind": "MagnetAbilityData", "levels": [{"radius": 2}]})",
       {"/levels/0/radius"},
       0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    std::vector<Engine::ContentProblem> problems;
    AbilityData* data = Read(c.text, problems);
    ASSERT_NE(data, nullptr);
    EXPECT_EQ(Locations(problems), c.locations);
    // The name given to the ReadContext must come back in each report, as this is how an author
    // finds the file.
    for (const auto& p : problems) EXPECT_EQ(p.file, "abilities/data/test.json");
    EXPECT_EQ(data->EvolutionRequirements().size(), c.requirementsKept);
    // Index 0 exists only when something was kept. For the row with level -2 the check below shows
    // that the level was raised to 0.
    if (c.requirementsKept > 0) {
      EXPECT_GE(data->EvolutionRequirements()[0].RequiredAbilityLevel(), 0);
    }
  }
}

// Everywhere an ability type is read (a character's starting weapon, a
// testing preset), a name or a member's number is taken and anything else is named.
TEST_F(AbilityDataFileTest, AbilityTypesAreCheckedWhereverTheyAreRead) {
  struct Case {
    const char* name;
    const char* kind;
    const char* text;
    size_t problems;
  };
  // 1001 belongs to an ability and 1003 does not, so being a number is not enough: it must be a
  // member's. The two kinds show that the check goes with the type being read and not with one
  // file format.
  const Case cases[] = {
      {"a number", "CharactersDatabase", R"({"characters": [{"startingAbility": 1001}]})", 0},
      {"a name", "CharactersDatabase", R"({"characters": [{"startingAbility": "VeteranBow"}]})", 0},
      {"a number no ability has", "CharactersDatabase", R"({"characters": [{"startingAbility": 1003}]})", 1},
      {"a name no ability has", "PresetData", R"({"abilities": [{"ability": "Lasso", "level": 1}]})", 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const Engine::AssetKind* kind = Engine::TypeRegistry::Instance().FindAssetKind(c.kind);
    ASSERT_NE(kind, nullptr);
    std::vector<Engine::ContentProblem> problems;
    Engine::ReadContext ctx("file.json", nullptr, &problems);
    // The object read is thrown away, since the count of problems is all that matters here.
    Engine::ReadAssetOfKind(*kind, Engine::Json::parse(c.text), ctx);
    EXPECT_EQ(problems.size(), c.problems);
  }
}

TEST(AbilityDataTest, UpgradeRaisesOnlyForALevelTheAbilityHas) {
  PierceAbilityData data;
  // Three levels make 0, 1 and 2 the valid indexes.
  data.levels.resize(3);
  std::vector<int32_t> raised;
  data.onAbilityUpgraded.Add([&](int32_t level) { raised.push_back(level); });
  // Covers one below the range, both of its ends, one past it and one far beyond. Only 0 and 2
  // reach the listener, and the rest pass without an event.
  for (int32_t level : {-1, 0, 2, 3, 100}) data.Upgrade(level);
  EXPECT_EQ(raised, (std::vector<int32_t>{0, 2}));
}

TEST(AbilityDataTest, ClampLevelKeepsUntrustedIndexesInsideTheLevels) {
  PierceAbilityData data;
  // With no levels the result is 0, which is still not an index that can be read. A caller has to
  // check for an empty list itself.
  EXPECT_EQ(data.ClampLevel(3), 0) << "no levels at all";
  data.levels.resize(3);
  // With three levels, -5 becomes 0, and both 3 and INT32_MAX become 2, the last index.
  for (auto [in, out] : std::vector<std::pair<int32_t, int32_t>>{{-5, 0}, {0, 0}, {2, 2}, {3, 2}, {INT32_MAX, 2}}) {
    EXPECT_EQ(data.ClampLevel(in), out) << in;
  }
}

TEST(AbilityDataTest, TextsFallBackToTheAuthoredOnesWithoutALocalizedText) {
  MagnetAbilityData data;
  data.title = "Magnet";
  data.description = "Pull gems";
  EXPECT_EQ(data.GetLocalizedTitle(), "Magnet") << "no key";
  // From here on there is a key, but no service that could look it up. The authored text must come
  // back, not the key or an empty string.
  data.titleLocalizationKey = "ability_magnet_title";
  data.descriptionLocalizationKey = "ability_magnet_description";
  EXPECT_EQ(data.GetLocalizedTitle(), "Magnet") << "no localization service";
  EXPECT_EQ(data.GetLocalizedDescription(), "Pull gems");
}

TEST(AbilityDataTest, EveryTypeHasItsOwnClass) {
  // Each member of the catalogue is the type of exactly one kind.
  std::vector<AbilityType> classTypes;
// The kinds list calls this macro once per kind with four arguments. It makes a default object of
// the data class, asks it for its type and ignores the other three, so what is tested is the
// class's answer and not the type written in the list.
#define BRANNOCH_CLASS_TYPE_(Data, Level, Type, Weapon) classTypes.push_back(Data().ClassType());
  BRANNOCH_ABILITY_KINDS(BRANNOCH_CLASS_TYPE_)
#undef BRANNOCH_CLASS_TYPE_
  const auto& names = Engine::EnumNames<AbilityType>::VALUES;
  // Equal counts here, together with exactly one match for each name below, mean that no type
  // lacks a class and no two classes share one.
  ASSERT_EQ(classTypes.size(), std::size(names));
  for (const auto& [name, value] : names) {
    // The name table holds plain values, so each is cast back to the enum before it is compared.
    EXPECT_EQ(std::count(classTypes.begin(), classTypes.end(), static_cast<AbilityType>(value)), 1) << name;
  }
}

}  // namespace
