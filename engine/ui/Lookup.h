#pragma once
// Finds a component of a final class by comparing runtime type records, not
// by dynamic_cast: the UI asks "is there a RectTransform / CanvasGroup /
// mask here?" for every element every frame, and casts made that the most
// expensive part of a frame.
#include <type_traits>
#include <vector>

#include "engine/core/GameObject.h"

namespace Engine::UI {

template <class T>
T* Find(const GameObject& object) {
  static_assert(std::is_final_v<T>, "Find matches exact types; use GetComponent for base classes");
  const ComponentType* type = &ComponentTypeOf<T>();
  for (const auto& c : object.Components()) {
    if (&c->GetType() == type) return static_cast<T*>(c.get());
  }
  return nullptr;
}

}  // namespace Engine::UI

namespace Engine::UI {

// `component` as a `Base` (an interface or a base class), with the answer for
// its type remembered: one cast per type ever, then a short table search.
template <class Base>
Base* As(Component* component) {
  struct Known {
    const ComponentType* type;
    bool is;
  };
  static std::vector<Known> known;  // grows once per component type seen
  const ComponentType* type = &component->GetType();
  for (const Known& k : known) {
    if (k.type == type) return k.is ? dynamic_cast<Base*>(component) : nullptr;
  }
  Base* cast = dynamic_cast<Base*>(component);
  known.push_back({type, cast != nullptr});
  return cast;
}

}  // namespace Engine::UI
