#pragma once
// The experience bar and level label of the game screen. The fill image
// spans the whole bar under a rect mask; progress moves the mask's right
// inset, so the fill's art (rounded ends, a gloss) is never stretched.
//
// The manager finds it through its authored reference or, when the bar lives
// in another template than the manager, through the world's services, where
// the bar registers itself while it exists.
#include <cstdint>

#include "engine/core/Behaviour.h"
#include "engine/core/Fields.h"
#include "engine/core/Object.h"
#include "engine/ui/RectMask.h"
#include "engine/ui/Text.h"

namespace Brannoch {

class ExperienceUI : public Engine::Behaviour {
  ENGINE_COMPONENT(ExperienceUI)

 public:
  Engine::Ref<Engine::UI::RectMask> rectMask;  // over the fill; needs a RectTransform
  Engine::Ref<Engine::UI::Text> levelText;

  void Fields(Engine::FieldVisitor& v) override {
    v("rectMask", rectMask);
    v("levelText", levelText);
  }

  void Awake() override;
  void OnDestroy() override;
  // Re-applies the progress when the mask's width changed (a resized screen
  // refits a stretched bar).
  void LateUpdate() override;

  // 0 (empty) to 1 (full); outside that, or not a number, it is clamped (NaN: 0).
  // Sets the mask's right inset to (1 - progress) x its width, keeping the other insets.
  void SetProgress(float progress);
  // "LVL 3".
  void SetLevelText(int32_t levelNumber);

  float Progress() const { return progress_; }

 private:
  void ApplyProgress();

  float progress_ = 0.0f;
  float appliedWidth_ = -1.0f;  // the mask width the inset was computed for; below 0: never set
};

}  // namespace Brannoch
