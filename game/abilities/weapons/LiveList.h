#pragma once
// The projectiles or slashes a weapon has out in the world. Each entry holds
// a weak handle and the weapon's subscription to the thing's finished event;
// the entry goes when the event comes, or when the thing turns out to have
// ended without news (off screen) or to be gone. A weapon that ends stops
// listening to everything it had out, so nothing calls into it afterwards.
// The list keeps its capacity, so a steady stream allocates nothing.
#include <cstddef>
#include <vector>

#include "engine/core/Event.h"
#include "engine/core/GameObject.h"
#include "engine/core/Object.h"

namespace Brannoch::Weapons {

template <class T>
class LiveList {
 public:
  LiveList() = default;
  LiveList(const LiveList&) = delete;
  LiveList& operator=(const LiveList&) = delete;
  ~LiveList() { ForgetAll(); }

  void Reserve(size_t count) { entries_.reserve(count); }
  size_t Count() const { return entries_.size(); }

  // Follows `thing` until it finishes. Entries that ended unseen are dropped first.
  void Track(T& thing) {
    PruneEnded();
    Entry entry{&thing, {}};
    entry.finished = thing.onFinished.Add([this](T* ended) { Drop(ended); });
    entries_.push_back(entry);
  }

  // Ends every live one with `end` (which deactivates it) and forgets it.
  template <class End>
  void EndAll(End&& end) {
    // Swapped out first: the list must not change under the walk.
    std::vector<Entry> ending;
    ending.swap(entries_);
    for (Entry& entry : ending) {
      Unsubscribe(entry);
      T* thing = entry.thing.Get();
      if (thing != nullptr && thing->GetGameObject().ActiveSelf()) end(*thing);
    }
    ending.clear();
    if (entries_.empty()) entries_.swap(ending);  // keeps the capacity
  }

  // Stops following all of them; they carry on by themselves.
  void ForgetAll() {
    for (Entry& entry : entries_) Unsubscribe(entry);
    entries_.clear();
  }

  template <class Visit>
  void ForEach(Visit&& visit) const {
    for (const Entry& entry : entries_) {
      if (T* thing = entry.thing.Get()) visit(*thing);
    }
  }

 private:
  struct Entry {
    Engine::Ref<T> thing;
    Engine::EventHandle finished;
  };

  void Drop(T* thing) {
    for (size_t i = 0; i < entries_.size(); ++i) {
      if (entries_[i].thing.Get() != thing) continue;
      RemoveAt(i);
      return;
    }
  }
  void PruneEnded() {
    for (size_t i = entries_.size(); i-- > 0;) {
      T* thing = entries_[i].thing.Get();
      if (thing == nullptr || !thing->GetGameObject().ActiveSelf()) RemoveAt(i);
    }
  }
  void RemoveAt(size_t i) {
    Unsubscribe(entries_[i]);
    entries_[i] = entries_.back();
    entries_.pop_back();
  }
  static void Unsubscribe(Entry& entry) {
    if (T* thing = entry.thing.Get()) thing->onFinished.Remove(entry.finished);
    entry.finished = {};
  }

  std::vector<Entry> entries_;
};

}  // namespace Brannoch::Weapons
