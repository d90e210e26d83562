#pragma once
// A round arena: posts every `linkDistance` along a circle, the first straight
// above the centre and the rest counter-clockwise. Narrow fields widen it for
// one fight (SetRadiusOverride) so a corridor is never wider than the arena.
#include "game/bosses/BossFenceBehavior.h"

namespace Brannoch {

class CircleFenceBehavior : public BossFenceBehavior {
  ENGINE_COMPONENT(CircleFenceBehavior)

 public:
  float radius = 5.0f;  // world units, authored

  void Fields(Engine::FieldVisitor& v) override;
  void Init() override;
  void SpawnFence(Engine::Vec2 center) override;
  void RemoveFence() override;
  // Strictly inside: a point exactly on the shrunken circle is outside.
  bool ValidatePosition(Engine::Vec2 position, Engine::Vec2 offset) const override;
  bool WouldContain(Engine::Vec2 center, Engine::Vec2 position) const override;
  Engine::Vec2 GetIntersectionPoint(Engine::Vec2 start, Engine::Vec2 end, float offset) const override;
  Engine::Vec2 GetRandomPointInside(float offset) const override;

  float Radius() const { return radius_; }
  void SetRadiusOverride(float radiusOverride);
  void ResetRadiusOverride() { SetRadiusOverride(radius); }

 private:
  float radius_ = 5.0f;
};

}  // namespace Brannoch
