#pragma once
// The names of the three scenes the game moves between. A build may rename
// them here without touching code.
#include <string>
#include <string_view>

#include "engine/core/Fields.h"

namespace Brannoch {

struct ProjectSettings {
  static constexpr std::string_view KIND = "ProjectSettings";

  std::string mainMenuSceneName = "Main Menu";
  std::string gameSceneName = "Game";
  std::string loadingSceneName = "Loading Screen";

  const std::string& MainMenuSceneName() const { return mainMenuSceneName; }
  const std::string& GameSceneName() const { return gameSceneName; }
  const std::string& LoadingSceneName() const { return loadingSceneName; }

  void Fields(Engine::FieldVisitor& v) {
    v("mainMenuSceneName", mainMenuSceneName);
    v("gameSceneName", gameSceneName);
    v("loadingSceneName", loadingSceneName);
  }
};

}  // namespace Brannoch
