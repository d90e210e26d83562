/*
 * Collects quads and triangle meshes as commands over one shared vertex array, then sorts them
 * into as few draws as their order allows. The sprite and rectangle helpers reduce their shapes to
 * quads that end in AddPacked, which cuts them to the mask and extends the previous command when
 * the state matches; AddTriangles records meshes with their own indices. Finish must run after the
 * last addition and before drawing, because only it builds the index array and the batches.
 * Materials and textures are held as raw pointers, so they must outlive the batch's use.
 */
#include "engine/render/SpriteBatch.h"

#include <algorithm>
#include <cmath>
#include <cstring>

#include "engine/render/Material.h"
#include "engine/render/Texture.h"

namespace Engine {

namespace {
constexpr int MAX_TILES = 4096;  // a mis-sized tiled sprite must not stall the frame

uint8_t ToByte(float v) { return static_cast<uint8_t>(Math::Clamp01(v) * 255.0f + 0.5f); }

// Higher y first: the key of -y, as an unsigned integer that orders like the float.
uint32_t DepthKey(const DrawState& s) {
  // Negative floats grow in bit pattern as they fall, so their bits are inverted; the others get
  // the top bit to land above them. Height 2 becomes -2.0, 0xC0000000, and gives 0x3FFFFFFF;
  // height 1 gives 0x407FFFFF, so the higher one draws first. A non-finite height counts as 0,
  // which keeps the sort order consistent.
  if (!s.sortByY) return 0;
  const float f = std::isfinite(s.sortY) ? -s.sortY : 0.0f;
  uint32_t u = 0;
  std::memcpy(&u, &f, sizeof u);
  return (u & 0x80000000u) != 0 ? ~u : (u | 0x80000000u);
}
}  // namespace

// Red takes the lowest byte and alpha the highest. Channels are clamped to 0..1 and rounded, so
// 0.5 becomes 128 and an overbright 3.0 becomes 255.
uint32_t PackColor(Color c) {
  return static_cast<uint32_t>(ToByte(c.r)) | (static_cast<uint32_t>(ToByte(c.g)) << 8) |
         (static_cast<uint32_t>(ToByte(c.b)) << 16) | (static_cast<uint32_t>(ToByte(c.a)) << 24);
}

// The first pair is the local x axis after scale and rotation, the second pair the local y axis,
// the last the translation. Scale applies before rotation: 90 degrees with scale (2, 1) sends the
// x axis to about (0, 2).
Affine2 Affine2::TRS(Vec2 position, float degrees, Vec2 scale) {
  const float r = degrees * Math::DEG_TO_RAD;
  const float cs = std::cos(r), sn = std::sin(r);
  return {cs * scale.x, sn * scale.x, -sn * scale.y, cs * scale.y, position.x, position.y};
}

// Room for 1024 quads at four vertices and six indices each; larger batches simply grow.
SpriteBatch::SpriteBatch() {
  vertices_.reserve(4096);
  indices_.reserve(6144);
  commands_.reserve(1024);
  batches_.reserve(64);
}

// Clearing vectors keeps their capacity, so a batch refilled every frame soon stops allocating.
// Clip indices from PushClip are void after this.
void SpriteBatch::Clear() {
  vertices_.clear();
  indices_.clear();
  commands_.clear();
  batches_.clear();
  clips_.clear();
  rawIndices_.clear();
}

// Adds a mesh as one command; `indices` count from the mesh's own first vertex. Leftover indices
// that form no whole triangle are dropped, so 8 indices give 2 triangles. Nothing is added for an
// empty mesh or when an index is out of range.
void SpriteBatch::AddTriangles(const DrawState& state, const SpriteVertex* vertices, size_t vertexCount,
                               const uint32_t* indices, size_t indexCount) {
  if (vertexCount == 0 || indexCount < 3) return;
  const Material* material = state.material != nullptr ? state.material : Material::DefaultSprite().get();
  const Texture* texture = state.texture != nullptr ? state.texture : Texture::White().get();
  const uint32_t first = static_cast<uint32_t>(vertices_.size());
  // Layer in the top 16 bits, order in the next 32, clip in the low 16. The bias makes unsigned
  // comparison follow signed order: layer -1 becomes 0x7FFF, below layer 0 at 0x8000. Layers must
  // fit in 16 signed bits, or they wrap. AddPacked builds the same key, and the two must stay
  // alike.
  const uint64_t sortKey = (static_cast<uint64_t>(static_cast<uint16_t>(state.layer + 0x8000)) << 48) |
                           (static_cast<uint64_t>(static_cast<uint32_t>(state.order) ^ 0x80000000u) << 16) |
                           static_cast<uint64_t>(static_cast<uint16_t>(state.clip + 1));
  const uint64_t batchKey = (static_cast<uint64_t>(material->BatchKey()) << 32) | texture->Id();
  Command c{sortKey, DepthKey(state), batchKey, state.layer, state.order, state.clip, material->BatchKey(),
            texture->Id(), static_cast<uint32_t>(commands_.size()), first, 0, material, texture};
  c.firstRawIndex = static_cast<uint32_t>(rawIndices_.size());
  const size_t triangles = indexCount / 3;
  for (size_t i = 0; i < triangles * 3; ++i) {
    if (indices[i] >= vertexCount) {  // a bad index would read another object's vertices
      // Vertices and the command are appended only after all indices pass, so undoing the raw
      // indices is enough to leave the batch unchanged.
      rawIndices_.resize(c.firstRawIndex);
      return;
    }
    rawIndices_.push_back(indices[i]);
  }
  c.rawIndexCount = static_cast<uint32_t>(triangles * 3);
  vertices_.insert(vertices_.end(), vertices, vertices + vertexCount);
  commands_.push_back(c);
}

// The returned index goes into DrawState::clip for the quads that follow, and holds until Clear.
int SpriteBatch::PushClip(const Rect& rect) {
  clips_.push_back(rect);
  return static_cast<int>(clips_.size()) - 1;
}

void SpriteBatch::AddQuad(const DrawState& state, const Vec2 (&pos)[4], const Vec2 (&uv)[4], Color color) {
  const uint32_t c = PackColor(color);
  const uint32_t colors[4] = {c, c, c, c};
  AddPacked(state, pos, uv, colors);
}

// Builds a strip of quads through the points, one per segment, with u running 0 to 1 by point
// number rather than by length: three points get 0, 0.5 and 1. Fewer than two points draw nothing.
void SpriteBatch::AddRibbon(const DrawState& state, const Vec2* points, const float* widths, const Color* colors,
                            size_t count) {
  if (count < 2) return;
  // The direction at a point runs from its previous to its next neighbour, or along the single
  // segment at an end. Coincident neighbours have no direction, so the x axis stands in for it.
  auto normalAt = [&](size_t i) {
    const Vec2 a = points[i > 0 ? i - 1 : i], b = points[i + 1 < count ? i + 1 : i];
    Vec2 d = (b - a).Normalized();
    if (d.SqrMagnitude() == 0.0f) d = {1, 0};
    return Vec2{-d.y, d.x};
  };
  Vec2 prevL = points[0] + normalAt(0) * (widths[0] * 0.5f);
  Vec2 prevR = points[0] - normalAt(0) * (widths[0] * 0.5f);
  const float last = static_cast<float>(count - 1);
  for (size_t i = 1; i < count; ++i) {
    const Vec2 n = normalAt(i);
    const Vec2 l = points[i] + n * (widths[i] * 0.5f), r = points[i] - n * (widths[i] * 0.5f);
    const float u0 = static_cast<float>(i - 1) / last, u1 = static_cast<float>(i) / last;
    const Vec2 pos[4] = {prevR, r, l, prevL};
    const Vec2 uv[4] = {{u0, 1}, {u1, 1}, {u1, 0}, {u0, 0}};
    const Color c[4] = {colors[i - 1], colors[i], colors[i], colors[i - 1]};
    AddQuad(state, pos, uv, c);
    // The next segment starts from these same two corners, so the strip has no gaps at its bends.
    prevL = l;
    prevR = r;
  }
}

void SpriteBatch::AddQuad(const DrawState& state, const Vec2 (&pos)[4], const Vec2 (&uv)[4], const Color (&colors)[4]) {
  const uint32_t packed[4] = {PackColor(colors[0]), PackColor(colors[1]), PackColor(colors[2]), PackColor(colors[3])};
  AddPacked(state, pos, uv, packed);
}

// Corners come as bottom-left, bottom-right, top-right, top-left, with uvs and colours in the same
// order; the mask cut and Finish's triangles both rely on it.
void SpriteBatch::AddPacked(const DrawState& state, const Vec2 (&inPos)[4], const Vec2 (&inUv)[4],
                            const uint32_t (&colors)[4]) {
  Vec2 pos[4] = {inPos[0], inPos[1], inPos[2], inPos[3]};
  Vec2 uv[4] = {inUv[0], inUv[1], inUv[2], inUv[3]};
  // Masks cut axis-aligned quads (bottom and top edges level, sides plumb); uvs follow the cut.
  if (state.masked && pos[0].y == pos[1].y && pos[2].y == pos[3].y && pos[0].x == pos[3].x && pos[1].x == pos[2].x) {
    const Rect& m = state.maskRect;
    auto cut = [&](int a, int b, float lo, float hi, bool horizontal) {
      // Corners a and b are the two ends along one axis; clamp each into [lo, hi].
      for (int pass = 0; pass < 2; ++pass) {
        float& pa = horizontal ? pos[a].x : pos[a].y;
        const float pb = horizontal ? pos[b].x : pos[b].y;
        const float clamped = Math::Clamp(pa, lo, hi);
        if (clamped != pa && pb != pa) {
          // The uv moves by the same share as the corner. For an edge from x 0 to 10 with u 0 to 1
          // and a mask from 2 to 8, the first pass gives t = 0.2 and u = 0.2. The second measures
          // from the moved corner: t = (8 - 10) / (2 - 10) = 0.25, so u = 1 - 0.8 * 0.25 = 0.8.
          const float t = (clamped - pa) / (pb - pa);
          uv[a] = uv[a] + (uv[b] - uv[a]) * t;
          pa = clamped;
        }
        std::swap(a, b);
      }
    };
    // Tested before cutting, since clamping an outside quad would squash it onto the mask's edge.
    // Merely touching the edge counts as outside.
    if (std::max(pos[0].x, pos[1].x) <= m.x || std::min(pos[0].x, pos[1].x) >= m.XMax() ||
        std::max(pos[0].y, pos[3].y) <= m.y || std::min(pos[0].y, pos[3].y) >= m.YMax()) {
      return;  // wholly outside
    }
    // Horizontal: bottom edge (0,1) and top edge (3,2); vertical: left (0,3) and right (1,2).
    cut(0, 1, m.x, m.XMax(), true);
    cut(3, 2, m.x, m.XMax(), true);
    cut(0, 3, m.y, m.YMax(), false);
    cut(1, 2, m.y, m.YMax(), false);
  }
  const Material* material = state.material != nullptr ? state.material : Material::DefaultSprite().get();
  const Texture* texture = state.texture != nullptr ? state.texture : Texture::White().get();
  const uint32_t first = static_cast<uint32_t>(vertices_.size());
  // Only the latest command may grow; joining an older one could move this quad ahead of something
  // submitted between them. The vertices must also follow on directly, because a command describes
  // one unbroken run, and after a Finish the last command in sorted order may not own the end of
  // the array.
  Command* last = commands_.empty() ? nullptr : &commands_.back();
  // Same batch key, not the same object: sibling material instances differ only in per-vertex values.
  if (last != nullptr && last->materialKey == material->BatchKey() && last->texture == texture && last->layer == state.layer &&
      last->order == state.order && last->clip == state.clip && last->rawIndexCount == 0 &&
      last->depthKey == DepthKey(state) && last->firstVertex + last->quadCount * 4 == first) {
    ++last->quadCount;
  } else {
    // Biased so that negative layers and orders sort below positive ones as unsigned keys.
    const uint64_t sortKey = (static_cast<uint64_t>(static_cast<uint16_t>(state.layer + 0x8000)) << 48) |
                             (static_cast<uint64_t>(static_cast<uint32_t>(state.order) ^ 0x80000000u) << 16) |
                             static_cast<uint64_t>(static_cast<uint16_t>(state.clip + 1));
    const uint64_t batchKey = (static_cast<uint64_t>(material->BatchKey()) << 32) | texture->Id();
    commands_.push_back({sortKey, DepthKey(state), batchKey, state.layer, state.order, state.clip, material->BatchKey(),
                         texture->Id(), static_cast<uint32_t>(commands_.size()), first, 1, material, texture});
  }
  // Overlay, disolve and seed travel in each vertex, which lets quads with different values share
  // a command.
  const uint32_t overlay = PackColor(state.overlay);
  for (int i = 0; i < 4; ++i) {
    vertices_.push_back({pos[i].x, pos[i].y, uv[i].x, uv[i].y, colors[i], overlay, state.disolve, state.seed});
  }
}

// `local` is the rectangle around the pivot in sprite units, `f` the part of the sprite it shows
// as 0..1 from the bottom-left. A flip negates positions but leaves uvs on their corners, so the
// picture mirrors about the pivot.
void SpriteBatch::AddLocalRect(const DrawState& state, const Sprite& sprite, const Affine2& xf, Color color, Rect local,
                               Rect f, bool flipX, bool flipY, float, float) {
  const float sx = flipX ? -1.0f : 1.0f, sy = flipY ? -1.0f : 1.0f;
  const Vec2 pos[4] = {xf.Apply({local.x * sx, local.y * sy}), xf.Apply({local.XMax() * sx, local.y * sy}),
                       xf.Apply({local.XMax() * sx, local.YMax() * sy}), xf.Apply({local.x * sx, local.YMax() * sy})};
  const Vec2 uv[4] = {sprite.Uv(f.x, f.y), sprite.Uv(f.XMax(), f.y), sprite.Uv(f.XMax(), f.YMax()),
                      sprite.Uv(f.x, f.YMax())};
  AddQuad(state, pos, uv, color);
}

void SpriteBatch::AddSprite(const DrawState& state, const Sprite& sprite, const Affine2& xf, Color color, bool flipX,
                            bool flipY, SpriteDrawMode mode, Vec2 size) {
  const Vec2 natural = sprite.SizeInUnits();
  if (mode == SpriteDrawMode::Simple || size.x <= 0.0f || size.y <= 0.0f) {
    const Rect local{-sprite.pivot.x * natural.x, -sprite.pivot.y * natural.y, natural.x, natural.y};
    AddLocalRect(state, sprite, xf, color, local, {0, 0, 1, 1}, flipX, flipY, 0, 0);
    return;
  }
  const float x0 = -sprite.pivot.x * size.x, y0 = -sprite.pivot.y * size.y;
  if (mode == SpriteDrawMode::Tiled) {
    // The small slack keeps rounding error from adding an empty last tile. A size of 2.5 over
    // tiles of 1 gives 3 columns, the last 0.5 wide and showing the left half of the sprite. The
    // cap covers the whole grid: 100 columns leave at most 4096 / 100 = 40 rows.
    const int nx = std::min(static_cast<int>(std::ceil(size.x / natural.x - 1e-4f)), MAX_TILES);
    const int ny = std::min(static_cast<int>(std::ceil(size.y / natural.y - 1e-4f)), MAX_TILES / std::max(nx, 1));
    for (int j = 0; j < ny; ++j) {
      const float h = std::min(natural.y, size.y - static_cast<float>(j) * natural.y);
      for (int i = 0; i < nx; ++i) {
        const float w = std::min(natural.x, size.x - static_cast<float>(i) * natural.x);
        const Rect local{x0 + static_cast<float>(i) * natural.x, y0 + static_cast<float>(j) * natural.y, w, h};
        AddLocalRect(state, sprite, xf, color, local, {0, 0, w / natural.x, h / natural.y}, flipX, flipY, 0, 0);
      }
    }
    return;
  }
  // Sliced: the corners keep their size, the edges and centre stretch.
  const float ppu = sprite.pixelsPerUnit;
  float bl = sprite.border.left / ppu, br = sprite.border.right / ppu;
  float bb = sprite.border.bottom / ppu, bt = sprite.border.top / ppu;
  // Borders wider than the target shrink in proportion instead of overlapping: 3 and 1 in a width
  // of 2 get k = 0.5 and become 1.5 and 0.5, leaving no centre.
  if (bl + br > size.x && bl + br > 0.0f) {
    const float k = size.x / (bl + br);
    bl *= k;
    br *= k;
  }
  if (bb + bt > size.y && bb + bt > 0.0f) {
    const float k = size.y / (bb + bt);
    bb *= k;
    bt *= k;
  }
  const float xs[4] = {x0, x0 + bl, x0 + size.x - br, x0 + size.x};
  const float ys[4] = {y0, y0 + bb, y0 + size.y - bt, y0 + size.y};
  // Texture cuts use the unscaled borders, so shrunken corners still show their whole artwork.
  const float us[4] = {0, sprite.border.left / sprite.pixels.width, 1 - sprite.border.right / sprite.pixels.width, 1};
  const float vs[4] = {0, sprite.border.bottom / sprite.pixels.height, 1 - sprite.border.top / sprite.pixels.height, 1};
  for (int j = 0; j < 3; ++j) {
    for (int i = 0; i < 3; ++i) {
      // Cells without area, from a zero border or a squeezed-out centre, add no quad.
      if (xs[i + 1] - xs[i] <= 0.0f || ys[j + 1] - ys[j] <= 0.0f) continue;
      AddLocalRect(state, sprite, xf, color, {xs[i], ys[j], xs[i + 1] - xs[i], ys[j + 1] - ys[j]},
                   {us[i], vs[j], us[i + 1] - us[i], vs[j + 1] - vs[j]}, flipX, flipY, 0, 0);
    }
  }
}

void SpriteBatch::AddRect(const DrawState& state, const Rect& rect, const Sprite& sprite, Color color) {
  // Local y up with the origin at the rectangle's bottom-left, mapped to y-down pixels.
  const Affine2 xf{1, 0, 0, -1, rect.x, rect.YMax()};
  AddLocalRect(state, sprite, xf, color, {0, 0, rect.width, rect.height}, {0, 0, 1, 1}, false, false, 0, 0);
}

void SpriteBatch::AddSlicedRect(const DrawState& state, const Rect& rect, const Sprite& sprite, Color color,
                                float borderScale) {
  Sprite pixelSprite = sprite;  // one pixel per unit: borders are screen pixels
  // Borders are divided by this density, so a border of 8 with borderScale 2 becomes 8 / 0.5 = 16
  // screen pixels. The floor avoids a division by zero.
  pixelSprite.pixelsPerUnit = 1.0f / std::max(borderScale, 1e-4f);
  pixelSprite.pivot = {0, 0};
  const Affine2 xf{1, 0, 0, -1, rect.x, rect.YMax()};
  AddSprite(state, pixelSprite, xf, color, false, false, SpriteDrawMode::Sliced, {rect.width, rect.height});
}

void SpriteBatch::AddSolidRect(const DrawState& state, const Rect& rect, Color color) {
  DrawState s = state;
  s.texture = Texture::White().get();
  // In y-down space YMax is the lower edge, so this keeps the bottom-left-first corner order.
  const Vec2 pos[4] = {{rect.x, rect.YMax()}, {rect.XMax(), rect.YMax()}, {rect.XMax(), rect.y}, {rect.x, rect.y}};
  const Vec2 uv[4] = {{0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}};
  AddQuad(s, pos, uv, color);
}

// Running it again without additions gives the same result, as the indices and batches are rebuilt
// from the commands.
void SpriteBatch::Finish() {
  // Layer and order, height on y-sorted layers, clip; then material and texture; then submission
  // order, so equal keys keep their order.
  std::sort(commands_.begin(), commands_.end(), [](const Command& a, const Command& b) {
    // The shift drops the clip bits so that height decides before clip; otherwise quads on a
    // y-sorted layer would be grouped by clip instead of depth.
    if ((a.sortKey >> 16) != (b.sortKey >> 16)) return (a.sortKey >> 16) < (b.sortKey >> 16);
    if (a.depthKey != b.depthKey) return a.depthKey < b.depthKey;
    if (a.sortKey != b.sortKey) return a.sortKey < b.sortKey;
    if (a.batchKey != b.batchKey) return a.batchKey < b.batchKey;
    return a.sequence < b.sequence;
  });
  indices_.clear();
  batches_.clear();
  for (const Command& c : commands_) {
    DrawBatch* last = batches_.empty() ? nullptr : &batches_.back();
    // Only neighbours in the sorted order can join, so a change of material key, texture or clip
    // starts a new draw even if the same state comes back later.
    if (last == nullptr || last->material->BatchKey() != c.materialKey || last->texture != c.texture ||
        last->clip != c.clip) {
      batches_.push_back({c.material, c.texture, c.clip, static_cast<uint32_t>(indices_.size()), 0});
      last = &batches_.back();
    }
    if (c.rawIndexCount > 0) {
      // Mesh indices become batch-wide here: local index 2 of a mesh whose first vertex is 40
      // becomes 42.
      for (uint32_t i = 0; i < c.rawIndexCount; ++i) indices_.push_back(c.firstVertex + rawIndices_[c.firstRawIndex + i]);
      last->indexCount += c.rawIndexCount;
      continue;
    }
    const size_t at = indices_.size();
    indices_.resize(at + static_cast<size_t>(c.quadCount) * 6);
    uint32_t* out = indices_.data() + at;
    for (uint32_t q = 0; q < c.quadCount; ++q, out += 6) {
      // Two triangles share the diagonal from corner 0 to corner 2: with firstVertex 8, the second
      // quad has v = 12 and gives 12, 13, 14 and 12, 14, 15.
      const uint32_t v = c.firstVertex + q * 4;
      out[0] = v, out[1] = v + 1, out[2] = v + 2, out[3] = v, out[4] = v + 2, out[5] = v + 3;
    }
    last->indexCount += c.quadCount * 6;
  }
}

}  // namespace Engine
