/*
 * Runs a sprite state machine one step per Advance call. Build loads the controller's parameters
 * and enters the starting state; Advance then moves the state clock, fires the events it passed,
 * takes at most one transition, picks the clip again and shows its frame. Bools and triggers are
 * stored as 0 or 1 in the same float as other parameters, so conditions are plain number tests.
 * Events call registered operations that can change the animator, which is why its state is
 * checked again after they fire.
 */
#include "engine/animation/Animator.h"

#include <algorithm>
#include <cmath>

#include "engine/animation/AnimationClip.h"
#include "engine/core/GameObject.h"
#include "engine/log/Log.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/scene/WorldComponents.h"
#include "engine/ui/Image.h"

namespace Engine {

const std::vector<Animator*>& Animator::All() {
  return WorldComponents<Animator>::OfCurrentWorld();
}

namespace {
constexpr int MAX_EVENT_LOOPS = 8;  // a huge frame fires each event at most this many times
// CurrentStateName returns a reference, so the empty answer needs an object that outlives the
// call.
const std::string NO_STATE;
}  // namespace

void Animator::Fields(FieldVisitor& v) {
  v("controller", controller);
  v("speed", speed);
  v("unscaledTime", unscaledTime);
}

// Parameters are found by this hash alone, so two names with the same hash would share one value.
// The mask clears the top bit, which keeps ids non-negative.
int Animator::StringToHash(std::string_view name) {
  uint32_t h = 2166136261u;  // FNV-1a
  for (const char c : name) {
    // The cast stops a negative char from sign-extending and changing the upper bits of the hash.
    h ^= static_cast<uint8_t>(c);
    h *= 16777619u;
  }
  return static_cast<int>(h & 0x7fffffffu);
}

void Animator::Awake() {
  Build();
}

void Animator::OnEnable() {
  WorldComponents<Animator>::Add(*this, list_, registryIndex_);
}

void Animator::OnDisable() {
  WorldComponents<Animator>::Remove(*this, list_, registryIndex_,
                                    [](Animator& m) -> size_t& { return m.registryIndex_; });
}

void Animator::OnDestroy() {
  OnDisable();
}

// Restarts the state machine but leaves parameters_ and operations_ in place. Values set before
// the controller arrived, or under a previous one, therefore win over the defaults, which are
// added only for ids not yet present.
void Animator::Build() {
  built_ = controller.Get();
  state_ = -1;
  clip_ = nullptr;
  FindTarget();
  if (built_ == nullptr) return;
  for (const AnimatorParameterData& p : built_->parameters) {
    const int id = StringToHash(p.name);
    if (Find(id) == nullptr) parameters_.push_back({id, p.type, p.defaultValue});
  }
  int start = -1;
  for (size_t i = 0; i < built_->states.size(); ++i) {
    // There is no break, so the last of several states with the same name is used.
    if (built_->states[i].name == built_->defaultState) start = static_cast<int>(i);
  }
  if (start < 0 && !built_->states.empty()) {
    if (!built_->defaultState.empty()) {
      Log::Write(LogLevel::Warning, "animation.default_state",
                 "animator controller '" + controller.Path() + "' has no state '" + built_->defaultState +
                     "'; starting in the first state");
    }
    start = 0;
  }
  if (start >= 0) Enter(start);
}

Animator::Parameter* Animator::Find(int id) {
  for (Parameter& p : parameters_) {
    if (p.id == id) return &p;
  }
  return nullptr;
}

const Animator::Parameter* Animator::Find(int id) const {
  for (const Parameter& p : parameters_) {
    if (p.id == id) return &p;
  }
  return nullptr;
}

// An unknown id is added instead of refused, so the game may set parameters before Build has run.
void Animator::SetFloat(int id, float value) {
  if (Parameter* p = Find(id)) {
    p->value = value;
  } else {
    parameters_.push_back({id, AnimatorParameterType::Float, value});
  }
}
void Animator::SetFloat(std::string_view name, float value, float dampTime, float deltaTime) {
  const int id = StringToHash(name);
  // The negated tests also catch NaN, so a bad time sets the value at once.
  if (!(dampTime > 0.0f) || !(deltaTime > 0.0f)) {
    SetFloat(id, value);
    return;
  }
  const float current = GetFloat(id);
  // Exponential approach: frame-rate independent, never overshoots.
  const float k = 1.0f - std::exp(-deltaTime * 3.0f / dampTime);
  SetFloat(id, current + (value - current) * k);
}

float Animator::GetFloat(int id) const {
  const Parameter* p = Find(id);
  return p != nullptr ? p->value : 0.0f;
}
void Animator::SetBool(int id, bool value) {
  if (Parameter* p = Find(id)) {
    p->value = value ? 1.0f : 0.0f;
  } else {
    parameters_.push_back({id, AnimatorParameterType::Bool, value ? 1.0f : 0.0f});
  }
}
bool Animator::GetBool(int id) const {
  const Parameter* p = Find(id);
  return p != nullptr && p->value != 0.0f;
}
// The trigger stays set until a transition that tests it is taken or ResetTrigger clears it,
// however many frames that takes.
void Animator::SetTrigger(int id) {
  if (Parameter* p = Find(id)) {
    p->value = 1.0f;
  } else {
    parameters_.push_back({id, AnimatorParameterType::Trigger, 1.0f});
  }
}
void Animator::ResetTrigger(int id) {
  if (Parameter* p = Find(id); p != nullptr && p->type == AnimatorParameterType::Trigger) p->value = 0.0f;
}
bool Animator::HasParameter(std::string_view name) const {
  return Find(StringToHash(name)) != nullptr;
}

// Playing the current state restarts it. The frame is shown here, without waiting for the next
// Advance, and the first state with a matching name is used.
bool Animator::Play(std::string_view state) {
  if (built_ == nullptr) Build();
  if (built_ == nullptr) return false;
  for (size_t i = 0; i < built_->states.size(); ++i) {
    if (built_->states[i].name == state) {
      Enter(static_cast<int>(i));
      ShowFrame();
      return true;
    }
  }
  return false;
}

const std::string& Animator::CurrentStateName() const {
  if (built_ == nullptr || state_ < 0) return NO_STATE;
  return built_->states[static_cast<size_t>(state_)].name;
}

void Animator::RegisterOperation(std::string name, const Component* owner, std::function<void()> operation) {
  operations_.push_back({std::move(name), owner, std::move(operation)});
}

void Animator::UnregisterOperations(const Component* owner) {
  std::erase_if(operations_, [owner](const Operation& o) { return o.owner == owner; });
}

// The direction with the largest dot product wins, and the first listed wins a tie. For input (3,
// 1), right (1, 0) scores 3 and up (0, 1) scores 1, so right is chosen. Authored vectors are not
// normalised, so a longer one scores higher. Input shorter than about 0.001 counts as no
// direction.
const AnimationClip* Animator::ChooseClip(const AnimatorStateData& s) const {
  if (!s.directions.empty()) {
    const float x = GetFloat(StringToHash(s.directionX)), y = GetFloat(StringToHash(s.directionY));
    if (x * x + y * y > 1e-6f) {
      const AnimatorDirectionData* best = nullptr;
      float bestDot = -1e30f;
      for (const AnimatorDirectionData& d : s.directions) {
        const float dot = d.x * x + d.y * y;
        if (dot > bestDot) {
          bestDot = dot;
          best = &d;
        }
      }
      if (best != nullptr) return AnimationClip::Find(best->clip);
    } else if (clip_ != nullptr && state_ >= 0 && &built_->states[static_cast<size_t>(state_)] == &s) {
      return clip_;  // no direction: keep facing the way it faced
    }
  }
  return s.clip.empty() ? nullptr : AnimationClip::Find(s.clip);
}

void Animator::Enter(int state) {
  state_ = state;
  stateTime_ = 0.0f;
  clip_ = ChooseClip(built_->states[static_cast<size_t>(state)]);
  // Events at time 0 belong to the entry.
  if (clip_ != nullptr) {
    for (const AtlasClipEvent& e : clip_->events) {
      if (e.time <= 0.0f) Call(e.function);
    }
  }
}

// All conditions must hold, so an empty list passes. A missing parameter reads as 0, which
// satisfies IfNot.
bool Animator::ConditionsHold(const AnimatorTransitionData& t) const {
  for (const AnimatorConditionData& c : t.conditions) {
    const Parameter* p = Find(StringToHash(c.parameter));
    const float v = p != nullptr ? p->value : 0.0f;
    bool ok = false;
    switch (c.mode) {
      case AnimatorConditionMode::If:
        ok = v != 0.0f;
        break;
      case AnimatorConditionMode::IfNot:
        ok = v == 0.0f;
        break;
      case AnimatorConditionMode::Greater:
        ok = v > c.threshold;
        break;
      case AnimatorConditionMode::Less:
        ok = v < c.threshold;
        break;
      case AnimatorConditionMode::Equals:
        ok = v == c.threshold;
        break;
      case AnimatorConditionMode::NotEqual:
        ok = v != c.threshold;
        break;
    }
    if (!ok) return false;
  }
  return true;
}

void Animator::ConsumeTriggers(const AnimatorTransitionData& t) {
  for (const AnimatorConditionData& c : t.conditions) {
    Parameter* p = Find(StringToHash(c.parameter));
    if (p != nullptr && p->type == AnimatorParameterType::Trigger) p->value = 0.0f;
  }
}

void Animator::Call(const std::string& function) {
  bool called = false;
  for (size_t i = 0; i < operations_.size(); ++i) {
    if (operations_[i].name == function) {
      // Calling a copy keeps the function object alive if the operation changes operations_, and
      // indexing survives a reallocation of the vector.
      const std::function<void()> call = operations_[i].call;  // the operation may unregister itself
      call();
      called = true;
    }
  }
  // Each unhandled name is logged once per animator, or a looping clip would repeat the warning on
  // every pass.
  if (!called && std::find(reportedEvents_.begin(), reportedEvents_.end(), function) == reportedEvents_.end()) {
    reportedEvents_.push_back(function);
    Log::Write(LogLevel::Warning, "animation.event_unhandled",
               "animation event '" + function + "' on '" + GetGameObject().Name() + "' has no operation registered");
  }
}

// Fires events in the span (from, to]. Leaving out `from` keeps consecutive steps from firing an
// event twice and leaves time 0 to Enter. For a looping 0.5 s clip with an event at 0.1, a step
// from 0.45 to 0.65 covers passes 0 and 1, and the event fires at 0.5 + 0.1 = 0.6.
void Animator::FireEvents(float from, float to) {
  if (clip_ == nullptr || clip_->events.empty() || !(to > from)) return;
  const float length = clip_->Length();
  if (length <= 0.0f) return;
  if (!clip_->loop) {
    for (const AtlasClipEvent& e : clip_->events) {
      // An event authored past the end is pulled back to the end, otherwise it would be tied to a
      // time outside the clip.
      const float t = std::min(e.time, length);
      if (t > from && t <= to) Call(e.function);
    }
    return;
  }
  const float first = std::floor(from / length);
  const float last = std::min(std::floor(to / length), first + MAX_EVENT_LOOPS);
  for (float k = first; k <= last; k += 1.0f) {
    for (const AtlasClipEvent& e : clip_->events) {
      const float t = k * length + std::min(e.time, length);
      if (t > from && t <= to) Call(e.function);
    }
  }
}

void Animator::FindTarget() {
  renderer_ = GetComponent<SpriteRenderer>();
  image_ = renderer_ == nullptr ? GetComponent<UI::Image>() : nullptr;
  // Forgetting the last sprite makes the next ShowFrame write the name to the image again.
  imageSprite_ = nullptr;
}

void Animator::ShowFrame() {
  if (clip_ == nullptr) return;
  const Sprite* s = clip_->FrameAt(stateTime_);
  if (s == nullptr) return;
  if (renderer_ != nullptr) {
    if (s != renderer_->GetSprite()) renderer_->SetSprite(s);
  } else if (image_ != nullptr && s != imageSprite_) {
    // UI images name their sprite; the name of an atlas frame is what resolves it.
    image_->sprite = s->name;
    imageSprite_ = s;
  }
}

void Animator::Advance(float dt) {
  // Comparing pointers on each step catches a new controller, and a removed one leaves built_ null
  // so the step ends below.
  if (built_ != controller.Get()) Build();  // set or swapped after creation
  if (renderer_ == nullptr && image_ == nullptr) FindTarget();
  if (built_ == nullptr || state_ < 0) return;
  const AnimatorStateData& state = built_->states[static_cast<size_t>(state_)];
  float rate = speed * state.speed;
  if (!state.speedParameter.empty()) rate *= GetFloat(StringToHash(state.speedParameter));
  // Only the animator's own speed freezes it. A state speed or speed parameter of 0 stops the
  // clock, but transitions are still tested.
  if (speed == 0.0f) return;  // frozen: no time, no transitions, no events
  // Playback never runs backwards, and a NaN or infinite step counts as 0 because it would
  // otherwise stay in stateTime_.
  const float step = std::isfinite(dt * rate) ? std::max(dt * rate, 0.0f) : 0.0f;
  const float before = stateTime_;
  stateTime_ += step;
  FireEvents(before, stateTime_);
  if (built_ == nullptr || state_ < 0) return;  // an event may have changed everything
  const std::string& current = built_->states[static_cast<size_t>(state_)].name;
  const float length = clip_ != nullptr ? clip_->Length() : 0.0f;
  // Transitions are tried in authored order and the first that passes wins.
  for (const AnimatorTransitionData& t : built_->transitions) {
    const bool fromAny = t.from == "Any";
    // Without the `t.to != current` test, an "Any" transition whose conditions stay true would
    // re-enter its own state on every step.
    if (!(t.from == current || (fromAny && t.to != current))) continue;
    // Exit time is counted in clip lengths, and stateTime_ does not wrap. At 0.6 s into a 0.5 s
    // clip the ratio is 1.2, which passes an exitTime of 1 but not 2.
    if (t.hasExitTime && (length <= 0.0f ? stateTime_ <= 0.0f : stateTime_ / length < t.exitTime)) continue;
    if (!ConditionsHold(t)) continue;
    int target = -1;
    for (size_t i = 0; i < built_->states.size(); ++i) {
      if (built_->states[i].name == t.to) target = static_cast<int>(i);
    }
    if (target < 0) continue;
    // Triggers are cleared only once the target is known, so a rejected transition does not use
    // them up. Doing it before Enter keeps a trigger that an entry event sets.
    ConsumeTriggers(t);
    Enter(target);
    break;
  }
  // Choosing again each step lets the sprite turn within a state while stateTime_ carries on, so
  // the cycle does not restart. If no clip is found, the previous one keeps playing.
  if (state_ >= 0) {
    const AnimationClip* c = ChooseClip(built_->states[static_cast<size_t>(state_)]);
    if (c != nullptr) clip_ = c;
  }
  ShowFrame();
}

}  // namespace Engine
