/*
 * Keeps, for each type key, a list of providers in order of registration and answers with the
 * newest one whose object still lives. Lookups only read; Add and Remove drop the dead providers.
 * Services the table owns are released when it is destroyed.
 */
#include "engine/scene/ServiceTable.h"

#include <algorithm>

namespace Engine {
namespace {
// A null id marks a provider that is no engine Object; it counts as alive until it is removed.
bool IsAlive(ObjectId object) {
  return object.IsNull() || ObjectRegistry::Resolve(object) != nullptr;
}
}  // namespace

ServiceTable::~ServiceTable() {
  // Owned services go first, newest first, while the entries naming them still exist.
  while (!owned_.empty()) owned_.pop_back();
}

ServiceTable::Entry* ServiceTable::Find(Key key) {
  for (Entry& entry : entries_) {
    if (entry.key == key) return &entry;
  }
  return nullptr;
}

const ServiceTable::Entry* ServiceTable::Find(Key key) const {
  for (const Entry& entry : entries_) {
    if (entry.key == key) return &entry;
  }
  return nullptr;
}

void* ServiceTable::Newest(Key key) const {
  const Entry* entry = Find(key);
  if (entry == nullptr) return nullptr;
  for (auto it = entry->providers.rbegin(); it != entry->providers.rend(); ++it) {
    if (IsAlive(it->object)) return it->pointer;
  }
  return nullptr;
}

void ServiceTable::Add(Key key, Provider provider) {
  Entry* entry = Find(key);
  if (entry == nullptr) {
    entries_.push_back({key, {}});
    entry = &entries_.back();
  }
  auto& providers = entry->providers;
  // Dead providers are dropped here rather than in the lookups, which stay read-only.
  std::erase_if(providers, [&](const Provider& p) { return p.pointer == provider.pointer || !IsAlive(p.object); });
  // Registering again moves a provider to the end: with A, B listed, adding A gives B, A.
  providers.push_back(provider);
}

void ServiceTable::Remove(Key key, void* pointer) {
  Entry* entry = Find(key);
  if (entry == nullptr) return;
  std::erase_if(entry->providers, [&](const Provider& p) { return p.pointer == pointer || !IsAlive(p.object); });
}

}  // namespace Engine
