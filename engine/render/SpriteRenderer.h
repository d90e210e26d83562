#pragma once
// Draws one sprite of the loaded atlases at its object's transform.
#include <string>
#include <utility>

#include "engine/core/Fields.h"
#include "engine/render/Renderer2D.h"

namespace Engine {

struct Sprite;

template <>
struct EnumNames<SpriteDrawMode> {
  static constexpr std::pair<std::string_view, int> VALUES[] = {{"Simple", 0}, {"Sliced", 1}, {"Tiled", 2}};
};

class SpriteRenderer final : public Renderer2D {
  ENGINE_COMPONENT(SpriteRenderer)

 public:
  std::string sprite;            // name in the sprite library
  Color color = Color::White();
  bool flipX = false;
  bool flipY = false;
  SpriteDrawMode drawMode = SpriteDrawMode::Simple;
  Vec2 size{1, 1};               // world units, for sliced and tiled

  void Fields(FieldVisitor& v) override;
  Rect Bounds() const override;
  void Emit(SpriteBatch& batch) override;

  // Resolved sprite; null when the name is unknown (drawn as nothing).
  const Sprite* GetSprite() const;
  void SetSprite(const Sprite* s);
  void SetSprite(std::string name);
  void SetAlpha(float a) { color.a = a; }

 private:
  mutable const Sprite* resolved_ = nullptr;
  mutable std::string resolvedName_;
};

}  // namespace Engine
