#pragma once
// What the UI needs to know of a sprite: its texture, where it lies in the
// texture, its size in pixels and its nine-patch border. Sprites are named by
// content path in UI files; the renderer installs the resolver that turns a
// path into this view. Without a resolver (headless runs) or for an unknown
// path, an image draws as a plain colour rect.
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

#include "engine/math/Vector.h"

namespace Engine {
class Texture;
}

namespace Engine::UI {

struct UISprite {
  const Texture* texture = nullptr;
  Rect uv{0, 0, 1, 1};          // in the texture, 0..1
  Vec2 size{0, 0};              // pixels; 0: unknown (no aspect to keep)
  float borderLeft = 0.0f;      // nine-patch insets, pixels of the sprite
  float borderBottom = 0.0f;
  float borderRight = 0.0f;
  float borderTop = 0.0f;
  bool HasBorder() const { return borderLeft > 0 || borderBottom > 0 || borderRight > 0 || borderTop > 0; }
};

using SpriteResolver = std::function<bool(std::string_view path, UISprite& out)>;

namespace Sprites {
void SetResolver(SpriteResolver resolver);  // empty: none
// False (and a plain white view) when the path is empty or nothing knows it.
bool Resolve(std::string_view path, UISprite& out);
// Changes whenever the resolver does, so callers may cache what it gave them.
uint32_t Generation();
}  // namespace Sprites

}  // namespace Engine::UI
