#pragma once
// Opens the game screen's level-up window over a standing field, so a
// picture of the open window can be taken headless: the run first holds
// `heldTypes` at `heldLevels` (level indices), then after `delay` real
// seconds the window offers `cardTypes` (AbilityType values). The
// "Level Up Showcase" scene uses it.
#include <cstdint>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Fields.h"

namespace Tool {

class ShowcaseLevelUpBehavior final : public Engine::Behaviour {
  ENGINE_COMPONENT(ShowcaseLevelUpBehavior)

 public:
  std::vector<int32_t> heldTypes;
  std::vector<int32_t> heldLevels;
  std::vector<int32_t> cardTypes;
  bool isLevelUp = true;
  float delay = 0.2f;  // real seconds

  void Fields(Engine::FieldVisitor& v) override {
    v("heldTypes", heldTypes);
    v("heldLevels", heldLevels);
    v("cardTypes", cardTypes);
    v("isLevelUp", isLevelUp);
    v("delay", delay);
  }
  void Start() override;
  void Update() override;

 private:
  float waited_ = 0.0f;
  bool opened_ = false;
};

void RegisterLevelUpShowcaseTypes();

}  // namespace Tool
