#pragma once
// What every window of the main menu does the same way: the click sound,
// moving the keyboard and gamepad focus, and reading the UI actions ("Back",
// "Settings") of the input service.
//
// A window opened by a key press must not also act on that press: Escape is
// both "Back" and "Settings", so the settings window opened by it would
// close again in the same frame, and the lobby reopened by a Back would
// open the settings. `MenuActionGate` remembers the frame a window opened in
// and lets actions through only from the next one.
#include <cstdint>
#include <string_view>

namespace Engine {
class World;
namespace UI {
class Selectable;
}
}  // namespace Engine

namespace Brannoch::UI {

// Plays "Button Click" when the world has an audio service.
void PlayButtonClick();
// Focuses `selectable` for keyboard and gamepad; null or inactive is ignored.
void FocusControl(Engine::UI::Selectable* selectable);
// True when the action ("UI/Back", "UI/Settings") was performed this frame.
bool UIActionPerformed(const Engine::World& world, std::string_view actionPath);

inline constexpr std::string_view BACK_ACTION = "UI/Back";
inline constexpr std::string_view SETTINGS_ACTION = "UI/Settings";

class MenuActionGate {
 public:
  void Opened();  // call when the window opens
  // UIActionPerformed, except in the frame the window opened in.
  bool Performed(const Engine::World& world, std::string_view actionPath) const;

 private:
  uint64_t openedFrame_ = UINT64_MAX;
};

}  // namespace Brannoch::UI
