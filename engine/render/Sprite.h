#pragma once
// A sprite is a region of a texture with a pivot and a pixel density, plus the
// nine-patch insets used when it is drawn sliced.
#include <memory>
#include <string>

#include "engine/math/Vector.h"
#include "engine/render/Texture.h"

namespace Engine {

struct SpriteBorder {
  float left = 0, bottom = 0, right = 0, top = 0;  // pixels
};

struct Sprite {
  std::string name;
  std::shared_ptr<Texture> texture;
  Rect pixels;                   // region in the texture, y down from the top row
  Vec2 pivot{0.5f, 0.5f};        // 0..1 from the region's bottom-left corner
  float pixelsPerUnit = 64.0f;
  SpriteBorder border;

  Vec2 SizeInUnits() const { return {pixels.width / pixelsPerUnit, pixels.height / pixelsPerUnit}; }
  // Texture coordinates of a point given as 0..1 of the region from its bottom-left.
  Vec2 Uv(float fx, float fy) const {
    const float tw = texture ? static_cast<float>(texture->Width()) : 1.0f;
    const float th = texture ? static_cast<float>(texture->Height()) : 1.0f;
    return {(pixels.x + fx * pixels.width) / tw, (pixels.y + (1.0f - fy) * pixels.height) / th};
  }
};

}  // namespace Engine
