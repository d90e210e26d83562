#pragma once
// The keys of the game's own records. Currency indicators add authored keys
// (currency ids) beside these.
#include <array>
#include <string_view>

namespace Brannoch::Save {

inline constexpr std::string_view STAGE_SAVE_KEY = "Stage";
inline constexpr std::string_view GOLD_SAVE_KEY = "gold";
inline constexpr std::string_view TEMP_GOLD_SAVE_KEY = "temp_gold";
inline constexpr std::string_view CHARACTERS_SAVE_KEY = "Characters";
inline constexpr std::string_view UPGRADES_SAVE_KEY = "Upgrades Save";
inline constexpr std::string_view ABILITIES_SAVE_KEY = "Abilities Save";
inline constexpr std::string_view AUDIO_SAVE_KEY = "Audio";
inline constexpr std::string_view VIBRATION_SAVE_KEY = "Vibration";
inline constexpr std::string_view INPUT_SAVE_KEY = "Input";
// The rebound controls, kept beside "Input" by the input service.
inline constexpr std::string_view INPUT_BINDINGS_SAVE_KEY = "Input Bindings";

inline constexpr std::array<std::string_view, 10> KNOWN_SAVE_KEYS = {
    STAGE_SAVE_KEY,     GOLD_SAVE_KEY,  TEMP_GOLD_SAVE_KEY, CHARACTERS_SAVE_KEY, UPGRADES_SAVE_KEY,
    ABILITIES_SAVE_KEY, AUDIO_SAVE_KEY, VIBRATION_SAVE_KEY, INPUT_SAVE_KEY,      INPUT_BINDINGS_SAVE_KEY,
};

}  // namespace Brannoch::Save
