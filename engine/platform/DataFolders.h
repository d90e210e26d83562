#pragma once
// Where a program finds its read-only data (content files, built assets).
// An installed program finds them beside itself, at a fixed path relative
// to its own folder (bin/../share/<app>/), so the install can be moved or
// unpacked anywhere; a program run from its build tree uses the folders it
// was built with. The installed layout wins when it is there.
#include <filesystem>
#include <string>

namespace Engine {

struct DataFolders {
  std::string content;  // the content/ folder
  std::string assets;   // the built assets (atlases, sounds, icons)
  bool installed = false;
};

// The folder of the running program's executable; empty when it cannot tell.
std::filesystem::path ExecutableFolder();

// `installedData` is the data folder relative to the executable's folder
// ("../share/brannoch"); it counts as installed when it holds
// content/scenes/build.json. Otherwise `built` is returned as it is.
DataFolders FindDataFolders(const std::filesystem::path& executableFolder, const std::string& installedData,
                            DataFolders built);

}  // namespace Engine
