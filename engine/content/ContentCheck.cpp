#include "engine/content/ContentCheck.h"

#include <algorithm>
#include <filesystem>

#include "engine/content/AssetStore.h"
#include "engine/content/ObjectLoader.h"
#include "engine/content/TypeRegistry.h"
#include "engine/scene/Scene.h"

namespace Engine {
namespace fs = std::filesystem;

ContentCheckResult CheckContent(const std::string& contentRoot) {
  ContentCheckResult result;
  std::error_code ec;
  if (!fs::is_directory(contentRoot, ec)) {
    result.problems.push_back({contentRoot, "/", "not a folder"});
    return result;
  }
  std::vector<std::string> files;
  for (auto it = fs::recursive_directory_iterator(contentRoot, ec); !ec && it != fs::recursive_directory_iterator();
       it.increment(ec)) {
    if (it->is_regular_file() && it->path().extension() == ".json") {
      files.push_back(fs::relative(it->path(), contentRoot).generic_string());
    }
  }
  std::sort(files.begin(), files.end());

  AssetStore assets(contentRoot);
  for (const std::string& file : files) {
    ++result.filesChecked;
    ReadContext ctx(file, &assets, &result.problems);
    auto json = assets.ReadJson(file, &ctx);
    if (!json) continue;
    if (!json->is_object() || !json->contains("kind") || !(*json)["kind"].is_string()) {
      ctx.Problem("every content file is an object with a \"kind\"");
      continue;
    }
    const std::string kind = (*json)["kind"].get<std::string>();
    if (kind == "Scene") {
      Scene scratch(file, -1, false);
      LoadSceneRoots(*json, scratch, 0, SIZE_MAX, ctx, assets);
      ctx.ResolveReferences();
      for (auto it = json->begin(); it != json->end(); ++it) {
        if (it.key() != "kind" && it.key() != "objects") {
          ctx.Push(it.key());
          ctx.Problem("unknown member \"" + it.key() + "\" of a scene; ignored");
          ctx.Pop();
        }
      }
    } else if (kind == "Template") {
      // Through the store, so templates used by others are read once and their
      // problems land in this file's list.
      assets.LoadTemplate(file, nullptr);
    } else if (kind == "BuildSettings") {
      const Json& scenes = json->value("scenes", Json());
      ctx.Push("scenes");
      if (!scenes.is_array()) ctx.Problem("scenes must be a list");
      for (size_t i = 0; scenes.is_array() && i < scenes.size(); ++i) {
        ctx.Push(i);
        const Json& entry = scenes[i];
        const Json fileField = entry.is_object() ? entry.value("file", Json()) : Json();
        if (!fileField.is_string() || !(entry.is_object() && entry.value("name", Json()).is_string())) {
          ctx.Problem("each scene needs a name and a file");
        } else if (auto full = assets.Resolve(fileField.get<std::string>()); !full || !fs::exists(*full)) {
          ctx.Problem("scene file " + fileField.dump() + " not found");
        }
        ctx.Pop();
      }
      ctx.Pop();
    } else if (TypeRegistry::Instance().FindAssetKind(kind) != nullptr) {
      assets.LoadAsset(file, kind, nullptr);
    } else {
      ctx.Push("kind");
      ctx.Problem("unknown kind \"" + kind + "\"");
      ctx.Pop();
    }
  }
  // Problems found while loading templates and assets through the store.
  for (const ContentProblem& p : assets.Problems()) result.problems.push_back(p);
  return result;
}

}  // namespace Engine
