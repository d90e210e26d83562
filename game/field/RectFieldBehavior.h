#pragma once
// A bounded arena: one chunk centred on the origin is the whole field,
// framed by side and corner pieces. Nothing is made or removed after Init.
#include <vector>

#include "engine/core/Object.h"
#include "game/field/AbstractFieldBehavior.h"

namespace Brannoch {

class RectFieldBehavior : public AbstractFieldBehavior {
 public:
  using AbstractFieldBehavior::AbstractFieldBehavior;
  ~RectFieldBehavior() override;

  void Init(const StageFieldData& stageFieldData, bool spawnProp) override;
  void Update() override {}
  void DestroyObjects() override;

  // Edges count as inside.
  bool ValidatePosition(Engine::Vec2 position) const override;
  // The hero plus `offset`, moved so that the fence stays inside the arena;
  // when that would leave the hero outside the fence, fitted around the hero.
  Engine::Vec2 GetBossSpawnPosition(BossFenceBehavior* fence, Engine::Vec2 offset) override;
  // On the arena's edge in a random direction from its centre.
  Engine::Vec2 GetRandomPositionOnBorder() override;
  Engine::Vec2 GetIntersectionPoint(Engine::Vec2 start, Engine::Vec2 end, float offset) const override;
  bool IsPointOutsideRight(Engine::Vec2 point, float& distance) const override;
  bool IsPointOutsideLeft(Engine::Vec2 point, float& distance) const override;
  bool IsPointOutsideTop(Engine::Vec2 point, float& distance) const override;
  bool IsPointOutsideBottom(Engine::Vec2 point, float& distance) const override;
  void RemovePropFromBossFence(const BossFenceBehavior& fence) override;

  StageChunkBehavior* Chunk() const { return chunk_.Get(); }
  const std::vector<Engine::Ref<Engine::GameObject>>& Borders() const { return borders_; }

 private:
  Engine::Vec2 Size() const;
  Engine::Vec2 Center() const;
  // `c` moved so that `fence` (at its current size) lies inside the arena.
  Engine::Vec2 FitFence(const BossFenceBehavior* fence, Engine::Vec2 c) const;

  Engine::Ref<StageChunkBehavior> chunk_;
  std::vector<Engine::Ref<Engine::GameObject>> borders_;
};

}  // namespace Brannoch
