#pragma once
// Loads every content file under a folder the way the game would and lists
// each problem by file and JSON location. brannoch-tool content check runs it.
// Given the build's asset folder it also looks up every sprite, animation
// clip, sound and font file the content names.
#include <string>
#include <vector>

#include "engine/core/Fields.h"

namespace Engine {

struct ContentCheckResult {
  int filesChecked = 0;
  std::vector<ContentProblem> problems;
};

struct ContentCheckDef {
  std::string contentFolder;
  std::string assetFolder;                     // the build's assets/; empty: names are not looked up
  std::string fontFolder = "/usr/share/fonts";  // where font files are, as the game looks
};

ContentCheckResult CheckContent(const ContentCheckDef& def);
// Without the built assets: only the content itself.
ContentCheckResult CheckContent(const std::string& contentRoot);

class AssetStore;
// The checks of a build list (content/scenes/build.json) beyond what the game
// reads: each scene file is a file, and no two scenes share a name.
void CheckBuildSettings(const Json& json, ReadContext& ctx, AssetStore& assets);

}  // namespace Engine
