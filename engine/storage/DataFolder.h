#pragma once
// The persistent data folder: where the save file and the preference store
// live. By default the platform's per-user folder for "brannoch" (on Linux
// $XDG_DATA_HOME/brannoch/ or ~/.local/share/brannoch/), created when missing.
// Tests and the tool point it elsewhere.
#include <string>

namespace Engine::Storage {

// The folder, always ending in "/". Empty when the platform gives none (the
// log says why); callers then keep their data in memory only.
const std::string& PersistentDataPath();
// Overrides the folder (a trailing "/" is added); an empty path restores the default.
void SetPersistentDataPath(const std::string& folder);

}  // namespace Engine::Storage
