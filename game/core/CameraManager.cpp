/*
 * Keeps the camera at a fixed offset from its target, stretches the spotlight's shadow over the
 * whole view, and answers questions about the view's edges. Awake registers the manager as a
 * service, and the static functions find its camera through that service. LateUpdate moves the
 * camera and refits the shadow, so a changed view is picked up without anyone calling in. With no
 * manager or camera the view reads as a point at the origin.
 */
#include "game/core/CameraManager.h"

#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/core/Transform.h"
#include "engine/log/Log.h"
#include "engine/render/Camera.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/scene/CurrentService.h"
#include "game/core/StageData.h"
#include "game/player/PlayerBehavior.h"

namespace Brannoch {

namespace {

const Engine::Camera* CurrentCamera() {
  const CameraManager* manager = CameraManager::Instance();
  return manager != nullptr ? manager->MainCamera() : nullptr;
}

}  // namespace

CameraManager* CameraManager::Instance() { return Engine::FindCurrentService<CameraManager>(); }

void CameraManager::Fields(Engine::FieldVisitor& v) {
  v("target", target);
  v("spotlightRenderer", spotlightRenderer);
  v("spotlightShadowRenderer", spotlightShadowRenderer);
}

void CameraManager::Awake() {
  GetWorld()->Services().Register(*this);
  camera_ = GetComponent<Engine::Camera>();
  if (!camera_) {
    Engine::Log::Write(Engine::LogLevel::Error, "camera.no_camera",
                       "CameraManager on '" + GetGameObject().Name() + "' has no Camera beside it; the view reads as empty");
  }
  ResolveTarget();
  FitShadowToView();
}

void CameraManager::OnDestroy() {
  if (Engine::World* world = GetWorld()) world->Services().Unregister(*this);
}

Engine::Camera* CameraManager::MainCamera() const { return camera_.Get(); }

// The offset is taken once, when a target is first found, and kept even if the target changes
// later. A camera at (0,1,-10) and a player at (2,1,0) give (-2,0,-10), so the camera also keeps
// its distance in depth.
Engine::GameObject* CameraManager::ResolveTarget() {
  Engine::GameObject* followed = target.Get();
  if (followed == nullptr) {
    // The game scene builds the player and the camera from separate
    // templates, so the camera may wake before the player exists.
    if (PlayerBehavior* player = GetWorld()->Services().Get<PlayerBehavior>()) {
      followed = &player->GetGameObject();
      target = followed;
    }
  }
  if (followed != nullptr && !hasOffset_) {
    offset_ = GetTransform().Position() - followed->GetTransform().Position();
    hasOffset_ = true;
  }
  return followed;
}

// The target is looked up again each frame, so a player who appears after the camera woke is still
// picked up.
void CameraManager::LateUpdate() {
  if (Engine::GameObject* followed = ResolveTarget()) {
    GetTransform().SetPosition(followed->GetTransform().Position() + offset_);
  }
  FitShadowToView();
}

void CameraManager::Init(const StageData& stageData) {
  if (Engine::SpriteRenderer* spotlight = spotlightRenderer.Get()) spotlight->color = stageData.spotlightColor;
  if (Engine::SpriteRenderer* shadow = spotlightShadowRenderer.Get()) shadow->color = stageData.spotlightShadowColor;
  FitShadowToView();
}

void CameraManager::SetSize(float size) {
  Engine::Camera* camera = camera_.Get();
  if (camera == nullptr) return;
  // Written as a negation so that NaN is refused too; `size <= 0` would let it through.
  if (!(size > 0.0f)) {
    Engine::Log::Write(Engine::LogLevel::Error, "camera.bad_size",
                       "CameraManager.SetSize(" + std::to_string(size) + "): a size must be above 0; kept " +
                           std::to_string(camera->orthographicSize));
    return;
  }
  camera->orthographicSize = size;
  FitShadowToView();
}

void CameraManager::FitShadowToView() {
  Engine::SpriteRenderer* shadow = spotlightShadowRenderer.Get();
  const Engine::Camera* camera = camera_.Get();
  if (shadow == nullptr || camera == nullptr) return;
  const Engine::Vec2 view{2.0f * camera->HalfWidth(), 2.0f * camera->HalfHeight()};
  // Compares both sides, so a change of the window's shape refits the shadow just as a change of
  // size does.
  if (view.x == fittedView_.x && view.y == fittedView_.y) return;  // most frames: nothing changed
  fittedView_ = view;
  if (shadow->drawMode != Engine::SpriteDrawMode::Simple) {
    shadow->size = view;
    return;
  }
  // A simple sprite is stretched by its scale instead.
  const Engine::Sprite* sprite = shadow->GetSprite();
  if (sprite == nullptr) return;
  const Engine::Vec2 units = sprite->SizeInUnits();
  // A sprite without width or height would mean dividing by zero below.
  if (units.x <= 0.0f || units.y <= 0.0f) return;
  Engine::Transform& t = shadow->GetTransform();
  // A view of 16 by 9 units over a sprite of 2 by 2 gives a scale of 8 by 4.5. The depth scale is
  // left as it was.
  t.SetLocalScale({view.x / units.x, view.y / units.y, t.LocalScale().z});
}

// ---------------------------------------------------------------- the view

float CameraManager::HalfHeight() {
  const Engine::Camera* camera = CurrentCamera();
  return camera != nullptr ? camera->HalfHeight() : 0.0f;
}

float CameraManager::HalfWidth() {
  const Engine::Camera* camera = CurrentCamera();
  return camera != nullptr ? camera->HalfWidth() : 0.0f;
}

Engine::Vec2 CameraManager::Position() {
  const Engine::Camera* camera = CurrentCamera();
  return camera != nullptr ? camera->GetTransform().Position().XY() : Engine::Vec2{};
}

bool CameraManager::IsPointOutsideCameraRight(Engine::Vec2 point) { return point.x > RightBound(); }

// The distance is how far past the edge the point lies, and 0 when it is inside or exactly on it.
// With the edge at 10, x 12 gives true and 2. The other three sides work alike, subtracting so
// that the distance is never negative.
bool CameraManager::IsPointOutsideCameraRight(Engine::Vec2 point, float& distance) {
  const float bound = RightBound();
  distance = point.x > bound ? point.x - bound : 0.0f;
  return point.x > bound;
}

bool CameraManager::IsPointOutsideCameraLeft(Engine::Vec2 point, float& distance) {
  const float bound = LeftBound();
  distance = point.x < bound ? bound - point.x : 0.0f;
  return point.x < bound;
}

bool CameraManager::IsPointOutsideCameraTop(Engine::Vec2 point, float& distance) {
  const float bound = TopBound();
  distance = point.y > bound ? point.y - bound : 0.0f;
  return point.y > bound;
}

bool CameraManager::IsPointOutsideCameraBottom(Engine::Vec2 point, float& distance) {
  const float bound = BottomBound();
  distance = point.y < bound ? bound - point.y : 0.0f;
  return point.y < bound;
}

// Padding pulls all four edges inward. It must stay below half the view's shorter side, or the
// lower limit passes the upper one.
Engine::Vec2 CameraManager::GetPointInsideCamera(float padding) {
  return {Engine::Random::Range(LeftBound() + padding, RightBound() - padding),
          Engine::Random::Range(BottomBound() + padding, TopBound() - padding)};
}

// Picks a point on the outline of the view grown by `padding`: first which pair of edges, then
// which of the two, then a place along it.
Engine::Vec2 CameraManager::GetRandomPointOutsideCamera(float padding) {
  const float halfHeight = HalfHeight();
  const float halfWidth = HalfWidth();
  const Engine::Vec2 centre = Position();
  // Without a camera the height is 0; an aspect of 1 avoids the division and makes both pairs of
  // edges equally likely.
  const float aspect = halfHeight > 0.0f ? halfWidth / halfHeight : 1.0f;
  const float r1 = Engine::Random::Value();
  const float r2 = Engine::Random::Value();
  // The threshold equals width / (width + height), so points spread evenly by edge length. At 16:9
  // it is 16 / 25 = 0.64: about 64 of 100 points fall above or below the view and 36 beside it.
  if (r1 > aspect / (aspect + 1.0f)) {
    // The left or right edge, as often as the vertical edges are long.
    const float x = r2 > 0.5f ? centre.x - halfWidth - padding : centre.x + halfWidth + padding;
    return {x, Engine::Random::Range(BottomBound() - padding, TopBound() + padding)};
  }
  const float y = r2 > 0.5f ? centre.y + halfHeight + padding : centre.y - halfHeight - padding;
  // The range runs past both corners by the padding, so the corners of the grown outline can be
  // picked too.
  return {Engine::Random::Range(LeftBound() - padding, RightBound() + padding), y};
}

}  // namespace Brannoch
