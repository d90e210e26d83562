#pragma once
// The table of names content files may use: component types and data-asset
// kinds. Each module registers its own types once at start-up (the game calls
// Brannoch::RegisterTypes, the engine RegisterEngineTypes). An unknown name in
// a file is reported and skipped.
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>

#include "engine/core/Component.h"
#include "engine/core/Fields.h"

namespace Engine {

struct AssetKind {
  std::string name;
  // Reads a file of this kind; the result is owned by the asset store.
  std::function<std::shared_ptr<void>(const Json& file, ReadContext& ctx)> load;
};

class TypeRegistry {
 public:
  static TypeRegistry& Instance();

  template <class T>
  void RegisterComponent() {
    components_[std::string(T::TYPE_NAME)] = &ComponentTypeOf<T>();
  }
  const ComponentType* FindComponent(std::string_view name) const;
  const std::map<std::string, const ComponentType*, std::less<>>& Components() const { return components_; }

  // A data asset: a plain struct with `static constexpr std::string_view KIND`
  // and a Fields list. Its file is {"kind": KIND, <fields>...}.
  template <class T>
  void RegisterAsset() {
    RegisterAssetKind({std::string(T::KIND), [](const Json& file, ReadContext& ctx) -> std::shared_ptr<void> {
                         auto asset = std::make_shared<T>();
                         JsonReadVisitor reader(file, ctx);
                         std::string kindField;  // read so it is not reported as unknown
                         reader("kind", kindField);
                         asset->Fields(reader);
                         reader.ReportUnknown();
                         return asset;
                       }});
  }
  // A kind with its own reader (scenes, templates, input maps, tables).
  void RegisterAssetKind(AssetKind kind);
  const AssetKind* FindAssetKind(std::string_view name) const;

 private:
  std::map<std::string, const ComponentType*, std::less<>> components_;
  std::map<std::string, AssetKind, std::less<>> assetKinds_;
};

}  // namespace Engine
