/*
 * Drives the chest reveal from opening to payout as a phase machine fed by buttons, tweens and one
 * coin-counting routine. OpenWindow draws the reward once, launches the lines and starts
 * CountCoins; the count running out or Skip leads to ShowTakeButton, which alone makes the reward
 * payable. Take and CloseWindow both end in BeginClose, whose slide calls Closed. The phase
 * decides which calls count, while isAnimationPlaying_ covers just the part that can be skipped.
 * The time-scale hold and the music duck taken on opening must be given back on each way out,
 * through Closed or Abandon.
 */
#include "game/ui/chest/ChestWindowBehavior.h"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/core/StringHash.h"
#include "engine/log/Log.h"
#include "engine/scene/World.h"
#include "engine/time/Time.h"
#include "engine/ui/EventSystem.h"
#include "game/abilities/AbilityData.h"
#include "game/core/GameController.h"
#include "game/core/TimeScaleHolds.h"
#include "game/save/CurrencySave.h"
#include "game/services/audio/AudioManager.h"
#include "game/services/audio/IAudioManager.h"
#include "game/services/easing/EasingExtensions.h"
#include "game/services/easing/EasingManager.h"
#include "game/services/input/IInputManager.h"

namespace Brannoch::UI {

namespace {
constexpr int32_t WINDOW_POPUP_HASH = Engine::StringHash("Chest Window Popup");
constexpr int32_t IN_PROGRESS_HASH = Engine::StringHash("Chest In Progress");
// The two defaults serve a tier whose list is empty; a list that is merely short repeats its last
// entry instead.
const Engine::Color DEFAULT_LINE_COLOR = Engine::Color::White();
constexpr float DEFAULT_PITCH = 1.0f;
constexpr std::string_view CLOSED_STATE = "Closed";

namespace Ext = Easing::EasingExtensions;

// A tier's colour or pitch list as content names it: read as any list, and
// reported when it has fewer entries than the chest has lines, so the
// content check asks for five.
template <class T>
const Engine::FieldOps& TierListOps() {
  // One static per T: the ordinary vector operations with just `read` replaced. The list is read
  // first and kept even when it is short, so the report does not cost the content its values.
  static const Engine::FieldOps ops = [] {
    Engine::FieldOps o = Engine::FieldOpsOf<std::vector<T>>();
    o.read = [](void* field, const Engine::Json& value, Engine::ReadContext& ctx) {
      Engine::FieldOpsOf<std::vector<T>>().read(field, value, ctx);
      const size_t count = static_cast<const std::vector<T>*>(field)->size();
      if (count >= static_cast<size_t>(CHEST_LINES_PER_TIER)) return;
      ctx.Problem("lists " + std::to_string(count) + " entries for the chest's " +
                  std::to_string(CHEST_LINES_PER_TIER) + " lines; the last entry serves the lines after it");
    };
    return o;
  }();
  return ops;
}
}  // namespace

void ChestWindowBehavior::Fields(Engine::FieldVisitor& v) {
  v("windowRect", windowRect);
  v("chestAnimator", chestAnimator);
  v("coinsParticle", coinsParticle);
  v("coinsLabel", coinsLabel);
  v("openedPosition", openedPosition);
  v("closedPosition", closedPosition);
  v("lines", lines);
  v("backgroundButton", backgroundButton);
  v("takeButton", takeButton);
  v("takeButtonCanvasGroup", takeButtonCanvasGroup);
  v("baseRewardAmount", baseRewardAmount);
  v("tierRewardAmount", tierRewardAmount);
  v("randomRewardAmount", randomRewardAmount);
  v("linesAnimationDuration", linesAnimationDuration);
  v("abilityAppearDelay", abilityAppearDelay);
  // The tier lists name their operations explicitly, since the plain form used above would read a
  // short list without reporting it.
  v.Visit("colorsTier1", &colorsTier1, TierListOps<Engine::Color>());
  v.Visit("colorsTier2", &colorsTier2, TierListOps<Engine::Color>());
  v.Visit("colorsTier3", &colorsTier3, TierListOps<Engine::Color>());
  v.Visit("pitchTier1", &pitchTier1, TierListOps<float>());
  v.Visit("pitchTier2", &pitchTier2, TierListOps<float>());
  v.Visit("pitchTier3", &pitchTier3, TierListOps<float>());
}

void ChestWindowBehavior::Awake() {
  // The click handles are kept because OnDestroy needs them to take these `this`-capturing
  // listeners off the buttons again.
  if (Engine::UI::Button* take = takeButton.Get()) {
    takeHandle_ = take->onClick.Add([this] { Take(); });
    take->interactable = false;
  }
  if (Engine::UI::Button* background = backgroundButton.Get()) {
    backgroundHandle_ = background->onClick.Add([this] { Skip(); });
    background->GetGameObject().SetActive(false);
  }
  CollectTiers();
  if (Engine::UI::RectTransform* rect = windowRect.Get()) rect->SetAnchoredPosition(closedPosition);
  GetWorld()->Services().Register<IContinuePrompt>(*this);
}

bool ChestWindowBehavior::IsWaiting() const {
  return phase_ == ChestWindowPhase::Revealing || phase_ == ChestWindowPhase::WaitingForTake;
}

void ChestWindowBehavior::PressOn() {
  // One press does one thing. Skip moves the phase on to WaitingForTake, so a second plain `if`
  // here would skip and pay in the same press.
  if (phase_ == ChestWindowPhase::Revealing) {
    Skip();
  } else if (phase_ == ChestWindowPhase::WaitingForTake) {
    Take();
  }
}

void ChestWindowBehavior::CollectTiers() {
  // Copies, indexed by tier, so LaunchLines can pick a list by tierId_. Later changes to the
  // authored lists are not seen until this runs again.
  colorTiers_ = {colorsTier1, colorsTier2, colorsTier3};
  pitchTiers_ = {pitchTier1, pitchTier2, pitchTier3};
  for (int32_t tier = 0; tier < CHEST_TIER_COUNT; ++tier) {
    const size_t colors = colorTiers_[static_cast<size_t>(tier)].size();
    const size_t pitches = pitchTiers_[static_cast<size_t>(tier)].size();
    if (colors >= CHEST_LINES_PER_TIER && pitches >= CHEST_LINES_PER_TIER) continue;
    // Names tiers from 1, as the field names do: index 0 is reported as tier 1. Either list being
    // short is enough for the warning.
    Engine::Log::Write(Engine::LogLevel::Warning, "chest.short_tier",
                       "ChestWindowBehavior: tier " + std::to_string(tier + 1) + " lists " + std::to_string(colors) +
                           " colours and " + std::to_string(pitches) + " pitches for " +
                           std::to_string(CHEST_LINES_PER_TIER) + " lines; the last entry serves the lines after it");
  }
}

void ChestWindowBehavior::OnDestroy() {
  if (Engine::World* world = GetWorld()) world->Services().Unregister<IContinuePrompt>(*this);
  Abandon();
  if (Engine::UI::Button* take = takeButton.Get()) take->onClick.Remove(takeHandle_);
  if (Engine::UI::Button* background = backgroundButton.Get()) background->onClick.Remove(backgroundHandle_);
}

// Gives everything back at once, with no slide, no fade and no OnClosed, because the window is
// being destroyed. The fade is stopped before the duck is set, so it cannot write over the
// restored value.
void ChestWindowBehavior::Abandon() {
  Unsubscribe();
  if (phase_ == ChestWindowPhase::Closed) return;
  phase_ = ChestWindowPhase::Closed;
  isAnimationPlaying_ = false;
  musicFade_.Stop();
  if (Audio::IAudioManager* audio = GameController::AudioManager()) audio->SetMusicDuck(cacheMusicVolume_);
  TimeScaleHolds::Release(this);
}

// ---------------------------------------------------------------- opening

void ChestWindowBehavior::OpenWindow(int32_t tierId, const std::vector<Abilities::AbilityData*>& abilities,
                                     const std::vector<Abilities::AbilityData*>& selectedAbilities) {
  if (phase_ != ChestWindowPhase::Closed) {
    Engine::Log::Write(Engine::LogLevel::Warning, "chest.window_busy",
                       "ChestWindowBehavior: a chest was opened while another is shown; it is not shown");
    return;
  }
  // From here on the window counts as open. The hold is keyed by `this`, and Closed or Abandon
  // must release it or the game stays stopped.
  GetGameObject().SetActive(true);
  TimeScaleHolds::Take(this);
  phase_ = ChestWindowPhase::Revealing;
  // Clamped before use, since the tier both scales the coins and indexes the colour and pitch
  // arrays.
  tierId_ = ClampChestTier(tierId);

  // Read before the fade starts to change it. The phase check above also keeps a second opening
  // from caching the lowered value as the one to restore.
  if (Audio::IAudioManager* audio = GameController::AudioManager()) cacheMusicVolume_ = audio->MusicDuck();
  FadeMusic(0.0f);

  if (Engine::UI::Button* background = backgroundButton.Get()) background->GetGameObject().SetActive(true);
  FocusBackground();

  if (Engine::UI::RectTransform* rect = windowRect.Get()) rect->SetAnchoredPosition(closedPosition);
  // Every chest starts shut; the state is the shipped controller's first.
  if (Engine::Animator* animator = chestAnimator.Get()) animator->Play(CLOSED_STATE);
  Slide(openedPosition, true);

  LaunchLines(abilities, selectedAbilities);

  const ChestRewardAmounts amounts{baseRewardAmount, tierRewardAmount, randomRewardAmount};
  // Drawn once: the label counts up to this same number and Take pays it, so what is shown is what
  // is paid. With the default amounts, tier 2 gives 200 to 249.
  coinsReward_ = ChestCoinsReward(amounts, tierId_, ChestRandomRoll(randomRewardAmount, Engine::Random::Value()));
  const ChestTimings timings{linesAnimationDuration, abilityAppearDelay};
  const float duration = ChestCoinsDuration(timings, static_cast<int32_t>(selectedAbilities.size()));
  if (!coinsRoutine_.IsNull()) StopRoutine(coinsRoutine_);
  coinsRoutine_ = StartRoutine(CountCoins(coinsReward_, duration));

  isAnimationPlaying_ = true;
  takeFade_.Stop();
  ShowTakeButton(0.0f, false);
  // Must follow ShowTakeButton, which activates the button whatever alpha it is given.
  // FinishCounting or Skip brings it back.
  if (Engine::UI::Button* take = takeButton.Get()) take->GetGameObject().SetActive(false);

  // The flag keeps one subscription per opening and tells Unsubscribe whether there is a handle to
  // remove.
  if (Input::IInputManager* input = GameController::InputManager(); input != nullptr && !inputSubscribed_) {
    inputHandle_ = input->AddOnInputChanged(
        [this](Input::InputType previous, Input::InputType) { OnInputChanged(static_cast<int32_t>(previous)); });
    inputSubscribed_ = true;
  }
  if (Audio::IAudioManager* audio = GameController::AudioManager()) audio->PlaySound(WINDOW_POPUP_HASH);
}

// Pairs reward i with line i and starts them all together; only their durations differ. At the
// defaults three rewards spin for 5, 5.5 and 6 s, and the remaining lines are switched off. Null
// abilities are left out of the reel, while a null reward still launches its line.
void ChestWindowBehavior::LaunchLines(const std::vector<Abilities::AbilityData*>& abilities,
                                      const std::vector<Abilities::AbilityData*>& selected) {
  std::vector<std::string> icons;
  icons.reserve(abilities.size());
  for (const Abilities::AbilityData* ability : abilities) {
    if (ability != nullptr) icons.push_back(ability->Icon());
  }
  if (selected.size() > lines.size()) {
    Engine::Log::Write(Engine::LogLevel::Warning, "chest.too_few_lines",
                       "ChestWindowBehavior: " + std::to_string(selected.size()) + " rewards for " +
                           std::to_string(lines.size()) + " lines; the rewards past the last line are not shown");
  }
  const ChestTimings timings{linesAnimationDuration, abilityAppearDelay};
  const auto& colors = colorTiers_[static_cast<size_t>(tierId_)];
  const auto& pitches = pitchTiers_[static_cast<size_t>(tierId_)];
  for (size_t i = 0; i < lines.size(); ++i) {
    ChestLineBehavior* line = lines[i].Get();
    if (line == nullptr) continue;
    if (i >= selected.size()) {
      // Switching off also matters to Skip, which finishes just the lines that are active.
      line->GetGameObject().SetActive(false);
      continue;
    }
    const int32_t index = static_cast<int32_t>(i);
    const Abilities::AbilityData* reward = selected[i];
    line->Launch(icons, reward != nullptr ? reward->Icon() : std::string(),
                 reward != nullptr ? reward->GetLocalizedTitle() : std::string(), ChestLineDuration(timings, index),
                 LINE_START_DELAY, ChestTierEntry(colors, index, DEFAULT_LINE_COLOR),
                 ChestTierEntry(pitches, index, DEFAULT_PITCH));
  }
}

// Moves the window and runs what follows its arrival: the chest's "Open" trigger on the way in,
// Closed on the way out. Without a windowRect that step runs at once, so closing still completes.
void ChestWindowBehavior::Slide(Engine::Vec2 to, bool opening) {
  // A window closed while still sliding in would otherwise have two tweens moving the same rect.
  slide_.Stop();
  Engine::UI::RectTransform* rect = windowRect.Get();
  if (rect == nullptr) {
    if (opening) {
      if (Engine::Animator* animator = chestAnimator.Get()) animator->SetTrigger("Open");
    } else {
      Closed();
    }
    return;
  }
  slide_ = Ext::DoAnchorPosition(*rect, to, SLIDE_DURATION)
               .SetUnscaledTime(true)
               .SetEasing(opening ? Easing::EasingType::SineOut : Easing::EasingType::SineIn)
               .SetOnFinish([this, opening] {
                 if (!opening) {
                   Closed();
                 } else if (Engine::Animator* animator = chestAnimator.Get()) {
                   animator->SetTrigger("Open");
                 }
               });
}

// ---------------------------------------------------------------- coins

void ChestWindowBehavior::SetCoinsLabel(int32_t amount) {
  shownCoins_ = amount;
  if (ScalingLabelBehavior* label = coinsLabel.Get()) label->SetAmount(amount);
}

// Runs the coin show: zero, a pause, then sound, particles and a label that climbs with real time.
// A duration of 0 skips the loop, and with it the division by duration, and goes straight to
// FinishCounting.
Engine::Routine ChestWindowBehavior::CountCoins(int32_t amount, float duration) {
  SetCoinsLabel(0);
  if (ChestCoinsParticleBehavior* coins = coinsParticle.Get()) coins->Show();
  co_await Engine::WaitForSecondsRealtime{COINS_PAUSE};
  if (Audio::IAudioManager* audio = GameController::AudioManager()) chestSound_ = audio->PlaySound(IN_PROGRESS_HASH);
  if (ChestCoinsParticleBehavior* coins = coinsParticle.Get()) coins->Play();
  float t = 0.0f;
  while (t < duration) {
    co_await Engine::NextFrame{};
    t += Engine::Time::UnscaledDeltaTime();
    // Rounded up, so a positive amount shows at least 1 from the first step with time in it. For
    // 250 coins over 5.5 s, t = 2.75 shows 125; capping t at duration makes the last step show the
    // full amount.
    const double shown = std::ceil(static_cast<double>(std::min(t, duration)) / duration * amount);
    SetCoinsLabel(static_cast<int32_t>(std::clamp(shown, 0.0, static_cast<double>(amount))));
  }
  // The routine is ending by itself, so its handle is dropped first; BeginClose and OpenWindow
  // stop whatever a non-null handle names.
  coinsRoutine_ = {};
  FinishCounting();
}

void ChestWindowBehavior::FinishCounting() {
  SetCoinsLabel(coinsReward_);
  if (ChestCoinsParticleBehavior* coins = coinsParticle.Get()) coins->Stop();
  isAnimationPlaying_ = false;
  // Activates the button unseen and unpressable so the fade has something to raise. The phase
  // stays Revealing until the fade finishes, so a Take during it pays nothing, and Skip returns
  // because isAnimationPlaying_ is already false.
  ShowTakeButton(0.0f, false);
  takeFade_.Stop();
  if (Engine::UI::CanvasGroup* group = takeButtonCanvasGroup.Get()) {
    takeFade_ = Ext::DoAlpha(*group, 1.0f, TAKE_FADE_DURATION).SetUnscaledTime(true).SetOnFinish([this] {
      ShowTakeButton(1.0f, true);
      FocusTake();
    });
  } else {
    ShowTakeButton(1.0f, true);
    FocusTake();
  }
}

void ChestWindowBehavior::ShowTakeButton(float alpha, bool interactable) {
  if (Engine::UI::Button* take = takeButton.Get()) {
    take->GetGameObject().SetActive(true);
    take->interactable = interactable;
  }
  if (Engine::UI::CanvasGroup* group = takeButtonCanvasGroup.Get()) {
    group->alpha = alpha;
    group->interactable = interactable;
  }
  // The one place where the reward becomes payable. Testing for Revealing keeps a call made while
  // closing or closed from reopening the payout.
  if (interactable && phase_ == ChestWindowPhase::Revealing) phase_ = ChestWindowPhase::WaitingForTake;
}

// ---------------------------------------------------------------- skip and take

void ChestWindowBehavior::Skip() {
  if (!isAnimationPlaying_ || phase_ != ChestWindowPhase::Revealing) return;
  isAnimationPlaying_ = false;
  // Left running, the routine would rewrite the label and later reach FinishCounting, which sets
  // the take button back to alpha 0.
  if (!coinsRoutine_.IsNull()) {
    StopRoutine(coinsRoutine_);
    coinsRoutine_ = {};
  }
  if (ChestCoinsParticleBehavior* coins = coinsParticle.Get()) coins->Stop();
  SetCoinsLabel(coinsReward_);
  if (Engine::Animator* animator = chestAnimator.Get()) animator->SetTrigger("Force Open");
  for (const Engine::Ref<ChestLineBehavior>& ref : lines) {
    if (ChestLineBehavior* line = ref.Get(); line != nullptr && line->GetGameObject().ActiveSelf()) line->ForceFinish();
  }
  takeFade_.Stop();
  // No fade here: the button is usable at once, and this call moves the phase to WaitingForTake.
  ShowTakeButton(1.0f, true);
  FocusTake();
  FadeOutChestSound();
}

void ChestWindowBehavior::FadeOutChestSound() {
  Engine::AudioSource* sound = chestSound_.Get();
  if (sound == nullptr || !sound->GetGameObject().ActiveSelf()) return;
  // The callback holds a Ref and looks the source up again, as it may be gone by the time the fade
  // ends.
  Engine::Ref<Engine::AudioSource> ref = sound;
  chestSoundFade_ = Ext::DoVolume(*sound, 0.0f, CHEST_SOUND_FADE).SetUnscaledTime(true).SetOnFinish([ref] {
    if (Engine::AudioSource* s = ref.Get()) s->Stop();
  });
  // Forgotten once its fade has begun, so after a Skip the call from Closed finds nothing and
  // starts no second fade.
  chestSound_ = {};
}

void ChestWindowBehavior::Take() {
  // Only an open window waiting for its take pays; the first press leaves
  // that phase before anything else, so a second press lands on nothing.
  if (phase_ != ChestWindowPhase::WaitingForTake) return;
  phase_ = ChestWindowPhase::Closing;
  ShowTakeButton(1.0f, false);
  if (Audio::IAudioManager* audio = GameController::AudioManager())
    audio->PlaySound(Audio::AudioManager::BUTTON_CLICK_HASH);
  // Paid before the window slides away. Without a gold record the coins are lost with a warning,
  // but the window still closes and the game goes on.
  if (Save::CurrencySave* gold = GameController::TempGold()) {
    gold->Deposit(coinsReward_);
  } else {
    Engine::Log::Write(
        Engine::LogLevel::Warning, "chest.no_run_gold",
        "ChestWindowBehavior: no run gold record; the chest's " + std::to_string(coinsReward_) + " coins are not paid");
  }
  // Not CloseWindow, which returns at once now that the phase is Closing.
  BeginClose();
}

// ---------------------------------------------------------------- closing

void ChestWindowBehavior::CloseWindow() {
  if (phase_ == ChestWindowPhase::Closed || phase_ == ChestWindowPhase::Closing) return;
  BeginClose();
}

void ChestWindowBehavior::BeginClose() {
  phase_ = ChestWindowPhase::Closing;
  isAnimationPlaying_ = false;
  if (!coinsRoutine_.IsNull()) {
    StopRoutine(coinsRoutine_);
    coinsRoutine_ = {};
  }
  takeFade_.Stop();
  // Keeps the current alpha, so closing in mid-fade does not make the button jump; one still at 0
  // stays unseen.
  ShowTakeButton(takeButtonCanvasGroup.Get() != nullptr ? takeButtonCanvasGroup.Get()->alpha : 1.0f, false);
  // From here an input change can no longer move the focus to a window on its way out.
  Unsubscribe();
  FadeMusic(cacheMusicVolume_);
  // Last, because without a windowRect this runs Closed before returning, and that raises
  // OnClosed.
  Slide(closedPosition, false);
}

void ChestWindowBehavior::Closed() {
  phase_ = ChestWindowPhase::Closed;
  // A window closed mid-show leaves no reel to chime behind it.
  for (const Engine::Ref<ChestLineBehavior>& ref : lines) {
    if (ChestLineBehavior* line = ref.Get()) line->GetGameObject().SetActive(false);
  }
  if (ChestCoinsParticleBehavior* coins = coinsParticle.Get()) coins->Stop();
  FadeOutChestSound();
  TimeScaleHolds::Release(this);
  if (Engine::UI::Button* background = backgroundButton.Get()) background->GetGameObject().SetActive(false);
  // Raised after all the clean-up, so a listener can open the next chest from here. Any earlier,
  // that chest would have its hold released and its background hidden by the lines above.
  OnClosed.Raise();
}

void ChestWindowBehavior::Unsubscribe() {
  if (!inputSubscribed_) return;
  inputSubscribed_ = false;
  if (Input::IInputManager* input = GameController::InputManager()) input->RemoveOnInputChanged(inputHandle_);
}

// ---------------------------------------------------------------- music and focus

void ChestWindowBehavior::FadeMusic(float to) {
  musicFade_.Stop();
  Audio::IAudioManager* audio = GameController::AudioManager();
  if (audio == nullptr) return;
  // Starts from the duck as it is now, so closing during the fade down turns it around without a
  // jump. Each step fetches the audio service again and copes with its absence.
  musicFade_ = Easing::EasingManager::DoFloat(*this, audio->MusicDuck(), to, MUSIC_FADE_DURATION, [](float value) {
                 if (Audio::IAudioManager* a = GameController::AudioManager()) a->SetMusicDuck(value);
               }).SetUnscaledTime(true);
}

void ChestWindowBehavior::OnInputChanged(int32_t previous) {
  // Only a change away from UIJoystick counts. The focus then goes to the button that fits the
  // moment: the background while the show can be skipped, otherwise Take.
  if (previous != static_cast<int32_t>(Input::InputType::UIJoystick)) return;
  if (isAnimationPlaying_) {
    FocusBackground();
  } else {
    FocusTake();
  }
}

void ChestWindowBehavior::FocusBackground() {
  if (Engine::UI::Button* background = backgroundButton.Get()) background->Select();
}

void ChestWindowBehavior::FocusTake() {
  if (Engine::UI::Button* take = takeButton.Get()) take->Select();
}

}  // namespace Brannoch::UI
