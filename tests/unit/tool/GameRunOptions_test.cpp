// The options of the headless game run: every value a typo could give is
// refused with the option's name, the combinations that cannot mean anything
// are refused, and the player's own data folder is never used.
#include "apps/brannoch-tool/GameRunOptions.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "tests/fixtures/TempFolder.h"

namespace {

using Tool::GameRunOptions;
using Tool::ReadGameRunOptions;

// Passes argument lists to ReadGameRunOptions and checks both parts of the result: the options,
// and an error text that is empty when the list is accepted. Refusals are matched by a part of
// that text, so the rest of the wording may change. The folder checks work on real directories in
// a temporary tree and pass the player's folder as an argument. The last test changes the process
// environment, so it must put both variables back before it ends.
TEST(GameRunOptionsTest, EveryOptionIsReadAndDefaultsHold) {
  const GameRunOptions defaults = ReadGameRunOptions({}).options;
  EXPECT_TRUE(defaults.dataDir.empty());
  EXPECT_FALSE(defaults.stage);
  EXPECT_FALSE(defaults.character);
  EXPECT_EQ(defaults.seed, 1u);
  EXPECT_FALSE(defaults.continueRun);
  EXPECT_FALSE(defaults.bot);
  EXPECT_EQ(defaults.seconds, GameRunOptions::MAX_SECONDS);
  EXPECT_TRUE(defaults.screenshot.empty());

  // The seed is 2^64 - 1, the largest uint64_t, so a reader that went through a signed integer or
  // a double would lose it. --bot stands before --seconds to show that a flag leaves the next
  // argument alone.
  const auto read =
      ReadGameRunOptions({"--stage", "2", "--character", "1", "--seed", "18446744073709551615", "--bot", "--seconds",
                          "12.5", "--screenshot", "shot.png", "--data-dir", "d", "--content", "c"});
  ASSERT_EQ(read.error, "");
  const GameRunOptions& o = read.options;
  EXPECT_EQ(o.stage, 2);
  EXPECT_EQ(o.character, 1);
  EXPECT_EQ(o.seed, 18446744073709551615u);
  EXPECT_TRUE(o.bot);
  EXPECT_DOUBLE_EQ(o.seconds, 12.5);
  EXPECT_EQ(o.screenshot, "shot.png");
  EXPECT_EQ(o.dataDir, "d");
  EXPECT_EQ(o.contentRoot, "c");

  const auto continued = ReadGameRunOptions({"--continue", "--data", "d"});
  ASSERT_EQ(continued.error, "");
  EXPECT_TRUE(continued.options.continueRun);
  EXPECT_EQ(continued.options.dataDir, "d");  // --data is the same as --data-dir
}

TEST(GameRunOptionsTest, AbilitiesAreReadByTheirTypeNamesInOrder) {
  // Not in alphabetical order, so a reader that sorted the names would fail the comparison.
  const auto read = ReadGameRunOptions({"--abilities", "Pierce,Magnet,WoodenWand"});
  ASSERT_EQ(read.error, "");
  EXPECT_EQ(read.options.abilities, (std::vector{Brannoch::AbilityType::Pierce, Brannoch::AbilityType::Magnet,
                                                 Brannoch::AbilityType::WoodenWand}));
  EXPECT_TRUE(ReadGameRunOptions({}).options.abilities.empty());
}

TEST(GameRunOptionsTest, APresetIsNamedAndTheListIsAFlag) {
  const auto read = ReadGameRunOptions({"--preset", "boss-OgreWarrior", "--character", "1", "--bot"});
  ASSERT_EQ(read.error, "");
  EXPECT_EQ(read.options.preset, "boss-OgreWarrior");
  EXPECT_FALSE(read.options.listPresets);
  EXPECT_TRUE(ReadGameRunOptions({"--list-presets"}).options.listPresets);
}

TEST(GameRunOptionsTest, BadValuesAndCombinationsAreRefusedByName) {
  struct Case {
    std::vector<std::string> args;
    std::string said;  // a part of the error
  };
  // 2147483648 is one past the largest int32_t, and 86401 seconds is one past a day. A lone
  // --seconds fails for want of a value, but an empty string counts as a value and is refused by
  // what the option expects. "Magnet," splits into "Magnet" and an empty name, which is the one
  // the error quotes.
  const Case cases[] = {
      {{"--stage", "-1"}, "--stage: expected"},
      {{"--stage", "2147483648"}, "--stage: expected"},
      {{"--stage", "1x"}, "--stage: expected"},
      {{"--character", ""}, "--character: expected"},
      {{"--seed", "-3"}, "--seed: expected"},
      {{"--seconds", "nan"}, "--seconds: expected"},
      {{"--seconds", "86401"}, "--seconds: expected"},
      {{"--seconds"}, "--seconds needs a value"},
      {{"--data-dir", ""}, "--data-dir: expected a folder"},
      {{"--screenshot", ""}, "--screenshot: expected a file name"},
      {{"--bot", "yes"}, "unexpected argument \"yes\""},
      {{"--speed", "2"}, "unknown option --speed"},
      {{"--continue", "--data-dir", "d", "--stage", "1"}, "drop --stage"},
      {{"--continue", "--data-dir", "d", "--character", "1"}, "drop --character"},
      {{"--continue"}, "--continue needs --data-dir"},
      {{"--abilities", "Magnet,Fireballl"}, "--abilities: \"Fireballl\" is no ability type"},
      {{"--abilities", "magnet"}, "\"magnet\" is no ability type"},
      {{"--abilities", "Magnet,"}, "\"\" is no ability type"},
      {{"--abilities", ""}, "\"\" is no ability type"},
      {{"--preset", ""}, "--preset: expected a preset's name"},
      {{"--preset", "boss-OgreWarrior", "--stage", "1"},
       "--preset chooses its own stage and starts a fresh run: drop --stage"},
      {{"--preset", "boss-OgreWarrior", "--continue", "--data-dir", "d"}, "drop --continue"},
      {{"--list-presets", "x"}, "unexpected argument \"x\""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::PrintToString(c.args));
    const auto read = ReadGameRunOptions(c.args);
    // An accepted list leaves the error empty, so find gives npos and the row fails, as it does
    // for the wrong message.
    EXPECT_NE(read.error.find(c.said), std::string::npos) << read.error;
  }
}

TEST(GameRunOptionsTest, ThePlayersOwnFolderIsRefusedAndOthersAreNot) {
  Testing::TempFolder temp;
  const std::string players = temp.Path() + "/home/.local/share/brannoch/";
  std::filesystem::create_directories(players);
  std::ofstream(temp.Path() + "/a_file") << "x";
  struct Case {
    std::string folder;
    bool refused;
  };
  // The refusal depends on where a path leads, not on how it is spelled. "other" is not on disk,
  // so its ".." must be resolved without it. "brannoch-tests" begins with the same text as the
  // player's folder yet is its sibling, so a plain prefix comparison would refuse it. The parent
  // "home" is allowed.
  const Case cases[] = {
      {players, true},
      {temp.Path() + "/home/.local/share/brannoch", true},  // without the slash
      {temp.Path() + "/home/.local/share/other/../brannoch", true},
      {players + "runs/one", true},  // inside it, even when missing
      {temp.Path() + "/home/.local/share/brannoch-tests", false},
      {temp.Path() + "/home", false},
      {temp.Path() + "/new/folder", false},
      {temp.Path() + "/a_file", true},  // not a folder
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.folder);
    EXPECT_EQ(!Tool::RefuseDataFolder(c.folder, players).empty(), c.refused);
  }
  // A link to the player's folder is the player's folder.
  std::filesystem::create_directory_symlink(players, temp.Path() + "/link");
  EXPECT_FALSE(Tool::RefuseDataFolder(temp.Path() + "/link", players).empty());
}

TEST(GameRunOptionsTest, ThePlayersFolderFollowsTheEnvironmentAsTheGameFindsIt) {
  const char* savedData = std::getenv("XDG_DATA_HOME");
  const char* savedHome = std::getenv("HOME");
  // Copied because setenv and unsetenv may invalidate the text getenv points to; afterwards the
  // old pointers serve only to tell whether the variable was set.
  const std::string data = savedData != nullptr ? savedData : "";
  const std::string home = savedHome != nullptr ? savedHome : "";
  setenv("XDG_DATA_HOME", "/x/data", 1);
  setenv("HOME", "/x/home", 1);
  EXPECT_EQ(Tool::PlayersDataFolder(), "/x/data/brannoch/");
  unsetenv("XDG_DATA_HOME");
  EXPECT_EQ(Tool::PlayersDataFolder(), "/x/home/.local/share/brannoch/");
  setenv("XDG_DATA_HOME", "relative", 1);  // not absolute: ignored, as the base-directory rules say
  EXPECT_EQ(Tool::PlayersDataFolder(), "/x/home/.local/share/brannoch/");
  // A variable that was absent is removed again, since setting it to an empty string would leave
  // it defined. The checks above are EXPECT, not ASSERT, so a failed one still reaches these two
  // lines.
  savedData != nullptr ? setenv("XDG_DATA_HOME", data.c_str(), 1) : unsetenv("XDG_DATA_HOME");
  savedHome != nullptr ? setenv("HOME", home.c_str(), 1) : unsetenv("HOME");
}

}  // namespace
