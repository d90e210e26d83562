/*
 * Measures one piece of ground against the camera and looks after the props and border pieces
 * placed on it. The field layouts use Size, Position and the visibility and gap tests to decide
 * where chunks are needed. AddProp and AddBorder record what belongs to the chunk, and Clear
 * switches all of it off together with the chunk and forgets it.
 */
#include "game/field/StageChunkBehavior.h"

#include <cmath>

#include "engine/core/Random.h"
#include "engine/core/Transform.h"
#include "engine/render/Camera.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteRenderer.h"
#include "game/bosses/BossFenceBehavior.h"
#include "game/core/CameraManager.h"
#include "game/field/PropBehavior.h"

namespace Brannoch {

Engine::SpriteRenderer* StageChunkBehavior::Renderer() const {
  if (Engine::SpriteRenderer* authored = sprite.Get()) return authored;
  return GetComponent<Engine::SpriteRenderer>();
}

Engine::Vec2 StageChunkBehavior::Size() const {
  const Engine::SpriteRenderer* renderer = Renderer();
  if (renderer == nullptr) return {};
  Engine::Vec2 extent = renderer->size;
  // A simple sprite is drawn at its natural size, so the renderer's own size field counts only in
  // the other draw modes. Without a sprite the extent is zero.
  if (renderer->drawMode == Engine::SpriteDrawMode::Simple) {
    const Engine::Sprite* s = renderer->GetSprite();
    extent = s != nullptr ? s->SizeInUnits() : Engine::Vec2{};
  }
  const Engine::Vec3 scale = renderer->GetTransform().LossyScale();
  // The absolute value keeps the size positive for a chunk mirrored by a negative scale.
  return {extent.x * std::fabs(scale.x), extent.y * std::fabs(scale.y)};
}

Engine::Vec2 StageChunkBehavior::Position() const {
  return GetTransform().Position().XY();
}

bool StageChunkBehavior::IsVisible() const {
  const Engine::SpriteRenderer* renderer = Renderer();
  if (renderer == nullptr || !renderer->visible || !GetGameObject().ActiveInHierarchy()) return false;
  // The chunk's own rectangle rather than the renderer's bounds: they are the
  // same for a drawn sprite, and this one does not depend on the atlas.
  const Engine::Vec2 size = Size();
  return Engine::Camera::IsVisibleByAny({LeftBound(), BottomBound(), size.x, size.y});
}

bool StageChunkBehavior::HasEmptyTop() const {
  // A chunk top at 14 under a view top at 15 leaves a gap; equal values do not.
  return TopBound() < CameraManager::TopBound();
}
bool StageChunkBehavior::HasEmptyBottom() const {
  return BottomBound() > CameraManager::BottomBound();
}
bool StageChunkBehavior::HasEmptyLeft() const {
  return LeftBound() > CameraManager::LeftBound();
}
bool StageChunkBehavior::HasEmptyRight() const {
  return RightBound() < CameraManager::RightBound();
}

void StageChunkBehavior::AddProp(PropBehavior& prop) {
  prop_.push_back(&prop);
  // Uses the chunk's present bounds, so the chunk must already be in place; moving it later would
  // not update this world position by itself.
  const float x = Engine::Random::Range(LeftBound(), RightBound());
  const float y = Engine::Random::Range(BottomBound(), TopBound());
  prop.GetTransform().SetPosition({x, y, 0.0f});
}

void StageChunkBehavior::AddBorder(Engine::GameObject& border) {
  borders_.push_back(&border);
}

void StageChunkBehavior::Clear() {
  for (const auto& border : borders_) {
    if (Engine::GameObject* piece = border.Get()) piece->SetActive(false);
  }
  for (const auto& ref : prop_) {
    if (PropBehavior* p = ref.Get()) p->GetGameObject().SetActive(false);
  }
  // clear() keeps the capacity: a recycled chunk takes its next props without allocating.
  borders_.clear();
  prop_.clear();
  GetGameObject().SetActive(false);
}

void StageChunkBehavior::RemovePropFromBossFence(const BossFenceBehavior& fence) {
  // The index advances only when nothing was erased, so no prop is skipped.
  for (size_t i = 0; i < prop_.size();) {
    PropBehavior* p = prop_[i].Get();
    if (p == nullptr) {
      prop_.erase(prop_.begin() + static_cast<std::ptrdiff_t>(i));
      continue;
    }
    if (fence.ValidatePosition(p->GetTransform().Position().XY(), {})) {
      p->Dissolve();
      // From here Clear no longer reaches this prop; it switches itself off when its dissolve
      // finishes.
      prop_.erase(prop_.begin() + static_cast<std::ptrdiff_t>(i));  // the next prop takes this index
      continue;
    }
    ++i;
  }
}

}  // namespace Brannoch
