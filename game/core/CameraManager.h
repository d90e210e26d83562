#pragma once
// The game scene's orthographic camera: follows its target after every
// frame's moves and answers what is in view.
#include "engine/core/Behaviour.h"
#include "engine/core/Fields.h"
#include "engine/math/Vector.h"

namespace Brannoch {

struct StageData;

class CameraManager : public Engine::Behaviour {
  ENGINE_COMPONENT(CameraManager)

 public:
  // The camera of the current world's game scene, or null.
  static CameraManager* Instance();

  void Fields(Engine::FieldVisitor&) override {}

  void Init(const StageData& stageData);
  void SetSize(float size);

  // The view of the current camera; zeros when there is none.
  static float HalfHeight();
  static float HalfWidth();
  static Engine::Vec2 Position();
  static float LeftBound() { return Position().x - HalfWidth(); }
  static float RightBound() { return Position().x + HalfWidth(); }
  static float TopBound() { return Position().y + HalfHeight(); }
  static float BottomBound() { return Position().y - HalfHeight(); }
  static Engine::Vec2 GetPointInsideCamera(float padding);
  static Engine::Vec2 GetRandomPointOutsideCamera(float padding);
};

}  // namespace Brannoch
