#pragma once
// The reward a chest line stops on: the ability's icon and its name.
#include <string>

#include "engine/core/Behaviour.h"
#include "engine/core/Fields.h"
#include "engine/core/Object.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

namespace Brannoch::UI {

class ChestAbilityBehavior final : public Engine::Behaviour {
  ENGINE_COMPONENT(ChestAbilityBehavior)

 public:
  Engine::Ref<Engine::UI::Image> abilityIcon;
  Engine::Ref<Engine::UI::Text> abilityDescription;  // the ability's name

  void Fields(Engine::FieldVisitor& v) override {
    v("abilityIcon", abilityIcon);
    v("abilityDescription", abilityDescription);
  }

  void Show(const std::string& icon, const std::string& title);
};

}  // namespace Brannoch::UI
