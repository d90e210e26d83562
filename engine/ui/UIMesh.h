#pragma once
// The geometry the UI hands to the renderer: coloured, textured triangles in
// canvas world space (screen pixels for an overlay canvas), split into draw
// commands by texture and clip rect. The buffers keep their capacity from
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
  uint32_t firstIndex = 0;
  uint32_t indexCount = 0;
};

class UIMesh {
 public:
  void Clear();
  // Starts or continues the command for this texture and clip.
  void Begin(const Texture* texture, const Rect* clip);
  // A quad from corner positions bl, tl, tr, br and their uvs.
  void Quad(const Vec2 p[4], const Vec2 uv[4], Color color);
  // Loose vertices and triangles, for fans (radial fills).
  uint32_t AddVertex(Vec2 position, Vec2 uv, Color color);
  void Triangle(uint32_t a, uint32_t b, uint32_t c);

  const std::vector<UIVertex>& Vertices() const { return vertices_; }
  const std::vector<uint32_t>& Indices() const { return indices_; }
  const std::vector<UIDrawCommand>& Commands() const { return commands_; }

 private:
  std::vector<UIVertex> vertices_;
  std::vector<uint32_t> indices_;
  std::vector<UIDrawCommand> commands_;
};

}  // namespace Engine::UI
