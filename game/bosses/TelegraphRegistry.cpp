/*
 * Keeps two lists, warning circles by address and lanes by owner, and turns both into plain
 * circles when asked. Circles are read at query time, so a moving or growing one is reported as it
 * stands; lanes keep the values they were set with. A circle must be removed before it dies,
 * because the list holds bare pointers.
 */
#include "game/bosses/TelegraphRegistry.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Transform.h"
#include "engine/scene/World.h"
#include "game/bosses/WarningCircleBehavior.h"

namespace Brannoch {

TelegraphRegistry& TelegraphRegistry::Of(Engine::World& world) {
  if (TelegraphRegistry* existing = world.Services().Get<TelegraphRegistry>()) return *existing;
  TelegraphRegistry& made = world.Services().GetOrAdd<TelegraphRegistry>();
  world.Services().Register<ITelegraphLocator>(made);
  return made;
}

void TelegraphRegistry::AddCircle(const WarningCircleBehavior& circle) {
  if (std::find(circles_.begin(), circles_.end(), &circle) == circles_.end()) circles_.push_back(&circle);
}

void TelegraphRegistry::RemoveCircle(const WarningCircleBehavior& circle) {
  circles_.erase(std::remove(circles_.begin(), circles_.end(), &circle), circles_.end());
}

void TelegraphRegistry::SetLane(const void* owner, Engine::Vec2 from, Engine::Vec2 direction, float length,
                                float width) {
  // The old lane goes before the new one is checked, so an unusable size leaves the owner with
  // none.
  ClearLane(owner);
  // The negated comparisons also turn away NaN. A zero width would give Telegraphs a step of 0 and
  // a loop without end.
  if (!(length > 0.0f) || !(width > 0.0f) || !std::isfinite(length) || !std::isfinite(width)) return;
  lanes_.push_back({owner, from, direction, length, width});
}

void TelegraphRegistry::SetSpot(const void* owner, Engine::Vec2 center, float radius) {
  ClearLane(owner);
  if (!(radius > 0.0f) || !std::isfinite(radius)) return;
  // With length 0 the loop in Telegraphs runs once, giving a single circle of this radius.
  lanes_.push_back({owner, center, {0.0f, 1.0f}, 0.0f, 2.0f * radius});
}

void TelegraphRegistry::ClearLane(const void* owner) {
  lanes_.erase(std::remove_if(lanes_.begin(), lanes_.end(), [owner](const Lane& l) { return l.owner == owner; }),
               lanes_.end());
}

void TelegraphRegistry::Telegraphs(std::vector<Telegraph>& out) const {
  out.clear();
  for (const WarningCircleBehavior* circle : circles_) {
    const Engine::Vec3 at = circle->GetTransform().Position();
    out.push_back({{at.x, at.y}, circle->Size() * 0.5f});
  }
  for (const Lane& lane : lanes_) {
    // A lane 3 long and 2 wide gives radius 1 and circles at 0, 1, 2 and 3.
    const float radius = lane.width * 0.5f;
    // Circles a radius apart cover the lane end to end.
    for (float along = 0.0f; along <= lane.length; along += radius) {
      out.push_back({lane.from + lane.direction * along, radius});
    }
  }
}

}  // namespace Brannoch
