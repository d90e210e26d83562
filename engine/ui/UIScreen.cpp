/*
 * Keeps one process-wide screen record that Get hands out by reference. Every change goes through
 * Set, which holds the size at 1 by 1 or more and the safe area inside it.
 */
#include "engine/ui/UIScreen.h"

#include <algorithm>

namespace Engine::UI {

namespace {
ScreenInfo g_screen;
}

const ScreenInfo& Screen::Get() {
  return g_screen;
}

void Screen::Set(Vec2 size, Rect safeArea) {
  g_screen.size = {std::max(size.x, 1.0f), std::max(size.y, 1.0f)};
  if (safeArea.width <= 0.0f || safeArea.height <= 0.0f) {
    g_screen.safeArea = {0, 0, g_screen.size.x, g_screen.size.y};
    return;
  }
  const float x0 = std::clamp(safeArea.x, 0.0f, g_screen.size.x);
  const float y0 = std::clamp(safeArea.y, 0.0f, g_screen.size.y);
  // Clamping from x0 keeps the width from going negative: x 1300 and width 50 on a 1280 screen
  // give x0 = x1 = 1280.
  const float x1 = std::clamp(safeArea.XMax(), x0, g_screen.size.x);
  const float y1 = std::clamp(safeArea.YMax(), y0, g_screen.size.y);
  g_screen.safeArea = {x0, y0, x1 - x0, y1 - y0};
}

void Screen::Resize(Vec2 size) {
  const Rect& safe = g_screen.safeArea;
  // Compared with the old size, so this has to be settled before Set overwrites it.
  const bool wholeScreen =
      safe.x <= 0.0f && safe.y <= 0.0f && safe.width >= g_screen.size.x && safe.height >= g_screen.size.y;
  Set(size, wholeScreen ? Rect{} : safe);
}

}  // namespace Engine::UI
