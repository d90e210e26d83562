#include "game/services/easing/EasingExtensions.h"

#include "engine/log/Log.h"
#include "game/services/easing/EasingPositionJobRunner.h"

namespace Brannoch::Easing::EasingExtensions {

IEasingCoroutine DoPosition(Engine::Transform& transform, Engine::Vec3 targetPosition, float duration, float delay) {
  Engine::Transform* t = &transform;
  return EasingManager::DoVector3(transform, transform.Position(), targetPosition, duration,
                                  [t](Engine::Vec3 p) { t->SetPosition(p); }, delay);
}

IEasingCoroutine DoPosition(Engine::Transform& transform, Engine::Transform& targetTransform, float duration,
                            float delay) {
  Engine::Transform* t = &transform;
  const Engine::Vec3 start = transform.Position();
  Engine::Ref<Engine::Transform> target = &targetTransform;
  return EasingManager::DoFloat(
      transform, 0.0f, 1.0f, duration,
      [t, start, target, last = targetTransform.Position()](float f) mutable {
        if (const Engine::Transform* live = target.Get()) last = live->Position();
        t->SetPosition(start + (last - start) * f);
      },
      delay);
}

IEasingCoroutine DoLocalScale(Engine::Transform& transform, Engine::Vec3 targetScale, float duration, float delay) {
  Engine::Transform* t = &transform;
  return EasingManager::DoVector3(transform, transform.LocalScale(), targetScale, duration,
                                  [t](Engine::Vec3 s) { t->SetLocalScale(s); }, delay);
}

EasingJobAnimation DoPositionJob(Engine::Transform& transform, Engine::Transform& targetTransform, float duration,
                                 float delay, bool useUnscaledTime, EasingType easingType) {
  EasingPositionJobRunner* runner = EasingManager::PositionJobRunner();
  if (runner == nullptr) {
    Engine::Log::Write(Engine::LogLevel::Error, "easing.no_manager",
                       "EasingManager: no manager in the scene; the timed action was not started");
    return {};
  }
  return runner->Start(transform, targetTransform, duration, delay, useUnscaledTime, easingType);
}

void StopIfExists(IEasingCoroutine& handle) {
  if (handle.IsActive()) handle.Stop();
}

bool ExistsAndActive(const IEasingCoroutine& handle) { return handle.IsActive(); }

}  // namespace Brannoch::Easing::EasingExtensions
