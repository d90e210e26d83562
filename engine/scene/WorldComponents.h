#pragma once
// The enabled components of one kind in one world, for the systems that
// visit them every frame (animators, timeline directors, renderers,
// cameras). Each world keeps its own list in its service table, so one
// world's systems never advance, evaluate or draw another world's
// components. A component keeps a pointer to the list it joined (the table
// outlives every component of its world) and leaves that same list.
#include <vector>

#include "engine/scene/World.h"

namespace Engine {

template <class T>
struct WorldComponents {
  std::vector<T*> items;

  static std::vector<T*>& For(World& world) { return world.Services().GetOrAdd<WorldComponents<T>>().items; }
  // The current world's (see World::Current); empty when no world is alive.
  static const std::vector<T*>& OfCurrentWorld() {
    static const std::vector<T*> none;
    World* world = World::Current();
    return world != nullptr ? For(*world) : none;
  }
  // Appends `item` to its world's list; `index` remembers where, `list` which list.
  static void Add(T& item, std::vector<T*>*& list, size_t& index) {
    if (index != SIZE_MAX) return;
    World* world = item.GetWorld();
    if (world == nullptr) return;
    list = &For(*world);
    index = list->size();
    list->push_back(&item);
  }
  // Swap-removes `item`; `indexOf` reaches the moved item's stored index.
  template <class IndexOf>
  static void Remove(T& item, std::vector<T*>* list, size_t& index, IndexOf&& indexOf) {
    if (index == SIZE_MAX || list == nullptr || index >= list->size() || (*list)[index] != &item) return;
    T* moved = list->back();
    (*list)[index] = moved;
    indexOf(*moved) = index;
    list->pop_back();
    index = SIZE_MAX;
  }
};

}  // namespace Engine
