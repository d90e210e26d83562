#pragma once
// One pooled damage number on the world-text canvas: a text anchored at a
// viewport point, drawn with the layers behind it (outline and shadow copies
// of the same text) and faded as a whole by its canvas group. The manager
// owns its animation; this only applies what the job computed.
#include <string_view>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Fields.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/ui/TextAnimationParameters.h"

namespace Brannoch::UI {

class TextIndicatorBehavior final : public Engine::Behaviour {
  ENGINE_COMPONENT(TextIndicatorBehavior)

 public:
  Engine::Ref<Engine::UI::RectTransform> rectTransform;  // this object's rect when unset
  Engine::Ref<Engine::UI::Text> textComponent;           // the fill
  // Copies that echo the text behind the fill (an outline, a drop shadow);
  // their colour and offset are authored in the template.
  std::vector<Engine::Ref<Engine::UI::Text>> outlineTexts;
  Engine::Ref<Engine::UI::CanvasGroup> canvasGroup;  // fades every layer at once; no fade when unset

  void Fields(Engine::FieldVisitor& v) override {
    v("rectTransform", rectTransform);
    v("textComponent", textComponent);
    v("outlineTexts", outlineTexts);
    v("canvasGroup", canvasGroup);
  }

  void SetText(std::string_view text);
  // Both anchors at the point, 0..1 of the canvas.
  void SetAnchors(Engine::Vec2 viewportPosition);
  void SetPosition(Engine::Vec2 position);  // anchored position, canvas units
  void SetScale(float scale);
  void SetAlpha(float alpha);
  void SetAnimationParameters(const TextAnimationParameters& parameters);

  // What the fill shows ("" without one), for tests and tools.
  std::string_view ShownText() const;

 private:
  Engine::UI::RectTransform* Rect();
};

}  // namespace Brannoch::UI
