#pragma once
// The geometry the UI hands to the renderer: coloured, textured quads in
// canvas world space (screen pixels for an overlay canvas, y up), split into
// draw commands by texture and clip rect. Everything is a quad because the
// sprite batcher draws quads; a fan triangle is a quad with a repeated corner. The buffers keep their capacity from
// frame to frame, so a steady UI allocates nothing.
#include <cstdint>
#include <vector>

#include "engine/math/Vector.h"

namespace Engine {
class Texture;
}

namespace Engine::UI {

struct UIVertex {
  Vec2 position;  // world space of the canvas
  Vec2 uv;
  Color color;
};

struct UIDrawCommand {
  const Texture* texture = nullptr;  // null: plain colour (the renderer's white texture)
  Rect clip;                         // world space; used when hasClip
  bool hasClip = false;
  uint32_t firstQuad = 0;
  uint32_t quadCount = 0;
};

class UIMesh {
 public:
  void Clear();
  // Starts or continues the command for this texture and clip.
  void Begin(const Texture* texture, const Rect* clip);
  // A quad from corner positions bl, tl, tr, br and their uvs.
  void Quad(const Vec2 p[4], const Vec2 uv[4], Color color);
  // A triangle, as a quad whose last corner repeats the third.
  void Triangle(const UIVertex& a, const UIVertex& b, const UIVertex& c);

  // Four vertices per quad: bl, tl, tr, br.
  const std::vector<UIVertex>& Vertices() const { return vertices_; }
  size_t QuadCount() const { return vertices_.size() / 4; }
  const std::vector<UIDrawCommand>& Commands() const { return commands_; }

 private:
  std::vector<UIVertex> vertices_;
  std::vector<UIDrawCommand> commands_;
};

}  // namespace Engine::UI
