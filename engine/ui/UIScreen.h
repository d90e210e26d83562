#pragma once
// The screen the UI lays itself out on: its size in pixels and the safe area
// (the part a notch, rounded corners or a gesture bar leave free). The UI
// system fills it from the platform every frame; tests and screenshot runs
// set it directly.
#include "engine/math/Vector.h"

namespace Engine::UI {

struct ScreenInfo {
  Vec2 size{1280.0f, 720.0f};            // pixels
  Rect safeArea{0, 0, 1280.0f, 720.0f};  // pixels, origin bottom-left
};

namespace Screen {
const ScreenInfo& Get();
// A safe area outside the screen is clipped to it; an empty one means the whole screen.
void Set(Vec2 size, Rect safeArea = {});
// The screen changed size (a window resized, a phone turned): a safe area
// that was the whole screen stays the whole screen; an inset one (a notch)
// is kept, clipped, until the platform reports the new one.
void Resize(Vec2 size);
}  // namespace Screen

}  // namespace Engine::UI
