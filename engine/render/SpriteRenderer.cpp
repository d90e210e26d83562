/*
 * Resolves a sprite name to a library pointer and, with the object's transform, turns it into
 * quads for the batch. The pointer is cached beside a flag; setting a name, visiting the fields or
 * enabling clears the flag, and the next use looks the name up again. Simple sprites are culled
 * and added in one pass, while sliced and tiled ones take the base class's route.
 */
#include "engine/render/SpriteRenderer.h"

#include <algorithm>

#include "engine/core/Transform.h"
#include "engine/render/SpriteLibrary.h"

namespace Engine {

void SpriteRenderer::Fields(FieldVisitor& v) {
  Renderer2D::Fields(v);
  v("sprite", sprite_, AssetNameKind::Sprite);
  resolvedOnce_ = false;  // the name may just have been read or copied
  v("color", color);
  v("flipX", flipX);
  v("flipY", flipY);
  v("drawMode", drawMode);
  v("size", size);
}

const Sprite* SpriteRenderer::GetSprite() const {
  if (!resolvedOnce_) {
    // Set whatever the lookup returns, so an unknown name is cached as null and not searched for
    // every frame.
    resolvedOnce_ = true;
    resolved_ = SpriteLibrary::Instance().Find(sprite_);
  }
  return resolved_;
}

void SpriteRenderer::OnEnable() {
  Renderer2D::OnEnable();
  resolvedOnce_ = false;  // atlases loaded since the last time are seen
}

// Takes the pointer without a lookup and copies its name. The pointer holds only until the flag is
// next cleared; from then on the library's sprite of that name is used.
void SpriteRenderer::SetSprite(const Sprite* s) {
  resolved_ = s;
  resolvedOnce_ = true;
  if (s != nullptr) {
    sprite_.assign(s->name);
  } else {
    sprite_.clear();
  }
}

void SpriteRenderer::SetSprite(std::string name) {
  sprite_ = std::move(name);
  resolvedOnce_ = false;
}

Rect SpriteRenderer::Bounds() const {
  const Sprite* s = GetSprite();
  const Transform& t = GetTransform();
  const Vec2 p = t.Position().XY();
  if (s == nullptr) return {p.x, p.y, 0, 0};
  const Vec2 extent = drawMode == SpriteDrawMode::Simple ? s->SizeInUnits() : size;
  const Vec3 scale = t.LossyScale();
  // A circle around the pivot that holds the sprite at any rotation: cheap and safe.
  const float w = extent.x * std::fabs(scale.x), h = extent.y * std::fabs(scale.y);
  // Reach from the pivot to the farther side: pivot 0.25 and width 4 give 0.75 * 4 = 3.
  const float px = std::max(s->pivot.x, 1.0f - s->pivot.x) * w, py = std::max(s->pivot.y, 1.0f - s->pivot.y) * h;
  const float r = t.Rotation() == 0.0f ? 0.0f : std::sqrt(px * px + py * py);
  if (r == 0.0f) {
    // A flip mirrors around the pivot. With pivot 0.25, width 4 and position 10 the left edge is
    // 9, or 7 when flipped.
    const float x0 = p.x - (flipX ? 1.0f - s->pivot.x : s->pivot.x) * w;
    const float y0 = p.y - (flipY ? 1.0f - s->pivot.y : s->pivot.y) * h;
    return {x0, y0, w, h};
  }
  return {p.x - r, p.y - r, 2 * r, 2 * r};
}

void SpriteRenderer::EmitIfVisible(SpriteBatch& batch, const Rect& view) {
  const Sprite* s = GetSprite();
  if (s == nullptr || color.a <= 0.0f) return;
  if (drawMode != SpriteDrawMode::Simple) {
    Renderer2D::EmitIfVisible(batch, view);
    return;
  }
  // The common case in one pass: corners once, culled by their own box.
  const Transform& t = GetTransform();
  const Vec3 scale = t.LossyScale();
  const float rotation = t.Rotation();
  const Vec2 p = t.Position().XY();
  // Without rotation the matrix is just scale and position, so the general TRS is not needed.
  const Affine2 xf = rotation == 0.0f ? Affine2{scale.x, 0, 0, scale.y, p.x, p.y}
                                      : Affine2::TRS(p, rotation, {scale.x, scale.y});
  const Vec2 size = s->SizeInUnits();
  const float sx = flipX ? -1.0f : 1.0f, sy = flipY ? -1.0f : 1.0f;
  // Flipping negates both edges while the uvs stay with their corners, which mirrors the image:
  // pivot 0.25 and width 4 give -1 and 3, flipped 1 and -3.
  const float x0 = -s->pivot.x * size.x * sx, x1 = (1.0f - s->pivot.x) * size.x * sx;
  const float y0 = -s->pivot.y * size.y * sy, y1 = (1.0f - s->pivot.y) * size.y * sy;
  const Vec2 pos[4] = {xf.Apply({x0, y0}), xf.Apply({x1, y0}), xf.Apply({x1, y1}), xf.Apply({x0, y1})};
  float lx = pos[0].x, hx = lx, ly = pos[0].y, hy = ly;
  for (const Vec2& q : pos) {
    lx = std::min(lx, q.x), hx = std::max(hx, q.x), ly = std::min(ly, q.y), hy = std::max(hy, q.y);
  }
  // Strict comparisons keep a sprite that just touches the edge of the view.
  if (hx < view.x || lx > view.XMax() || hy < view.y || ly > view.YMax()) return;
  const Vec2 uv[4] = {s->Uv(0, 0), s->Uv(1, 0), s->Uv(1, 1), s->Uv(0, 1)};
  batch.AddQuad(MakeState(s->texture.get()), pos, uv, color);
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
