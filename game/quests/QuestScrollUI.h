#pragma once
// The arrow that leads the player to the quest's scroll and targets: over
// the target while it is on screen, at the screen's edge and pointing its
// way while it is not. Laid out after every frame's movement, in the
// canvas's own units, inside a rectangle that covers the screen.
#include "engine/core/Behaviour.h"
#include "engine/core/Fields.h"
#include "engine/core/GameObject.h"
#include "engine/math/Vector.h"
#include "engine/render/Camera.h"
#include "engine/ui/RectTransform.h"
#include "game/quests/IQuestWidgets.h"

namespace Game::Quests {

class QuestScrollUI final : public Engine::Behaviour, public IQuestArrow {
  ENGINE_COMPONENT(QuestScrollUI)

 public:
  Engine::Ref<Engine::UI::RectTransform> icon;  // a child of a full-screen rectangle
  Engine::Ref<Engine::Camera> worldCamera;      // the main camera when not set
  float edgePadding = 50.0f;                    // canvas units kept clear at the edge

  void Fields(Engine::FieldVisitor& v) override;
  void Awake() override;
  void OnDestroy() override;
  void LateUpdate() override;

  // IQuestArrow
  void SetTarget(Engine::GameObject* target) override { target_ = target; }
  void Show() override;
  void Hide() override;
  bool IsVisible() const { return isVisible_; }

  // Where the icon goes for a target at `viewport` (0..1 across the view,
  // y up; outside when off screen) on a canvas of `size`, as an offset from
  // the canvas's centre, and the icon's turn in degrees.
  static Engine::Vec2 Place(Engine::Vec2 viewport, Engine::Vec2 size, float padding, float& degrees);

 private:
  Engine::Ref<Engine::GameObject> target_;
  bool isVisible_ = false;
  bool registered_ = false;
};

}  // namespace Game::Quests
