#pragma once
// What an element asks of a layout along one axis (0 = width, 1 = height):
// the least it can take, what it would like, and its share of any space left
// over. A text, an image and a layout group each say it from their content;
// a LayoutElement on the object overrides any of it; an element with none of
// these asks for nothing.
#include <bit>
#include <cstdint>

#include "engine/math/Vector.h"

namespace Engine {
class GameObject;
}

namespace Engine::UI {

struct AxisSizes {
  float min = 0.0f;
  float preferred = 0.0f;
  float flexible = 0.0f;
};

// The sizes of `object` along `axis`; preferred is never below min.
AxisSizes LayoutSizesOf(GameObject& object, int axis);
// True for an inactive object or one whose LayoutElement says to leave it out.
bool IgnoresLayout(const GameObject& object);
// A running hash of what a layout was made from, to tell whether it must be made again.
struct LayoutSignature {
  uint64_t value = 0xcbf29ce484222325ull;
  void Add(uint64_t v) { value ^= v + 0x9e3779b97f4a7c15ull + (value << 6) + (value >> 2); }
  void Add(float v) { Add(static_cast<uint64_t>(std::bit_cast<uint32_t>(v))); }
  void Add(bool v) { Add(static_cast<uint64_t>(v)); }
  void Add(int v) { Add(static_cast<uint64_t>(static_cast<uint32_t>(v))); }
  void Add(Vec2 v) {
    Add(v.x);
    Add(v.y);
  }
  void Add(const AxisSizes& s) {
    Add(s.min);
    Add(s.preferred);
    Add(s.flexible);
  }
};

// A value that is not a finite number, or is negative, counts as 0.
inline float SaneSize(float v) {
  return v > 0.0f && v < 1e9f ? v : 0.0f;
}

}  // namespace Engine::UI
