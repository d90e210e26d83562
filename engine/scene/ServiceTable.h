#pragma once
// The services of one world, found by type: the save, sound, input, haptics,
// text and timing managers, the UI's event system and its list of controls,
// the input devices. A manager registers itself when it wakes and leaves
// when it is destroyed; everyone else asks the world it lives in:
//
//   if (auto* audio = GetWorld()->Services().Get<Audio::AudioManager>()) audio->PlaySound(hash);
//
// A type can have several providers at once (two scenes each carrying an
// event system); the one registered last serves, and when it leaves the one
// before it serves again. A provider that is an engine Object is held by
// its id, so one destroyed without unregistering reads as absent instead of
// dangling. Other providers (an input device adapter owned by the program)
// must unregister before they die.
//
// Main thread only. A lookup walks a handful of entries and allocates
// nothing.
#include <memory>
#include <type_traits>
#include <vector>

#include "engine/core/Object.h"

namespace Engine {

class ServiceTable {
 public:
  ServiceTable() = default;
  ~ServiceTable();
  ServiceTable(const ServiceTable&) = delete;
  ServiceTable& operator=(const ServiceTable&) = delete;

  // The provider of T registered last and still alive, or null.
  template <class T>
  T* Get() const {
    return static_cast<T*>(Newest(KeyOf<T>()));
  }
  // Makes `service` the provider of T that Get returns (again, when it was
  // registered before). The one it replaces serves again once it leaves.
  template <class T>
  void Register(T& service) {
    Add(KeyOf<T>(), Provider{static_cast<void*>(&service), IdOf(service)});
  }
  // Registers `service` only when no other live provider of T is there, the
  // rule of persistent managers: false means another one serves already and
  // `service` is the duplicate.
  template <class T>
  bool RegisterSole(T& service) {
    T* serving = Get<T>();
    if (serving != nullptr && serving != &service) return false;
    Register(service);
    return true;
  }
  // Forgets `service` as a provider of T; nothing when it is not one.
  template <class T>
  void Unregister(T& service) {
    Remove(KeyOf<T>(), static_cast<void*>(&service));
  }
  // A service the table itself owns, made on first use and destroyed with
  // the table (after the world's scenes).
  template <class T>
  T& GetOrAdd() {
    if (T* existing = Get<T>()) return *existing;
    auto owned = std::make_shared<T>();
    owned_.push_back(owned);
    Register(*owned);
    return *owned;
  }

 private:
  using Key = const void*;
  struct Provider {
    void* pointer = nullptr;
    ObjectId object;  // not null: the provider is alive only while this object is
  };
  struct Entry {
    Key key = nullptr;
    std::vector<Provider> providers;  // oldest first
  };

  // One address per type; the type itself is never named at run time.
  template <class T>
  static Key KeyOf() {
    static const char key = 0;
    return &key;
  }
  template <class T>
  static ObjectId IdOf(T& service) {
    if constexpr (std::is_base_of_v<Object, T>) {
      return static_cast<const Object&>(service).GetObjectId();
    } else if constexpr (std::is_polymorphic_v<T>) {
      const auto* object = dynamic_cast<const Object*>(&service);
      return object != nullptr ? object->GetObjectId() : ObjectId{};
    } else {
      return {};
    }
  }

  void* Newest(Key key) const;
  void Add(Key key, Provider provider);
  void Remove(Key key, void* pointer);
  Entry* Find(Key key);
  const Entry* Find(Key key) const;

  std::vector<Entry> entries_;
  std::vector<std::shared_ptr<void>> owned_;
};

}  // namespace Engine
