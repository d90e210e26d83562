#pragma once
// The databases the game's scenes name (the lobby and the stage controller,
// the player template), as the headless run reads them: --stage and
// --character are checked against them, and the testing presets come from them.
namespace Tool {

inline constexpr const char* STAGES_DATABASE = "stages/stages_database.json";
inline constexpr const char* CHARACTERS_DATABASE = "player/characters_database.json";
inline constexpr const char* BOSSFIGHT_DATABASE = "bosses/bossfight_database.json";
// The game scene's quest manager, which holds every stage's quest.
inline constexpr const char* QUEST_MANAGER_TEMPLATE = "templates/quests/quest_manager.json";

}  // namespace Tool
