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
  Color color = Color::White();
  bool flipX = false;
  bool flipY = false;
  SpriteDrawMode drawMode = SpriteDrawMode::Simple;
  Vec2 size{1, 1};               // world units, for sliced and tiled

  void Fields(FieldVisitor& v) override;
  void OnEnable() override;
  Rect Bounds() const override;
  void Emit(SpriteBatch& batch) override;
  void EmitIfVisible(SpriteBatch& batch, const Rect& view) override;

  // Resolved sprite; null when the name is unknown (drawn as nothing).
  const Sprite* GetSprite() const;
  const std::string& SpriteName() const { return sprite_; }
  void SetSprite(const Sprite* s);
  void SetSprite(std::string name);  // by name in the sprite library
  void SetAlpha(float a) { color.a = a; }

 private:
  std::string sprite_;  // authored as "sprite"; changed only through SetSprite so no frame compares names
  mutable const Sprite* resolved_ = nullptr;
  mutable bool resolvedOnce_ = false;
};

}  // namespace Engine
