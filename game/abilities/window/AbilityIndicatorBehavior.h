#pragma once
// One slot of an indicator row: a held ability's icon and level, or an empty
// frame where an ability could still go.
#include <cstdint>
#include <string>

#include "engine/core/Behaviour.h"
#include "engine/core/Fields.h"
#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

namespace Brannoch::UI {

class AbilityIndicatorBehavior final : public Engine::Behaviour {
  ENGINE_COMPONENT(AbilityIndicatorBehavior)

 public:
  Engine::Ref<Engine::UI::Image> iconImage;
  Engine::Ref<Engine::UI::Text> levelText;
  Engine::Ref<Engine::GameObject> levelBlock;  // shown with the level (its plate); the text's object when unset

  void Fields(Engine::FieldVisitor& v) override {
    v("iconImage", iconImage);
    v("levelText", levelText);
    v("levelBlock", levelBlock);
  }

  // A held ability; `level` is counted from 1.
  void Show(const std::string& icon, int32_t level, bool showLevel);
  // An empty slot.
  void Show();
  void Hide();

 private:
  void ShowLevel(bool shown);
};

}  // namespace Brannoch::UI
