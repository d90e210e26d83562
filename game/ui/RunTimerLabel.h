#pragma once
// The run's clock on the game screen: the stage timeline's time as
// "mm:ss" (hours are folded into the minutes) while it plays. The text is
// rewritten only when the shown second changes.
#include <cstdint>
#include <string>

#include "engine/core/Behaviour.h"
#include "engine/core/Fields.h"
#include "engine/core/Object.h"
#include "engine/ui/Text.h"

namespace Brannoch::UI {

class RunTimerLabel final : public Engine::Behaviour {
  ENGINE_COMPONENT(RunTimerLabel)

 public:
  Engine::Ref<Engine::UI::Text> label;

  void Fields(Engine::FieldVisitor& v) override { v("label", label); }
  void Update() override;

  // "mm:ss" of whole seconds; negative or non-finite times read 00:00, and
  // minutes stop at 999 so the text keeps its width.
  static std::string Format(double seconds);

 private:
  int64_t shownSecond_ = -1;
};

}  // namespace Brannoch::UI
