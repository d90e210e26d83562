// The game's window carries the installed icon; an icon that cannot be read
// costs the window nothing but says so.
#include <gtest/gtest.h>

#include <string>

#include "engine/log/Log.h"
#include "engine/platform/sdl/SdlPlatform.h"
#include "game/app/GameWorld.h"

namespace {

TEST(WindowIconTest, TheDesktopGameAsksForTheBuiltIcon) {
  const Brannoch::GameWorldDef def = Brannoch::DesktopGameDef("content", "/opt/brannoch/assets");
  EXPECT_EQ(def.window.iconFile, "/opt/brannoch/assets/icons/brannoch_128.png");
  // With an empty asset root the path must stay empty, not become "/icons/brannoch_128.png", which
  // would point at the filesystem root.
  EXPECT_TRUE(Brannoch::DesktopGameDef("content", "").window.iconFile.empty()) << "no assets, no icon";
}

TEST(WindowIconTest, TheBuiltIconIsSetAndABrokenOneIsOnlyLogged) {
  struct Case {
    const char* what;
    std::string file;
    int warnings;
  };
  // The last two cases fail at different stages: one path has nothing to open, the other opens but
  // holds JSON instead of an image. Each must log exactly one warning.
  const Case cases[] = {
      {"the built icon", std::string(BRANNOCH_ASSET_OUTPUT_DIR) + "/icons/brannoch_128.png", 0},
      {"a missing file", std::string(BRANNOCH_ASSET_OUTPUT_DIR) + "/icons/no_such_icon.png", 1},
      {"not an image", std::string(BRANNOCH_CONTENT_DIR) + "/scenes/build.json", 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // Declared before the platform because the icon is loaded during its construction; a new
    // capture per case keeps earlier warnings out of the count.
    Engine::LogCapture logs;
    Engine::SdlPlatform platform({.title = "icon test", .width = 64, .height = 64, .hidden = true, .iconFile = c.file});
    EXPECT_TRUE(platform.IsReady());
    EXPECT_EQ(logs.Count("platform.window_icon"), c.warnings);
  }
}

}  // namespace
