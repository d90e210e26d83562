#pragma once
// The root of a UI tree. A screen-space overlay canvas covers the screen (its
// rect is the screen divided by the scale factor, its world units are screen
// pixels with the origin at the bottom-left) and draws over the game; a
// world-space canvas is an authored rect placed in the world. A canvas inside
// another one may override sorting to draw above or below its siblings.
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Fields.h"

namespace Engine::UI {

enum class RenderMode { ScreenSpaceOverlay = 0, WorldSpace = 2 };

class RectTransform;
class UISystem;

class Canvas final : public Behaviour {
  ENGINE_COMPONENT(Canvas)

 public:
  RenderMode renderMode = RenderMode::ScreenSpaceOverlay;
  int sortingOrder = 0;          // higher draws later (on top) and is hit first
  bool overrideSorting = false;  // for nested canvases: sort on its own instead of inline

  // Canvas units to screen pixels (set by a CanvasScaler, else 1).
  float ScaleFactor() const { return scaleFactor_; }
  void SetScaleFactor(float scale);
  bool IsRootCanvas() const;
  // True for a root canvas and for a nested canvas that overrides sorting.
  bool SortsOnItsOwn() const { return IsRootCanvas() || overrideSorting; }
  Canvas* RootCanvas();
  // Order among canvases that sort on their own: sortingOrder, then enable order.
  uint64_t EnableSequence() const { return enableSequence_; }

  // Fits a root overlay canvas to the screen; called by the UI update.
  void FitToScreen();

  // Every enabled canvas of the current world (any order); the UI update
  // sorts what it needs.
  static const std::vector<Canvas*>& ActiveCanvases();

  void OnEnable() override;
  void OnDisable() override;
  void Fields(FieldVisitor& v) override;

 private:
  float scaleFactor_ = 1.0f;
  uint64_t enableSequence_ = 0;
  UISystem* ui_ = nullptr;  // its world's UI, once enabled (it outlives the canvas)
};

}  // namespace Engine::UI

template <>
struct Engine::EnumNames<Engine::UI::RenderMode> {
  static constexpr std::pair<std::string_view, int> VALUES[] = {{"ScreenSpaceOverlay", 0}, {"WorldSpace", 2}};
};
