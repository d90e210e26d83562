#pragma once
// The chest window: a small celebration of rewards already granted. The
// ability manager has chosen and granted one, three or five ability levels
// (tier 0, 1 or 2) before the window opens; the window stages the reveal: it
// slides in and the chest opens, one reel line per reward spins and stops
// on it, coins count up, and Take pays the coins into the run's gold and
// slides the window away. Tapping the background (or submitting on it)
// skips the show to its end.
//
// The game stands still while the window is up: it takes a time-scale hold
// when it opens and releases it once it has slid away, and it runs on real
// time throughout. The music is lowered while it is open through the audio
// service's duck, never through the player's music setting, so no save can
// keep the lowered volume.
//
// Phases: Closed -> Revealing (skippable) -> WaitingForTake -> Closing -> Closed.
// Only WaitingForTake pays, once: Take leaves it at once, so a second press,
// or a close while closing, does nothing.
#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "engine/animation/Animator.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Event.h"
#include "engine/core/Fields.h"
#include "engine/core/Object.h"
#include "engine/time/Routine.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/RectTransform.h"
#include "game/core/RunProbes.h"
#include "game/services/easing/EasingManager.h"  // complete, for the handles kept here
#include "game/services/easing/IEasingCoroutine.h"
#include "game/ui/ScalingLabelBehavior.h"
#include "game/ui/chest/ChestCoinsParticleBehavior.h"
#include "game/ui/chest/ChestLineBehavior.h"
#include "game/ui/chest/ChestReward.h"

namespace Brannoch::Abilities {
class AbilityData;
}

namespace Brannoch::UI {

enum class ChestWindowPhase { Closed, Revealing, WaitingForTake, Closing };

class ChestWindowBehavior final : public Engine::Behaviour, public IContinuePrompt {
  ENGINE_COMPONENT(ChestWindowBehavior)

 public:
  static constexpr float SLIDE_DURATION = 0.3f;       // seconds, in and out
  static constexpr float MUSIC_FADE_DURATION = 0.3f;  // seconds, down and back
  static constexpr float LINE_START_DELAY = 0.95f;    // seconds before the lines grow in
  static constexpr float COINS_PAUSE = 0.8f;          // seconds before the coins pour
  static constexpr float TAKE_FADE_DURATION = 0.3f;   // seconds
  static constexpr float CHEST_SOUND_FADE = 0.2f;     // seconds, when skipped

  // Authored.
  Engine::Ref<Engine::UI::RectTransform> windowRect;  // the sliding window
  Engine::Ref<Engine::Animator> chestAnimator;        // triggers "Open" and "Force Open"
  Engine::Ref<ChestCoinsParticleBehavior> coinsParticle;
  Engine::Ref<ScalingLabelBehavior> coinsLabel;
  Engine::Vec2 openedPosition{0, 0};  // anchored positions of the window
  Engine::Vec2 closedPosition{0, -2000};
  std::vector<Engine::Ref<ChestLineBehavior>> lines;  // in order; five or more
  Engine::Ref<Engine::UI::Button> backgroundButton;   // the whole window: skips the show
  Engine::Ref<Engine::UI::Button> takeButton;
  Engine::Ref<Engine::UI::CanvasGroup> takeButtonCanvasGroup;
  int32_t baseRewardAmount = 100;
  int32_t tierRewardAmount = 50;
  int32_t randomRewardAmount = 50;
  float linesAnimationDuration = 5.0f;  // seconds
  float abilityAppearDelay = 0.5f;      // seconds
  // Line colours and stop-sound pitches by line index, one list per tier.
  std::vector<Engine::Color> colorsTier1, colorsTier2, colorsTier3;
  std::vector<float> pitchTier1, pitchTier2, pitchTier3;

  void Fields(Engine::FieldVisitor& v) override;

  // Shows the chest: `abilities` are what the reels spin through,
  // `selectedAbilities` the granted rewards in order (a repeat is a second
  // level). Ignored, after a warning, while the window is already up.
  void OpenWindow(int32_t tierId, const std::vector<Abilities::AbilityData*>& abilities,
                  const std::vector<Abilities::AbilityData*>& selectedAbilities);
  // Slides the window away (without paying); nothing while closing or closed.
  void CloseWindow();
  // The background button: the show jumps to its end.
  void Skip();
  // The take button: pays the coins once and closes.
  void Take();

  // The reveal skips, the reward waits for its Take.
  bool IsWaiting() const override;
  void PressOn() override;

  bool IsAnimationPlaying() const { return isAnimationPlaying_; }
  ChestWindowPhase Phase() const { return phase_; }
  bool IsOpen() const { return phase_ != ChestWindowPhase::Closed; }
  int32_t CoinsReward() const { return coinsReward_; }
  int32_t ShownCoins() const { return shownCoins_; }
  int32_t TierId() const { return tierId_; }
  // Raised once the window has slid away and the game runs again.
  Engine::Event<> OnClosed;

  void Awake() override;
  void OnDestroy() override;

 private:
  void CollectTiers();
  void LaunchLines(const std::vector<Abilities::AbilityData*>& abilities,
                   const std::vector<Abilities::AbilityData*>& selected);
  Engine::Routine CountCoins(int32_t amount, float duration);
  void FinishCounting();
  void ShowTakeButton(float alpha, bool interactable);
  void SetCoinsLabel(int32_t amount);
  void FadeMusic(float to);
  void FadeOutChestSound();
  void OnInputChanged(int32_t previous);
  void FocusBackground();
  void FocusTake();
  void Slide(Engine::Vec2 to, bool opening);
  void BeginClose();
  void Closed();
  void Unsubscribe();
  // The window went away while up (its scene unloading): the game and the
  // music are given back.
  void Abandon();

  std::array<std::vector<Engine::Color>, CHEST_TIER_COUNT> colorTiers_;
  std::array<std::vector<float>, CHEST_TIER_COUNT> pitchTiers_;
  ChestWindowPhase phase_ = ChestWindowPhase::Closed;
  bool isAnimationPlaying_ = false;
  int32_t coinsReward_ = 0;
  int32_t shownCoins_ = 0;
  int32_t tierId_ = 0;
  float cacheMusicVolume_ = 1.0f;  // the music's duck when the window opened
  Engine::Ref<Engine::AudioSource> chestSound_;
  Engine::RoutineHandle coinsRoutine_;
  Easing::IEasingCoroutine takeFade_, slide_, musicFade_, chestSoundFade_;
  Engine::EventHandle takeHandle_, backgroundHandle_, inputHandle_;
  bool inputSubscribed_ = false;
};

}  // namespace Brannoch::UI
