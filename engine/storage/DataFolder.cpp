/*
 * Chooses the data folder from two cached strings: an override wins, otherwise the platform is
 * asked on first use. Setting the override before that first call keeps the default folder from
 * being looked up or created.
 */
#include "engine/storage/DataFolder.h"

#include <SDL2/SDL_filesystem.h>
#include <SDL2/SDL_error.h>
#include <SDL2/SDL_stdinc.h>

#include "engine/log/Log.h"

namespace Engine::Storage {
namespace {
std::string g_override;
std::string g_default;
bool g_defaultResolved = false;
}  // namespace

const std::string& PersistentDataPath() {
  if (!g_override.empty()) return g_override;
  if (!g_defaultResolved) {
    // Set before the attempt, so a failure is remembered too: it is logged once and later calls
    // return the empty path.
    g_defaultResolved = true;
    // An empty organisation gives <data home>/brannoch/ rather than a nested folder.
    if (char* path = SDL_GetPrefPath("", "brannoch")) {
      g_default = path;
      SDL_free(path);
      if (!g_default.empty() && g_default.back() != '/') g_default += '/';
    } else {
      Log::Write(LogLevel::Error, "storage.no_data_folder", std::string("No persistent data folder: ") + SDL_GetError());
    }
  }
  return g_default;
}

void SetPersistentDataPath(const std::string& folder) {
  g_override = folder;
  if (!g_override.empty() && g_override.back() != '/') g_override += '/';
}

}  // namespace Engine::Storage
