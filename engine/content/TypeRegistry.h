#pragma once
// The table of names content files may use: component types and data-asset
// kinds. Each module registers its own types once at start-up (the engine in
// RegisterEngineTypes, each game folder in its own Register*Types, all called
// by Brannoch::RegisterTypes). An unknown name in a file is reported and
// skipped.
//
// A name belongs to one C++ type. Content files use short names (the class
// name without its namespaces), so two classes of the same name in different
// namespaces would silently replace each other; the second one is refused
// instead, with both full type names in the error, and the first one stays.
// Registering the same type again is harmless, so start-up code may run twice.
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>

#include "engine/core/Component.h"
#include "engine/core/Fields.h"
#include "engine/core/QualifiedTypeName.h"

namespace Engine {

struct AssetKind {
  std::string name;
  // Reads a file of this kind; the result is owned by the asset store.
  std::function<std::shared_ptr<void>(const Json& file, ReadContext& ctx)> load;
  // The C++ type the reader makes ("Engine::Material"): tells a second
  // registration of the same kind from a different kind that took its name.
  std::string owner;
};

class TypeRegistry {
 public:
  static TypeRegistry& Instance();

  // False (and an error naming both types) when the name belongs to another type.
  template <class T>
  bool RegisterComponent() {
    return RegisterComponentType(ComponentTypeOf<T>());
  }
  bool RegisterComponentType(const ComponentType& type);
  const ComponentType* FindComponent(std::string_view name) const;
  const std::map<std::string, const ComponentType*, std::less<>>& Components() const { return components_; }

  // A data asset: a plain struct with `static constexpr std::string_view KIND`
  // and a Fields list. Its file is {"kind": KIND, <fields>...}.
  template <class T>
  bool RegisterAsset() {
    return RegisterAssetKind({.name = std::string(T::KIND),
                              .load = [](const Json& file, ReadContext& ctx) -> std::shared_ptr<void> {
                                auto asset = std::make_shared<T>();
                                JsonReadVisitor reader(file, ctx);
                                std::string kindField;  // read so it is not reported as unknown
                                reader("kind", kindField);
                                asset->Fields(reader);
                                reader.ReportUnknown();
                                return asset;
                              },
                              .owner = std::string(QualifiedTypeName<T>())});
  }
  // A kind with its own reader (scenes, templates, input maps, tables).
  // False (and an error naming both owners) when the name belongs to another owner.
  bool RegisterAssetKind(AssetKind kind);
  const AssetKind* FindAssetKind(std::string_view name) const;

 private:
  std::map<std::string, const ComponentType*, std::less<>> components_;
  std::map<std::string, AssetKind, std::less<>> assetKinds_;
};

}  // namespace Engine
