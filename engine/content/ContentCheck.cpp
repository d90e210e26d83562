#include "engine/content/ContentCheck.h"

#include <algorithm>
#include <filesystem>
#include <set>

#include "engine/content/AssetCatalog.h"
#include "engine/content/AssetStore.h"
#include "engine/content/ContentFile.h"
#include "engine/content/JsonText.h"
#include "engine/content/ObjectLoader.h"
#include "engine/content/TypeRegistry.h"
#include "engine/core/JsonMembers.h"
#include "engine/scene/Scene.h"

namespace Engine {
namespace fs = std::filesystem;
namespace {

// The .json files to check, in order, and a problem for each folder entry
// that is not a plain part of the folder: a link out of it or a link loop
// (the game would refuse to read through them) and a folder it cannot list.
std::vector<std::string> ListContentFiles(const std::string& root, std::vector<ContentProblem>& problems) {
  std::vector<std::string> files;
  std::error_code ec;
  auto it = fs::recursive_directory_iterator(root, fs::directory_options::none, ec);
  for (; !ec && it != fs::recursive_directory_iterator(); it.increment(ec)) {
    const fs::directory_entry& entry = *it;
    const std::string relative = entry.path().lexically_relative(root).generic_string();
    std::error_code typeEc;
    if (entry.is_symlink(typeEc)) {
      // Links are not followed while listing; the game refuses to read
      // through one that leads out or loops, so each is named here.
      const ContentEntry target = InspectContentEntry(root, relative);
      if (target.kind == ContentEntryKind::LinkOut || target.kind == ContentEntryKind::LinkLoop) {
        problems.push_back({relative, "/", target.why});
        continue;
      }
    }
    std::error_code dirEc;
    if (!entry.is_symlink(typeEc) && entry.is_directory(dirEc)) continue;  // a folder named x.json is still a folder
    if (entry.path().extension() == ".json") files.push_back(relative);
  }
  if (ec) problems.push_back({root, "/", "the folder cannot be listed to the end (" + ec.message() + ")"});
  std::sort(files.begin(), files.end());
  return files;
}

void CheckScene(const Json& json, const std::string& file, ReadContext& ctx, AssetStore& assets) {
  Scene scratch(file, -1, false);
  LoadSceneRoots(json, scratch, 0, SIZE_MAX, ctx, assets);
  ctx.ResolveReferences();
  for (auto it = json.begin(); it != json.end(); ++it) {
    if (it.key() != "kind" && it.key() != "objects") {
      ctx.Push(it.key());
      ctx.Problem("unknown member \"" + it.key() + "\" of a scene; ignored");
      ctx.Pop();
    }
  }
}

// The font names of every font table in the content, read before anything
// that names a font. Their own problems are reported when they are checked.
void AddFontTables(const std::string& root, const std::vector<std::string>& files, AssetCatalog& catalog) {
  for (const std::string& file : files) {
    const ContentFileText text = ReadContentFile(root, file, DEFAULT_CONTENT_LIMITS.maxFileBytes);
    if (!text.ok || text.text.find("\"FontTable\"") == std::string::npos) continue;
    const JsonTextResult parsed = ParseJsonText(text.text);
    if (!parsed.json || !IsKind(*parsed.json, "FontTable")) continue;
    std::vector<std::string> names;
    const Json* fonts = FindMember(*parsed.json, "fonts");
    for (size_t i = 0; fonts != nullptr && fonts->is_array() && i < fonts->size(); ++i) {
      if (const Json* name = FindMember((*fonts)[i], "name"); name != nullptr && name->is_string()) {
        names.push_back(name->get<std::string>());
      }
    }
    catalog.AddFontNames(file, names);
  }
}

}  // namespace

void CheckBuildSettings(const Json& json, ReadContext& ctx, AssetStore& assets) {
  const Json* scenes = FindMember(json, "scenes");
  ctx.Push("scenes");
  if (scenes == nullptr || !scenes->is_array()) ctx.Problem("scenes must be a list");
  std::set<std::string, std::less<>> names;
  for (size_t i = 0; scenes != nullptr && scenes->is_array() && i < scenes->size(); ++i) {
    ctx.Push(i);
    const Json& entry = (*scenes)[i];
    const Json* name = FindMember(entry, "name");
    const Json* file = FindMember(entry, "file");
    if (name == nullptr || !name->is_string() || file == nullptr || !file->is_string()) {
      ctx.Problem("each scene needs a name and a file");
    } else {
      const std::string& sceneName = name->get_ref<const std::string&>();
      if (!names.insert(sceneName).second) {
        ctx.Push("name");
        ctx.Problem("a second scene named " + ExcerptText(sceneName) + "; the game loads only the first by that name");
        ctx.Pop();
      }
      if (auto why = WhyNotAContentFile(assets.Root(), file->get_ref<const std::string&>())) {
        ctx.Push("file");
        ctx.Problem("scene file: " + *why);
        ctx.Pop();
      }
    }
    ctx.Pop();
  }
  ctx.Pop();
}

ContentCheckResult CheckContent(const std::string& contentRoot) { return CheckContent(ContentCheckDef{.contentFolder = contentRoot}); }

ContentCheckResult CheckContent(const ContentCheckDef& def) {
  ContentCheckResult result;
  const std::string& contentRoot = def.contentFolder;
  std::error_code ec;
  if (!fs::is_directory(contentRoot, ec)) {
    result.problems.push_back({contentRoot, "/", "not a folder"});
    return result;
  }
  const std::vector<std::string> files = ListContentFiles(contentRoot, result.problems);

  AssetStore assets(contentRoot);
  std::optional<AssetCatalog> catalog;
  if (!def.assetFolder.empty()) {
    std::vector<std::string> catalogProblems;
    catalog = AssetCatalog::FromFolders({def.assetFolder, contentRoot, def.fontFolder}, catalogProblems);
    for (std::string& p : catalogProblems) result.problems.push_back({def.assetFolder, "/", std::move(p)});
    AddFontTables(contentRoot, files, *catalog);
    assets.SetCatalog(&*catalog);
  }
  for (const std::string& file : files) {
    ++result.filesChecked;
    ReadContext ctx(file, &assets, &result.problems);
    auto json = assets.ReadJson(file, &ctx);
    if (!json) continue;
    const Json* kindMember = FindMember(*json, "kind");
    if (kindMember == nullptr || !kindMember->is_string()) {
      ctx.Problem("every content file is an object with a \"kind\"");
      continue;
    }
    const std::string kind = kindMember->get<std::string>();
    if (kind == "Scene") {
      CheckScene(*json, file, ctx, assets);
    } else if (kind == "Template") {
      // Through the store, so templates used by others are read once and their
      // problems land in this file's list.
      assets.LoadTemplate(file, nullptr);
    } else if (kind == "BuildSettings") {
      CheckBuildSettings(*json, ctx, assets);
    } else if (TypeRegistry::Instance().FindAssetKind(kind) != nullptr) {
      assets.LoadAsset(file, kind, nullptr);
    } else {
      ctx.Push("kind");
      ctx.Problem("unknown kind " + ExcerptText(kind));
      ctx.Pop();
    }
  }
  // Problems found while loading templates and assets through the store.
  for (const ContentProblem& p : assets.Problems()) result.problems.push_back(p);
  return result;
}

}  // namespace Engine
