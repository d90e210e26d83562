#include "engine/render/SpriteBatch.h"

#include <algorithm>
#include <cmath>

#include "engine/render/Material.h"
#include "engine/render/Texture.h"

namespace Engine {

namespace {
constexpr int MAX_TILES = 4096;  // a mis-sized tiled sprite must not stall the frame

uint8_t ToByte(float v) { return static_cast<uint8_t>(Math::Clamp01(v) * 255.0f + 0.5f); }
}  // namespace

uint32_t PackColor(Color c) {
  return static_cast<uint32_t>(ToByte(c.r)) | (static_cast<uint32_t>(ToByte(c.g)) << 8) |
         (static_cast<uint32_t>(ToByte(c.b)) << 16) | (static_cast<uint32_t>(ToByte(c.a)) << 24);
}

Affine2 Affine2::TRS(Vec2 position, float degrees, Vec2 scale) {
  const float r = degrees * Math::DEG_TO_RAD;
  const float cs = std::cos(r), sn = std::sin(r);
  return {cs * scale.x, sn * scale.x, -sn * scale.y, cs * scale.y, position.x, position.y};
}

SpriteBatch::SpriteBatch() {
  vertices_.reserve(4096);
  indices_.reserve(6144);
  commands_.reserve(1024);
  batches_.reserve(64);
}

void SpriteBatch::Clear() {
  vertices_.clear();
  indices_.clear();
  commands_.clear();
  batches_.clear();
  clips_.clear();
}

int SpriteBatch::PushClip(const Rect& rect) {
  clips_.push_back(rect);
  return static_cast<int>(clips_.size()) - 1;
}

void SpriteBatch::AddQuad(const DrawState& state, const Vec2 (&pos)[4], const Vec2 (&uv)[4], Color color) {
  const Color colors[4] = {color, color, color, color};
  AddQuad(state, pos, uv, colors);
}

void SpriteBatch::AddRibbon(const DrawState& state, const Vec2* points, const float* widths, const Color* colors,
                            size_t count) {
  if (count < 2) return;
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
    prevL = l;
    prevR = r;
  }
}

void SpriteBatch::AddQuad(const DrawState& state, const Vec2 (&pos)[4], const Vec2 (&uv)[4], const Color (&colors)[4]) {
  const Material* material = state.material != nullptr ? state.material : Material::DefaultSprite().get();
  const Texture* texture = state.texture != nullptr ? state.texture : Texture::White().get();
  const uint32_t first = static_cast<uint32_t>(vertices_.size());
  Command* last = commands_.empty() ? nullptr : &commands_.back();
  if (last != nullptr && last->material == material && last->texture == texture && last->layer == state.layer &&
      last->order == state.order && last->clip == state.clip && last->firstVertex + last->quadCount * 4 == first) {
    ++last->quadCount;
  } else {
    commands_.push_back({state.layer, state.order, state.clip, material->BatchKey(), texture->Id(),
                         static_cast<uint32_t>(commands_.size()), first, 1, material, texture});
  }
  const uint32_t overlay = PackColor(state.overlay);
  for (int i = 0; i < 4; ++i) {
    vertices_.push_back({pos[i].x, pos[i].y, uv[i].x, uv[i].y, PackColor(colors[i]), overlay, state.disolve, state.seed});
  }
}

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
  const float us[4] = {0, sprite.border.left / sprite.pixels.width, 1 - sprite.border.right / sprite.pixels.width, 1};
  const float vs[4] = {0, sprite.border.bottom / sprite.pixels.height, 1 - sprite.border.top / sprite.pixels.height, 1};
  for (int j = 0; j < 3; ++j) {
    for (int i = 0; i < 3; ++i) {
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
  pixelSprite.pixelsPerUnit = 1.0f / std::max(borderScale, 1e-4f);
  pixelSprite.pivot = {0, 0};
  const Affine2 xf{1, 0, 0, -1, rect.x, rect.YMax()};
  AddSprite(state, pixelSprite, xf, color, false, false, SpriteDrawMode::Sliced, {rect.width, rect.height});
}

void SpriteBatch::AddSolidRect(const DrawState& state, const Rect& rect, Color color) {
  DrawState s = state;
  s.texture = Texture::White().get();
  const Vec2 pos[4] = {{rect.x, rect.YMax()}, {rect.XMax(), rect.YMax()}, {rect.XMax(), rect.y}, {rect.x, rect.y}};
  const Vec2 uv[4] = {{0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}};
  AddQuad(s, pos, uv, color);
}

void SpriteBatch::Finish() {
  std::sort(commands_.begin(), commands_.end(), [](const Command& a, const Command& b) {
    if (a.layer != b.layer) return a.layer < b.layer;
    if (a.order != b.order) return a.order < b.order;
    if (a.materialKey != b.materialKey) return a.materialKey < b.materialKey;
    if (a.textureId != b.textureId) return a.textureId < b.textureId;
    if (a.clip != b.clip) return a.clip < b.clip;
    return a.sequence < b.sequence;
  });
  indices_.clear();
  batches_.clear();
  for (const Command& c : commands_) {
    DrawBatch* last = batches_.empty() ? nullptr : &batches_.back();
    if (last == nullptr || last->material->BatchKey() != c.materialKey || last->texture != c.texture ||
        last->clip != c.clip) {
      batches_.push_back({c.material, c.texture, c.clip, static_cast<uint32_t>(indices_.size()), 0});
      last = &batches_.back();
    }
    for (uint32_t q = 0; q < c.quadCount; ++q) {
      const uint32_t v = c.firstVertex + q * 4;
      indices_.insert(indices_.end(), {v, v + 1, v + 2, v, v + 2, v + 3});
    }
    last->indexCount += c.quadCount * 6;
  }
}

}  // namespace Engine
