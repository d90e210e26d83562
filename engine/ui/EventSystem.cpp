/*
 * Turns UI input into calls on components: pointer events climb from the object hit to the nearest
 * component that wants them, while moves and submits go to the selected control. Update works in a
 * fixed order of device, pointers, scroll and navigation, so a selection changed by a press is the
 * one navigation and submit see in the same frame. Each pointer holds a slot from its first
 * appearance until it vanishes, and the slot remembers who owns its press, click and drag.
 * Handlers are looked up again before each call, because a callback may disable or remove the
 * component.
 */
#include "engine/ui/EventSystem.h"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/log/Log.h"
#include "engine/scene/World.h"
#include "engine/time/Time.h"
#include "engine/ui/Lookup.h"
#include "engine/ui/Selectable.h"

namespace Engine::UI {

// Climbs from the object through its parents and returns the first handler that takes at least one
// of the bits, so a hit on a label that takes no clicks reaches the button around it. Disabled or
// inactive behaviours are passed over and the search goes on. `owner`, if given, receives the
// handler's object, or null when nothing is found.
IPointerHandler* FindPointerHandler(GameObject* object, uint32_t bit, GameObject** owner) {
  for (Transform* t = object != nullptr ? &object->GetTransform() : nullptr; t != nullptr; t = t->Parent()) {
    for (const auto& component : t->GetGameObject().Components()) {
      auto* handler = As<IPointerHandler>(component.get());
      if (handler == nullptr || (handler->PointerEvents() & bit) == 0) continue;
      if (auto* behaviour = As<Behaviour>(component.get()); behaviour != nullptr && !behaviour->IsActiveAndEnabled()) {
        continue;
      }
      if (owner != nullptr) *owner = &t->GetGameObject();
      return handler;
    }
  }
  if (owner != nullptr) *owner = nullptr;
  return nullptr;
}

namespace {
// The handler for `bit` on exactly this object (a press's owner keeps it).
IPointerHandler* HandlerOn(GameObject* object, uint32_t bit) {
  if (object == nullptr) return nullptr;
  GameObject* owner = nullptr;
  IPointerHandler* h = FindPointerHandler(object, bit, &owner);
  // The search may have climbed to a parent; such a handler is dropped, as the event belongs to
  // this object alone.
  return owner == object ? h : nullptr;
}
}  // namespace

EventSystem* EventSystem::Current() {
  const World* world = World::Current();
  return world != nullptr ? world->Services().Get<EventSystem>() : nullptr;
}

void EventSystem::SetDefaultInput(IUIInput* input) {
  if (World* world = World::Current()) {
    SetDefaultInput(*world, input);
  } else if (input != nullptr) {
    // Dropping it quietly once left a whole game deaf to its player.
    Log::Write(LogLevel::Warning, "ui.input_without_world",
               "UI input offered while no world exists; nothing will read it (offer it to a world once it is built)");
  }
}

void EventSystem::SetDefaultInput(World& world, IUIInput* input) {
  ServiceTable& services = world.Services();
  // The previous input leaves before the new one registers; passing null just removes it.
  if (IUIInput* previous = services.Get<IUIInput>()) services.Unregister(*previous);
  if (input != nullptr) services.Register(*input);
}

IUIInput* EventSystem::Input() const {
  // An input held by this system goes before the one the world offers.
  if (input_ != nullptr) return input_;
  const World* world = GetWorld();
  return world != nullptr ? world->Services().Get<IUIInput>() : nullptr;
}

void EventSystem::Fields(FieldVisitor& v) {
  v("firstSelected", firstSelected);
  v("repeatDelay", repeatDelay);
  v("repeatRate", repeatRate);
  v("moveDeadZone", moveDeadZone);
  v("dragThreshold", dragThreshold);
  v("stickScrollSpeed", stickScrollSpeed);
}

void EventSystem::OnEnable() {
  // Remembered so that OnDisable unregisters from the same world it registered in.
  servesIn_ = GetWorld();
  if (servesIn_ != nullptr) servesIn_->Services().Register(*this);
}
void EventSystem::OnDisable() {
  if (servesIn_ != nullptr) servesIn_->Services().Unregister(*this);
  servesIn_ = nullptr;
}

void EventSystem::SetSelected(Selectable* selectable) {
  Selectable* current = selected_.Get();
  if (current == selectable) return;
  // Stored before the callbacks, so code in OnDeselect or OnSelect that asks for the selection
  // already sees the new one.
  selected_ = selectable;
  if (current != nullptr) {
    lastSelected_ = current;
    current->OnDeselect();
  }
  if (selectable != nullptr) selectable->OnSelect();
}

void EventSystem::Update() {
  // Only the serving system of this world handles input; the others wait their turn.
  if (GetWorld()->Services().Get<EventSystem>() != this) return;
  IUIInput* input = Input();
  if (input == nullptr) return;
  UISystem::For(*GetWorld()).Refresh();
  ProcessDevice(*input);
  ProcessPointers(*input);
  ProcessScroll(*input);
  ProcessNavigation(*input);
  input->FrameDone();
}

void EventSystem::ProcessDevice(IUIInput& input) {
  const InputDevice device = input.LastDevice();
  if (device != device_) {
    const InputDevice previous = device_;
    // Updated before the event is raised, so a listener that asks sees the new device.
    device_ = device;
    onDeviceChanged.Raise(previous, device);
  }
  // Checked each frame, not just on a device change, so a selected control that becomes unusable
  // hands the focus on.
  if (FocusVisible()) EnsureFocus();
}

// Leaves a usable selection alone; otherwise tries firstSelected, then the control selected
// before, then the first usable one that takes part in navigation. When none qualifies, the
// selection stays as it was.
void EventSystem::EnsureFocus() {
  Selectable* current = selected_.Get();
  if (current != nullptr && current->IsInteractable()) return;
  Selectable* pick = nullptr;
  if (Selectable* first = firstSelected.Get(); first != nullptr && first->IsInteractable()) {
    pick = first;
  } else if (Selectable* last = lastSelected_.Get(); last != nullptr && last->IsInteractable()) {
    pick = last;
  } else {
    for (Selectable* s : Selectable::AllIn(*GetWorld())) {
      if (s->IsInteractable() && s->navigation.mode != NavigationMode::None) {
        pick = s;
        break;
      }
    }
  }
  if (pick != nullptr) SetSelected(pick);
}

GameObject* EventSystem::TopHit(Vec2 position) {
  World* world = GetWorld();
  if (world == nullptr || UISystem::For(*world).Raycast(position, hits_) == 0) return nullptr;
  return hits_[0].gameObject;
}

PointerEventData EventSystem::MakeData(const PointerState& state, const PointerInput& in) const {
  PointerEventData data;
  data.pointerId = in.id;
  data.position = in.position;
  // state.position is still last frame's here, as ProcessPointer moves it on only at its end;
  // events of one frame thus share the same delta.
  data.delta = in.position - state.position;
  data.pressPosition = state.pressPosition;
  data.isTouch = in.isTouch;
  data.dragging = state.dragging;
  data.pressed = state.press;
  return data;
}

void EventSystem::ProcessPointers(IUIInput& input) {
  // Each slot starts as absent and is marked by its pointer below; one left unmarked belongs to a
  // pointer that has gone.
  for (PointerState& state : pointers_) state.present = false;
  for (const PointerInput& in : input.Pointers()) {
    PointerState* slot = nullptr;
    for (PointerState& state : pointers_) {
      if (state.id == in.id) slot = &state;
    }
    if (slot == nullptr) {
      for (PointerState& state : pointers_) {
        // A negative id marks a free slot.
        if (state.id < 0) {
          slot = &state;
          *slot = PointerState{};
          slot->id = in.id;
          // Starting at the current position makes the first delta zero.
          slot->position = in.position;
          break;
        }
      }
    }
    if (slot == nullptr) continue;  // more fingers than we track
    slot->present = true;
    ProcessPointer(*slot, in);
  }
  // A finger that lifted vanishes from the list: release it where it was.
  for (PointerState& state : pointers_) {
    if (state.id < 0 || state.present) continue;
    PointerInput gone{state.id, state.position, false, true};
    // Must precede the reset below, which forgets the owners that still need their up, click or
    // end of drag.
    ReleasePointer(state, gone);
    if (GameObject* hovered = state.hovered.Get()) {
      PointerEventData data = MakeData(state, gone);
      if (IPointerHandler* h = HandlerOn(hovered, POINTER_EXIT)) h->OnPointerExit(data);
    }
    state = PointerState{};
  }
}

void EventSystem::ProcessPointer(PointerState& state, const PointerInput& in) {
  GameObject* hit = TopHit(in.position);
  // Enter and exit follow the handler under the pointer.
  GameObject* enterOwner = nullptr;
  FindPointerHandler(hit, POINTER_ENTER, &enterOwner);
  // Compared by owner, so moving between parts of one control sends neither exit nor enter.
  if (enterOwner != state.hovered.Get()) {
    PointerEventData data = MakeData(state, in);
    if (IPointerHandler* h = HandlerOn(state.hovered.Get(), POINTER_EXIT)) h->OnPointerExit(data);
    state.hovered = enterOwner;
    if (IPointerHandler* h = HandlerOn(enterOwner, POINTER_ENTER)) h->OnPointerEnter(data);
  }

  if (in.pressed && !state.pressed) {
    state.pressed = true;
    state.pressPosition = in.position;
    state.dragging = false;
    GameObject* downOwner = nullptr;
    // Three searches, because the owners can differ: on a button inside a draggable list, the
    // button takes press and click and the list takes the drag.
    FindPointerHandler(hit, POINTER_DOWN | POINTER_CLICK, &downOwner);
    GameObject* clickOwner = nullptr;
    FindPointerHandler(hit, POINTER_CLICK, &clickOwner);
    GameObject* dragOwner = nullptr;
    FindPointerHandler(hit, POINTER_DRAG, &dragOwner);
    state.press = downOwner;
    state.click = clickOwner;
    state.drag = dragOwner;
    // A press on nothing clears the focus only for pointer users, who never see it.
    if (downOwner == nullptr && !FocusVisible()) SetSelected(nullptr);
    PointerEventData data = MakeData(state, in);
    if (IPointerHandler* h = HandlerOn(downOwner, POINTER_DOWN)) h->OnPointerDown(data);
  } else if (in.pressed && state.pressed) {
    // Both sides are squared to save a root: with a threshold of 10, a move of (6, 8) gives 100
    // and starts the drag. With no drag owner the press can still become a click however far it
    // moves.
    if (!state.dragging && state.drag && (in.position - state.pressPosition).SqrMagnitude() >= dragThreshold * dragThreshold) {
      state.dragging = true;
      PointerEventData data = MakeData(state, in);
      if (IPointerHandler* h = HandlerOn(state.drag.Get(), POINTER_BEGIN_DRAG)) h->OnBeginDrag(data);
      // A drag is not a click: the pressed control lets go.
      if (state.press.Get() != state.drag.Get()) {
        // When one object owns both press and drag, this is skipped and its OnPointerUp comes at
        // the release.
        if (IPointerHandler* h = HandlerOn(state.press.Get(), POINTER_UP)) h->OnPointerUp(data);
        state.press.Reset();
      }
      state.click.Reset();
    }
    // The frame that begins a drag comes through here too, so OnBeginDrag and the first OnDrag can
    // arrive together.
    if (state.dragging && in.position != state.position) {
      PointerEventData data = MakeData(state, in);
      if (IPointerHandler* h = HandlerOn(state.drag.Get(), POINTER_DRAG)) h->OnDrag(data);
    }
  } else if (!in.pressed && state.pressed) {
    ReleasePointer(state, in);
  }
  // Last, since the deltas above are measured from the old position.
  state.position = in.position;
}

void EventSystem::ReleasePointer(PointerState& state, const PointerInput& in) {
  if (!state.pressed) return;
  state.pressed = false;
  // Built before the drag flag and owners are cleared, so handlers can still read them.
  PointerEventData data = MakeData(state, in);
  if (IPointerHandler* h = HandlerOn(state.press.Get(), POINTER_UP)) h->OnPointerUp(data);
  if (!state.dragging) {
    // A click needs the release over the control that took the press.
    GameObject* clickOwner = nullptr;
    // Hit-tested anew at the release point: sliding onto another control clicks neither, while
    // sliding off and back without a drag still clicks.
    FindPointerHandler(TopHit(in.position), POINTER_CLICK, &clickOwner);
    if (clickOwner != nullptr && clickOwner == state.click.Get()) {
      if (IPointerHandler* h = HandlerOn(clickOwner, POINTER_CLICK)) h->OnPointerClick(data);
    }
  } else if (IPointerHandler* h = HandlerOn(state.drag.Get(), POINTER_END_DRAG)) {
    h->OnEndDrag(data);
  }
  state.dragging = false;
  state.press.Reset();
  state.click.Reset();
  state.drag.Reset();
}

void EventSystem::ProcessScroll(IUIInput& input) {
  const Vec2 wheel = input.ScrollWheel();
  if (wheel.x != 0.0f || wheel.y != 0.0f) {
    const auto& pointers = input.Pointers();
    // The wheel acts on whatever lies under the first pointer, or at the origin when there is
    // none.
    const Vec2 at = pointers.empty() ? Vec2{} : pointers[0].position;
    PointerEventData data;
    data.position = at;
    data.scrollDelta = wheel;
    if (IPointerHandler* h = FindPointerHandler(TopHit(at), POINTER_SCROLL)) h->OnScroll(data);
  }
  const Vec2 stick = input.ScrollStick();
  Selectable* focused = selected_.Get();
  // The limit is a squared length, so the stick must be pushed beyond 0.2.
  if (focused != nullptr && stick.SqrMagnitude() > 0.04f) {
    PointerEventData data;
    // Unscaled frame time keeps the speed the same at any frame rate and while game time is slowed
    // or paused.
    data.scrollDelta = stick * (stickScrollSpeed * Time::UnscaledDeltaTime());
    data.fromStick = true;
    // Starts at the focused control, so a scrolling parent around it can take the event.
    if (IPointerHandler* h = FindPointerHandler(&focused->GetGameObject(), POINTER_SCROLL)) h->OnScroll(data);
  }
}

void EventSystem::ProcessNavigation(IUIInput& input) {
  const Vec2 move = input.Navigate();
  int direction = -1;
  if (std::max(std::abs(move.x), std::abs(move.y)) > moveDeadZone) {
    // The longer axis decides, and a tie goes to the vertical: (1, 1) means Up.
    if (std::abs(move.x) > std::abs(move.y)) {
      direction = move.x > 0 ? static_cast<int>(MoveDirection::Right) : static_cast<int>(MoveDirection::Left);
    } else {
      direction = move.y > 0 ? static_cast<int>(MoveDirection::Up) : static_cast<int>(MoveDirection::Down);
    }
  }
  bool fire = false;
  if (direction < 0) {
    // Back at rest, so the next push fires at once even in the same direction.
    moveDirection_ = -1;
  } else if (direction != moveDirection_) {
    moveDirection_ = direction;
    // A new direction fires at once, then waits repeatDelay before it starts repeating.
    moveTimer_ = repeatDelay;
    fire = true;
  } else {
    moveTimer_ -= Time::UnscaledDeltaTime();
    if (moveTimer_ <= 0.0f) {
      // Adding instead of assigning carries the overshoot along: at a rate of 0.1, a timer at
      // -0.02 goes to 0.08. One frame fires at most one move, and the 0.01 floor keeps the timer
      // advancing when the rate is zero or negative.
      moveTimer_ += std::max(repeatRate, 0.01f);
      fire = true;
    }
  }
  if (fire) {
    Selectable* current = selected_.Get();
    if (current == nullptr || !current->IsInteractable()) {
      // With nothing usable selected, the move only brings the focus back and does not step
      // further.
      EnsureFocus();
    } else {
      const auto dir = static_cast<MoveDirection>(direction);
      // The control gets the move first; returning true means it used it and the selection stays.
      if (!current->OnMove(dir)) {
        if (Selectable* next = current->FindSelectable(dir)) SetSelected(next);
      }
    }
  }
  if (input.SubmitPressed()) {
    // Read again, as the move above may have changed the selection.
    if (Selectable* current = selected_.Get(); current != nullptr && current->IsInteractable()) current->OnSubmit();
  }
  if (input.CancelPressed()) onCancel.Raise();
}

}  // namespace Engine::UI
