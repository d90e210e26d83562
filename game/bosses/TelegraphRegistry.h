#pragma once
// The telegraphed attacks showing now, so that a reader outside the fight
// (the tool's bot) can step out of them as a person would: the warning
// circles on the field, the brutes' charge lanes and burning ground. One per
// world, made on first use and answering ITelegraphLocator.
#include <vector>

#include "engine/math/Vector.h"
#include "game/core/RunProbes.h"

namespace Engine {
class World;
}

namespace Brannoch {

class WarningCircleBehavior;

class TelegraphRegistry final : public ITelegraphLocator {
 public:
  // The world's registry, registered as its ITelegraphLocator.
  static TelegraphRegistry& Of(Engine::World& world);

  void AddCircle(const WarningCircleBehavior& circle);
  void RemoveCircle(const WarningCircleBehavior& circle);
  // A straight lane from `from` along the unit `direction`, `length` long
  // and `width` wide; one per owner, replaced by the next.
  void SetLane(const void* owner, Engine::Vec2 from, Engine::Vec2 direction, float length, float width);
  void ClearLane(const void* owner);
  // A patch of ground that hurts while it lasts (a lane of no length); one
  // per owner, cleared with ClearLane.
  void SetSpot(const void* owner, Engine::Vec2 center, float radius);

  // The warning circles showing, without the lanes and spots.
  size_t CircleCount() const { return circles_.size(); }
  // Circles as they are now; a lane as a row of circles along it.
  void Telegraphs(std::vector<Telegraph>& out) const override;

 private:
  struct Lane {
    const void* owner;
    Engine::Vec2 from;
    Engine::Vec2 direction;
    float length;
    float width;
  };
  std::vector<const WarningCircleBehavior*> circles_;
  std::vector<Lane> lanes_;
};

}  // namespace Brannoch
