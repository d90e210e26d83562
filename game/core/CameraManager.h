#pragma once
// The game scene's orthographic camera. It follows one target at the offset
// it had when the camera woke, moving in LateUpdate so it sits on the hero's
// final position of the frame, and answers what is in view for everyone who
// places things relative to the screen: enemy spawns just outside it, meteors
// inside it, projectiles that bounce off its edges, the field's chunk
// recycling. It also carries the stage's two overlays: a spotlight around
// the hero and a darkening layer that always covers the whole view.
//
// The view: half height = the camera's size (what a pixel-perfect component
// makes it, when there is one); half width = half height x the screen's
// aspect (width / height); centre = the camera's x and y. The static queries
// read the current world's camera and answer zeros without one.
#include "engine/core/Behaviour.h"
#include "engine/core/Fields.h"
#include "engine/math/Vector.h"
#include "engine/core/GameObject.h"
#include "engine/render/Camera.h"
#include "engine/render/SpriteRenderer.h"

namespace Brannoch {

struct StageData;

class CameraManager : public Engine::Behaviour {
  ENGINE_COMPONENT(CameraManager)

 public:
  // Authored.
  // What the camera follows. None: the run's player, found when it appears.
  Engine::Ref<Engine::GameObject> target;
  // Coloured with the stage's spotlightColor; follows with the camera.
  Engine::Ref<Engine::SpriteRenderer> spotlightRenderer;
  // Coloured with the stage's spotlightShadowColor and sized to the view.
  Engine::Ref<Engine::SpriteRenderer> spotlightShadowRenderer;

  // The camera of the current world's game scene, or null.
  static CameraManager* Instance();

  void Fields(Engine::FieldVisitor& v) override;
  void Awake() override;
  void LateUpdate() override;
  void OnDestroy() override;

  // Colours the overlays from the stage. Called once by the stage controller at run start.
  void Init(const StageData& stageData);
  // Sets the half height (world units, above 0; others are refused with an
  // error) and fits the darkening overlay to the new view.
  void SetSize(float size);

  // The camera this manager drives (the one on its object), or null.
  Engine::Camera* MainCamera() const;
  // Camera position minus target position, taken when the target was first known.
  Engine::Vec3 Offset() const { return offset_; }

  // ---- the view of the current camera; zeros when there is none ----
  static float HalfHeight();
  static float HalfWidth();
  static Engine::Vec2 Position();
  static float LeftBound() { return Position().x - HalfWidth(); }
  static float RightBound() { return Position().x + HalfWidth(); }
  static float TopBound() { return Position().y + HalfHeight(); }
  static float BottomBound() { return Position().y - HalfHeight(); }

  // Strictly beyond that edge; `distance` is how far beyond it, 0 when not.
  // A point exactly on an edge is inside.
  static bool IsPointOutsideCameraRight(Engine::Vec2 point);
  static bool IsPointOutsideCameraRight(Engine::Vec2 point, float& distance);
  static bool IsPointOutsideCameraLeft(Engine::Vec2 point, float& distance);
  static bool IsPointOutsideCameraTop(Engine::Vec2 point, float& distance);
  static bool IsPointOutsideCameraBottom(Engine::Vec2 point, float& distance);

  // A uniform point of the view shrunk by `padding` on every side (ends inclusive).
  static Engine::Vec2 GetPointInsideCamera(float padding);
  // A point on the rectangle `padding` outside the view. Edges are chosen by
  // their length: top or bottom with probability aspect / (aspect + 1).
  static Engine::Vec2 GetRandomPointOutsideCamera(float padding);

 private:
  // Finds the target (the authored one, else the player) and takes the offset once.
  Engine::GameObject* ResolveTarget();
  void FitShadowToView();

  Engine::Ref<Engine::Camera> camera_;
  Engine::Vec3 offset_;
  bool hasOffset_ = false;
  Engine::Vec2 fittedView_;  // the view size the darkening overlay was last fitted to
};

}  // namespace Brannoch
