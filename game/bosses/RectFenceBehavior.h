#pragma once
// A rectangular arena: posts every `linkDistance` along its edges. A narrow
// corridor widens it for one fight (SetSizeOverride) so that the arena spans
// the corridor.
#include "game/bosses/BossFenceBehavior.h"

namespace Brannoch {

class RectFenceBehavior : public BossFenceBehavior {
  ENGINE_COMPONENT(RectFenceBehavior)

 public:
  // World units, authored.
  float width = 10.0f;
  float height = 10.0f;

  void Fields(Engine::FieldVisitor& v) override;
  void Init() override;
  void SpawnFence(Engine::Vec2 center) override;
  void RemoveFence() override;
  // A point exactly on the shrunken edge is inside.
  bool ValidatePosition(Engine::Vec2 position, Engine::Vec2 offset) const override;
  bool WouldContain(Engine::Vec2 center, Engine::Vec2 position) const override;
  Engine::Vec2 GetIntersectionPoint(Engine::Vec2 start, Engine::Vec2 end, float offset) const override;
  Engine::Vec2 GetRandomPointInside(float offset) const override;

  float Width() const { return width_; }
  float Height() const { return height_; }
  void SetSizeOverride(float widthOverride, float heightOverride);
  void ResetSizeOverride() { SetSizeOverride(width, height); }

 private:
  float width_ = 10.0f;
  float height_ = 10.0f;
  int32_t horyzontalCount_ = 0;  // posts per horizontal side
  int32_t verticalCount_ = 0;    // posts per vertical side
  float halfWidth_ = 5.0f;
  float halfHeight_ = 5.0f;
};

}  // namespace Brannoch
