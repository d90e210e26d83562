/*
 * Keeps the process-wide tables that map names in content to component types and asset kinds. In
 * both, the first registration of a name stays: repeating it succeeds without change, and a
 * different type or owner is logged and refused.
 */
#include "engine/content/TypeRegistry.h"

#include "engine/log/Log.h"

namespace Engine {

TypeRegistry& TypeRegistry::Instance() {
  static TypeRegistry registry;
  return registry;
}

bool TypeRegistry::RegisterComponentType(const ComponentType& type) {
  // Stores the address, not a copy, so the ComponentType must outlive the registry. The same
  // address also marks a repeated registration.
  const auto [it, added] = components_.try_emplace(std::string(type.name), &type);
  if (added || it->second == &type) return true;
  Log::Write(LogLevel::Error, "types.duplicate_name",
             "component type name '" + std::string(type.name) + "' already belongs to " +
                 std::string(it->second->qualifiedName) + "; " + std::string(type.qualifiedName) +
                 " is not registered (content files use the name without namespaces: rename one class)");
  return false;
}

const ComponentType* TypeRegistry::FindComponent(std::string_view name) const {
  auto it = components_.find(name);
  return it != components_.end() ? it->second : nullptr;
}

bool TypeRegistry::RegisterAssetKind(AssetKind kind) {
  const auto it = assetKinds_.find(kind.name);
  if (it == assetKinds_.end()) {
    // Copied first, because the key cannot be taken from kind while kind itself is being moved
    // into the map.
    std::string name = kind.name;
    assetKinds_.emplace(std::move(name), std::move(kind));
    return true;
  }
  // The same owner again: start-up ran twice. Keep the first reader.
  if (it->second.owner == kind.owner) return true;
  Log::Write(LogLevel::Error, "types.duplicate_name",
             "asset kind '" + kind.name + "' already belongs to " + it->second.owner + "; " + kind.owner +
                 " is not registered (rename one kind)");
  return false;
}

const AssetKind* TypeRegistry::FindAssetKind(std::string_view name) const {
  auto it = assetKinds_.find(name);
  // The pointer stays good as more kinds are registered, since std::map does not move its
  // elements.
  return it != assetKinds_.end() ? &it->second : nullptr;
}

}  // namespace Engine
