#pragma once
// Loads content files once and keeps them: data assets, templates (object
// trees that are never live themselves, only cloned) and raw JSON for the
// modules that read their own formats. Paths are relative to the content root
// and may not leave it; only regular files inside it are read, within the
// store's limits (ContentLimits.h).
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/content/ContentLimits.h"
#include "engine/core/Fields.h"

namespace Engine {

class AssetCatalog;
struct AssetKind;
class GameObject;
class Scene;

class AssetStore {
 public:
  explicit AssetStore(std::filesystem::path contentRoot);
  ~AssetStore();
  AssetStore(const AssetStore&) = delete;
  AssetStore& operator=(const AssetStore&) = delete;

  const std::filesystem::path& Root() const { return root_; }
  // The full path of a content path, or nothing when it would leave the root
  // (or holds a NUL byte). Only the text is looked at.
  std::optional<std::filesystem::path> Resolve(std::string_view path) const;

  const ContentLimits& Limits() const { return limits_; }
  void SetLimits(const ContentLimits& limits) { limits_ = limits; }

  // The built assets names are checked against (content check sets one);
  // null: names are not checked. The catalog must outlive the store's loads.
  const AssetCatalog* Catalog() const { return catalog_; }
  void SetCatalog(const AssetCatalog* catalog) { catalog_ = catalog; }

  // Parses a content file; problems go to `reporter` (or the store's own
  // list). A problem inside the reporter's own file carries its JSON location.
  std::optional<Json> ReadJson(std::string_view path, ReadContext* reporter = nullptr);

  // The root object of a template file {"kind": "Template", "object": {...}}.
  // Null (after a reported problem) when the file is missing or broken. The
  // objects it builds count against the reporter's load.
  GameObject* LoadTemplate(std::string_view path, ReadContext* reporter = nullptr);
  // The same, with the size of the tree, which cloning it costs a load.
  struct TemplateInfo {
    GameObject* root = nullptr;  // null: the file failed
    size_t objects = 0;          // objects in the tree
    int depth = 0;               // levels they nest, the root being one
  };
  TemplateInfo LoadTemplateInfo(std::string_view path, ReadContext* reporter = nullptr);
  // Levels of a loaded template's tree (0 when it is not loaded).
  int TemplateDepth(std::string_view path) const;
  // "scenes/a.json -> templates/b.json -> templates/c.json": the templates
  // being loaded right now, from the load's first file, for messages.
  std::string TemplateChain(const ReadContext& ctx, std::string_view next) const;

  // A data asset of type T; a default T after a reported problem.
  template <class T>
  T* Load(std::string_view path, ReadContext* reporter = nullptr) {
    return static_cast<T*>(LoadAsset(path, T::KIND, reporter));
  }
  void* LoadAsset(std::string_view path, std::string_view kind, ReadContext* reporter);

  const std::vector<ContentProblem>& Problems() const { return problems_; }

 private:
  void Report(ReadContext* reporter, const std::string& file, const std::string& location, const std::string& message);
  static std::string Key(std::string_view path);

  std::filesystem::path root_;
  ContentLimits limits_;
  const AssetCatalog* catalog_ = nullptr;
  std::unique_ptr<Scene> templates_;
  std::unordered_map<std::string, TemplateInfo> templateCache_;  // failed files too, reported once
  std::unordered_map<std::string, std::shared_ptr<void>> assetCache_;
  std::vector<std::string> loading_;  // templates being loaded, outermost first
  std::vector<ContentProblem> problems_;
};

// Runs a kind's reader on `file`; a reader that throws gives a problem at
// the place it stopped and null (the caller then reads the defaults).
std::shared_ptr<void> ReadAssetOfKind(const AssetKind& kind, const Json& file, ReadContext& ctx);

}  // namespace Engine
