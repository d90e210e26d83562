#include "engine/animation/AnimationSystem.h"

#include "engine/animation/Animator.h"
#include "engine/time/Time.h"

namespace Engine {

void AnimationSystem::OnAfterLateUpdate() {
  scratch_.assign(Animator::All().begin(), Animator::All().end());
  const float dt = Time::DeltaTime(), real = Time::UnscaledDeltaTime();
  for (Animator* a : scratch_) {
    // Destroys are deferred to the end of the frame, so the pointer is live;
    // one disabled by an earlier event is skipped.
    if (!a->IsActiveAndEnabled()) continue;
    a->Advance(a->unscaledTime ? real : dt);
  }
}

}  // namespace Engine
