/*
 * Takes a portrait through fade, pause and endless motion. Update feeds Advance unscaled time;
 * fading_, settling_ and active_ mark the phase, at most one being true, and the first two share
 * timer_. Awake records the resting position and scale, and each motion is computed from those
 * instead of the last frame, so errors don't build up. The portrait stays transparent and still
 * until PlayIntro starts it.
 */
#include "game/ui/UIBossIntroBehavior.h"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/time/Time.h"
#include "engine/ui/RectTransform.h"

namespace Brannoch {

namespace {

Engine::UI::RectTransform* RectOf(Engine::GameObject& object) {
  return object.GetComponent<Engine::UI::RectTransform>();
}

}  // namespace

void UIBossIntroBehavior::Fields(Engine::FieldVisitor& v) {
  v("introType", introType);
  v("fadeDuration", fadeDuration);
  v("settleDelay", settleDelay);
  v("breatheScale", breatheScale);
  v("breatheSpeed", breatheSpeed);
  v("breatheEaseIn", breatheEaseIn);
  v("slimePulseAmount", slimePulseAmount);
  v("slimePulseSpeed", slimePulseSpeed);
  v("goblinShakeStrength", goblinShakeStrength);
  v("goblinShakeSpeed", goblinShakeSpeed);
  v("skeletonRiseHeight", skeletonRiseHeight);
  v("skeletonRiseSpeed", skeletonRiseSpeed);
  v("heavyScaleDown", heavyScaleDown);
  v("heavyBreathSpeed", heavyBreathSpeed);
}

void UIBossIntroBehavior::Awake() {
  image_ = GetGameObject().GetComponent<Engine::UI::Image>();
  if (Engine::UI::RectTransform* rect = RectOf(GetGameObject())) basePos_ = rect->AnchoredPosition();
  baseScale_ = GetTransform().LocalScale();
  SetAlpha(0.0f);
}

void UIBossIntroBehavior::PlayIntro() {
  timer_ = 0.0f;
  breatheWeight_ = 0.0f;
  active_ = false;
  fading_ = true;
  settling_ = false;
  // A replay may interrupt a motion, so the offset and scale it left are undone first.
  if (Engine::UI::RectTransform* rect = RectOf(GetGameObject())) rect->SetAnchoredPosition(basePos_);
  GetTransform().SetLocalScale(baseScale_);
  SetAlpha(0.0f);
}

void UIBossIntroBehavior::Update() {
  Advance(Engine::Time::UnscaledDeltaTime(), Engine::Time::UnscaledTimeSinceStart());
}

void UIBossIntroBehavior::Advance(float dt, double t) {
  // The negated comparison also catches NaN; a bad step counts as no time passed, which keeps
  // timer_ usable.
  if (!(dt >= 0.0f) || !std::isfinite(dt)) dt = 0.0f;
  if (fading_) {
    timer_ += dt;
    // No fade time authored: it is simply there.
    const float alpha = fadeDuration > 0.0f ? std::clamp(timer_ / fadeDuration, 0.0f, 1.0f) : 1.0f;
    SetAlpha(alpha);
    if (alpha >= 1.0f) {
      fading_ = false;
      settling_ = true;
      // Time left over from the fade is dropped, and the pause starts counting on the next call.
      timer_ = 0.0f;
    }
    return;
  }
  if (settling_) {
    timer_ += dt;
    if (timer_ >= settleDelay) {
      settling_ = false;
      active_ = true;
    }
    return;
  }
  if (!active_) return;
  const auto time = static_cast<float>(std::fmod(t, 3600.0));  // keeps sin's argument precise in a long session
  Engine::Transform& transform = GetTransform();
  Engine::UI::RectTransform* rect = RectOf(GetGameObject());
  switch (introType) {
    case BossIntroType::SpiderBreath:
      Breathe(dt, t, breatheScale, breatheSpeed);
      break;
    case BossIntroType::DragonMassive:
      // Deeper and slower than the spider: the defaults give 0.045 at 0.48 radians a second, a
      // breath of about 13 seconds against 8.
      Breathe(dt, t, breatheScale * 1.5f, breatheSpeed * 0.6f);
      break;
    case BossIntroType::SlimePulse: {
      // Width and height change in opposite directions: at s = 0.06 the picture is 1.06 wide and
      // 0.94 tall.
      const float s = std::sin(time * slimePulseSpeed) * slimePulseAmount;
      transform.SetLocalScale({baseScale_.x * (1.0f + s), baseScale_.y * (1.0f - s), 1.0f});
      break;
    }
    case BossIntroType::GoblinShake:
      if (rect != nullptr) {
        rect->SetAnchoredPosition(basePos_ +
                                  Engine::Vec2{std::sin(time * goblinShakeSpeed) * goblinShakeStrength, 0.0f});
      }
      break;
    case BossIntroType::SkeletonRise:
      if (rect != nullptr) {
        rect->SetAnchoredPosition(basePos_ +
                                  Engine::Vec2{0.0f, std::sin(time * skeletonRiseSpeed) * skeletonRiseHeight});
      }
      break;
    case BossIntroType::DarkKnightHeavy: {
      // Maps the sine from -1..1 to 0..1, so the scale runs from 1 - heavyScaleDown up to the
      // resting size, 0.96 to 1 by default, and doesn't exceed it.
      const float w = std::clamp((std::sin(time * heavyBreathSpeed) + 1.0f) * 0.5f, 0.0f, 1.0f);
      transform.SetLocalScale(baseScale_ * ((1.0f - heavyScaleDown) + heavyScaleDown * w));
      break;
    }
  }
}

void UIBossIntroBehavior::Breathe(float dt, double t, float amplitude, float speed) {
  // The sine follows the clock since start-up and may be at its peak when the motion begins.
  // Growing the weight from 0 avoids a jump in size; with no ease-in time it is full at once.
  breatheWeight_ = breatheEaseIn > 0.0f ? std::min(1.0f, breatheWeight_ + dt / breatheEaseIn) : 1.0f;
  const auto time = static_cast<float>(std::fmod(t, 3600.0));
  GetTransform().SetLocalScale(baseScale_ * (1.0f + std::sin(time * speed) * amplitude * breatheWeight_));
}

void UIBossIntroBehavior::SetAlpha(float alpha) {
  if (Engine::UI::Image* image = image_.Get()) image->color.a = alpha;
}

}  // namespace Brannoch
