/*
 * Turns the words after `run` into options and judges which data folder such a run may write to.
 * The words are first split into names and values, each value is checked as it is read, and
 * options that exclude each other are compared last, when all of them are known. The first problem
 * found ends the reading with its text in `error`, which RunGame looks at before it uses any
 * option. The folder is judged in a separate step, which RunGame takes only for a folder named by
 * the caller.
 */
#include "apps/brannoch-tool/GameRunOptions.h"

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <limits>

#include "apps/brannoch-tool/ToolArguments.h"
#include "engine/core/Fields.h"

namespace Tool {

namespace {

// Ids are kept as int32_t, so with this upper bound the cast of a parsed id cannot change its
// value.
constexpr int64_t MAX_ID = std::numeric_limits<int32_t>::max();

// The path made absolute and free of "..", links resolved as far as they exist.
std::filesystem::path Resolved(const std::string& path) {
  std::error_code error;
  // Each step falls back on the one before it: when no absolute path can be formed the given text
  // is only tidied, and when links cannot be resolved the absolute path is used as it is.
  std::filesystem::path absolute = std::filesystem::absolute(path, error);
  if (error) return std::filesystem::path(path).lexically_normal();
  std::filesystem::path resolved = std::filesystem::weakly_canonical(absolute, error);
  return (error ? absolute : resolved).lexically_normal();
}

// True when `inner` is `outer` or lies under it.
bool IsWithin(const std::filesystem::path& inner, const std::filesystem::path& outer) {
  // Compares whole path elements, not characters: /a/brannoch2 is not within /a/brannoch, while
  // /a/brannoch/saves is.
  auto i = inner.begin();
  for (auto o = outer.begin(); o != outer.end(); ++o, ++i) {
    if (o->empty()) continue;  // the trailing "/" of a folder
    if (i == inner.end() || *i != *o) return false;
  }
  return true;
}

// The names of an --abilities list; an error naming the first one that is
// no ability type, else empty.
std::string ReadAbilities(const std::string& list, std::vector<Brannoch::AbilityType>& out) {
  size_t start = 0;
  // `<=` rather than `<` so that an empty name is seen and refused, both in an empty list and
  // after a trailing comma. "Magnet,Pierce" has 13 characters: the first name ends at 6, the
  // second starts at 7 and ends at 13, and start becomes 14, which ends the loop.
  while (start <= list.size()) {
    const size_t comma = std::min(list.find(',', start), list.size());
    const std::string name = list.substr(start, comma - start);
    bool found = false;
    for (const auto& [member, value] : Engine::EnumNames<Brannoch::AbilityType>::VALUES) {
      if (member == name) {
        // Names are appended in the order given and repeats are kept; those read before a bad name
        // stay in `out`, so the caller has to look at the error first.
        out.push_back(static_cast<Brannoch::AbilityType>(value));
        found = true;
        break;
      }
    }
    if (!found) {
      return "--abilities: \"" + name +
             "\" is no ability type; give AbilityType names separated by commas, such as Magnet,Pierce";
    }
    start = comma + 1;
  }
  return {};
}

}  // namespace

GameRunArguments ReadGameRunOptions(const std::vector<std::string>& args) {
  GameRunArguments read;
  GameRunOptions& o = read.options;
  const OptionList list = ReadOptions(args, 0,
                                      {"--data-dir", "--data", "--content", "--stage", "--character", "--seed",
                                       "--seconds", "--screenshot", "--abilities", "--preset"},
                                      {"--continue", "--bot", "--list-presets"});
  if (!list.error.empty()) {
    read.error = list.error;
    return read;
  }
  bool dataDirGiven = false;
  for (const auto& [name, value] : list.values) {
    if (name == "--data-dir" || name == "--data" || name == "--content" || name == "--screenshot") {
      if (value.empty()) {
        read.error = BadValue(name, name == "--screenshot" ? "a file name" : "a folder", value);
        return read;
      }
      if (name == "--content") {
        o.contentRoot = value;
      } else if (name == "--screenshot") {
        o.screenshot = value;
      } else {
        // --data is another spelling of --data-dir; if both are listed, the later one stays.
        o.dataDir = value;
        dataDirGiven = true;
      }
    } else if (name == "--stage" || name == "--character") {
      const auto id = ParseInteger(value, 0, MAX_ID);
      if (!id) {
        read.error = BadValue(name, "a whole number from 0 to 2147483647", value);
        return read;
      }
      (name == "--stage" ? o.stage : o.character) = static_cast<int32_t>(*id);
    } else if (name == "--seed") {
      const auto seed = ParseUnsigned(value);
      if (!seed) {
        read.error = BadValue(name, "a whole number from 0 to 2^64-1", value);
        return read;
      }
      o.seed = *seed;
    } else if (name == "--seconds") {
      const auto seconds = ParseNumber(value, 0.0, GameRunOptions::MAX_SECONDS);
      if (!seconds) {
        read.error = BadValue(name, "a number of seconds from 0 to 86400", value);
        return read;
      }
      o.seconds = *seconds;
    } else if (name == "--abilities") {
      read.error = ReadAbilities(value, o.abilities);
      if (!read.error.empty()) return read;
    } else if (name == "--preset") {
      if (value.empty()) {
        read.error = BadValue(name, "a preset's name (see --list-presets)", value);
        return read;
      }
      o.preset = value;
    } else if (name == "--list-presets") {
      o.listPresets = true;
    } else if (name == "--continue") {
      o.continueRun = true;
    } else if (name == "--bot") {
      o.bot = true;
    }
  }
  // Judged after the loop because the options may come in any order. Only the first conflict is
  // reported, and --stage is named before --character when both are present.
  if (o.continueRun && (o.stage || o.character)) {
    read.error = std::string("--continue plays the run saved in the data folder, with its stage and hero: drop ") +
                 (o.stage ? "--stage" : "--character");
  } else if (!o.preset.empty() && (o.stage || o.continueRun)) {
    // --continue with --stage was already caught above, so exactly one of the two is set here.
    // --character is allowed beside a preset.
    read.error = std::string("--preset chooses its own stage and starts a fresh run: drop ") +
                 (o.stage ? "--stage" : "--continue");
  } else if (o.continueRun && !dataDirGiven) {
    read.error = "--continue needs --data-dir: the temporary folder of a run without one holds no saved run";
  }
  return read;
}

std::string PlayersDataFolder() {
  const char* dataHome = std::getenv("XDG_DATA_HOME");
  // A relative XDG_DATA_HOME is passed over, as the XDG base directory rules ask, and HOME is
  // tried instead.
  if (dataHome != nullptr && dataHome[0] == '/') return std::string(dataHome) + "/brannoch/";
  const char* home = std::getenv("HOME");
  if (home != nullptr && home[0] != '\0') return std::string(home) + "/.local/share/brannoch/";
  return {};
}

std::string RefuseDataFolder(const std::string& folder, const std::string& playersFolder) {
  std::error_code error;
  // A folder that does not exist yet passes this test; only an existing file or other non-folder
  // is refused.
  if (std::filesystem::exists(folder, error) && !std::filesystem::is_directory(folder, error)) {
    return "--data-dir: \"" + folder + "\" exists and is not a folder";
  }
  if (!playersFolder.empty()) {
    // Both sides are resolved the same way before they are compared, so a link or a ".." that
    // leads into the player's folder is recognised.
    const std::filesystem::path mine = Resolved(folder);
    const std::filesystem::path players = Resolved(playersFolder);
    // Inside it too: a run's save would sit among the player's own files.
    if (IsWithin(mine, players)) {
      return "--data-dir: \"" + folder + "\" is the player's own data folder (" + players.string() +
             ") or inside it; a headless run never writes there";
    }
  }
  return {};
}

}  // namespace Tool
