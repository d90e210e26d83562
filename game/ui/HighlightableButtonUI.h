#pragma once
// A button that carries the input service's two selection arrows while it
// has the focus, so a keyboard or gamepad player sees where they are. The
// arrows live under the highlight parent (drawn above every window), so the
// button keeps them placed: each frame it is highlighted it compares its
// world position with the one it was last placed at and asks the parent to
// move them when it moved (a scrolled list, a sliding window).
#include "engine/core/Behaviour.h"
#include "engine/core/Event.h"
#include "engine/core/Fields.h"
#include "engine/core/Object.h"
#include "engine/math/Vector.h"
#include "engine/ui/Selectable.h"

namespace Brannoch::UI {

class HighlightableButtonUI : public Engine::Behaviour {
  ENGINE_COMPONENT(HighlightableButtonUI)

 public:
  static constexpr float MOVED_SQUARED_DISTANCE = 1e-10f;  // world units squared

  // The control whose focus it follows; a button, toggle or slider. Defaults
  // to the one on this object.
  Engine::Ref<Engine::UI::Selectable> button;

  void Fields(Engine::FieldVisitor& v) override { v("button", button); }

  bool IsHighlighted() const { return isHighlighted_; }
  Engine::Vec3 SavedPosition() const { return savedPosition_; }

  // The focus arrived (arrows placed, if the control is enabled) and left (arrows given back).
  virtual void Highlight();
  virtual void StopHighlighting();

  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;
  void OnDestroy() override;
  void Update() override;

 private:
  Engine::UI::Selectable* Control() const;
  bool isHighlighted_ = false;
  Engine::Vec3 savedPosition_;
  Engine::EventHandle selectHandle_, deselectHandle_;
};

}  // namespace Brannoch::UI
