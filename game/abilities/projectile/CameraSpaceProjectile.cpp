/*
 * Moves a projectile in a straight line each frame and turns it back at the edges of the camera
 * view and the stage field. Move first applies the step, then tests the box from GetBounds against
 * the horizontal edges and the vertical ones, correcting direction and position for each axis. A
 * missing camera or field manager just drops its edges from the tests.
 */
#include "game/abilities/projectile/CameraSpaceProjectile.h"

#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/time/Time.h"
#include "game/abilities/common/HeroStats.h"
#include "game/core/CameraManager.h"
#include "game/field/StageFieldManager.h"

namespace Brannoch::Abilities {

namespace {

// The view's and the field's edge, whichever the point is beyond; `distance`
// is the last test's answer, as the bounce reads it.
struct Edges {
  const CameraManager* camera;
  const StageFieldManager* field;

  // The camera is asked first and the field only when the point is inside the view, so `d` comes
  // from one of them. It is reset first so that an earlier answer cannot leak into the push.
  bool Right(Engine::Vec2 p, float& d) const {
    d = 0.0f;
    if (camera != nullptr && CameraManager::IsPointOutsideCameraRight(p, d)) return true;
    return field != nullptr && field->IsPointOutsideFieldRight(p, d);
  }
  bool Left(Engine::Vec2 p, float& d) const {
    d = 0.0f;
    if (camera != nullptr && CameraManager::IsPointOutsideCameraLeft(p, d)) return true;
    return field != nullptr && field->IsPointOutsideFieldLeft(p, d);
  }
  bool Top(Engine::Vec2 p, float& d) const {
    d = 0.0f;
    if (camera != nullptr && CameraManager::IsPointOutsideCameraTop(p, d)) return true;
    return field != nullptr && field->IsPointOutsideFieldTop(p, d);
  }
  bool Bottom(Engine::Vec2 p, float& d) const {
    d = 0.0f;
    if (camera != nullptr && CameraManager::IsPointOutsideCameraBottom(p, d)) return true;
    return field != nullptr && field->IsPointOutsideFieldBottom(p, d);
  }
};

}  // namespace

void CameraSpaceProjectile::Update() {
  Move(Engine::Time::DeltaTime(), HeroStats::Read().projectileSpeedMultiplier);
}

void CameraSpaceProjectile::Move(float dt, float speedMultiplier) {
  Engine::Transform& transform = GetGameObject().GetTransform();
  Engine::Vec3 position = transform.Position() + Direction * (Speed * speedMultiplier * dt);
  // Written before the edge tests because GetBounds works from the object's place in the world,
  // which must already include this step.
  transform.SetPosition(position);

  const Edges edges{CameraManager::Instance(), StageFieldManager::Instance()};
  const Engine::Rect box = GetBounds();
  const Engine::Vec2 a{box.x, box.y};
  const Engine::Vec2 b{box.XMax(), box.YMax()};

  float d = 0.0f;
  if (edges.Right(b, d)) {
    // Reversed only while it points outwards; a projectile still outside but already heading back
    // would otherwise be turned out again.
    if (Direction.x > 0.0f) Direction.x = -Direction.x;
  } else if (edges.Left(a, d)) {
    if (Direction.x < 0.0f) Direction.x = -Direction.x;
  }
  // Scales the push so that its x part equals the overshoot: with d 0.2 and direction now (-0.6,
  // 0.8), the factor is 0.333 and the position shifts by about (-0.2, 0.27).
  if (d > 0.0f && std::fabs(Direction.x) >= PUSH_EPSILON) position += Direction * std::fabs(d / Direction.x);

  if (edges.Top(b, d)) {
    if (Direction.y > 0.0f) Direction.y = -Direction.y;
  } else if (edges.Bottom(a, d)) {
    if (Direction.y < 0.0f) Direction.y = -Direction.y;
  }
  if (d > 0.0f && std::fabs(Direction.y) >= PUSH_EPSILON) position += Direction * std::fabs(d / Direction.y);

  transform.SetPosition(position);
}

void CameraSpaceProjectile::Stop() {
  GetGameObject().SetActive(false);
}

}  // namespace Brannoch::Abilities
