#pragma once
// Plays sprite-frame clips on the SpriteRenderer of its object (or, on a UI
// object without one, on its Image, so a window can animate), driven by an
// authored state machine (AnimatorControllerData) and by float, bool and
// trigger parameters the game sets by name. `speed` scales playback; 0
// freezes it. Animation events call operations that components of the same
// object registered by name:
//   animator->RegisterOperation("Footstep", this, [this] { PlayStep(); });
// An event fires once each time playback passes its clip time, even when a
// long frame skips over it.
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/animation/AnimatorControllerData.h"
#include "engine/content/AssetRef.h"
#include "engine/core/Behaviour.h"

namespace Engine {

struct AnimationClip;
struct Sprite;
class SpriteRenderer;
namespace UI {
class Image;
}

class Animator final : public Behaviour {
  ENGINE_COMPONENT(Animator)

 public:
  AssetRef<AnimatorControllerData> controller;
  float speed = 1.0f;
  bool unscaledTime = false;  // windows that animate while the game is stopped

  void Fields(FieldVisitor& v) override;
  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;
  void OnDestroy() override;

  static int StringToHash(std::string_view name);
  void SetFloat(std::string_view name, float value) { SetFloat(StringToHash(name), value); }
  void SetFloat(int id, float value);
  // Moves the parameter toward `value`, closing most of the gap in about `dampTime` seconds.
  void SetFloat(std::string_view name, float value, float dampTime, float deltaTime);
  float GetFloat(std::string_view name) const { return GetFloat(StringToHash(name)); }
  float GetFloat(int id) const;
  void SetBool(std::string_view name, bool value) { SetBool(StringToHash(name), value); }
  void SetBool(int id, bool value);
  bool GetBool(std::string_view name) const { return GetBool(StringToHash(name)); }
  bool GetBool(int id) const;
  void SetTrigger(std::string_view name) { SetTrigger(StringToHash(name)); }
  void SetTrigger(int id);
  void ResetTrigger(std::string_view name) { ResetTrigger(StringToHash(name)); }
  void ResetTrigger(int id);
  bool HasParameter(std::string_view name) const;

  // Jumps to a state by name (from the start of its clip); false when unknown.
  bool Play(std::string_view state);
  const std::string& CurrentStateName() const;
  float StateTime() const { return stateTime_; }  // seconds into the current state
  const AnimationClip* CurrentClip() const { return clip_; }

  // Event targets. `owner` is the registering component; its entries go when
  // it unregisters (do that in its OnDestroy).
  void RegisterOperation(std::string name, const Component* owner, std::function<void()> operation);
  void UnregisterOperations(const Component* owner);

  // Advances by `dt` seconds of its clock (before `speed`); the animation system calls it.
  void Advance(float dt);
  // The enabled ones of the current world.
  static const std::vector<Animator*>& All();

 private:
  struct Parameter {
    int id;
    AnimatorParameterType type;
    float value;
  };
  struct Operation {
    std::string name;
    const Component* owner;
    std::function<void()> call;
  };
  Parameter* Find(int id);
  const Parameter* Find(int id) const;
  void Build();
  void Enter(int state);
  const AnimationClip* ChooseClip(const AnimatorStateData& state) const;
  bool ConditionsHold(const AnimatorTransitionData& t) const;
  void ConsumeTriggers(const AnimatorTransitionData& t);
  void FireEvents(float from, float to);
  void Call(const std::string& function);
  void FindTarget();
  void ShowFrame();

  std::vector<Parameter> parameters_;
  std::vector<Operation> operations_;
  std::vector<std::string> reportedEvents_;
  const AnimatorControllerData* built_ = nullptr;
  int state_ = -1;
  float stateTime_ = 0.0f;
  const AnimationClip* clip_ = nullptr;
  SpriteRenderer* renderer_ = nullptr;
  UI::Image* image_ = nullptr;           // drawn on when there is no renderer
  const Sprite* imageSprite_ = nullptr;  // the frame last given to it
  size_t registryIndex_ = SIZE_MAX;
  std::vector<Animator*>* list_ = nullptr;  // its world's list, once enabled
};

}  // namespace Engine
