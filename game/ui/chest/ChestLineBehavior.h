#pragma once
// One reward line of the chest window: it grows in, spins ability icons past
// like a slot reel, and stops on the ability the chest granted, with a spark
// and a chime at its own pitch. Everything runs on real time (the game is
// stopped while a chest is open). The icons are ten clones of the icon
// template made once, under the line; a spin takes a free one, sends it from
// the start to the end position and frees it on arrival.
#include <array>
#include <string>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Fields.h"
#include "engine/core/Object.h"
#include "engine/time/Routine.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "game/services/easing/EasingManager.h"  // complete, for the handles kept here
#include "game/services/easing/IEasingCoroutine.h"
#include "game/ui/chest/ChestAbilityBehavior.h"

namespace Brannoch::UI {

class ChestLineBehavior final : public Engine::Behaviour {
  ENGINE_COMPONENT(ChestLineBehavior)

 public:
  static constexpr int ICON_POOL_SIZE = 10;
  static constexpr float GROW_DURATION = 0.1f;   // seconds
  static constexpr float SPARK_DURATION = 0.2f;  // seconds

  // Authored.
  Engine::Ref<Engine::UI::RectTransform> lineRect;  // its authored height is the full height
  Engine::Ref<Engine::UI::Image> lineImage;         // tinted by the chest's tier
  Engine::Ref<ChestAbilityBehavior> abilityPreview;
  Engine::Ref<Engine::GameObject> sparkObject;
  Engine::Vec2 lineStartPosition{-400, 0};             // anchored position where icons enter
  Engine::Vec2 lineEndPositon{400, 0};                 // and where they leave
  float abilitiesSpacing = 110.0f;                     // canvas units between icons
  float abilitiesSpeed = 1400.0f;                      // canvas units per second
  Engine::Ref<Engine::GameObject> abilityImagePrefab;  // icon template: a RectTransform and an Image

  void Fields(Engine::FieldVisitor& v) override {
    v("lineRect", lineRect);
    v("lineImage", lineImage);
    v("abilityPreview", abilityPreview);
    v("sparkObject", sparkObject);
    v("lineStartPosition", lineStartPosition);
    v("lineEndPositon", lineEndPositon);
    v("abilitiesSpacing", abilitiesSpacing);
    v("abilitiesSpeed", abilitiesSpeed);
    v("abilityImagePrefab", abilityImagePrefab);
  }

  // Shows the line spinning through `icons` and stopping on the reward after
  // `animationDuration` seconds (counted from now); it grows in after `startDelay`.
  void Launch(const std::vector<std::string>& icons, const std::string& rewardIcon, const std::string& rewardTitle,
              float animationDuration, float startDelay, Engine::Color color, float pitch);
  // Full height and stopped on the reward now.
  void ForceFinish();

  bool IsScrolling() const { return scrolling_; }
  bool HasStopped() const { return stopped_; }
  float Pitch() const { return pitch_; }
  float LineHeight() const { return lineHeight_; }
  float AbilityMoveDuration() const { return abilityMoveDuration_; }
  float AbilitySpawnDelay() const { return abilitySpawnDelay_; }
  int ActiveIconCount() const;

  void Awake() override;
  void OnDisable() override;

 private:
  struct Icon {
    Engine::Ref<Engine::UI::Image> image;
    Easing::IEasingCoroutine tween;
  };
  void MakeIcons();
  void SetHeight(float height);
  void StartScrolling();
  void StopScrolling();
  void ClearReel();
  void StopTweens();
  Engine::Routine Scroll();
  Icon* FreeIcon();

  std::array<Icon, ICON_POOL_SIZE> icons_{};
  std::vector<std::string> abilityIcons_;
  float lineHeight_ = 0.0f;
  float abilityMoveDuration_ = 1.0f;
  float abilitySpawnDelay_ = 0.1f;
  float pitch_ = 1.0f;
  Engine::RoutineHandle scrollRoutine_;
  Easing::IEasingCoroutine growTween_;
  Easing::IEasingCoroutine stopTimer_;
  Easing::IEasingCoroutine sparkTimer_;
  bool scrolling_ = false;
  bool stopped_ = false;
  bool made_ = false;
};

}  // namespace Brannoch::UI
