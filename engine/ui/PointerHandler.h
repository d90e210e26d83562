#pragma once
// Components that take pointer events implement IPointerHandler and say which
// events they want; the event system sends each event to the nearest handler
// for it at or above the object under the pointer, so a drag on a button
// inside a scroll list scrolls the list while a tap clicks the button.
#include <cstdint>

#include "engine/core/Object.h"
#include "engine/math/Vector.h"

namespace Engine {
class GameObject;
}

namespace Engine::UI {

enum PointerEventBits : uint32_t {
  POINTER_ENTER = 1u << 0,
  POINTER_EXIT = 1u << 1,
  POINTER_DOWN = 1u << 2,
  POINTER_UP = 1u << 3,
  POINTER_CLICK = 1u << 4,
  POINTER_BEGIN_DRAG = 1u << 5,
  POINTER_DRAG = 1u << 6,
  POINTER_END_DRAG = 1u << 7,
  POINTER_SCROLL = 1u << 8,
};

struct PointerEventData {
  int pointerId = 0;
  Vec2 position;        // screen pixels, y up
  Vec2 delta;           // since the last event of this pointer
  Vec2 pressPosition;   // where it went down
  Vec2 scrollDelta;     // wheel notches, or canvas units when fromStick
  bool fromStick = false;
  bool isTouch = false;
  bool dragging = false;
  Ref<GameObject> pressed;  // the object that took the press, if any
};

class IPointerHandler {
 public:
  virtual ~IPointerHandler() = default;
  virtual uint32_t PointerEvents() const = 0;  // PointerEventBits it wants
  virtual void OnPointerEnter(PointerEventData&) {}
  virtual void OnPointerExit(PointerEventData&) {}
  virtual void OnPointerDown(PointerEventData&) {}
  virtual void OnPointerUp(PointerEventData&) {}
  virtual void OnPointerClick(PointerEventData&) {}
  virtual void OnBeginDrag(PointerEventData&) {}
  virtual void OnDrag(PointerEventData&) {}
  virtual void OnEndDrag(PointerEventData&) {}
  virtual void OnScroll(PointerEventData&) {}
};

// The nearest enabled handler for `bit` on `object` or above it, and its object.
IPointerHandler* FindPointerHandler(GameObject* object, uint32_t bit, GameObject** owner = nullptr);

}  // namespace Engine::UI
