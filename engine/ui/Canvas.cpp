/*
 * Registers a canvas with its world's UI while it is enabled, finds its place among nested
 * canvases and sizes a root overlay canvas to the screen. Nesting is read from the transform
 * parents on each call, so reparenting an object or toggling a canvas leaves nothing stale here.
 * SetScaleFactor only stores the value; the rect and the local scale follow at the next
 * FitToScreen.
 */
#include "engine/ui/Canvas.h"
#include "engine/ui/Lookup.h"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/log/Log.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UIScreen.h"
#include "engine/ui/UISystem.h"

namespace Engine::UI {

const std::vector<Canvas*>& Canvas::ActiveCanvases() { return UISystem::Instance().Canvases(); }

void Canvas::Fields(FieldVisitor& v) {
  v("renderMode", renderMode);
  v("sortingOrder", sortingOrder);
  v("overrideSorting", overrideSorting);
}

void Canvas::OnEnable() {
  ui_ = UISystem::Of(*this);
  if (ui_ != nullptr) enableSequence_ = ui_->AddCanvas(*this);
}

void Canvas::OnDisable() {
  if (ui_ != nullptr) ui_->RemoveCanvas(*this);
}

void Canvas::SetScaleFactor(float scale) {
  // FitToScreen divides by this value, so zero, negative and non-finite scales are turned away.
  if (!std::isfinite(scale) || scale <= 0.0f) {
    Log::Write(LogLevel::Warning, "ui.bad_scale_factor",
               "Canvas '" + GetGameObject().Name() + "': scale factor " + std::to_string(scale) + " refused; kept " +
                   std::to_string(scaleFactor_));
    return;
  }
  scaleFactor_ = scale;
}

bool Canvas::IsRootCanvas() const {
  for (Transform* t = GetGameObject().GetTransform().Parent(); t != nullptr; t = t->Parent()) {
    // A disabled canvas above does not count, so the one below it acts as root.
    if (Canvas* c = Find<Canvas>(t->GetGameObject()); c != nullptr && c->IsEnabled()) return false;
  }
  return true;
}

Canvas* Canvas::RootCanvas() {
  Canvas* root = this;
  // Climbs to the top without stopping early, so the outermost enabled canvas wins.
  for (Transform* t = GetGameObject().GetTransform().Parent(); t != nullptr; t = t->Parent()) {
    if (Canvas* c = Find<Canvas>(t->GetGameObject()); c != nullptr && c->IsEnabled()) root = c;
  }
  return root;
}

void Canvas::FitToScreen() {
  if (renderMode != RenderMode::ScreenSpaceOverlay || !IsRootCanvas()) return;
  RectTransform* rect = Find<RectTransform>(GetGameObject());
  if (rect == nullptr) rect = GetGameObject().AddComponent<RectTransform>();
  const Vec2 screen = Screen::Get().size;
  Transform& t = GetGameObject().GetTransform();
  // A plain holder object above an overlay canvas must not move it off the screen.
  const Vec2 centre = t.Parent() != nullptr ? t.Parent()->InverseTransformPoint(screen * 0.5f) : screen * 0.5f;
  rect->SetAnchors({0, 0}, {0, 0});
  rect->SetPivot({0.5f, 0.5f});
  rect->SetAnchoredPosition(centre);
  // Under an unscaled parent, size times local scale gives the screen again: 1920 pixels at scale
  // 1.5 make a rect 1280 units wide.
  rect->SetSizeDelta(screen / scaleFactor_);
  const Vec3 s = t.LocalScale();
  if (s.x != scaleFactor_ || s.y != scaleFactor_) t.SetLocalScale({scaleFactor_, scaleFactor_, 1.0f});
  if (t.LocalRotation() != 0.0f) t.SetLocalRotation(0.0f);
}

}  // namespace Engine::UI
