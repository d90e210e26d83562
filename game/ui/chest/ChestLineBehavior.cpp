/*
 * Runs one slot-machine line of a chest. Launch resets the line and starts two clocks: a tween
 * that grows the line and then starts the reel, and a timer that ends the spin. While scrolling, a
 * routine sends pooled icons from the start to the end position; StopScrolling clears them and
 * shows the reward with a spark and a sound. ForceFinish jumps to that same end. The flags
 * scrolling_ and stopped_ keep late callbacks from restarting the reel or repeating the reward.
 */
#include "game/ui/chest/ChestLineBehavior.h"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/core/StringHash.h"
#include "engine/log/Log.h"
#include "engine/scene/World.h"
#include "game/core/GameController.h"
#include "game/services/audio/IAudioManager.h"
#include "game/services/easing/EasingExtensions.h"
#include "game/services/easing/EasingManager.h"

namespace Brannoch::UI {

namespace {
constexpr int32_t ABILITY_POPUP_HASH = Engine::StringHash("Chest Ability Popup");
// A spin cannot go faster than a frame's worth of icons: a zero spacing
// would otherwise start one every frame with no gap to read them.
constexpr float MIN_SPAWN_DELAY = 0.02f;
}  // namespace

void ChestLineBehavior::Awake() {
  // The authored height is read before Launch sets it to 0; it is what the line grows back to.
  if (Engine::UI::RectTransform* rect = lineRect.Get()) lineHeight_ = rect->SizeDelta().y;
  const float distance = Engine::Vec2::Distance(lineEndPositon, lineStartPosition);
  if (!(abilitiesSpeed > 0.0f) || !std::isfinite(abilitiesSpeed)) {
    Engine::Log::Write(Engine::LogLevel::Warning, "chest.line_speed",
                       "ChestLineBehavior '" + GetGameObject().Name() + "': abilitiesSpeed " +
                           std::to_string(abilitiesSpeed) + " is not a positive speed; icons take 1 s to cross");
    abilityMoveDuration_ = 1.0f;
    abilitySpawnDelay_ = 0.1f;
  } else {
    // With a distance of 600, a speed of 1200 and a spacing of 120, an icon crosses in 0.5 s and a
    // new one starts every 0.1 s. A zero, negative or non-finite spacing gives the minimum delay
    // of 0.02 s.
    abilityMoveDuration_ = distance / abilitiesSpeed;
    abilitySpawnDelay_ =
        std::max(std::isfinite(abilitiesSpacing) ? abilitiesSpacing / abilitiesSpeed : 0.0f, MIN_SPAWN_DELAY);
  }
  MakeIcons();
}

void ChestLineBehavior::MakeIcons() {
  if (made_) return;
  // Set before the checks, so a line without prefab or parent makes one attempt and then spins
  // with no icons.
  made_ = true;
  const Engine::GameObject* prefab = abilityImagePrefab.Get();
  Engine::UI::RectTransform* parent = lineRect.Get();
  if (prefab == nullptr || parent == nullptr) return;
  for (Icon& icon : icons_) {
    // Clones start inactive because inactive is what FreeIcon takes as free.
    Engine::GameObject* clone = GetWorld()->InstantiateInactive(*prefab, &parent->GetGameObject().GetTransform());
    if (clone == nullptr) continue;
    icon.image = clone->GetComponent<Engine::UI::Image>();
  }
}

void ChestLineBehavior::OnDisable() {
  // A line hidden or gone mid-spin leaves nothing running behind it.
  scrolling_ = false;
  // Icons caught halfway stay where they are; ClearReel hides them at the next Launch.
  StopTweens();
  growTween_.Stop();
  stopTimer_.Stop();
  sparkTimer_.Stop();
}

int ChestLineBehavior::ActiveIconCount() const {
  int n = 0;
  for (const Icon& icon : icons_) {
    if (const Engine::UI::Image* image = icon.image.Get(); image != nullptr && image->GetGameObject().ActiveSelf()) ++n;
  }
  return n;
}

void ChestLineBehavior::SetHeight(float height) {
  if (Engine::UI::RectTransform* rect = lineRect.Get()) rect->SetSizeDelta({rect->SizeDelta().x, height});
}

void ChestLineBehavior::Launch(const std::vector<std::string>& icons, const std::string& rewardIcon,
                               const std::string& rewardTitle, float animationDuration, float startDelay,
                               Engine::Color color, float pitch) {
  // Activation comes first, and MakeIcons does nothing if the icons were already made.
  GetGameObject().SetActive(true);
  MakeIcons();
  // Clears what an earlier launch left, before stopped_ is reset for the new spin.
  ClearReel();
  stopped_ = false;
  if (Engine::GameObject* spark = sparkObject.Get()) spark->SetActive(false);
  // Kept for the sound that StopScrolling plays at the end.
  pitch_ = pitch;
  if (Engine::UI::Image* image = lineImage.Get()) image->color = color;
  abilityIcons_.clear();
  for (const std::string& icon : icons) {
    if (!icon.empty()) abilityIcons_.push_back(icon);
  }
  // With no usable icon given, the reel spins the reward's own. If that is empty too, the list
  // stays empty and Scroll shows nothing.
  if (abilityIcons_.empty() && !rewardIcon.empty()) abilityIcons_.push_back(rewardIcon);
  if (ChestAbilityBehavior* preview = abilityPreview.Get()) {
    // The reward is filled in now but hidden until StopScrolling, so the end of the spin only has
    // to switch it on.
    preview->Show(rewardIcon, rewardTitle);
    preview->GetGameObject().SetActive(false);
  }
  SetHeight(0.0f);
  growTween_.Stop();
  stopTimer_.Stop();
  if (Engine::UI::RectTransform* rect = lineRect.Get()) {
    growTween_ = Easing::EasingExtensions::DoSizeDelta(*rect, {rect->SizeDelta().x, lineHeight_}, GROW_DURATION,
                                                       std::max(startDelay, 0.0f))
                     .SetUnscaledTime(true)
                     .SetOnFinish([this] { StartScrolling(); });
  }
  // This time counts from the launch, not from the end of startDelay. With a duration of 3 s and a
  // delay of 0.5 s the line starts growing at 0.5 s and stops at 3 s. It also runs without a
  // lineRect, so the reward still appears.
  stopTimer_ = Easing::EasingManager::DoAfter(
      *this, std::max(animationDuration, 0.0f), [this] { StopScrolling(); }, true);
}

void ChestLineBehavior::ForceFinish() {
  growTween_.Stop();
  SetHeight(lineHeight_);
  // An inactive timer means the line has already stopped or was not launched, so a repeated call
  // plays no second sound.
  if (stopTimer_.IsActive()) {
    stopTimer_.Stop();
    StopScrolling();
  }
}

void ChestLineBehavior::StartScrolling() {
  // The growth can finish after the stop when the duration is short; stopped_ then keeps the reel
  // from starting behind the reward.
  if (stopped_ || scrolling_) return;
  scrolling_ = true;
  // ClearReel needs this handle to end the routine while it waits between icons.
  scrollRoutine_ = StartRoutine(Scroll());
}

ChestLineBehavior::Icon* ChestLineBehavior::FreeIcon() {
  for (Icon& icon : icons_) {
    if (Engine::UI::Image* image = icon.image.Get(); image != nullptr && !image->GetGameObject().ActiveSelf()) {
      return &icon;
    }
  }
  return nullptr;
}

Engine::Routine ChestLineBehavior::Scroll() {
  while (scrolling_) {
    // With all icons in flight, this turn is skipped and tried again after the delay.
    if (Icon* icon = FreeIcon(); icon != nullptr && !abilityIcons_.empty()) {
      Engine::UI::Image* image = icon->image.Get();
      Engine::GameObject& object = image->GetGameObject();
      Engine::Transform& transform = object.GetTransform();
      transform.SetLocalRotation(0.0f);
      transform.SetLocalScale({1, 1, 1});
      const int pick = Engine::Random::Range(0, static_cast<int>(abilityIcons_.size()));
      // The index is clamped to the list: with three icons, a pick of 3 would become 2.
      image->sprite =
          abilityIcons_[static_cast<size_t>(std::clamp(pick, 0, static_cast<int>(abilityIcons_.size()) - 1))];
      if (auto* rect = object.GetComponent<Engine::UI::RectTransform>()) {
        // Placed at the start before it is shown, so a reused icon does not flash at the end of
        // its last run.
        rect->SetAnchoredPosition(lineStartPosition);
        object.SetActive(true);
        // The callback holds a Ref and not the object, which may be gone when the tween ends.
        // Switching the icon off there is what frees it for another run.
        Engine::Ref<Engine::GameObject> ref = &object;
        icon->tween = Easing::EasingExtensions::DoAnchorPosition(*rect, lineEndPositon, abilityMoveDuration_)
                          .SetUnscaledTime(true)
                          .SetOnFinish([ref] {
                            if (Engine::GameObject* o = ref.Get()) o->SetActive(false);
                          });
      }
    }
    // Waits even when no icon was started, so the loop yields on every pass. Real time keeps it
    // going while game time stands still.
    co_await Engine::WaitForSecondsRealtime{abilitySpawnDelay_};
  }
}

void ChestLineBehavior::StopTweens() {
  for (Icon& icon : icons_) icon.tween.Stop();
}

void ChestLineBehavior::ClearReel() {
  scrolling_ = false;
  if (!scrollRoutine_.IsNull()) {
    // The routine ends before the icons are hidden, so it cannot bring one back.
    StopRoutine(scrollRoutine_);
    scrollRoutine_ = {};
  }
  StopTweens();
  for (Icon& icon : icons_) {
    if (Engine::UI::Image* image = icon.image.Get()) image->GetGameObject().SetActive(false);
  }
}

void ChestLineBehavior::StopScrolling() {
  // Runs even for a line already stopped, which at worst hides icons that are hidden.
  ClearReel();
  if (stopped_) return;  // a line stops, chimes and shows its reward once per launch
  stopped_ = true;
  if (Engine::GameObject* spark = sparkObject.Get()) {
    spark->SetActive(true);
    // A Ref again, as the spark may be destroyed before its time is up.
    Engine::Ref<Engine::GameObject> ref = spark;
    sparkTimer_ = Easing::EasingManager::DoAfter(
        *this, SPARK_DURATION,
        [ref] {
          if (Engine::GameObject* o = ref.Get()) o->SetActive(false);
        },
        true);
  }
  if (ChestAbilityBehavior* preview = abilityPreview.Get()) preview->GetGameObject().SetActive(true);
  if (Audio::IAudioManager* audio = GameController::AudioManager()) audio->PlaySound(ABILITY_POPUP_HASH, 1.0f, pitch_);
}

}  // namespace Brannoch::UI
