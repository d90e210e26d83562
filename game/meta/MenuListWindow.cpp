/*
 * Runs a menu window made of a list of items and a back button, with the items supplied by the
 * subclass through ItemCount, ItemButton and ItemRect. Open wakes the object, redraws the items
 * and leaves a focus request for the next Update to carry out; Close drops that request and hides
 * the object. The open_ flag gates Awake, Update and the input-change handler, while listening_
 * holds the window to one subscription with the input service. Focus is given through the event
 * system, and the back button's select event then leads to Highlight.
 */
#include "game/meta/MenuListWindow.h"

#include <cstdint>

#include "engine/core/GameObject.h"
#include "engine/input/InputActions.h"
#include "engine/scene/World.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Selectable.h"
#include "game/core/GameController.h"
#include "game/services/audio/AudioManager.h"
#include "game/services/input/HighlightsParentBehavior.h"
#include "game/services/input/IInputManager.h"

namespace Brannoch::UI {

void MenuListWindow::Fields(Engine::FieldVisitor& v) {
  v("itemsParent", itemsParent);
  v("scrollView", scrollView);
  v("backButton", backButton);
  v("backAction", backAction);
}

void MenuListWindow::Awake() {
  if (!open_) GetGameObject().SetActive(false);
}

// Takes back the handlers that capture this window, since the button and the input service may
// outlive it. Each is looked up again here, because either may already be gone.
void MenuListWindow::OnDestroy() {
  if (Engine::UI::Button* back = backButton.Get()) {
    back->onClick.Remove(backClickHandle_);
    back->onSelect.Remove(backFocusHandle_);
  }
  if (listening_) {
    if (Input::IInputManager* input = GameController::InputManager()) input->RemoveOnInputChanged(inputHandle_);
    listening_ = false;
  }
}

// Only the first call counts: a later one returns before it touches onBack_, so the click handler
// is never doubled. With an empty callback the button just plays its sound.
void MenuListWindow::AttachBack(std::function<void()> onBackButtonClicked) {
  if (backAttached_) return;
  backAttached_ = true;
  onBack_ = std::move(onBackButtonClicked);
  if (Engine::UI::Button* back = backButton.Get()) {
    backClickHandle_ = back->onClick.Add([this] {
      PlayClickSound();
      if (onBack_) onBack_();
    });
  }
  WatchBackButtonFocus();
}

// The flag is set only once a button has been found, so a call made while backButton is still
// unset can be repeated later.
void MenuListWindow::WatchBackButtonFocus() {
  if (backWatched_) return;
  Engine::UI::Button* back = backButton.Get();
  if (back == nullptr) return;
  backWatched_ = true;
  backFocusHandle_ = back->onSelect.Add([this] {
    if (Engine::UI::Button* b = backButton.Get()) Highlight(*b);
  });
}

void MenuListWindow::Open() {
  open_ = true;  // before waking: Awake hides a window that is not open
  GetGameObject().SetActive(true);
  RedrawItems();
  // The list lays itself out this frame; the focus waits for it.
  focusPending_ = true;
  // Opening a window that is already open must not add a second handler, as there is room for one
  // handle to remove it by. Without an input service listening_ stays false and the next Open
  // tries again.
  if (!listening_) {
    if (Input::IInputManager* input = GameController::InputManager()) {
      inputHandle_ = input->AddOnInputChanged(
          [this](Input::InputType previous, Input::InputType current) { OnInputChanged(previous, current); });
      listening_ = true;
    }
  }
}

void MenuListWindow::Close() {
  if (listening_) {
    if (Input::IInputManager* input = GameController::InputManager()) input->RemoveOnInputChanged(inputHandle_);
    listening_ = false;
  }
  // The arrows are reached through the input service, so they are stopped by hand here and not
  // left to the hiding of this object.
  if (Input::IInputManager* input = GameController::InputManager()) {
    if (Input::HighlightsParentBehavior* highlights = input->Highlights()) highlights->StopHighlighting(nullptr);
  }
  open_ = false;
  focusPending_ = false;
  GetGameObject().SetActive(false);
}

void MenuListWindow::Update() {
  if (!open_) return;
  // Cleared before focusing, so the first item takes the focus once per Open and the player can
  // then move away from it.
  if (focusPending_) {
    focusPending_ = false;
    FocusFirst();
  }
  const Input::IInputManager* input = GameController::InputManager();
  const Engine::InputActionAsset* actions = input != nullptr ? input->InputAsset() : nullptr;
  const Engine::InputAction* back = actions != nullptr ? actions->FindAction(backAction) : nullptr;
  // Goes through the button instead of calling onBack_, so what a press does stays defined in one
  // place.
  if (back != nullptr && back->WasPerformedThisFrame()) {
    if (Engine::UI::Button* button = backButton.Get()) button->Press();
  }
}

// An empty list, or a first item without a button, sends the focus to the back button.
void MenuListWindow::FocusFirst() {
  Engine::UI::Button* first = ItemCount() > 0 ? ItemButton(0) : nullptr;
  if (first == nullptr) first = backButton.Get();
  Focus(first);
}

// A change to UIJoystick moves no focus. For other input types the focus goes to the first item in
// view, not to item 0, so a list the player has scrolled does not jump back to its start.
void MenuListWindow::OnInputChanged(Input::InputType /*previous*/, Input::InputType current) {
  if (!open_ || current == Input::InputType::UIJoystick) return;
  const size_t index = FirstVisibleItem();
  Engine::UI::Button* target = index != SIZE_MAX ? ItemButton(index) : nullptr;
  Focus(target != nullptr ? target : backButton.Get());
}

size_t MenuListWindow::FirstVisibleItem() const {
  const size_t count = ItemCount();
  if (count == 0) return SIZE_MAX;
  Engine::UI::ScrollRect* scroll = scrollView.Get();
  Engine::UI::RectTransform* viewport = nullptr;
  // A scroll view with no viewport assigned is measured by its own rectangle.
  if (scroll != nullptr)
    viewport =
        scroll->viewport ? scroll->viewport.Get() : scroll->GetGameObject().GetComponent<Engine::UI::RectTransform>();
  if (viewport != nullptr) {
    const Engine::Rect view = viewport->WorldBounds();
    for (size_t i = 0; i < count; ++i) {
      Engine::UI::RectTransform* rect = ItemRect(i);
      if (rect == nullptr) continue;
      const Engine::Rect item = rect->WorldBounds();
      // The item's centre decides, not its edges. In a viewport from y 100 with height 400, an
      // item at y 420 and height 100 has its centre at 470 and counts as visible, though it
      // reaches to 520; one at y 460 has its centre at 510 and is passed over.
      const float y = item.y + item.height / 2.0f;
      if (y > view.y && y < view.y + view.height) return i;
    }
  }
  return 0;
}

// Works on the flat item order, two to a row. With five items, item 1 has left 0, right 2, down 3
// and no up; item 3 has right 4, and its down would be 5, so it becomes the back button, whose own
// up is item 4. The links hold for the count at the time of the call, so call this again when the
// items change.
void MenuListWindow::LinkNavigation() {
  const size_t count = ItemCount();
  Engine::UI::Button* back = backButton.Get();
  // The index is signed so that i - 2 on the first row falls below zero and gives null, where an
  // unsigned one would wrap round.
  auto item = [this, count](int64_t i) -> Engine::UI::Selectable* {
    if (i < 0 || i >= static_cast<int64_t>(count)) return nullptr;
    return ItemButton(static_cast<size_t>(i));
  };
  for (size_t k = 0; k < count; ++k) {
    Engine::UI::Button* button = ItemButton(k);
    if (button == nullptr) continue;
    const int64_t i = static_cast<int64_t>(k);
    Engine::UI::Navigation& nav = button->navigation;
    nav.mode = Engine::UI::NavigationMode::Explicit;
    nav.selectOnUp = item(i - 2);
    nav.selectOnLeft = item(i - 1);
    Engine::UI::Selectable* right = item(i + 1);
    Engine::UI::Selectable* down = item(i + 2);
    nav.selectOnRight = right != nullptr ? right : back;
    nav.selectOnDown = down != nullptr ? down : back;
  }
  if (back != nullptr) {
    Engine::UI::Navigation& nav = back->navigation;
    nav.mode = Engine::UI::NavigationMode::Explicit;
    nav.selectOnUp = item(static_cast<int64_t>(count) - 1);
    nav.selectOnDown = nullptr;
    nav.selectOnLeft = nullptr;
    nav.selectOnRight = nullptr;
  }
}

// Scrolling comes first because it can move the button; Highlight then settles the layout before
// it places the arrows.
void MenuListWindow::OnItemFocused(size_t index) {
  Engine::UI::RectTransform* rect = ItemRect(index);
  if (Engine::UI::ScrollRect* scroll = scrollView.Get(); scroll != nullptr && rect != nullptr)
    scroll->ScrollIntoView(*rect);
  if (Engine::UI::Button* button = ItemButton(index)) Highlight(*button);
}

void MenuListWindow::Highlight(Engine::UI::Button& button) {
  Input::IInputManager* input = GameController::InputManager();
  Input::HighlightsParentBehavior* highlights = input != nullptr ? input->Highlights() : nullptr;
  if (highlights == nullptr) return;
  // The list may have moved the button this frame: place the arrows where it is now.
  if (Engine::UI::RectTransform* rect = button.Rect()) rect->EnsureLayout();
  highlights->Highlight(button.GetGameObject());
}

// A null button leaves the current selection alone instead of clearing it, so callers may pass on
// whatever they found.
void MenuListWindow::Focus(Engine::UI::Button* button) {
  if (button == nullptr) return;
  if (Engine::UI::EventSystem* events = Engine::UI::EventSystem::Current()) events->SetSelected(button);
}

void MenuListWindow::PlayClickSound() {
  if (Audio::AudioManager* audio = Audio::AudioManager::instance)
    audio->PlaySound(Audio::AudioManager::BUTTON_CLICK_HASH);
}

}  // namespace Brannoch::UI
