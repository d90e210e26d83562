#pragma once
// Implementation of FieldTraits<Ref<T>>, kept apart so Fields.h reads as an interface.
#include "engine/core/GameObject.h"

namespace Engine {

template <class T>
std::string_view FieldTraits<Ref<T>>::TypeLabel() {
  if constexpr (std::is_same_v<T, GameObject>) {
    return "GameObject";
  } else if constexpr (requires { T::TYPE_NAME; }) {
    return T::TYPE_NAME;
  } else {
    return "component";
  }
}

template <class T>
T* FieldTraits<Ref<T>>::Cast(Object* o) {
  if (o == nullptr) return nullptr;
  return dynamic_cast<T*>(o);
}

// A reference may name an object where a component is wanted (its first
// component of that type is taken) or a component where its object is wanted.
template <class T>
bool FieldTraits<Ref<T>>::AssignTo(Ref<T>& slot, Object* target) {
  if (T* direct = Cast(target)) {
    slot = Ref<T>(direct);
    return true;
  }
  if constexpr (std::is_same_v<T, GameObject>) {
    if (auto* component = dynamic_cast<Component*>(target)) {
      slot = Ref<T>(&component->GetGameObject());
      return true;
    }
  } else {
    if (auto* object = dynamic_cast<GameObject*>(target)) {
      if (T* component = object->GetComponent<T>()) {
        slot = Ref<T>(component);
        return true;
      }
    }
  }
  return false;
}

}  // namespace Engine
