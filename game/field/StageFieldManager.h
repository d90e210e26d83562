#pragma once
// The ground a run is played on, and every question about where things may
// be: inside the field, inside a boss fence, on the border.
#include "engine/core/Behaviour.h"
#include "engine/core/Fields.h"
#include "engine/math/Vector.h"

namespace Engine {
class PlayableDirector;
}

namespace Brannoch {

struct StageData;

class StageFieldManager : public Engine::Behaviour {
  ENGINE_COMPONENT(StageFieldManager)

 public:
  // The field of the current world's game scene, or null.
  static StageFieldManager* Instance();

  void Fields(Engine::FieldVisitor&) override {}

  void Init(const StageData& stageData, Engine::PlayableDirector* director);

  // True when the field accepts `position` and, while a fence is up and
  // `withFence` is set, the fence accepts it for a mover of extent `offset`.
  bool ValidatePosition(Engine::Vec2 position, Engine::Vec2 offset, bool withFence) const;
};

}  // namespace Brannoch
