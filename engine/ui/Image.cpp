/*
 * Turns a sprite, or a bare colour, into triangles for the UI mesh and answers how much room
 * layout should give it. PopulateMesh works out the rect, sprite and colour, opens the mesh with
 * Begin, then takes one path by type: a single quad, a nine-patch, a cropped quad or a radial fan.
 * The paths compute corners in the rect's own space, and the transform is applied only as vertices
 * are emitted. Drawing and measuring share one cached sprite lookup, so both see the same borders
 * and size.
 */
#include "engine/ui/Image.h"

#include <algorithm>
#include <array>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/ui/RectTransform.h"

namespace Engine::UI {

void Image::Fields(FieldVisitor& v) {
  Graphic::Fields(v);
  v("sprite", sprite, AssetNameKind::Sprite);
  v("type", type);
  v("fillMethod", fillMethod);
  v("fillOrigin", fillOrigin);
  v("fillAmount", fillAmount);
  v("fillClockwise", fillClockwise);
  v("preserveAspect", preserveAspect);
  v("pixelsPerUnitMultiplier", pixelsPerUnitMultiplier);
}

namespace {

struct Emitter {
  UIMesh& mesh;
  const Transform& transform;
  Color color;

  void Quad(float x0, float y0, float x1, float y1, float u0, float v0, float u1, float v1) const {
    // Empty cells are dropped here, so callers may pass zero-width strips. A nine-patch with no
    // left border, for example, simply loses that column.
    if (x1 <= x0 || y1 <= y0) return;
    const Vec2 p[4] = {transform.TransformPoint({x0, y0}), transform.TransformPoint({x0, y1}),
                       transform.TransformPoint({x1, y1}), transform.TransformPoint({x1, y0})};
    const Vec2 uv[4] = {{u0, v0}, {u0, v1}, {u1, v1}, {u1, v0}};
    mesh.Quad(p, uv, color);
  }
};

// Shrinks one side and centres the result. A 200x100 sprite in a 100x100 rect has aspect 2 against
// 1, so the height becomes 50 and y moves up by 25. A size of zero or less on either side returns
// the rect as it is, which also avoids dividing by zero.
Rect FitAspect(Rect r, Vec2 spriteSize) {
  if (spriteSize.x <= 0.0f || spriteSize.y <= 0.0f || r.width <= 0.0f || r.height <= 0.0f) return r;
  const float spriteAspect = spriteSize.x / spriteSize.y;
  const float rectAspect = r.width / r.height;
  if (spriteAspect > rectAspect) {
    const float h = r.width / spriteAspect;
    return {r.x, r.y + (r.height - h) * 0.5f, r.width, h};
  }
  const float w = r.height * spriteAspect;
  return {r.x + (r.width - w) * 0.5f, r.y, w, r.height};
}

void EmitSliced(const Emitter& e, Rect r, const UISprite& s, float ppuMultiplier) {
  // A multiplier of 2 draws a 10 unit border 5 units thick; zero, negative or non-finite values
  // count as 1.
  const float unit = std::isfinite(ppuMultiplier) && ppuMultiplier > 0.0f ? 1.0f / ppuMultiplier : 1.0f;
  float left = s.borderLeft * unit, right = s.borderRight * unit;
  float bottom = s.borderBottom * unit, top = s.borderTop * unit;
  // A rect smaller than its borders shrinks the borders instead of folding over.
  if (left + right > r.width && left + right > 0.0f) {
    // Borders of 30 and 10 in a rect 20 wide give k = 0.5, so they become 15 and 5 and the middle
    // column vanishes.
    const float k = r.width / (left + right);
    left *= k;
    right *= k;
  }
  if (bottom + top > r.height && bottom + top > 0.0f) {
    const float k = r.height / (bottom + top);
    bottom *= k;
    top *= k;
  }
  const float us = s.size.x > 0 ? s.uv.width / s.size.x : 0.0f;
  const float vs = s.size.y > 0 ? s.uv.height / s.size.y : 0.0f;
  const std::array<float, 4> xs{r.x, r.x + left, r.XMax() - right, r.XMax()};
  const std::array<float, 4> ys{r.y, r.y + bottom, r.YMax() - top, r.YMax()};
  // The texture cuts use the authored borders, not the scaled ones, so a thinner border shows the
  // whole corner art at a smaller scale instead of cropping it.
  const std::array<float, 4> us4{s.uv.x, s.uv.x + s.borderLeft * us, s.uv.XMax() - s.borderRight * us, s.uv.XMax()};
  const std::array<float, 4> vs4{s.uv.y, s.uv.y + s.borderBottom * vs, s.uv.YMax() - s.borderTop * vs, s.uv.YMax()};
  for (int j = 0; j < 3; ++j) {
    for (int i = 0; i < 3; ++i) e.Quad(xs[i], ys[j], xs[i + 1], ys[j + 1], us4[i], vs4[j], us4[i + 1], vs4[j + 1]);
  }
}

float NormalizeDegrees(float a) {
  // fmod keeps the sign of its input, so -90 stays -90 and needs the extra turn to become 270.
  a = std::fmod(a, 360.0f);
  return a < 0.0f ? a + 360.0f : a;
}

// Draws a fan around the centre. Points are kept as offsets in degrees from the start, measured in
// the fill direction, so one ascending order serves both directions.
void EmitRadial(const Emitter& e, Rect r, const UISprite& s, float amount, int origin, bool clockwise) {
  if (amount <= 0.0f || r.width <= 0.0f || r.height <= 0.0f) return;
  const Vec2 c = r.Center();
  const float hw = r.width * 0.5f, hh = r.height * 0.5f;
  static constexpr float START[4] = {-90.0f, 0.0f, 90.0f, 180.0f};  // bottom, right, top, left
  const float start = START[std::clamp(origin, 0, 3)];
  const float sweep = amount * 360.0f;
  const float dir = clockwise ? -1.0f : 1.0f;
  // The rect's outline is straight between corners, so the fan needs a point
  // at each corner it passes plus its two ends.
  std::array<float, 6> offsets{};
  int count = 0;
  offsets[count++] = 0.0f;
  const float cornerAngles[4] = {std::atan2(hh, hw) * Math::RAD_TO_DEG, 180.0f - std::atan2(hh, hw) * Math::RAD_TO_DEG,
                                 180.0f + std::atan2(hh, hw) * Math::RAD_TO_DEG,
                                 360.0f - std::atan2(hh, hw) * Math::RAD_TO_DEG};
  for (float corner : cornerAngles) {
    // On a square filled clockwise from the bottom by 0.25, the sweep is 90 and the corner at 225
    // degrees gets offset normalise(-90 - 225) = 45. The other corners lie at 135 or beyond and
    // are left out, giving offsets 0, 45, 90 and two triangles.
    const float offset = NormalizeDegrees(dir > 0 ? corner - start : start - corner);
    if (offset > 0.0f && offset < sweep) offsets[count++] = offset;
  }
  offsets[count++] = sweep;
  // At most six values: an insertion sort (std::sort's unrolled paths trip a
  // false array-bounds warning in the optimiser here).
  for (int i = 1; i < count; ++i) {
    const float v = offsets[static_cast<size_t>(i)];
    int j = i;
    for (; j > 0 && offsets[static_cast<size_t>(j - 1)] > v; --j) offsets[static_cast<size_t>(j)] = offsets[static_cast<size_t>(j - 1)];
    offsets[static_cast<size_t>(j)] = v;
  }
  auto point = [&](float offset) {
    const float a = (start + dir * offset) * Math::DEG_TO_RAD;
    const Vec2 d{std::cos(a), std::sin(a)};
    // Stretches the unit direction until it meets the nearer edge. With hw = 100 and hh = 50,
    // angle 0 gives k = 100 and lands on the right edge.
    const float k = 1.0f / std::max(std::abs(d.x) / hw, std::abs(d.y) / hh);
    return Vec2{c.x + d.x * k, c.y + d.y * k};
  };
  auto vertex = [&](Vec2 p) {
    // Texture coordinates follow the point's place in the rect, so the art stays still while the
    // fill grows.
    const Vec2 uv{s.uv.x + (p.x - r.x) / r.width * s.uv.width, s.uv.y + (p.y - r.y) / r.height * s.uv.height};
    return UIVertex{e.transform.TransformPoint(p), uv, e.color};
  };
  const UIVertex centre = vertex(c);
  UIVertex previous = vertex(point(offsets[0]));
  for (int i = 1; i < count; ++i) {
    // An end that falls on a corner would give a sliver; `previous` is kept, so the next triangle
    // still joins up.
    if (offsets[i] - offsets[i - 1] <= 1e-4f) continue;
    const UIVertex next = vertex(point(offsets[i]));
    e.mesh.Triangle(centre, previous, next);
    previous = next;
  }
}

}  // namespace

// Looks the sprite up again only when the path or the generation changes. A failed lookup is
// remembered too, and the returned reference is to a member that the next lookup overwrites.
const UISprite& Image::ResolvedSprite(bool& found) {
  const std::string& path = ActiveSprite();
  if (cachedGeneration_ != Sprites::Generation() || cachedPath_ != path) {
    cachedGeneration_ = Sprites::Generation();
    cachedPath_ = path;
    cachedFound_ = Sprites::Resolve(path, cachedSprite_);
  }
  found = cachedFound_;
  return cachedSprite_;
}

float Image::MinSize(int axis) {
  bool found = false;
  const UISprite& s = ResolvedSprite(found);
  if (!found || type != ImageType::Sliced) return 0.0f;
  const float k = pixelsPerUnitMultiplier > 0.0f ? 1.0f / pixelsPerUnitMultiplier : 1.0f;
  return (axis == 0 ? s.borderLeft + s.borderRight : s.borderBottom + s.borderTop) * k;
}

float Image::PreferredSize(int axis) {
  bool found = false;
  const UISprite& s = ResolvedSprite(found);
  if (!found) return 0.0f;
  // Borders can outgrow the sprite: 8 + 8 at a multiplier of 0.5 needs 32, more than a sprite 20
  // wide.
  return std::max(axis == 0 ? s.size.x : s.size.y, MinSize(axis));
}

void Image::PopulateMesh(UIMesh& mesh, const DrawState& state) {
  RectTransform* rectTransform = Rect();
  if (rectTransform == nullptr) return;
  Engine::Rect r = rectTransform->GetRect();
  if (r.width <= 0.0f || r.height <= 0.0f) return;
  bool hasSprite = false;
  const UISprite& s = ResolvedSprite(hasSprite);
  const Color c = FinalColor(state.alpha);
  if (c.a <= 0.0f) return;
  mesh.Begin(s.texture, state.clip);
  const Emitter e{mesh, GetGameObject().GetTransform(), c};
  // Sliced images keep the whole rect, even when they fall back to the single quad for want of
  // borders.
  if (preserveAspect && type != ImageType::Sliced) r = FitAspect(r, s.size);
  const float u0 = s.uv.x, v0 = s.uv.y, u1 = s.uv.XMax(), v1 = s.uv.YMax();
  switch (type) {
    case ImageType::Sliced:
      if (hasSprite && s.HasBorder()) {
        EmitSliced(e, r, s, pixelsPerUnitMultiplier);
        return;
      }
      break;
    case ImageType::Filled: {
      const float amount = std::isfinite(fillAmount) ? Math::Clamp01(fillAmount) : 0.0f;
      if (amount <= 0.0f) return;
      if (fillMethod == FillMethod::Horizontal) {
        // Geometry and texture are cut by the same fraction, so the sprite is cropped, not
        // squeezed: 0.25 of a 200 wide rect draws 50 units with a quarter of the texture width.
        const float w = r.width * amount, uw = (u1 - u0) * amount;
        if (fillOrigin == 1) {
          e.Quad(r.XMax() - w, r.y, r.XMax(), r.YMax(), u1 - uw, v0, u1, v1);
        } else {
          e.Quad(r.x, r.y, r.x + w, r.YMax(), u0, v0, u0 + uw, v1);
        }
        return;
      }
      if (fillMethod == FillMethod::Vertical) {
        const float h = r.height * amount, vh = (v1 - v0) * amount;
        if (fillOrigin == 1) {
          e.Quad(r.x, r.YMax() - h, r.XMax(), r.YMax(), u0, v1 - vh, u1, v1);
        } else {
          e.Quad(r.x, r.y, r.XMax(), r.y + h, u0, v0, u1, v0 + vh);
        }
        return;
      }
      // A full circle covers the whole rect, so the plain quad below draws it without a fan.
      if (amount >= 1.0f) break;
      EmitRadial(e, r, s, amount, fillOrigin, fillClockwise);
      return;
    }
    case ImageType::Simple:
      break;
  }
  e.Quad(r.x, r.y, r.XMax(), r.YMax(), u0, v0, u1, v1);
}

}  // namespace Engine::UI
