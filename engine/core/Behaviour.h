#pragma once
// A Behaviour is a component the world calls: creation, enable, first run,
// the per-frame steps, disable and destruction, plus trigger contacts and
// application events. Routines (timed coroutines) belong to a behaviour and
// stop when it is disabled or destroyed.
#include "engine/core/Component.h"
#include "engine/time/Routine.h"

namespace Engine {

class Collider2D;

class Behaviour : public Component {
 public:
  using BehaviourBase = Behaviour;
  using TriggerOther = Collider2D;
  ~Behaviour() override;

  bool IsEnabled() const { return enabled_; }
  void SetEnabled(bool enabled);
  // Enabled and its object active in a live scene.
  bool IsActiveAndEnabled() const;  // inline below: asked by thousands of objects a frame
  bool HasStarted() const { return started_; }

  // Starts a routine now: it runs until its first wait before this returns.
  RoutineHandle StartRoutine(Routine routine);
  void StopRoutine(RoutineHandle handle);
  void StopAllRoutines();

  // Lifecycle, in the order the world calls them.
  virtual void Awake() {}
  virtual void OnEnable() {}
  virtual void Start() {}
  virtual void FixedUpdate() {}
  virtual void Update() {}
  virtual void LateUpdate() {}
  virtual void OnDisable() {}
  virtual void OnDestroy() {}
  virtual void OnTriggerEnter2D(Collider2D& /*other*/) {}
  virtual void OnTriggerExit2D(Collider2D& /*other*/) {}
  virtual void OnApplicationFocus(bool /*hasFocus*/) {}
  virtual void OnApplicationPause(bool /*paused*/) {}
  virtual void OnApplicationQuit() {}

 protected:
  Behaviour() = default;

 private:
  friend class World;
  friend class GameObject;
  bool enabled_ = true;
  bool awoken_ = false;
  bool started_ = false;
  bool enableCalled_ = false;  // OnEnable ran and OnDisable has not yet
  bool startQueued_ = false;
  uint64_t sequence_ = 0;      // awake order among equal execution orders
  int bucketOrder_ = 0;        // the execution order it is registered under
 public:
  static constexpr size_t CALLBACK_LIST_COUNT = 4;  // fixed update, update, late update, application

 private:
  uint32_t bucketSlot_[CALLBACK_LIST_COUNT] = {};
  bool registered_ = false;
  uint32_t callbackMask_ = 0;
  uint32_t routineCount_ = 0;
  friend class RoutineScheduler;
};


}  // namespace Engine

#include "engine/core/GameObject.h"

inline bool Engine::Behaviour::IsActiveAndEnabled() const {
  return enabled_ && gameObjectPtr() != nullptr && GetGameObject().ActiveInHierarchy();
}
