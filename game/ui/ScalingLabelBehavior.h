#pragma once
// A number with an icon beside it (gold, a cost, the kill counter) that
// stays laid out as the number grows: the label is sized to its text and the
// pair is placed by the authored alignment, keeping the gap authored between
// the icon's right edge and the label's left edge. Only x positions change.
#include <cstdint>

#include "engine/core/Behaviour.h"
#include "engine/core/Fields.h"
#include "engine/core/Object.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

namespace Brannoch::UI {

enum class AligmentType : int32_t { Left = 0, Center = 1, Right = 2 };

}  // namespace Brannoch::UI

namespace Engine {
template <>
struct EnumNames<Brannoch::UI::AligmentType> {
  static constexpr std::pair<std::string_view, int> VALUES[] = {{"Left", 0}, {"Center", 1}, {"Right", 2}};
};
}  // namespace Engine

namespace Brannoch::UI {

class ScalingLabelBehavior : public Engine::Behaviour {
  ENGINE_COMPONENT(ScalingLabelBehavior)

 public:
  Engine::Ref<Engine::UI::Text> label;
  Engine::Ref<Engine::UI::Image> icon;  // may be absent: the label alone is placed
  AligmentType aligment = AligmentType::Center;

  void Fields(Engine::FieldVisitor& v) override {
    v("label", label);
    v("icon", icon);
    v("aligment", aligment);
  }

  // Shows the number and lays the pair out again.
  void SetAmount(int32_t amount);
  // Canvas units between the icon's right edge and the label's left edge, as authored.
  float Spacing() const { return spacing_; }

  void Awake() override;

 private:
  void MeasureSpacing();
  float spacing_ = 0.0f;
  bool measured_ = false;
};

}  // namespace Brannoch::UI
