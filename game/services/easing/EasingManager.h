#pragma once
// Every timing primitive of the game: values eased over a duration, calls
// after some seconds, on the next frame, after the next physics step or once
// a condition holds, plus the batched position animations of flying drops.
// A scene carries one manager, registered in its world's services while it
// lives; the most recently woken live one of the owner's world serves the
// static calls (and the one woken before it serves again once it is gone).
// Without one, a call logs an error and returns an inactive handle.
//
// Every action is bound to an owner object given as the first argument: once
// the owner is destroyed (or being destroyed) the action ends silently, so no
// callback ever reaches a dead object. Extensions bind to the object they
// animate.
//
// Steps: an action's first step runs inside the call that creates it; later
// steps run once per frame in the routine phase (after Update, before
// LateUpdate), the physics variant after the physics step. Delayed calls that
// fall due in the same frame run in the order of their due times.
#include <memory>
#include <vector>

#include "engine/core/Behaviour.h"
#include "game/services/easing/IEasingCoroutine.h"
#include "game/services/easing/TimedAction.h"

namespace Engine {
struct TimeState;
}

namespace Brannoch::Easing {

class EasingPositionJobRunner;

class EasingManager final : public Engine::Behaviour {
  ENGINE_COMPONENT(EasingManager)

 public:
  EasingManager();
  ~EasingManager() override;

  // The manager serving the current world's static calls, or null.
  static EasingManager* Instance();
  // The manager serving `owner`'s world, or null.
  static EasingManager* InstanceFor(const Engine::Object& owner);

  // ---- eased values: `action` gets each value; `delay` seconds pass first ----
  static IEasingCoroutine DoFloat(const Engine::Object& owner, float from, float to, float duration,
                                  ValueCallback<float> action, float delay = 0.0f);
  static IEasingCoroutine DoVector2(const Engine::Object& owner, Engine::Vec2 from, Engine::Vec2 to, float duration,
                                    ValueCallback<Engine::Vec2> action, float delay = 0.0f);
  static IEasingCoroutine DoVector3(const Engine::Object& owner, Engine::Vec3 from, Engine::Vec3 to, float duration,
                                    ValueCallback<Engine::Vec3> action, float delay = 0.0f);
  static IEasingCoroutine DoColor(const Engine::Object& owner, Engine::Color from, Engine::Color to, float duration,
                                  ValueCallback<Engine::Color> action, float delay = 0.0f);

  // ---- calls ----
  // After `seconds` on the chosen clock; never inside this call, even for 0.
  static IEasingCoroutine DoAfter(const Engine::Object& owner, float seconds, Action action, bool unscaledTime = false);
  // Runs the SetOnFinish callback in the first frame step where `condition`
  // holds; the condition is not asked during this call.
  static IEasingCoroutine DoAfter(const Engine::Object& owner, Condition condition);
  // Runs `action` (or the SetOnFinish callback) in the next frame.
  static IEasingCoroutine DoNextFrame(const Engine::Object& owner, Action action = {});
  // Runs the SetOnFinish callback after the next physics step.
  static IEasingCoroutine DoNextFixedFrame(const Engine::Object& owner);

  // A free-form routine; it belongs to `owner` and stops with it.
  static Engine::RoutineHandle StartCustomCoroutine(Engine::Behaviour& owner, Engine::Routine routine);
  static void StopCustomCoroutine(Engine::RoutineHandle handle);

  // The batched position animations of the serving manager, or null.
  static EasingPositionJobRunner* PositionJobRunner();

  static EasingPositionJobRunner* RunnerOf(EasingManager& manager) { return manager.positionJobRunner_.get(); }

  // Actions still running (for tests and benchmarks).
  size_t RunningActionCount() const;

  void Awake() override;
  void OnEnable() override;
  void Update() override;
  void LateUpdate() override;
  void OnDisable() override;
  void OnDestroy() override;

  // ---- used by IEasingCoroutine and the position animations ----
  TimedAction* FindLive(uint32_t index, uint32_t generation);
  void StopAction(TimedAction& action);
  // Now on its world's game or real clock (0 outside a world).
  double Now(bool unscaled) const;

 private:
  struct Due {
    uint32_t index;
    uint64_t sequence;
    double dueTime;
    bool unscaled;
  };
  struct OrderEntry {
    uint32_t index;
    uint64_t sequence;
  };

  static EasingManager* RequireInstance(const Engine::Object& owner);
  const Engine::TimeState* Clock() const;
  uint32_t Create(const Engine::Object& owner, TimedActionKind kind);
  IEasingCoroutine HandleOf(uint32_t index);
  IEasingCoroutine BeginValue(uint32_t index, int components, const float* from, const float* to, float duration,
                              float delay);
  Engine::Routine FrameLoop();
  Engine::Routine FixedLoop();
  void StepFrame();
  void StepFixed();
  void StepValue(TimedAction& action, uint32_t index, uint64_t sequence);
  // Hands the value at eased progress `e` (1 = exactly `to`) to the value callback.
  void Deliver(TimedAction& action, float e, bool exactEnd);
  // Runs the finish callback (owner permitting) and ends the action.
  void Finish(TimedAction& action);
  void End(TimedAction& action);
  void Release(uint32_t index);
  bool OwnerAlive(const TimedAction& action) const;
  bool StillSame(uint32_t index, uint64_t sequence) const;
  void Compact(std::vector<OrderEntry>& order);

  std::vector<std::unique_ptr<TimedAction>> actions_;  // stable addresses: callbacks may start more actions
  std::vector<uint32_t> free_;
  std::vector<OrderEntry> frameOrder_;  // per-frame actions in creation order
  std::vector<OrderEntry> fixedOrder_;  // after-physics actions in creation order
  std::vector<Due> dueScratch_;
  uint64_t nextSequence_ = 1;
  uint64_t fixedSteps_ = 0;
  size_t running_ = 0;
  std::unique_ptr<EasingPositionJobRunner> positionJobRunner_;
};

}  // namespace Brannoch::Easing
