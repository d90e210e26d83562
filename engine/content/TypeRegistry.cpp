#include "engine/content/TypeRegistry.h"

namespace Engine {

TypeRegistry& TypeRegistry::Instance() {
  static TypeRegistry registry;
  return registry;
}

const ComponentType* TypeRegistry::FindComponent(std::string_view name) const {
  auto it = components_.find(name);
  return it != components_.end() ? it->second : nullptr;
}

void TypeRegistry::RegisterAssetKind(AssetKind kind) {
  std::string name = kind.name;
  assetKinds_[name] = std::move(kind);
}

const AssetKind* TypeRegistry::FindAssetKind(std::string_view name) const {
  auto it = assetKinds_.find(name);
  return it != assetKinds_.end() ? &it->second : nullptr;
}

}  // namespace Engine
