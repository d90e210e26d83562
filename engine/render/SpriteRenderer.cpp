#include "engine/render/SpriteRenderer.h"

#include <algorithm>

#include "engine/core/Transform.h"
#include "engine/render/SpriteLibrary.h"

namespace Engine {

void SpriteRenderer::Fields(FieldVisitor& v) {
  Renderer2D::Fields(v);
  v("sprite", sprite);
  v("color", color);
  v("flipX", flipX);
  v("flipY", flipY);
  v("drawMode", drawMode);
  v("size", size);
}

const Sprite* SpriteRenderer::GetSprite() const {
  if (resolvedName_ != sprite) {
    resolvedName_ = sprite;
    resolved_ = SpriteLibrary::Instance().Find(sprite);
  }
  return resolved_;
}

void SpriteRenderer::SetSprite(const Sprite* s) {
  resolved_ = s;
  sprite = s != nullptr ? s->name : std::string();
  resolvedName_ = sprite;
}

void SpriteRenderer::SetSprite(std::string name) { sprite = std::move(name); }

Rect SpriteRenderer::Bounds() const {
  const Sprite* s = GetSprite();
  const Transform& t = GetTransform();
  const Vec2 p = t.Position().XY();
  if (s == nullptr) return {p.x, p.y, 0, 0};
  const Vec2 extent = drawMode == SpriteDrawMode::Simple ? s->SizeInUnits() : size;
  const Vec3 scale = t.LossyScale();
  // A circle around the pivot that holds the sprite at any rotation: cheap and safe.
  const float w = extent.x * std::fabs(scale.x), h = extent.y * std::fabs(scale.y);
  const float px = std::max(s->pivot.x, 1.0f - s->pivot.x) * w, py = std::max(s->pivot.y, 1.0f - s->pivot.y) * h;
  const float r = t.Rotation() == 0.0f ? 0.0f : std::sqrt(px * px + py * py);
  if (r == 0.0f) {
    const float x0 = p.x - (flipX ? 1.0f - s->pivot.x : s->pivot.x) * w;
    const float y0 = p.y - (flipY ? 1.0f - s->pivot.y : s->pivot.y) * h;
    return {x0, y0, w, h};
  }
  return {p.x - r, p.y - r, 2 * r, 2 * r};
}

void SpriteRenderer::Emit(SpriteBatch& batch) {
  const Sprite* s = GetSprite();
  if (s == nullptr || color.a <= 0.0f) return;
  const Transform& t = GetTransform();
  const Vec3 scale = t.LossyScale();
  const Affine2 xf = Affine2::TRS(t.Position().XY(), t.Rotation(), {scale.x, scale.y});
  batch.AddSprite(MakeState(s->texture.get()), *s, xf, color, flipX, flipY, drawMode, size);
}

}  // namespace Engine
