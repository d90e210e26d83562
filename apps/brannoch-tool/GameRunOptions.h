#pragma once
// The options of `brannoch-tool run` without a SCENE: the whole game played
// headless from its first scene. They are a contract scripts, tests and
// benchmarks rely on: add options, never rename one.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "game/abilities/AbilityType.h"

namespace Tool {

struct GameRunOptions {
  std::string contentRoot;                       // --content; empty: the game's content/ folder
  std::string dataDir;                           // --data-dir; empty: a fresh temporary folder, removed after the run
  std::optional<int32_t> stage;                  // --stage; the stage the menus select (unlocked when not reached yet)
  std::optional<int32_t> character;              // --character; the hero the menus select (owned from then on)
  uint64_t seed = 1;                             // --seed; the world's random stream and the bot's
  bool continueRun = false;                      // --continue: the lobby's Continue instead of Play
  double seconds = MAX_SECONDS;                  // --seconds; game seconds of the stage before it stops as "running"
  bool bot = false;                              // --bot: a bot steers the hero
  std::string screenshot;                        // --screenshot; empty: nothing drawn
  std::vector<Brannoch::AbilityType> abilities;  // --abilities A,B; held from the start beside the hero's weapon
  bool listPresets = false;                      // --list-presets: print the testing presets' names and stop
  std::string preset;                            // --preset NAME; a testing preset (see --list-presets)

  static constexpr double MAX_SECONDS = 86400.0;  // a day of game time: every stage ends well before
};

struct GameRunArguments {
  GameRunOptions options;
  std::string error;  // set when refused: names the option at fault (exit 2)
};

// Reads the options after `run`. Refuses a bad value, an empty folder or
// file name, and --continue beside --stage or --character (a continued run
// plays the stage and hero it was saved with) or without --data-dir (a fresh
// folder holds no run to continue). --abilities takes AbilityType names
// separated by commas and refuses a name that is none. --preset chooses the
// stage itself, so it refuses --stage and --continue beside it.
GameRunArguments ReadGameRunOptions(const std::vector<std::string>& args);

// The player's own data folder as the game finds it on this machine
// ($XDG_DATA_HOME/brannoch/, else $HOME/.local/share/brannoch/); empty when
// neither variable is set.
std::string PlayersDataFolder();
// Empty when `folder` may hold a headless run's save; otherwise why not: it
// is the player's own folder or inside it, or it exists and is not a folder.
std::string RefuseDataFolder(const std::string& folder, const std::string& playersFolder);

}  // namespace Tool
