#include "engine/content/AssetStore.h"

#include <algorithm>

#include "engine/content/ContentFile.h"
#include "engine/content/JsonText.h"
#include "engine/content/ObjectLoader.h"
#include "engine/content/TypeRegistry.h"
#include "engine/core/GameObject.h"
#include "engine/core/JsonMembers.h"
#include "engine/log/Log.h"
#include "engine/scene/Scene.h"

namespace Engine {

AssetStore::AssetStore(std::filesystem::path contentRoot)
    : root_(std::move(contentRoot)), templates_(std::make_unique<Scene>("Templates", -1, false)) {}

AssetStore::~AssetStore() = default;

std::optional<std::filesystem::path> AssetStore::Resolve(std::string_view path) const {
  std::string why;
  return ContentPath(root_, path, &why);
}

std::string AssetStore::Key(std::string_view path) {
  // A NUL byte would cut the key short; the read refuses such a path anyway.
  if (path.find('\0') != std::string_view::npos) return std::string(path);
  return std::filesystem::path(path).lexically_normal().generic_string();
}

void AssetStore::Report(ReadContext* reporter, const std::string& file, const std::string& location,
                        const std::string& message) {
  if (reporter != nullptr) {
    if (reporter->File() == file) {
      reporter->ProblemAt(location, message);
    } else {
      // Another file's problem lands where that file was named.
      reporter->Problem(location == "/" ? message : file + ":" + location + ": " + message);
    }
    return;
  }
  ReadContext own(file, this, &problems_);
  own.ProblemAt(location, message);
}

std::optional<Json> AssetStore::ReadJson(std::string_view path, ReadContext* reporter) {
  const std::string name(path);
  const ContentFileText file = ReadContentFile(root_, path, limits_.maxFileBytes);
  if (!file.ok) {
    Report(reporter, name, "/", file.error);
    return std::nullopt;
  }
  JsonTextResult parsed = ParseJsonText(file.text, limits_);
  if (!parsed.json) {
    Report(reporter, name, parsed.location, parsed.error);
    return std::nullopt;
  }
  return std::move(parsed.json);
}

int AssetStore::TemplateDepth(std::string_view path) const {
  const auto it = templateCache_.find(Key(path));
  return it != templateCache_.end() ? it->second.depth : 0;
}

std::string AssetStore::TemplateChain(const ReadContext& ctx, std::string_view next) const {
  std::vector<std::string> chain;
  const std::string& origin = ctx.Budget().origin;
  if (loading_.empty() || loading_.front() != origin) chain.push_back(origin);
  chain.insert(chain.end(), loading_.begin(), loading_.end());
  if (!next.empty()) chain.emplace_back(next);
  // A long chain keeps its ends, which are what an author goes looking for.
  constexpr size_t KEEP_EACH_END = 3;
  std::string out;
  for (size_t i = 0; i < chain.size(); ++i) {
    if (chain.size() > 2 * KEEP_EACH_END && i == KEEP_EACH_END) {
      out += " -> (" + std::to_string(chain.size() - 2 * KEEP_EACH_END) + " more)";
      i = chain.size() - KEEP_EACH_END - 1;
      continue;
    }
    if (!out.empty()) out += " -> ";
    out += chain[i];
  }
  return out;
}

GameObject* AssetStore::LoadTemplate(std::string_view path, ReadContext* reporter) {
  return LoadTemplateInfo(path, reporter).root;
}

AssetStore::TemplateInfo AssetStore::LoadTemplateInfo(std::string_view path, ReadContext* reporter) {
  const std::string key = Key(path);
  if (auto it = templateCache_.find(key); it != templateCache_.end()) return it->second;
  if (std::find(loading_.begin(), loading_.end(), key) != loading_.end()) {
    Report(reporter, key, "/", "template \"" + key + "\" contains itself; left empty");
    return {};
  }
  ReadContext ctx(key, this, &problems_);
  if (reporter != nullptr) ctx.ShareBudgetOf(*reporter);
  // Every template in a chain nests its objects a level deeper at least, so
  // the object depth limit bounds the chain too.
  LoadBudget& budget = ctx.Budget();
  loading_.push_back(key);
  const size_t refusalsBefore = budget.refusals;
  const size_t objectsBefore = budget.objects;
  TemplateInfo entry;
  if (auto json = ReadJson(key, reporter)) {
    if (!IsKind(*json, "Template") || !json->contains("object")) {
      ctx.Problem("a template file is {\"kind\": \"Template\", \"object\": {...}}");
    } else {
      const int deepestBefore = budget.deepest;
      budget.deepest = budget.depth;
      ctx.Push("object");
      entry.root = LoadObjectTree((*json)["object"], *templates_, nullptr, ctx, *this);
      ctx.Pop();
      ctx.ResolveReferences();
      entry.objects = budget.objects - objectsBefore;
      entry.depth = budget.deepest - budget.depth;
      budget.deepest = std::max(deepestBefore, budget.deepest);
    }
    if (reporter != nullptr && ctx.ProblemCount() > 0) {
      reporter->Problem("template \"" + key + "\" has " + std::to_string(ctx.ProblemCount()) + " problem(s)");
    }
  }
  loading_.pop_back();
  // A tree cut short by this load's limits is not the template: another load
  // (a shallower place, a fresh budget) builds it again, and what it cost
  // stays counted. A cached template costs a load only its clones, which
  // Instantiate charges, so the budget does not depend on which load built it.
  if (budget.refusals == refusalsBefore) {
    templateCache_[key] = entry;
    budget.objects = objectsBefore;
  }
  return entry;
}

void* AssetStore::LoadAsset(std::string_view path, std::string_view kind, ReadContext* reporter) {
  const std::string key = Key(path);
  if (auto it = assetCache_.find(key); it != assetCache_.end()) return it->second.get();
  const AssetKind* assetKind = TypeRegistry::Instance().FindAssetKind(kind);
  if (assetKind == nullptr) {
    Report(reporter, key, "/", "asset kind \"" + std::string(kind) + "\" is not registered");
    return nullptr;
  }
  ReadContext ctx(key, this, &problems_);
  std::shared_ptr<void> asset;
  if (auto json = ReadJson(key, reporter)) {
    if (!IsKind(*json, kind)) {
      ctx.Push("kind");
      ctx.Problem("expected kind \"" + std::string(kind) + "\"; using defaults");
      ctx.Pop();
    } else {
      asset = ReadAssetOfKind(*assetKind, *json, ctx);
      ctx.ResolveReferences();
    }
  }
  if (!asset) asset = ReadAssetOfKind(*assetKind, Json::object(), ctx);  // defaults
  void* raw = asset.get();
  assetCache_[key] = std::move(asset);
  return raw;
}

std::shared_ptr<void> ReadAssetOfKind(const AssetKind& kind, const Json& file, ReadContext& ctx) {
  // Every kind's reader reads members through JsonMembers.h and never
  // throws. Kinds are registered by every module, though, and a reader that
  // slips must not take the game down with a file: the one place all of
  // them are called from turns a slip into a problem and a null asset, for
  // which the caller takes the defaults.
  const size_t depth = ctx.Depth();
  try {
    return kind.load(file, ctx);
  } catch (const Json::exception& e) {
    ctx.Problem("the " + kind.name + " reader could not read this (" + e.what() + "); using defaults");
  }
  ctx.PopTo(depth);
  return nullptr;
}

}  // namespace Engine
