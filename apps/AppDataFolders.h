#pragma once
// The game's and the tool's content and asset folders: the installed ones
// beside the executable (bin/../share/brannoch/) when the program runs
// installed, else the source tree's content and the build tree's assets it
// was built with.
#include "engine/platform/DataFolders.h"

inline const Engine::DataFolders& AppDataFolders() {
  static const Engine::DataFolders folders =
      Engine::FindDataFolders(Engine::ExecutableFolder(), BRANNOCH_INSTALLED_DATA_DIR,
                              Engine::DataFolders{.content = BRANNOCH_CONTENT_DIR, .assets = BRANNOCH_ASSET_DIR});
  return folders;
}
