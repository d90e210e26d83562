#pragma once
// Text in the world (damage numbers, signs): drawn at its object's position,
// `pixelsPerUnit` text pixels per world unit, sorted like sprites.
#include <string>

#include "engine/render/Renderer2D.h"
#include "engine/text/Text.h"

namespace Engine {

class TextRenderer final : public Renderer2D {
  ENGINE_COMPONENT(TextRenderer)

 public:
  std::string text;
  int fontSize = 32;
  float pixelsPerUnit = 64.0f;
  Color color = Color::White();
  TextAlign align = TextAlign::Center;
  float maxWidth = 0.0f;  // world units; 0: no wrapping
  int outline = 0;
  Color outlineColor = Color::Black();

  void Fields(FieldVisitor& v) override;
  Rect Bounds() const override;
  void Emit(SpriteBatch& batch) override;

 private:
  TextStyle Style() const;
};

}  // namespace Engine
