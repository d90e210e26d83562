#pragma once
// Every scene object and component is an Object with a slot in one registry.
// A Ref<T> is the slot index plus its generation: once the object is gone the
// generation moves on and every Ref to it reads as null, so no handle can
// dangle.
#include <cstdint>
#include <string>
#include <type_traits>

namespace Engine {

struct ObjectId {
  uint32_t index = 0;       // slot in the registry; 0 is never used
  uint32_t generation = 0;  // 0 means null
  constexpr bool operator==(const ObjectId&) const = default;
  constexpr bool IsNull() const { return generation == 0; }
};

class Object {
 public:
  Object();
  virtual ~Object();
  Object(const Object&) = delete;
  Object& operator=(const Object&) = delete;

  ObjectId GetObjectId() const { return id_; }
  // True once Destroy was asked for; the object goes away at the end of the frame.
  bool IsDestroying() const { return destroying_; }

 protected:
  friend class World;
  friend class GameObject;
  bool destroying_ = false;

 private:
  ObjectId id_;
};

namespace ObjectRegistry {
Object* Resolve(ObjectId id);
uint32_t LiveCount();
}  // namespace ObjectRegistry

// A weak handle. Compare with null through IsValid() or operator bool.
template <class T>
class Ref {
 public:
  Ref() = default;
  Ref(std::nullptr_t) {}
  Ref(T* object) { Set(object); }  // NOLINT: implicit like a pointer
  template <class U, class = std::enable_if_t<std::is_convertible_v<U*, T*>>>
  Ref(const Ref<U>& other) {  // NOLINT
    Set(other.Get());
  }

  T* Get() const {
    Object* o = ObjectRegistry::Resolve(id_);
    if (o == nullptr) return nullptr;
    if constexpr (std::is_base_of_v<Object, T>) {
      return static_cast<T*>(o);
    } else {
      return dynamic_cast<T*>(o);
    }
  }
  bool IsValid() const { return Get() != nullptr; }
  explicit operator bool() const { return IsValid(); }
  T* operator->() const { return Get(); }
  T& operator*() const { return *Get(); }
  bool operator==(const Ref& o) const { return id_ == o.id_; }
  bool operator==(std::nullptr_t) const { return !IsValid(); }
  ObjectId Id() const { return id_; }
  void Reset() { id_ = {}; }

 private:
  void Set(T* object) {
    if (object == nullptr) {
      id_ = {};
    } else if constexpr (std::is_base_of_v<Object, T>) {
      id_ = static_cast<const Object*>(object)->GetObjectId();
    } else {
      const Object* o = dynamic_cast<const Object*>(object);
      id_ = o != nullptr ? o->GetObjectId() : ObjectId{};
    }
  }
  ObjectId id_;
};

}  // namespace Engine
