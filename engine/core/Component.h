#pragma once
// Components are the parts of a GameObject. Every component class names
// itself with ENGINE_COMPONENT, which gives it a runtime type (for content
// files, cloning and lookup) and lets the world call only the lifecycle hooks
// the class really overrides.
#include <cstdint>
#include <string_view>
#include <type_traits>

#include "engine/core/Object.h"
#include "engine/core/QualifiedTypeName.h"

namespace Engine {

class Component;
class Behaviour;
class GameObject;
class Transform;
class FieldVisitor;
class ReadContext;
class World;

// The lifecycle hooks a behaviour class overrides, found at compile time.
enum CallbackBits : uint32_t {
  CALLBACK_FIXED_UPDATE = 1u << 0,
  CALLBACK_UPDATE = 1u << 1,
  CALLBACK_LATE_UPDATE = 1u << 2,
  CALLBACK_TRIGGERS = 1u << 3,
  CALLBACK_APPLICATION = 1u << 4,
};

// Runtime type of a component class. One per class, created on first use.
struct ComponentType {
  std::string_view name;            // the class name, as content files write it
  std::string_view qualifiedName;   // with its namespaces, for messages: short names may collide
  int executionOrder = 0;           // lower runs first (save manager -100, spawner -10)
  uint32_t callbacks = 0;           // CallbackBits
  Component* (*create)() = nullptr; // a fresh instance with authored defaults
  bool isBehaviour = false;
  // True when a component of this type may be stored in a Ref<U>/field of type `base`.
  bool (*isA)(const Component*, const ComponentType& base) = nullptr;
};

template <class T>
const ComponentType& ComponentTypeOf();

class Component : public Object {
 public:
  ~Component() override;

  GameObject& GetGameObject() const { return *gameObject_; }
  GameObject* gameObjectPtr() const { return gameObject_; }
  Transform& GetTransform() const { return *transform_; }  // every frame, by thousands: no lookup
  // The world of its object's scene; null while the object is in no world.
  World* GetWorld() const;
  virtual const ComponentType& GetType() const = 0;

  // Authored fields: every component that content files can set lists them here.
  virtual void Fields(FieldVisitor& /*visitor*/) {}
  // After its fields were read from content: refuses values that cannot work
  // (reported through `ctx`, each replaced by a safe one). Nothing by default.
  virtual void CheckFields(ReadContext& /*ctx*/) {}

  template <class T>
  T* GetComponent() const;

 protected:
  Component() = default;

 private:
  friend class GameObject;
  friend class World;
  GameObject* gameObject_ = nullptr;
  Transform* transform_ = nullptr;  // the owner's, which lives as long as this component
};

namespace Detail {
// Behaviour declares `using BehaviourBase = Behaviour;`; going through the
// dependent name keeps this header free of Behaviour's definition.
template <class T>
uint32_t CallbackMaskOf() {
  uint32_t mask = 0;
  if constexpr (requires { typename T::BehaviourBase; }) {
    using B = typename T::BehaviourBase;
    using Other = typename B::TriggerOther;
    if constexpr (!std::is_same_v<decltype(&T::FixedUpdate), void (B::*)()>) mask |= CALLBACK_FIXED_UPDATE;
    if constexpr (!std::is_same_v<decltype(&T::Update), void (B::*)()>) mask |= CALLBACK_UPDATE;
    if constexpr (!std::is_same_v<decltype(&T::LateUpdate), void (B::*)()>) mask |= CALLBACK_LATE_UPDATE;
    if constexpr (!std::is_same_v<decltype(&T::OnTriggerEnter2D), void (B::*)(Other&)> ||
                  !std::is_same_v<decltype(&T::OnTriggerExit2D), void (B::*)(Other&)>) {
      mask |= CALLBACK_TRIGGERS;
    }
    if constexpr (!std::is_same_v<decltype(&T::OnApplicationFocus), void (B::*)(bool)> ||
                  !std::is_same_v<decltype(&T::OnApplicationPause), void (B::*)(bool)> ||
                  !std::is_same_v<decltype(&T::OnApplicationQuit), void (B::*)()>) {
      mask |= CALLBACK_APPLICATION;
    }
  }
  return mask;
}
template <class T>
int ExecutionOrderOf() {
  if constexpr (requires { T::EXECUTION_ORDER; }) {
    return T::EXECUTION_ORDER;
  } else {
    return 0;
  }
}
}  // namespace Detail

template <class T>
const ComponentType& ComponentTypeOf() {
  static const ComponentType type = [] {
    ComponentType t;
    t.name = T::TYPE_NAME;
    t.qualifiedName = QualifiedTypeName<T>();
    t.executionOrder = Detail::ExecutionOrderOf<T>();
    t.callbacks = Detail::CallbackMaskOf<T>();
    if constexpr (std::is_default_constructible_v<T> && !std::is_abstract_v<T>) {
      t.create = []() -> Component* { return new T(); };
    }
    t.isBehaviour = requires { typename T::BehaviourBase; };
    t.isA = [](const Component* c, const ComponentType&) { return dynamic_cast<const T*>(c) != nullptr; };
    return t;
  }();
  return type;
}

}  // namespace Engine

// Put at the top of every component class body. `EXECUTION_ORDER` may be
// declared beside it as a static constexpr int.
#define ENGINE_COMPONENT(TypeName_)                                          \
 public:                                                                     \
  static constexpr std::string_view TYPE_NAME = #TypeName_;                  \
  const ::Engine::ComponentType& GetType() const override {                  \
    return ::Engine::ComponentTypeOf<TypeName_>();                           \
  }                                                                          \
                                                                             \
 private:
