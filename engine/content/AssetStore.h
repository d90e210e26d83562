#pragma once
// Loads content files once and keeps them: data assets, templates (object
// trees that are never live themselves, only cloned) and raw JSON for the
// modules that read their own formats. Paths are relative to the content root
// and may not leave it.
#include <filesystem>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/core/Fields.h"

namespace Engine {

class GameObject;
class Scene;

class AssetStore {
 public:
  explicit AssetStore(std::filesystem::path contentRoot);
  ~AssetStore();
  AssetStore(const AssetStore&) = delete;
  AssetStore& operator=(const AssetStore&) = delete;

  const std::filesystem::path& Root() const { return root_; }
  // The full path of a content path, or nothing when it would leave the root.
  std::optional<std::filesystem::path> Resolve(std::string_view path) const;

  // Parses a content file; problems go to `reporter` (or the store's own list).
  std::optional<Json> ReadJson(std::string_view path, ReadContext* reporter = nullptr);

  // The root object of a template file {"kind": "Template", "object": {...}}.
  // Null (after a reported problem) when the file is missing or broken.
  GameObject* LoadTemplate(std::string_view path, ReadContext* reporter = nullptr);

  // A data asset of type T; a default T after a reported problem.
  template <class T>
  T* Load(std::string_view path, ReadContext* reporter = nullptr) {
    return static_cast<T*>(LoadAsset(path, T::KIND, reporter));
  }
  void* LoadAsset(std::string_view path, std::string_view kind, ReadContext* reporter);

  const std::vector<ContentProblem>& Problems() const { return problems_; }

 private:
  void Report(ReadContext* reporter, const std::string& file, const std::string& message);

  std::filesystem::path root_;
  std::unique_ptr<Scene> templates_;
  std::unordered_map<std::string, GameObject*> templateCache_;
  std::unordered_map<std::string, std::shared_ptr<void>> assetCache_;
  std::set<std::string> loading_;  // guards against templates that include themselves
  std::vector<ContentProblem> problems_;
};

}  // namespace Engine
