#pragma once
// The placement every orbiting ability does after the frame's updates:
// object i of n sits on a circle around the centre, at `angle` + 360 / n x i
// degrees from straight up (counter-clockwise), so the ring stays evenly
// spaced however many are left.
#include <cmath>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "engine/core/Transform.h"
#include "engine/math/Vector.h"

namespace Brannoch::Abilities {

// `take(object)` says whether an object counts for the ring (an orb that was fired does not).
template <class T, class Take>
void PlaceOnRing(const std::vector<Engine::Ref<T>>& objects, Engine::Vec2 center, float angle, float radius,
                 Take take) {
  size_t n = 0;
  for (const Engine::Ref<T>& ref : objects) {
    if (const T* object = ref.Get(); object != nullptr && take(*object)) ++n;
  }
  if (n == 0) return;
  constexpr float DEGREES_TO_RADIANS = 0.017453292519943295f;
  const float step = 360.0f / static_cast<float>(n);
  size_t i = 0;
  for (const Engine::Ref<T>& ref : objects) {
    T* object = ref.Get();
    if (object == nullptr || !take(*object)) continue;
    const float radians = (angle + step * static_cast<float>(i++)) * DEGREES_TO_RADIANS;
    object->GetGameObject().GetTransform().SetPosition(
        {center.x - std::sin(radians) * radius, center.y + std::cos(radians) * radius, 0.0f});
  }
}

// Keeps an angle within one turn, so a long run never loses its precision.
inline float WrapDegrees(float degrees) {
  return std::fmod(degrees, 360.0f);
}

}  // namespace Brannoch::Abilities
