#pragma once
// The arena of a boss fight: a ring of posts closed around a point near the
// hero while the boss lives, which the hero, the boss and what it summons may
// not leave. One fence object per boss kind lives for the whole run, kept
// inactive; the field manager spawns it at each fight against that kind and
// removes it when the boss dies. Its posts come from a pool, so a fight takes
// them and the end of the fight gives them back.
//
// Shapes derive from this and say what "inside" means.
#include <cstdint>
#include <memory>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Fields.h"
#include "engine/core/GameObject.h"
#include "engine/math/Vector.h"

namespace Brannoch {

namespace Pool {
class PoolObject;
}

class BossFenceBehavior : public Engine::Behaviour {
  ENGINE_COMPONENT(BossFenceBehavior)

 public:
  // Authored.
  Engine::Ref<Engine::GameObject> fenceLink;  // template of one post
  float linkDistance = 1.0f;                  // world units between posts, above 0

  BossFenceBehavior();
  ~BossFenceBehavior() override;

  void Fields(Engine::FieldVisitor& v) override;

  // ---- in slot order ----
  // Makes the post pool (FencePoolSize posts; at least 1).
  virtual void Init();
  // Closes the arena around `center`: remembers it and starts an empty list of posts.
  virtual void SpawnFence(Engine::Vec2 center);
  // Gives every post back to the pool.
  virtual void RemoveFence();
  // True when a mover of extent `offset` at `position` is inside the arena.
  virtual bool ValidatePosition(Engine::Vec2 position, Engine::Vec2 offset) const = 0;
  // True when an arena of the current size closed around `center` would hold
  // `position` (a field fitting the arena checks the hero stays inside).
  virtual bool WouldContain(Engine::Vec2 center, Engine::Vec2 position) const = 0;
  // Where the ray from `start` through `end` leaves the arena shrunk by
  // `offset`; `start` when the ray is degenerate or misses it.
  virtual Engine::Vec2 GetIntersectionPoint(Engine::Vec2 start, Engine::Vec2 end, float offset) const = 0;
  // A random point of the arena shrunk by `offset`.
  virtual Engine::Vec2 GetRandomPointInside(float offset) const = 0;

  Engine::Vec2 Center() const { return center_; }
  int32_t FencePoolSize() const { return fencePoolSize_; }
  // The posts placed for the fight in progress.
  const std::vector<Engine::Ref<Engine::GameObject>>& FenceLinks() const { return fenceLinks_; }

 protected:
  // Places a post at `point` when the field takes the point; a point outside
  // a bounded field leaves a gap.
  void PlaceLink(Engine::Vec2 point);
  // linkDistance, or 1 after one warning when it is not above 0.
  float UsableLinkDistance() const;

  int32_t fencePoolSize_ = 0;
  Engine::Vec2 center_;
  std::vector<Engine::Ref<Engine::GameObject>> fenceLinks_;
  std::unique_ptr<Pool::PoolObject> fenceLinkPool_;
};

}  // namespace Brannoch
