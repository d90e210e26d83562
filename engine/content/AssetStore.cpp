#include "engine/content/AssetStore.h"

#include <fstream>
#include <sstream>

#include "engine/content/ObjectLoader.h"
#include "engine/content/TypeRegistry.h"
#include "engine/core/GameObject.h"
#include "engine/log/Log.h"
#include "engine/scene/Scene.h"

namespace Engine {

AssetStore::AssetStore(std::filesystem::path contentRoot)
    : root_(std::move(contentRoot)), templates_(std::make_unique<Scene>("Templates", -1, false)) {}

AssetStore::~AssetStore() = default;

std::optional<std::filesystem::path> AssetStore::Resolve(std::string_view path) const {
  const std::filesystem::path relative = std::filesystem::path(path).lexically_normal();
  if (relative.empty() || relative.is_absolute() || *relative.begin() == "..") return std::nullopt;
  return root_ / relative;
}

void AssetStore::Report(ReadContext* reporter, const std::string& file, const std::string& message) {
  if (reporter != nullptr) {
    reporter->Problem(message);
    return;
  }
  Log::Write(LogLevel::Warning, "content.problem", file + ":/: " + message);
  problems_.push_back({file, "/", message});
}

std::optional<Json> AssetStore::ReadJson(std::string_view path, ReadContext* reporter) {
  const std::string name(path);
  const auto full = Resolve(path);
  if (!full) {
    Report(reporter, name, "path \"" + name + "\" leaves the content folder; refused");
    return std::nullopt;
  }
  std::ifstream in(*full, std::ios::binary);
  if (!in) {
    Report(reporter, name, "file \"" + name + "\" not found");
    return std::nullopt;
  }
  std::stringstream buffer;
  buffer << in.rdbuf();
  try {
    return Json::parse(buffer.str());
  } catch (const Json::parse_error& e) {
    // The library's message names the byte offset; that is the location we have.
    Report(reporter, name, std::string("not valid JSON: ") + e.what());
    return std::nullopt;
  }
}

GameObject* AssetStore::LoadTemplate(std::string_view path, ReadContext* reporter) {
  const std::string key = std::filesystem::path(path).lexically_normal().generic_string();
  if (auto it = templateCache_.find(key); it != templateCache_.end()) return it->second;
  if (loading_.count(key) != 0) {
    Report(reporter, key, "template \"" + key + "\" contains itself; left empty");
    return nullptr;
  }
  loading_.insert(key);
  GameObject* root = nullptr;
  if (auto json = ReadJson(key, reporter)) {
    ReadContext ctx(key, this, &problems_);
    if (!json->is_object() || json->value("kind", "") != "Template" || !json->contains("object")) {
      ctx.Problem("a template file is {\"kind\": \"Template\", \"object\": {...}}");
    } else {
      ctx.Push("object");
      root = LoadObjectTree((*json)["object"], *templates_, nullptr, ctx, *this);
      ctx.Pop();
      ctx.ResolveReferences();
    }
    if (reporter != nullptr && ctx.ProblemCount() > 0) {
      reporter->Problem("template \"" + key + "\" has " + std::to_string(ctx.ProblemCount()) + " problem(s)");
    }
  }
  loading_.erase(key);
  // A failed template is remembered too, so it is reported once.
  templateCache_[key] = root;
  return root;
}

void* AssetStore::LoadAsset(std::string_view path, std::string_view kind, ReadContext* reporter) {
  const std::string key = std::filesystem::path(path).lexically_normal().generic_string();
  if (auto it = assetCache_.find(key); it != assetCache_.end()) return it->second.get();
  const AssetKind* assetKind = TypeRegistry::Instance().FindAssetKind(kind);
  if (assetKind == nullptr) {
    Report(reporter, key, "asset kind \"" + std::string(kind) + "\" is not registered");
    return nullptr;
  }
  ReadContext ctx(key, this, &problems_);
  std::shared_ptr<void> asset;
  if (auto json = ReadJson(key, reporter)) {
    if (!json->is_object() || json->value("kind", "") != kind) {
      ctx.Push("kind");
      ctx.Problem("expected kind \"" + std::string(kind) + "\"; using defaults");
      ctx.Pop();
    } else {
      asset = assetKind->load(*json, ctx);
      ctx.ResolveReferences();
    }
  }
  if (!asset) asset = assetKind->load(Json::object(), ctx);  // defaults
  void* raw = asset.get();
  assetCache_[key] = std::move(asset);
  return raw;
}

}  // namespace Engine
