/*
 * Places a string in the world by converting between text pixels and world units. Emit measures
 * the text, builds a transform that flips y and centres the block vertically on the object, then
 * hands over to DrawText. Measuring and drawing both use the default font and must share one
 * style, or the centring would be off.
 */
#include "engine/text/TextRenderer.h"

#include <algorithm>

#include "engine/core/Transform.h"

namespace Engine {

void TextRenderer::Fields(FieldVisitor& v) {
  Renderer2D::Fields(v);
  v("text", text);
  v("fontSize", fontSize);
  v("pixelsPerUnit", pixelsPerUnit);
  v("color", color);
  v("align", align);
  v("maxWidth", maxWidth);
  v("outline", outline);
  v("outlineColor", outlineColor);
}

TextStyle TextRenderer::Style() const {
  TextStyle s;
  s.pixelSize = fontSize;
  s.color = color;
  s.align = align;
  s.outline = outline;
  s.outlineColor = outlineColor;
  // World units to text pixels: 5 units at 64 per unit wrap at 320. The same lower limit is used
  // in Emit, where it prevents a division by zero.
  s.maxWidth = maxWidth * std::max(pixelsPerUnit, 1e-3f);
  return s;
}

Rect TextRenderer::Bounds() const {
  // A generous box: measuring every frame for culling would cost more than drawing.
  const Vec2 p = GetTransform().Position().XY();
  const float scale = std::max(GetTransform().LossyScale().x, GetTransform().LossyScale().y);
  const float ppu = std::max(pixelsPerUnit, 1e-3f);
  // Without a wrap width, each byte counts as one full font size: 3 bytes at size 32 and 64 per
  // unit give 1.5. The box extends that far to both sides, since alignment decides where the text
  // lies.
  const float w = (maxWidth > 0 ? maxWidth : static_cast<float>(text.size() * static_cast<size_t>(fontSize)) / ppu) * scale;
  const float h = static_cast<float>(fontSize) * 4.0f / ppu * scale;
  return {p.x - w, p.y - h, 2 * w, 2 * h};
}

void TextRenderer::Emit(SpriteBatch& batch) {
  if (text.empty() || color.a <= 0.0f) return;
  const Transform& t = GetTransform();
  const TextStyle style = Style();
  const TextMetrics m = MeasureText(text, style);
  const float k = 1.0f / std::max(pixelsPerUnit, 1e-3f);
  const Vec3 scale = t.LossyScale();
  // Text pixels (y down) to world units (y up), centred on the object.
  const float boxWidth = style.maxWidth > 0 ? style.maxWidth : 0.0f;
  float originX = 0;
  if (boxWidth > 0) originX = -boxWidth * 0.5f;
  else if (align == TextAlign::Center) originX = -m.width * 0.5f;
  else if (align == TextAlign::Right) originX = -m.width;
  const Affine2 world = Affine2::TRS(t.Position().XY(), t.Rotation(), {scale.x * k, -scale.y * k});
  Affine2 xf = world;
  // Replacing only the translation shifts the text before rotation and scale apply.
  const Vec2 shifted = world.Apply({originX, -m.height * 0.5f});
  xf.tx = shifted.x;
  xf.ty = shifted.y;
  TextStyle drawn = style;
  // Keeping Center here would subtract half the width twice.
  if (boxWidth <= 0) drawn.align = TextAlign::Left;  // already placed by the origin
  DrawText(batch, MakeState(nullptr), text, drawn, xf);
}

}  // namespace Engine
