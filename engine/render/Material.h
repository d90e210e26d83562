#pragma once
// A material names a shader and carries named parameters: colours, floats and
// textures. Renderers point at a shared material; asking a renderer for its own
// material gives it a private copy the first time (copy-on-write), so one
// flashing enemy never tints its siblings.
//
// "_Overlay" (colour, alpha = strength) and "_Disolve" (0 intact, 1 gone) are
// per-object values: the batcher writes them into each vertex instead of
// splitting the draw, so a material instance that differs from its origin only
// in those two still batches with it.
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/math/Vector.h"

namespace Engine {

class Texture;

class Material {
 public:
  static constexpr std::string_view OVERLAY = "_Overlay";
  static constexpr std::string_view DISOLVE = "_Disolve";

  explicit Material(std::string shader = "sprite");
  // A copy keeps the origin's batch identity until a batch-breaking parameter changes.
  Material(const Material& other);
  Material& operator=(const Material&) = delete;

  // Interned parameter ids: resolve once, use the id every frame.
  static int PropertyToID(std::string_view name);
  static int OverlayId();
  static int DisolveId();

  const std::string& Shader() const { return shader_; }
  void SetShader(std::string shader);

  void SetColor(int id, Color value);
  void SetColor(std::string_view name, Color value) { SetColor(PropertyToID(name), value); }
  Color GetColor(int id) const;  // clear when never set
  Color GetColor(std::string_view name) const { return GetColor(PropertyToID(name)); }
  void SetFloat(int id, float value);
  void SetFloat(std::string_view name, float value) { SetFloat(PropertyToID(name), value); }
  float GetFloat(int id) const;  // 0 when never set
  float GetFloat(std::string_view name) const { return GetFloat(PropertyToID(name)); }
  void SetTexture(int id, std::shared_ptr<Texture> texture);
  void SetTexture(std::string_view name, std::shared_ptr<Texture> texture) { SetTexture(PropertyToID(name), std::move(texture)); }
  Texture* GetTexture(int id) const;

  // Fast paths for the per-vertex pair (the batcher reads them for every sprite).
  Color Overlay() const { return overlay_; }
  float Disolve() const { return disolve_; }

  // Materials with the same key draw in one call; the per-vertex pair does not enter it.
  uint32_t BatchKey() const { return batchKey_; }

  struct ColorParam { int id; Color value; };
  struct FloatParam { int id; float value; };
  struct TextureParam { int id; std::shared_ptr<Texture> value; };
  const std::vector<ColorParam>& Colors() const { return colors_; }
  const std::vector<FloatParam>& Floats() const { return floats_; }
  const std::vector<TextureParam>& Textures() const { return textures_; }

  // The material renderers use when none is given.
  static const std::shared_ptr<Material>& DefaultSprite();

 private:
  void NewBatchKey();
  std::string shader_;
  std::vector<ColorParam> colors_;
  std::vector<FloatParam> floats_;
  std::vector<TextureParam> textures_;
  Color overlay_ = Color::Clear();
  float disolve_ = 0.0f;
  uint32_t batchKey_ = 0;
};

}  // namespace Engine
