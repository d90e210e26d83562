#pragma once
// The hero's experience and level during a run.
#include <cstdint>

#include "engine/core/Behaviour.h"
#include "engine/core/Event.h"
#include "engine/core/Fields.h"

namespace Brannoch {

struct PresetData;

class ExperienceManager : public Engine::Behaviour {
  ENGINE_COMPONENT(ExperienceManager)

 public:
  // The manager of the current world's game scene, or null.
  static ExperienceManager* Instance();

  void Fields(Engine::FieldVisitor&) override {}

  void Init(const PresetData* testingPreset);
  // Raw experience, before the hero's multiplier.
  void AddXP(float xp);

  int32_t Level() const { return level_; }  // from 0; shown as Level + 1
  float XP() const { return xp_; }
  float TargetXP() const { return targetXP_; }

  Engine::Event<int32_t> onXpLevelChanged;  // the new level

 protected:
  int32_t level_ = 0;
  float xp_ = 0.0f;
  float targetXP_ = 1.0f;
};

}  // namespace Brannoch
