#pragma once
// Picks a canvas's scale factor for the screen it is shown on, so one authored
// layout reads the same on a laptop, a 4K monitor and a portrait phone. With a
// reference resolution, `matchWidthOrHeight` 0 keeps the reference width, 1
// the reference height, values between blend the two in log space (so a
// screen twice as wide and half as tall gets scale 1 at 0.5).
#include "engine/core/Behaviour.h"
#include "engine/core/Fields.h"

namespace Engine::UI {

enum class ScaleMode { ConstantPixelSize = 0, ScaleWithScreenSize = 1 };

class CanvasScaler final : public Behaviour {
  ENGINE_COMPONENT(CanvasScaler)

 public:
  ScaleMode uiScaleMode = ScaleMode::ScaleWithScreenSize;
  float scaleFactor = 1.0f;                   // ConstantPixelSize: canvas units to pixels
  Vec2 referenceResolution{1920.0f, 1080.0f};  // ScaleWithScreenSize: the authored screen, pixels
  float matchWidthOrHeight = 0.5f;            // 0 width .. 1 height

  // The scale factor for a screen of `screen` pixels.
  float ComputeScale(Vec2 screen) const;
  // Applies ComputeScale to the canvas beside it.
  void Apply(Vec2 screen);

  void Fields(FieldVisitor& v) override;
};

}  // namespace Engine::UI

template <>
struct Engine::EnumNames<Engine::UI::ScaleMode> {
  static constexpr std::pair<std::string_view, int> VALUES[] = {{"ConstantPixelSize", 0}, {"ScaleWithScreenSize", 1}};
};
