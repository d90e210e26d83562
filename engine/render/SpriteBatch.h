#pragma once
// The batcher: everything visible is a list of quads in one dynamic vertex
// stream. Producers (sprite, text, line, trail and particle renderers, and the
// UI) add quads with a DrawState; Finish() sorts the runs by sorting layer,
// then order, then material and texture, and merges neighbours that share
// material, texture and clip rectangle into one draw call. "_Overlay" and
// "_Disolve" travel in the vertices, so thousands of enemies flashing and
// dissolving on their own material instances still draw in a handful of calls.
// Storage is kept between frames: after the first frames nothing allocates.
//
// Using it from the UI (screen space, pixels, origin top-left, y down):
//   SpriteBatch& ui = renderSystem.Screen();          // drawn after the world, cleared each frame
//   const int clip = ui.PushClip({x, y, w, h});       // scissor in screen pixels; -1 = none
//   DrawState s; s.texture = sprite->texture.get(); s.layer = 0; s.order = 3; s.clip = clip;
//   ui.AddRect(s, {x, y, w, h}, *sprite, tint);       // a sprite stretched over a rectangle
//   ui.AddSlicedRect(s, {x, y, w, h}, *sprite, tint); // nine-patch: corners keep their pixel size
//   TextLayout / DrawText (engine/text/Text.h) adds glyph quads the same way.
// Fill it in LateUpdate or in a FrameSystem's OnRender registered before the renderer.
#include <cstdint>
#include <vector>

#include "engine/math/Vector.h"
#include "engine/render/Sprite.h"

namespace Engine {

class Material;
class Texture;

struct SpriteVertex {
  float x, y;
  float u, v;
  uint32_t color;    // RGBA8, premultiplied later in the shader
  uint32_t overlay;  // RGBA8: "_Overlay"
  float disolve;     // "_Disolve"
  float seed;        // per-object noise offset so dissolving enemies do not crumble alike
};
static_assert(sizeof(SpriteVertex) == 32);

// An affine map from local (y up) coordinates to the batch's space.
struct Affine2 {
  float a = 1, b = 0, c = 0, d = 1, tx = 0, ty = 0;  // x' = a x + c y + tx; y' = b x + d y + ty
  Vec2 Apply(Vec2 p) const { return {a * p.x + c * p.y + tx, b * p.x + d * p.y + ty}; }
  static Affine2 TRS(Vec2 position, float degrees, Vec2 scale);
};

struct DrawState {
  const Material* material = nullptr;  // null: the default sprite material
  const Texture* texture = nullptr;    // null: plain white
  int layer = 0;                       // sorting layer
  int order = 0;                       // order within the layer
  int clip = -1;                       // index from PushClip, -1 for none
  Color overlay = Color::Clear();
  float disolve = 0.0f;
  float seed = 0.0f;
  float sortY = 0.0f;   // within a layer sorted by height, higher draws first (behind)
  bool sortByY = false;
  bool masked = false;  // clip axis-aligned quads to maskRect (same space as the quads)
  Rect maskRect;
};

enum class SpriteDrawMode { Simple, Sliced, Tiled };

struct DrawBatch {
  const Material* material;
  const Texture* texture;
  int clip;
  uint32_t firstIndex;
  uint32_t indexCount;
};

class SpriteBatch {
 public:
  SpriteBatch();
  void Clear();

  // Four corners in order bottom-left, bottom-right, top-right, top-left.
  void AddQuad(const DrawState& state, const Vec2 (&pos)[4], const Vec2 (&uv)[4], Color color);
  void AddQuad(const DrawState& state, const Vec2 (&pos)[4], const Vec2 (&uv)[4], const Color (&colors)[4]);
  // A ribbon through `count` points: width and colour per point, mitred joins.
  // The texture's u runs along the ribbon, v across it.
  void AddRibbon(const DrawState& state, const Vec2* points, const float* widths, const Color* colors, size_t count);
  // A sprite through a transform: simple, sliced (nine-patch) or tiled over `size` world units.
  void AddSprite(const DrawState& state, const Sprite& sprite, const Affine2& xf, Color color, bool flipX = false,
                 bool flipY = false, SpriteDrawMode mode = SpriteDrawMode::Simple, Vec2 size = {});
  // Screen-space helpers (y down): the sprite fills the rectangle.
  void AddRect(const DrawState& state, const Rect& rect, const Sprite& sprite, Color color);
  void AddSlicedRect(const DrawState& state, const Rect& rect, const Sprite& sprite, Color color,
                     float borderScale = 1.0f);
  void AddSolidRect(const DrawState& state, const Rect& rect, Color color);
  int PushClip(const Rect& rect);
  // Loose triangles (UI fills, fans): vertices in the batch's space; indices into `vertices`.
  void AddTriangles(const DrawState& state, const SpriteVertex* vertices, size_t vertexCount, const uint32_t* indices,
                    size_t indexCount);

  // Sorts and merges; call once after the last Add.
  void Finish();

  const std::vector<SpriteVertex>& Vertices() const { return vertices_; }
  const std::vector<uint32_t>& Indices() const { return indices_; }
  const std::vector<DrawBatch>& Batches() const { return batches_; }
  const std::vector<Rect>& Clips() const { return clips_; }
  size_t QuadCount() const { return vertices_.size() / 4; }

 private:
  struct Command {
    uint64_t sortKey;   // layer, order, clip
    uint32_t depthKey;  // height within the order on y-sorted layers
    uint64_t batchKey;  // material, texture
    int layer, order, clip;
    uint32_t materialKey, textureId;
    uint32_t sequence;
    uint32_t firstVertex, quadCount;
    const Material* material;
    const Texture* texture;
    uint32_t firstRawIndex = 0, rawIndexCount = 0;  // loose triangles instead of quads
  };
  void AddPacked(const DrawState& state, const Vec2 (&pos)[4], const Vec2 (&uv)[4], const uint32_t (&colors)[4]);
  void AddLocalRect(const DrawState& state, const Sprite& sprite, const Affine2& xf, Color color, Rect local,
                    Rect uvFraction, bool flipX, bool flipY, float pivotOffsetX, float pivotOffsetY);
  std::vector<SpriteVertex> vertices_;
  std::vector<uint32_t> indices_;
  std::vector<Command> commands_;
  std::vector<DrawBatch> batches_;
  std::vector<Rect> clips_;
  std::vector<uint32_t> rawIndices_;
};

uint32_t PackColor(Color c);

}  // namespace Engine
