// The ability manager in a world with a save manager: a run resumed from its
// record (with damaged records too), the testing preset and the hero's
// starting ability checked against the catalogue, evolutions replacing their
// ingredients, the level-up cards on the run's probe (taken by a reader, or
// by the manager itself a frame later), and chests.
#include <gtest/gtest.h>

#include <memory>
#include <utility>
#include <vector>

#include "engine/content/TypeRegistry.h"
#include "engine/storage/DataFolder.h"
#include "engine/storage/PreferenceStore.h"
#include "engine/time/Time.h"
#include "game/abilities/AbilitiesDatabase.h"
#include "game/abilities/AbilityBehavior.h"
#include "game/abilities/AbilityDataKinds.h"
#include "game/abilities/manager/AbilityManager.h"
#include "game/core/RunProbes.h"
#include "game/core/StageData.h"
#include "game/player/CharacterData.h"
#include "game/save/AbilitiesSave.h"
#include "game/save/SaveKeys.h"
#include "game/save/SaveManager.h"
#include "game/save/StageSave.h"
#include "tests/fixtures/TempFolder.h"
#include "tests/fixtures/WorldFixture.h"

namespace Testing {

// An ability that only follows its level: enough for the manager, whatever
// the data's kind.
class LevelOnlyAbility
    : public Brannoch::AbilityBehavior<Brannoch::Abilities::AbilityData, Brannoch::Abilities::AbilityLevel> {
  ENGINE_COMPONENT(LevelOnlyAbility)
};

}  // namespace Testing

namespace {

using namespace Brannoch;
using namespace Brannoch::Abilities;
using Testing::LevelOnlyAbility;

using Levels = std::vector<std::pair<AbilityType, int32_t>>;

// Builds a small catalogue of seven abilities over a real save manager. Tests compare what the
// manager holds with what the record holds, as ordered lists of type and level, so a wrong order
// fails as well as a wrong level.
class AbilityManagerTest : public Testing::WorldTest {
 protected:
  AbilityManagerTest() {
    // The type registry is shared by the whole process while a fixture is built for each test, so
    // the static makes the registration happen once.
    static const bool registered = [] {
      Engine::TypeRegistry::Instance().RegisterComponent<LevelOnlyAbility>();
      return true;
    }();
    (void)registered;
    // The folder and the preferences are set before the save manager exists, so it starts on an
    // empty temporary folder and not on data left by another test.
    Engine::Storage::SetPersistentDataPath(folder.Path());
    Engine::PreferenceStore::ResetDefault();
    saves = Make("Save Manager")->AddComponent<Save::SaveManager>();
    // Both saves are kept as plain pointers obtained from the save manager; they are used only
    // while the world that holds it is alive.
    record = saves->GetSave<Save::AbilitiesSave>(Save::ABILITIES_SAVE_KEY);
    stage = saves->GetSave<Save::StageSave>(Save::STAGE_SAVE_KEY);
    template_ = Make("Ability Template");
    template_->AddComponent<LevelOnlyAbility>();
    // The template is switched off so that it does not act as an ability itself. It still exists
    // in the world, which matters to any count that includes inactive objects.
    template_->SetActive(false);
    stage->resetAbilities = true;  // a new run unless a case says otherwise

    // The number is how many levels the ability has, and levels count from 0: the fireball runs 0
    // to 3, the magnet 0 to 2.
    fireball = &Add<FireballAbilityData>(4, true);
    magnet = &Add<MagnetAbilityData>(3, false);
    damage = &Add<DamageAbilityData>(3, false);
    pierce = &Add<PierceAbilityData>(3, false);
    wand = &Add<WoodenWandWeaponAbilityData>(3, true);
    meteor = &Add<MeteorAbilityData>(2, true);
    meteor->isEvolution = true;
    // Each requirement gives a type, the lowest level needed and whether the evolution removes it.
    // Here a fireball at level 1 is used up, while a magnet at level 0 is enough and stays.
    meteor->evolutionRequirements = {{AbilityType::Fireball, 1, true}, {AbilityType::Magnet, 0, false}};
    heal = &Add<HealEndgameAbilityData>(1, false);
    heal->isEndgameAbility = true;
  }
  // The world is destroyed here and not left to the base class, because its managers point to the
  // catalogue and ability data that are members of this fixture and would die first. The time
  // scale is reset because level-up offers can stop the game.
  ~AbilityManagerTest() override {
    Engine::Time::SetTimeScale(1.0f);
    world.reset();
    Engine::Storage::SetPersistentDataPath("");
    Engine::PreferenceStore::ResetDefault();
  }

  // Creates ability data, gives it the shared template and publishes the longer list to the
  // catalogue. The data sits behind unique_ptr, so the returned reference and the raw pointers in
  // the list stay valid as the vectors grow. The order of the calls is the order of the catalogue.
  template <class T>
  T& Add(int32_t levels, bool active) {
    auto data = std::make_unique<T>();
    data->levels.resize(static_cast<size_t>(levels));
    data->isActiveAbility = active;
    data->prefab = template_;
    T& ref = *data;
    list_.push_back(&ref);
    owned_.push_back(std::move(data));
    db.SetAbilities(list_);
    return ref;
  }

  AbilityManager* MakeManager() {
    Engine::GameObject* object = Make("Ability Manager");
    // The object is inactive while the component is added, so the manager already has its
    // catalogue when it is activated. Init is left to the test.
    object->SetActive(false);
    auto* manager = object->AddComponent<AbilityManager>();
    manager->abilitiesDatabase = Engine::AssetRef<AbilitiesDatabase>("test abilities", &db);
    object->SetActive(true);
    return manager;
  }

  static Levels HeldLevels(const AbilityManager& manager) {
    Levels out;
    for (const HeldAbility& held : manager.Held()) out.emplace_back(held.data->GetAbilityType(), held.level);
    return out;
  }
  // Reads the saved types in their stored order and looks up the level of each, giving the same
  // shape as HeldLevels so that the two can be compared directly.
  Levels RecordLevels() const {
    Levels out;
    for (const AbilityType type : record->GetSavedAbilities()) out.emplace_back(type, record->GetAbilityLevel(type));
    return out;
  }

  Testing::TempFolder folder;
  Save::SaveManager* saves = nullptr;
  Save::AbilitiesSave* record = nullptr;
  Save::StageSave* stage = nullptr;
  AbilitiesDatabase db;
  FireballAbilityData* fireball = nullptr;
  MagnetAbilityData* magnet = nullptr;
  DamageAbilityData* damage = nullptr;
  PierceAbilityData* pierce = nullptr;
  WoodenWandWeaponAbilityData* wand = nullptr;
  MeteorAbilityData* meteor = nullptr;
  HealEndgameAbilityData* heal = nullptr;

 private:
  Engine::GameObject* template_ = nullptr;
  std::vector<AbilityData*> list_;
  std::vector<std::unique_ptr<AbilityData>> owned_;
};

TEST_F(AbilityManagerTest, AResumedRunRebuildsItsRecordAndMendsWhatIsDamaged) {
  const auto unknown = static_cast<AbilityType>(999);
  struct Case {
    const char* name;
    Levels saved;
    Levels held;  // and the record afterwards
    const char* warning;
  };
  // Each damaged entry is either dropped or brought into range: 99 becomes 2, the magnet's last
  // level, and -4 becomes 0. Where an entry is dropped, a sound Damage entry follows it to show
  // that the rest of the record is still read.
  const Case cases[] = {
      {"a sound record, in its order",
       {{AbilityType::Magnet, 2}, {AbilityType::Fireball, 0}},
       {{AbilityType::Magnet, 2}, {AbilityType::Fireball, 0}},
       nullptr},
      {"a type no member has",
       {{unknown, 1}, {AbilityType::Damage, 1}},
       {{AbilityType::Damage, 1}},
       "abilities.unknown_type"},
      {"a member the catalogue lacks",
       {{AbilityType::SteelSword, 0}, {AbilityType::Damage, 0}},
       {{AbilityType::Damage, 0}},
       "abilities.not_in_catalogue"},
      {"a level past the last",
       {{AbilityType::Magnet, 99}},
       {{AbilityType::Magnet, 2}},
       "abilities.level_out_of_range"},
      {"a negative level", {{AbilityType::Fireball, -4}}, {{AbilityType::Fireball, 0}}, "abilities.level_out_of_range"},
      {"an empty record: the hero's weapon and pierce",
       {},
       {{AbilityType::WoodenWand, 0}, {AbilityType::Pierce, 0}},
       nullptr},
  };
  CharacterData hero;
  hero.hasStartingAbility = true;
  hero.startingAbility = AbilityType::WoodenWand;
  for (const Case& k : cases) {
    SCOPED_TRACE(k.name);
    logs.Clear();
    // With this flag off, Init reads the record instead of starting afresh. The record is emptied
    // first because all the cases share one save manager.
    stage->resetAbilities = false;
    record->Clear();
    for (auto [type, level] : k.saved) record->SetAbilityLevel(type, level);
    AbilityManager* manager = MakeManager();
    manager->Init(nullptr, &hero);
    EXPECT_EQ(HeldLevels(*manager), k.held);
    // The repaired list must be written back, otherwise the next resume would meet the same damage
    // again.
    EXPECT_EQ(RecordLevels(), k.held) << "the record is mended too";
    if (k.warning != nullptr) {
      EXPECT_TRUE(logs.Contains(k.warning));
    }
    // The step after Destroy lets the removal finish, so the next case does not run beside the old
    // manager.
    world->Destroy(&manager->GetGameObject());
    Step();
  }
}

TEST_F(AbilityManagerTest, ANewRunStartsFromTheHeroPresetOrWeaponChoiceAndChecksEach) {
  struct Case {
    const char* name;
    bool preset;
    bool heroArmed;
    AbilityType heroWeapon;
    Levels held;
    const char* warning;
  };
  // The hero's weapon is used only when the catalogue has it; otherwise the manager falls back to
  // a weapon choice, which ends at the wand. A preset takes precedence over the hero's weapon:
  // magnet 7 is lowered to 2, the unknown type 555 is dropped and fireball 1 is kept.
  const Case cases[] = {
      {"the hero's weapon", false, true, AbilityType::WoodenWand, {{AbilityType::WoodenWand, 0}}, nullptr},
      {"a hero weapon the catalogue lacks: choose one",
       false,
       true,
       AbilityType::SteelSword,
       {{AbilityType::WoodenWand, 0}},
       "abilities.not_in_catalogue"},
      {"an unarmed hero chooses", false, false, AbilityType::WoodenWand, {{AbilityType::WoodenWand, 0}}, nullptr},
      {"a preset, mended",
       true,
       true,
       AbilityType::WoodenWand,
       {{AbilityType::Magnet, 2}, {AbilityType::Fireball, 1}},
       "abilities.level_out_of_range"},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.name);
    logs.Clear();
    stage->resetAbilities = true;
    // No expected list contains Damage, so a record that was not cleared would fail the
    // comparisons below.
    record->SetAbilityLevel(AbilityType::Damage, 2);  // the last run's, cleared by a new one
    PresetData preset;
    preset.abilities = {{AbilityType::Magnet, 7}, {static_cast<AbilityType>(555), 0}, {AbilityType::Fireball, 1}};
    CharacterData hero;
    hero.hasStartingAbility = k.heroArmed;
    hero.startingAbility = k.heroWeapon;
    AbilityManager* manager = MakeManager();
    manager->Init(k.preset ? &preset : nullptr, &hero);
    // The weapon choice comes after a moment of game time, and nobody takes
    // a card here: the manager takes the first (the only weapon) itself.
    StepSeconds(0.5f);
    EXPECT_EQ(HeldLevels(*manager), k.held);
    EXPECT_EQ(RecordLevels(), k.held);
    if (k.warning != nullptr) {
      EXPECT_TRUE(logs.Contains(k.warning));
    }
    world->Destroy(&manager->GetGameObject());
    Step();
  }
}

TEST_F(AbilityManagerTest, AnEvolutionTakesTheIngredientsItRemovesAndKeepsTheOthers) {
  AbilityManager* manager = MakeManager();
  // With neither a preset nor a hero the manager starts with nothing held, so the abilities added
  // below are the whole run.
  manager->Init(nullptr, nullptr);
  // Level 1 is exactly what the meteor asks of the fireball, and level 0 what it asks of the
  // magnet, so this is the lowest state in which the evolution is available.
  manager->AddAbility(fireball, 1);
  manager->AddAbility(magnet, 0);
  ASSERT_NE(manager->GetAquiredAbility(AbilityType::Fireball), nullptr);
  const auto available = manager->GetAvailableAbilities();
  ASSERT_NE(std::find(available.begin(), available.end(), meteor), available.end());

  manager->ChooseAbility(meteor);
  // The meteor joins at the end at level 0, whatever level the fireball had reached.
  EXPECT_EQ(HeldLevels(*manager), (Levels{{AbilityType::Magnet, 0}, {AbilityType::Meteor, 0}}));
  EXPECT_EQ(RecordLevels(), HeldLevels(*manager));
  EXPECT_EQ(manager->RemovedAbilities(), std::vector{AbilityType::Fireball});
  EXPECT_EQ(manager->GetAquiredAbility(AbilityType::Fireball), nullptr);
  const auto after = manager->GetAvailableAbilities();
  // Losing the fireball must not make it look like an ability never taken; the list of removed
  // types keeps it out of later offers.
  EXPECT_EQ(std::find(after.begin(), after.end(), fireball), after.end()) << "not offered again in this run";
  Step();
  std::vector<LevelOnlyAbility*> live;
  // The step before this lets the fireball's object be destroyed. The second argument includes
  // inactive objects, which is why the template is counted.
  world->FindObjectsOfType(live, true);
  EXPECT_EQ(live.size(), 3u) << "the template, the magnet and the meteor: the base ability's object is gone";
}

TEST_F(AbilityManagerTest, LevelUpCardsWaitOnTheProbeForOneFrameThenTheFirstIsTaken) {
  AbilityManager* manager = MakeManager();
  manager->Init(nullptr, nullptr);
  ICardOffer* offer = world->Services().Get<ICardOffer>();
  // The manager registers itself as the card offer, so choices made through the interface act on
  // the manager directly.
  ASSERT_EQ(offer, manager);
  EXPECT_EQ(offer->OfferedCardCount(), 0);

  manager->OnXpLevelChanged(1);
  ASSERT_EQ(offer->OfferedCardCount(), 3);
  // An index outside the offer gets a default kind instead of reading past the cards.
  EXPECT_EQ(offer->OfferedCardKind(7), Brannoch::CardKind::Passive) << "outside the offer";
  offer->ChooseCard(7);  // outside the offer: ignored
  offer->ChooseCard(-1);
  EXPECT_EQ(offer->OfferedCardCount(), 3);
  offer->ChooseCard(1);
  EXPECT_EQ(offer->OfferedCardCount(), 0);
  ASSERT_EQ(manager->Held().size(), 1u);
  // The type is read back rather than fixed, so the test does not depend on which abilities the
  // offer happened to contain.
  const AbilityType chosen = manager->Held()[0].data->GetAbilityType();
  EXPECT_EQ(RecordLevels(), (Levels{{chosen, 0}})) << "written on the choice";

  int32_t upgradedTo = -1;
  manager->Held()[0].data->onAbilityUpgraded.Add([&](int32_t level) { upgradedTo = level; });
  // Choosing an ability already held raises its level, here from 0 to 1, and tells the data's
  // listeners the new level.
  manager->ChooseAbility(manager->Held()[0].data);
  EXPECT_EQ(upgradedTo, 1);
  EXPECT_EQ(RecordLevels(), (Levels{{chosen, 1}}));

  manager->OnXpLevelChanged(2);
  manager->OnXpLevelChanged(3);  // two level-ups in one frame: two offers in turn
  // The second level-up waits its turn: the count stays at 3 and does not become 6.
  EXPECT_EQ(offer->OfferedCardCount(), 3);
  Step();
  Step();
  Step();
  EXPECT_EQ(offer->OfferedCardCount(), 0);
  // Nobody chooses a card during these steps, so the manager takes one for each of the two offers
  // and logs each time.
  EXPECT_EQ(logs.CountContaining("abilities.card_taken"), 2);
  int32_t levels = 0;
  for (const HeldAbility& held : manager->Held()) levels += held.level + 1;
  // One from the chosen card, one from its upgrade and two from the automatic choices. Adding 1 to
  // each level counts the first level, which is stored as 0.
  EXPECT_EQ(levels, 4) << "every level-up granted exactly one level";
}

TEST_F(AbilityManagerTest, AChestGrantsAtOnceAndAnEmptyOneKeepsTheGameRunning) {
  AbilityManager* manager = MakeManager();
  manager->Init(nullptr, nullptr);
  // With both chances at zero the chest can only be of the lowest tier, which makes the number of
  // rewards certain.
  manager->chestChanceTier5 = 0;
  manager->chestChanceTier3 = 0;
  manager->ShowChest();
  EXPECT_EQ(manager->Held().size(), 1u) << "tier 0: one reward";
  EXPECT_TRUE(logs.Contains("abilities.chest"));
  EXPECT_EQ(RecordLevels(), HeldLevels(*manager));

  // A catalogue without endgame rewards, everything at its last level.
  heal->isEndgameAbility = false;
  AbilitiesDatabase dry;
  // The catalogue now holds the magnet alone, so once that reaches level 2, its last, there is
  // nothing left to grant.
  dry.SetAbilities({magnet});
  manager->abilitiesDatabase = Engine::AssetRef<AbilitiesDatabase>("dry", &dry);
  // The first chest may already have granted the magnet. If it did not, it is added at its last
  // level; if it did, the loop below raises it there one level at a time.
  if (!manager->IsAbilityAquired(AbilityType::Magnet)) manager->AddAbility(magnet, 2);
  while (manager->GetAbilityLevel(AbilityType::Magnet) < 2) manager->ChooseAbility(magnet);
  const Levels before = HeldLevels(*manager);
  logs.Clear();
  EXPECT_FALSE(manager->HasAvailableAbilities());
  manager->ShowChest();
  EXPECT_TRUE(logs.Contains("abilities.empty_chest"));
  EXPECT_EQ(HeldLevels(*manager), before);
  // A chest with nothing to give must not leave the game stopped, since no choice would follow to
  // start it again.
  EXPECT_FLOAT_EQ(Engine::Time::TimeScale(), 1.0f) << "the game goes on";
}

}  // namespace
