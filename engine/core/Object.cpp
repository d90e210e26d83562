#include "engine/core/Object.h"

#include <vector>

#include "engine/core/Assert.h"

namespace Engine {
namespace {

struct Slot {
  Object* object = nullptr;
  uint32_t generation = 1;
};

// Slot 0 stays empty so that a zero-initialised ObjectId is always null.
struct Registry {
  std::vector<Slot> slots{1};
  std::vector<uint32_t> freeSlots;
  uint32_t live = 0;
};

Registry& TheRegistry() {
  static Registry registry;
  return registry;
}

}  // namespace

Object::Object() {
  Registry& r = TheRegistry();
  uint32_t index;
  if (!r.freeSlots.empty()) {
    index = r.freeSlots.back();
    r.freeSlots.pop_back();
  } else {
    index = static_cast<uint32_t>(r.slots.size());
    r.slots.push_back({});
  }
  r.slots[index].object = this;
  id_ = {index, r.slots[index].generation};
  ++r.live;
}

Object::~Object() {
  Registry& r = TheRegistry();
  if (!ENGINE_ASSERT(id_.index < r.slots.size() && r.slots[id_.index].object == this,
                     "the object registry lost this object; an Object was copied or destroyed twice")) {
    return;  // leave the slot alone: it may belong to a live object
  }
  Slot& slot = r.slots[id_.index];
  slot.object = nullptr;
  // Generation 0 is reserved for null, so skip it on wrap-around.
  if (++slot.generation == 0) slot.generation = 1;
  r.freeSlots.push_back(id_.index);
  --r.live;
}

Object* ObjectRegistry::Resolve(ObjectId id) {
  if (id.generation == 0) return nullptr;
  Registry& r = TheRegistry();
  if (id.index >= r.slots.size()) return nullptr;
  const Slot& slot = r.slots[id.index];
  return slot.generation == id.generation ? slot.object : nullptr;
}

uint32_t ObjectRegistry::LiveCount() { return TheRegistry().live; }

}  // namespace Engine
