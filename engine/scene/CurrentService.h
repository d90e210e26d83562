#pragma once
// Static accessors backed by the world's service table. A manager's static
// `instance` reads the current world's provider instead of a pointer of its
// own, so call sites keep reading `AudioManager::instance->PlaySound(...)`
// while each world keeps its own managers and a destroyed one is never
// reached:
//
//   class AudioManager : public Engine::Behaviour {
//    public:
//     static constexpr Engine::CurrentService<AudioManager> instance{};
//   };
//
// Code with a component at hand asks that component's world instead
// (GetWorld()->Services().Get<T>()), which is right even when two worlds live.
#include "engine/scene/World.h"

namespace Engine {

// The current world's provider of T, or null.
template <class T>
T* FindCurrentService() {
  const World* world = World::Current();
  return world != nullptr ? world->Services().Get<T>() : nullptr;
}

// Reads like a pointer to the serving T: compares with null and pointers,
// converts to T*, and forwards ->. Holds nothing.
template <class T>
struct CurrentService {
  T* Get() const { return FindCurrentService<T>(); }
  operator T*() const { return Get(); }  // NOLINT: reads like the pointer it replaces
  T* operator->() const { return Get(); }
};

}  // namespace Engine
