/*
 * Steps the world's directors from a list of ids taken before the first one runs.
 */
#include "engine/timeline/TimelineSystem.h"

#include "engine/scene/World.h"
#include "engine/scene/WorldComponents.h"
#include "engine/timeline/PlayableDirector.h"

namespace Engine {

void TimelineSystem::OnAfterRoutines() {
  const float dt = world_.GetTime().deltaTime;
  directors_.clear();
  for (PlayableDirector* d : WorldComponents<PlayableDirector>::For(world_)) directors_.push_back(d->GetObjectId());
  for (ObjectId id : directors_) {
    // Looked up again for each id, since an earlier Evaluate may have destroyed or disabled this
    // director.
    auto* d = dynamic_cast<PlayableDirector*>(ObjectRegistry::Resolve(id));
    if (d != nullptr && d->IsActiveAndEnabled() && !d->IsDestroying()) d->Evaluate(dt);
  }
}

}  // namespace Engine
