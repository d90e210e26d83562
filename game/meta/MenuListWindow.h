#pragma once
// What the shop windows of the main menu share (the upgrades and the
// characters): a scrolling two-column list of items, each with one button,
// and a back button. The window links its buttons as a grid for keys and
// gamepads (up and down two items, left and right one, past the end to the
// back button), focuses the first item when it opens, keeps the focused item
// in view, shows the input service's arrows beside the focused button, and
// answers the "Back" action while it is open.
//
// Not a component of its own: each window derives from it and lists its
// items.
#include <cstddef>
#include <functional>
#include <string>

#include "engine/core/Behaviour.h"
#include "engine/core/Event.h"
#include "engine/core/Fields.h"
#include "engine/core/Object.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "game/services/input/InputType.h"

namespace Brannoch::UI {

class MenuListWindow : public Engine::Behaviour {
 public:
  // Authored.
  Engine::Ref<Engine::UI::RectTransform> itemsParent;  // the list's content; items are made under it
  Engine::Ref<Engine::UI::ScrollRect> scrollView;
  Engine::Ref<Engine::UI::Button> backButton;
  std::string backAction = "UI/Back";  // the input action that presses the back button

  void Fields(Engine::FieldVisitor& v) override;

  // Hides the window when it is not open yet (a window starts closed).
  void Awake() override;
  // Stops listening; the window's items are the subclass's.
  void OnDestroy() override;
  // The "Back" action, and the first focus a frame after opening.
  void Update() override;

  // Attaches the back button; once. The menu calls it at start-up.
  void AttachBack(std::function<void()> onBackButtonClicked);
  void Open();
  void Close();
  bool IsOpen() const { return open_; }

  // The item whose y in the list's viewport lies strictly inside it, first
  // in order; else the first item; else none (SIZE_MAX).
  size_t FirstVisibleItem() const;

 protected:
  virtual size_t ItemCount() const = 0;
  virtual Engine::UI::Button* ItemButton(size_t index) const = 0;
  virtual Engine::UI::RectTransform* ItemRect(size_t index) const = 0;
  // Draws every item again (a language or the gold may have changed while closed).
  virtual void RedrawItems() {}

  // Links the items' buttons and the back button as the grid; after the items are made.
  void LinkNavigation();
  // An item's button gained the focus: keep it in view and move the arrows to it.
  void OnItemFocused(size_t index);
  // A button of the window gained the focus: the arrows go beside it.
  void Highlight(Engine::UI::Button& button);
  // Gives `button` the focus of the world's event system.
  static void Focus(Engine::UI::Button* button);

 public:
  static void PlayClickSound();

 protected:
  // Listens to the back button's focus for the arrows; once.
  void WatchBackButtonFocus();

 private:
  void OnInputChanged(Input::InputType previous, Input::InputType current);
  void FocusFirst();

  std::function<void()> onBack_;
  Engine::EventHandle backClickHandle_{};
  Engine::EventHandle backFocusHandle_{};
  Engine::EventHandle inputHandle_{};
  bool backAttached_ = false;
  bool backWatched_ = false;
  bool open_ = false;
  bool focusPending_ = false;
  bool listening_ = false;
};

}  // namespace Brannoch::UI
