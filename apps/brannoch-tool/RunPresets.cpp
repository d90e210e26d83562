/*
 * Derives the named starts from the game's own content, so a boss or quest added to the data gets
 * its preset without a list to maintain here. ListTestingPresets walks the stage timelines for
 * boss clips and then the quest manager's template for quests; FindTestingPreset searches that
 * list by name. PresetDataFor then turns the chosen entry and a character id into the start data:
 * time, hero level and abilities.
 */
#include "apps/brannoch-tool/RunPresets.h"

#include <string_view>

#include "apps/brannoch-tool/GameDatabases.h"
#include "engine/content/AssetStore.h"
#include "engine/core/Fields.h"
#include "engine/timeline/TimelineAsset.h"
#include "game/abilities/AbilityType.h"
#include "game/bosses/BossTrack.h"
#include "game/bosses/BossfightData.h"
#include "game/player/CharacterData.h"
#include "game/quests/QuestManager.h"

namespace Tool {

namespace {

// A boss preset's hero: far enough into a run to have a build.
constexpr int32_t BOSS_PRESET_XP_LEVEL = 15;

}  // namespace

std::vector<TestingPreset> ListTestingPresets(Engine::AssetStore& assets) {
  std::vector<TestingPreset> presets;
  const auto* stages = assets.Load<Brannoch::StagesDatabase>(STAGES_DATABASE);
  // May be null: the boss loop then adds nothing, but the quest presets are still listed.
  if (stages == nullptr) return presets;
  // A clip whose boss has no fight is skipped by the run: no preset for it.
  const auto* fights = assets.Load<Brannoch::Bossfight::BossfightDatabase>(BOSSFIGHT_DATABASE);
  for (int32_t id = 0; id < stages->StagesCount(); ++id) {
    const Engine::TimelineAsset* timeline = stages->GetStage(id)->timeline.Get();
    if (timeline == nullptr) continue;
    for (const auto& track : timeline->tracks) {
      // Only boss tracks matter here; the clips of other tracks never become presets.
      if (track->TypeName() != Brannoch::Bossfight::BossTrack::TYPE_NAME) continue;
      for (const auto& clip : track->clips) {
        const auto* boss = dynamic_cast<const Brannoch::Bossfight::Boss*>(clip.get());
        if (boss == nullptr || fights == nullptr || fights->GetBossfight(boss->bossType) == nullptr) continue;
        const std::string name = "boss-" + std::string(Brannoch::Bossfight::BossTypeName(boss->bossType));
        bool known = false;
        // The name is the key, so the first clip of a boss wins: one that appears in stage 1 and
        // again in stage 4 gets a single preset, with stage 1 and that clip's start.
        for (const TestingPreset& p : presets) known = known || p.name == name;
        if (!known) presets.push_back({.name = name, .stage = id, .startTime = clip->start});
      }
    }
  }
  // "quest-<stage>": the quest's stage from its start, with a hero that lives long enough to finish it.
  if (Engine::GameObject* manager = assets.LoadTemplate(QUEST_MANAGER_TEMPLATE)) {
    if (const auto* quests = manager->GetComponent<Game::Quests::QuestManager>()) {
      for (const Game::Quests::QuestStageConfig& quest : quests->stageQuests) {
        // A quest may name a stage that the database lacks; a preset for it would have nothing to
        // start.
        if (stages->GetStage(quest.stageId) == nullptr) continue;
        const std::string name = "quest-" + std::to_string(quest.stageId);
        bool known = false;
        for (const TestingPreset& p : presets) known = known || p.name == name;
        if (!known) presets.push_back({.name = name, .stage = quest.stageId, .startTime = 0.0});
      }
    }
  }
  return presets;
}

// Builds the whole list on each call and returns a copy of the match, so the result does not
// depend on the list's lifetime. An unknown name gives nullopt.
std::optional<TestingPreset> FindTestingPreset(Engine::AssetStore& assets, const std::string& name) {
  for (TestingPreset& preset : ListTestingPresets(assets)) {
    if (preset.name == name) return preset;
  }
  return std::nullopt;
}

Brannoch::PresetData PresetDataFor(Engine::AssetStore& assets, const TestingPreset& preset, int32_t character) {
  using Brannoch::AbilityType;
  Brannoch::PresetData data;
  data.startTime = static_cast<float>(preset.startTime);
  // Quest presets get this level too, as nothing here depends on the preset's kind.
  data.xpLevel = BOSS_PRESET_XP_LEVEL;
  // Stays the weapon when the characters database does not load, the id is unknown or the hero has
  // no starting ability.
  AbilityType weapon = AbilityType::WoodenWand;
  if (const auto* heroes = assets.Load<Brannoch::CharactersDatabase>(CHARACTERS_DATABASE)) {
    const Brannoch::CharacterData* hero = heroes->GetCharacterData(character);
    if (hero != nullptr && hero->HasStartingAbility()) weapon = hero->StartingAbility();
  }
  // Levels are indexes; the ability manager clamps one past an ability's last.
  data.abilities = {{weapon, 4},
                    {AbilityType::Damage, 3},
                    {AbilityType::MaxHP, 3},
                    {AbilityType::DamageReduction, 2},
                    {AbilityType::Cooldown, 2},
                    {AbilityType::MoveSpeed, 2}};
  return data;
}

}  // namespace Tool
