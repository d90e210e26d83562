/*
 * Runs delayed, conditional and eased actions from a pool of reusable records. A static call finds
 * the manager of the owner's world, takes a record through Create and returns a handle made of the
 * record's index and generation; two endless routines then step the records per frame and per
 * physics step. Two numbers guard reuse: the generation, raised when an action ends, cuts off old
 * handles, while the sequence, new for each use, tells the step loops whether an order entry still
 * means the same action. User callbacks may start or stop actions, so the steps check the record
 * again after running one.
 */
#include "game/services/easing/EasingManager.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/log/Log.h"
#include "engine/scene/CurrentService.h"
#include "engine/scene/World.h"
#include "game/services/easing/EasingFunctions.h"
#include "game/services/easing/EasingPositionJobRunner.h"

namespace Brannoch::Easing {
namespace {
constexpr size_t INITIAL_ACTIONS = 64;
}  // namespace

// Defined here and not in the header, where EasingPositionJobRunner is merely declared: code that
// may destroy the unique_ptr to it needs the full type.
EasingManager::EasingManager() = default;

// A manager deleted without OnDestroy (a scene that never ran) reads as gone
// in the service table by itself: it is held there by its object id.
EasingManager::~EasingManager() = default;

EasingManager* EasingManager::Instance() { return Engine::FindCurrentService<EasingManager>(); }

// Goes by the owner's own world, not the current one, so an action runs on the clock of the world
// its owner lives in.
EasingManager* EasingManager::InstanceFor(const Engine::Object& owner) {
  const Engine::World* world = Engine::WorldOf(owner);
  return world != nullptr ? world->Services().Get<EasingManager>() : nullptr;
}

EasingManager* EasingManager::RequireInstance(const Engine::Object& owner) {
  EasingManager* manager = InstanceFor(owner);
  if (manager == nullptr) {
    Engine::Log::Write(Engine::LogLevel::Error, "easing.no_manager",
                       "EasingManager: no manager in the scene; the timed action was not started");
    return nullptr;
  }
  return manager;
}

// ---------------------------------------------------------------- lifecycle

void EasingManager::Awake() {
  GetWorld()->Services().Register(*this);
  actions_.reserve(INITIAL_ACTIONS);
  free_.reserve(INITIAL_ACTIONS);
  frameOrder_.reserve(INITIAL_ACTIONS);
  fixedOrder_.reserve(INITIAL_ACTIONS);
  dueScratch_.reserve(INITIAL_ACTIONS);
  positionJobRunner_ = std::make_unique<EasingPositionJobRunner>(*this);
}

void EasingManager::OnEnable() {
  // The world stops these with the manager; each enable starts them again.
  StartRoutine(FrameLoop());
  StartRoutine(FixedLoop());
}

void EasingManager::Update() {
  const Engine::TimeState& time = GetWorld()->GetTime();
  positionJobRunner_->Update(time.time, time.unscaledTime);
}

void EasingManager::LateUpdate() {
  const Engine::TimeState& time = GetWorld()->GetTime();
  positionJobRunner_->LateUpdate(time.time, time.unscaledTime);
}

void EasingManager::OnDisable() {
  // A job scheduled in this frame's Update must not outlive the frame.
  if (positionJobRunner_) positionJobRunner_->CompleteJob();
}

void EasingManager::OnDestroy() {
  GetWorld()->Services().Unregister(*this);
  if (positionJobRunner_) positionJobRunner_->Shutdown();
}

// Waits before it steps, so enabling the manager does not run a step on the spot. The loop has no
// exit of its own and ends when its routine is stopped.
Engine::Routine EasingManager::FrameLoop() {
  for (;;) {
    co_await Engine::NextFrame{};
    StepFrame();
  }
}

Engine::Routine EasingManager::FixedLoop() {
  for (;;) {
    co_await Engine::WaitForFixedUpdate{};
    StepFixed();
  }
}

// ---------------------------------------------------------------- records

uint32_t EasingManager::Create(const Engine::Object& owner, TimedActionKind kind) {
  uint32_t index;
  if (!free_.empty()) {
    index = free_.back();
    free_.pop_back();
  } else {
    index = static_cast<uint32_t>(actions_.size());
    actions_.push_back(std::make_unique<TimedAction>());
  }
  // The generation is left as End raised it. Resetting it with the other fields would let a handle
  // of the record's former action match the new one.
  TimedAction& a = *actions_[index];
  a.used = true;
  // A fresh number per use makes leftover order entries harmless: if record 3 ran as sequence 8
  // and is taken again as 12, the entry {3, 8} fails StillSame and is skipped.
  a.sequence = nextSequence_++;
  // StepFrame and StepFixed compare these two marks with their own counters, so an action created
  // during a frame or step waits for a later one.
  a.createdFrame = Engine::Time::FrameCount();
  a.createdFixedStep = fixedSteps_;
  a.owner = owner.GetObjectId();
  // For a component the scene object is remembered as well, since it can be in destruction while
  // the component still resolves. OwnerAlive asks both.
  const auto* component = dynamic_cast<const Engine::Component*>(&owner);
  a.ownerObject = component != nullptr && component->gameObjectPtr() != nullptr
                      ? component->GetGameObject().GetObjectId()
                      : Engine::ObjectId{};
  a.kind = kind;
  a.isActive = true;
  a.unscaledTime = false;
  a.useCurve = false;
  a.easingType = EasingType::Linear;
  a.delay = -1.0f;
  a.duration = 0.0f;
  a.elapsed = 0.0f;
  a.dueTime = 0.0;
  a.finishCallback.Reset();
  a.condition.Reset();
  a.valueCallback = std::monostate{};
  a.curve.keys.clear();
  ++running_;
  (kind == TimedActionKind::NextFixedFrame ? fixedOrder_ : frameOrder_).push_back({index, a.sequence});
  return index;
}

IEasingCoroutine EasingManager::HandleOf(uint32_t index) { return {this, index, actions_[index]->generation}; }

// The bounds check comes first because the index is the handle's own. A released record keeps its
// raised generation, so a stale handle gets null even after the record is in use again.
TimedAction* EasingManager::FindLive(uint32_t index, uint32_t generation) {
  if (index >= actions_.size()) return nullptr;
  TimedAction& a = *actions_[index];
  return a.used && a.isActive && a.generation == generation ? &a : nullptr;
}

void EasingManager::StopAction(TimedAction& action) { End(action); }

// Ending twice is harmless: the second call returns before running_ is lowered again. The
// generation skips 0 when it wraps. The callbacks stay in the record until Release, because a
// callback may stop its own action and must not be destroyed while it runs.
void EasingManager::End(TimedAction& action) {
  if (!action.isActive) return;
  action.isActive = false;
  if (++action.generation == 0) action.generation = 1;
  --running_;
}

// Gives the record back for reuse and drops what its callbacks captured. The used check keeps an
// index from entering free_ twice, which would hand one record to two actions.
void EasingManager::Release(uint32_t index) {
  TimedAction& a = *actions_[index];
  if (!a.used) return;
  End(a);
  a.used = false;
  a.finishCallback.Reset();
  a.condition.Reset();
  a.valueCallback = std::monostate{};
  free_.push_back(index);
}

bool EasingManager::StillSame(uint32_t index, uint64_t sequence) const {
  const TimedAction& a = *actions_[index];
  return a.used && a.sequence == sequence;
}

// A null ownerObject means the owner is no component, or one without a scene object; then the
// owner alone decides.
bool EasingManager::OwnerAlive(const TimedAction& action) const {
  const Engine::Object* owner = Engine::ObjectRegistry::Resolve(action.owner);
  if (owner == nullptr || owner->IsDestroying()) return false;
  if (action.ownerObject.IsNull()) return true;
  const Engine::Object* object = Engine::ObjectRegistry::Resolve(action.ownerObject);
  return object != nullptr && !object->IsDestroying();
}

const Engine::TimeState* EasingManager::Clock() const {
  const Engine::World* world = GetWorld();
  return world != nullptr ? &world->GetTime() : nullptr;
}

double EasingManager::Now(bool unscaled) const {
  const Engine::TimeState* time = Clock();
  if (time == nullptr) return 0.0;
  return unscaled ? time->unscaledTime : time->time;
}

size_t EasingManager::RunningActionCount() const { return running_; }

// Drops entries whose record was released or has been taken by another action, and keeps the rest
// in creation order. The steps call it after their loops, as erasing inside one would shift
// entries still to be visited.
void EasingManager::Compact(std::vector<OrderEntry>& order) {
  order.erase(std::remove_if(order.begin(), order.end(),
                             [this](const OrderEntry& e) { return !StillSame(e.index, e.sequence); }),
              order.end());
}

// ---------------------------------------------------------------- creating calls

IEasingCoroutine EasingManager::BeginValue(uint32_t index, int components, const float* from, const float* to,
                                           float duration, float delay) {
  TimedAction& a = *actions_[index];
  for (int i = 0; i < components; ++i) {
    a.from[i] = from[i];
    a.to[i] = to[i];
  }
  a.duration = duration;
  a.delay = delay;
  // Taken before the instant path below, where ending the action raises the generation; the caller
  // then receives a handle that already reads inactive.
  IEasingCoroutine handle = HandleOf(index);
  // A duration of nothing delivers the end value at once; the action is over
  // before the caller can chain anything.
  if (!(a.elapsed < a.duration)) {
    if (OwnerAlive(a)) Deliver(a, 1.0f, true);
    if (StillSame(index, a.sequence)) {
      Finish(a);
      Release(index);
    }
  }
  return handle;
}

IEasingCoroutine EasingManager::DoFloat(const Engine::Object& owner, float from, float to, float duration,
                                        ValueCallback<float> action, float delay) {
  EasingManager* m = RequireInstance(owner);
  if (m == nullptr) return {};
  const uint32_t index = m->Create(owner, TimedActionKind::Value);
  // The callback's type sets the variant index that Deliver switches on. The component count given
  // to BeginValue has to match it, or Deliver would read from and to values that were not filled
  // in.
  m->actions_[index]->valueCallback.emplace<ValueCallback<float>>(std::move(action));
  return m->BeginValue(index, 1, &from, &to, duration, delay);
}

IEasingCoroutine EasingManager::DoVector2(const Engine::Object& owner, Engine::Vec2 from, Engine::Vec2 to,
                                          float duration, ValueCallback<Engine::Vec2> action, float delay) {
  EasingManager* m = RequireInstance(owner);
  if (m == nullptr) return {};
  const uint32_t index = m->Create(owner, TimedActionKind::Value);
  m->actions_[index]->valueCallback.emplace<ValueCallback<Engine::Vec2>>(std::move(action));
  const float f[2] = {from.x, from.y};
  const float t[2] = {to.x, to.y};
  return m->BeginValue(index, 2, f, t, duration, delay);
}

IEasingCoroutine EasingManager::DoVector3(const Engine::Object& owner, Engine::Vec3 from, Engine::Vec3 to,
                                          float duration, ValueCallback<Engine::Vec3> action, float delay) {
  EasingManager* m = RequireInstance(owner);
  if (m == nullptr) return {};
  const uint32_t index = m->Create(owner, TimedActionKind::Value);
  m->actions_[index]->valueCallback.emplace<ValueCallback<Engine::Vec3>>(std::move(action));
  const float f[3] = {from.x, from.y, from.z};
  const float t[3] = {to.x, to.y, to.z};
  return m->BeginValue(index, 3, f, t, duration, delay);
}

IEasingCoroutine EasingManager::DoColor(const Engine::Object& owner, Engine::Color from, Engine::Color to,
                                        float duration, ValueCallback<Engine::Color> action, float delay) {
  EasingManager* m = RequireInstance(owner);
  if (m == nullptr) return {};
  const uint32_t index = m->Create(owner, TimedActionKind::Value);
  m->actions_[index]->valueCallback.emplace<ValueCallback<Engine::Color>>(std::move(action));
  const float f[4] = {from.r, from.g, from.b, from.a};
  const float t[4] = {to.r, to.g, to.b, to.a};
  return m->BeginValue(index, 4, f, t, duration, delay);
}

IEasingCoroutine EasingManager::DoAfter(const Engine::Object& owner, float seconds, Action action, bool unscaledTime) {
  EasingManager* m = RequireInstance(owner);
  if (m == nullptr) return {};
  const uint32_t index = m->Create(owner, TimedActionKind::Wait);
  TimedAction& a = *m->actions_[index];
  a.unscaledTime = unscaledTime;  // chosen now; SetUnscaledTime later leaves the wait alone
  // At time 10 a wait of 2.5 seconds is due at 12.5. Zero or negative seconds are due already, yet
  // StepFrame holds them back until a later frame.
  a.dueTime = m->Now(unscaledTime) + static_cast<double>(seconds);
  a.finishCallback = std::move(action);
  return m->HandleOf(index);
}

IEasingCoroutine EasingManager::DoAfter(const Engine::Object& owner, Condition condition) {
  EasingManager* m = RequireInstance(owner);
  if (m == nullptr) return {};
  // The condition decides when the action ends; what then runs is the finish callback, which the
  // caller still has to set on the returned handle.
  const uint32_t index = m->Create(owner, TimedActionKind::Condition);
  m->actions_[index]->condition = std::move(condition);
  return m->HandleOf(index);
}

IEasingCoroutine EasingManager::DoNextFrame(const Engine::Object& owner, Action action) {
  EasingManager* m = RequireInstance(owner);
  if (m == nullptr) return {};
  const uint32_t index = m->Create(owner, TimedActionKind::NextFrame);
  m->actions_[index]->finishCallback = std::move(action);
  return m->HandleOf(index);
}

IEasingCoroutine EasingManager::DoNextFixedFrame(const Engine::Object& owner) {
  EasingManager* m = RequireInstance(owner);
  if (m == nullptr) return {};
  return m->HandleOf(m->Create(owner, TimedActionKind::NextFixedFrame));
}

Engine::RoutineHandle EasingManager::StartCustomCoroutine(Engine::Behaviour& owner, Engine::Routine routine) {
  return owner.StartRoutine(std::move(routine));
}

void EasingManager::StopCustomCoroutine(Engine::RoutineHandle handle) {
  if (Engine::World* world = Engine::World::Current()) world->Routines().Stop(handle);
}

EasingPositionJobRunner* EasingManager::PositionJobRunner() {
  EasingManager* m = Instance();
  return m != nullptr ? m->positionJobRunner_.get() : nullptr;
}

// ---------------------------------------------------------------- steps

void EasingManager::Deliver(TimedAction& a, float e, bool exactEnd) {
  // From 2 to 10 at e = 0.25 gives 4. At the exact end the stored target is returned as it is,
  // because from + (to - from) can miss it by a rounding error.
  auto lerp = [&](int i) { return exactEnd ? a.to[i] : a.from[i] + (a.to[i] - a.from[i]) * e; };
  // The case numbers are positions in the variant declared with TimedAction, 0 being the empty
  // state. Reordering its types means changing these cases too.
  switch (a.valueCallback.index()) {
    case 1: std::get<1>(a.valueCallback)(lerp(0)); break;
    case 2: std::get<2>(a.valueCallback)(Engine::Vec2{lerp(0), lerp(1)}); break;
    case 3: std::get<3>(a.valueCallback)(Engine::Vec3{lerp(0), lerp(1), lerp(2)}); break;
    case 4: std::get<4>(a.valueCallback)(Engine::Color{lerp(0), lerp(1), lerp(2), lerp(3)}); break;
    default: break;
  }
}

void EasingManager::Finish(TimedAction& a) {
  if (!a.isActive) return;
  // The handle still reads active inside the finish callback; it may start a
  // new action (which takes another record) or stop this one.
  if (a.finishCallback && OwnerAlive(a)) a.finishCallback();
  // Runs even if the owner is gone and the callback was skipped. If the callback stopped the
  // action itself, this call does nothing.
  End(a);
}

void EasingManager::StepValue(TimedAction& a, uint32_t index, uint64_t sequence) {
  if (!OwnerAlive(a)) {
    End(a);
    return;
  }
  const Engine::TimeState* time = Clock();
  if (time == nullptr) return;
  const float dt = a.unscaledTime ? time->unscaledDeltaTime : time->deltaTime;
  // The step that uses up the delay also counts in full as elapsed time. With a delay of 0.5 and
  // steps of 0.25, the second step brings the delay to 0 and elapsed to 0.25.
  if (a.delay > 0.0f) {
    a.delay -= dt;
    if (a.delay > 0.0f) return;
  }
  a.elapsed += dt;
  // On the last step t can pass 1: elapsed 1.1 of a duration of 1 gives 1.1, handed on unclamped.
  const float t = a.elapsed / a.duration;
  const float e = a.useCurve ? a.curve.Evaluate(t) : EasingFunctions::ApplyEasing(t, a.easingType);
  Deliver(a, e, false);
  // The value callback may have stopped the action, so its state is read again before anything
  // more is delivered.
  if (!StillSame(index, sequence) || !a.isActive || a.elapsed < a.duration) return;
  // The callback may also have destroyed the owner, which must not receive the end value.
  if (!OwnerAlive(a)) {
    End(a);
    return;
  }
  // The last step thus delivers twice: the eased value at t, then exactly the target, whatever the
  // curve or easing returned.
  Deliver(a, 1.0f, true);
  if (StillSame(index, sequence)) Finish(a);
}

void EasingManager::StepFrame() {
  const uint64_t frame = Engine::Time::FrameCount();
  // Fixed before any callback runs: actions started by callbacks are appended behind this count
  // and first looked at in the next frame.
  const size_t count = frameOrder_.size();

  // Delayed calls that are due run first, earliest due time first, so several
  // falling due in one long frame keep their order.
  dueScratch_.clear();
  for (size_t i = 0; i < count; ++i) {
    const OrderEntry e = frameOrder_[i];
    if (!StillSame(e.index, e.sequence)) continue;
    const TimedAction& a = *actions_[e.index];
    if (a.kind == TimedActionKind::Wait && a.isActive && a.createdFrame < frame && Now(a.unscaledTime) >= a.dueTime) {
      dueScratch_.push_back({e.index, e.sequence, a.dueTime, a.unscaledTime});
    }
  }
  std::sort(dueScratch_.begin(), dueScratch_.end(), [](const Due& x, const Due& y) {
    // Times on the two clocks cannot be compared, so game-time waits go first as a group. Equal
    // due times fall back to creation order.
    if (x.unscaled != y.unscaled) return !x.unscaled;
    if (x.dueTime != y.dueTime) return x.dueTime < y.dueTime;
    return x.sequence < y.sequence;
  });
  for (const Due& d : dueScratch_) {
    // An earlier callback in this loop may have stopped this wait. Finish then skips its callback,
    // and Release merely frees the record.
    if (!StillSame(d.index, d.sequence)) continue;
    Finish(*actions_[d.index]);
    if (StillSame(d.index, d.sequence)) Release(d.index);
  }

  for (size_t i = 0; i < count; ++i) {
    // Copied, not referenced: a callback that starts an action can make frameOrder_ reallocate.
    const OrderEntry e = frameOrder_[i];
    if (!StillSame(e.index, e.sequence)) continue;
    TimedAction& a = *actions_[e.index];
    if (a.isActive && a.createdFrame < frame) {
      switch (a.kind) {
        case TimedActionKind::Value: StepValue(a, e.index, e.sequence); break;
        case TimedActionKind::Condition:
          if (!OwnerAlive(a)) {
            End(a);
          } else if (a.condition()) {
            // The condition itself may have stopped the action, in which case Finish returns
            // without calling back.
            if (StillSame(e.index, e.sequence)) Finish(a);
          }
          break;
        case TimedActionKind::NextFrame: Finish(a); break;
        case TimedActionKind::Wait:
        case TimedActionKind::NextFixedFrame: break;
      }
    }
    // Also collects actions stopped through their handle since the last step, including waits that
    // were not due.
    if (StillSame(e.index, e.sequence) && !actions_[e.index]->isActive) Release(e.index);
  }
  Compact(frameOrder_);
}

void EasingManager::StepFixed() {
  // Counted up before the loop, so an action created since the previous step has a lower mark and
  // runs now, while one created by a callback below carries the current count and waits.
  ++fixedSteps_;
  const size_t count = fixedOrder_.size();
  for (size_t i = 0; i < count; ++i) {
    const OrderEntry e = fixedOrder_[i];
    if (!StillSame(e.index, e.sequence)) continue;
    TimedAction& a = *actions_[e.index];
    if (a.isActive && a.createdFixedStep < fixedSteps_) Finish(a);
    if (StillSame(e.index, e.sequence) && !actions_[e.index]->isActive) Release(e.index);
  }
  Compact(fixedOrder_);
}

}  // namespace Brannoch::Easing
