#pragma once
// A boss portrait in a story scene: it fades in, settles for a moment and
// then keeps a small motion of its own kind (a breath, a wobble, a shake, a
// rise) so the picture feels alive while the player reads. Driven by its own
// Update on real time: a story scene is never paused, and a portrait must
// not freeze if the time scale is held by something else.
#include <cstdint>

#include "engine/core/Behaviour.h"
#include "engine/core/Fields.h"
#include "engine/core/Object.h"
#include "engine/math/Vector.h"
#include "engine/ui/Image.h"

namespace Brannoch {

enum class BossIntroType : int32_t {
  SpiderBreath = 0,
  SlimePulse = 1,
  GoblinShake = 2,
  SkeletonRise = 3,
  DarkKnightHeavy = 4,
  DragonMassive = 5,
};

class UIBossIntroBehavior : public Engine::Behaviour {
  ENGINE_COMPONENT(UIBossIntroBehavior)

 public:
  BossIntroType introType = BossIntroType::SpiderBreath;
  float fadeDuration = 1.2f;
  float settleDelay = 0.25f;
  float breatheScale = 0.03f;
  float breatheSpeed = 0.8f;
  float breatheEaseIn = 0.6f;
  float slimePulseAmount = 0.06f;
  float slimePulseSpeed = 1.2f;
  float goblinShakeStrength = 2.0f;
  float goblinShakeSpeed = 20.0f;
  float skeletonRiseHeight = 8.0f;
  float skeletonRiseSpeed = 0.5f;
  float heavyScaleDown = 0.04f;
  float heavyBreathSpeed = 0.6f;

  void Fields(Engine::FieldVisitor& v) override;
  void Awake() override;
  void Update() override;

  // From transparent at its resting place and size, whatever it was doing.
  void PlayIntro();

  bool IsActive() const { return active_; }
  bool IsFading() const { return fading_; }

 protected:
  // Advances the portrait by `dt` seconds with `t` seconds since start-up.
  void Advance(float dt, double t);

 private:
  void SetAlpha(float alpha);
  void Breathe(float dt, double t, float amplitude, float speed);

  Engine::Ref<Engine::UI::Image> image_;
  Engine::Vec2 basePos_{};
  Engine::Vec3 baseScale_{1.0f, 1.0f, 1.0f};
  float timer_ = 0.0f;
  float breatheWeight_ = 0.0f;
  bool fading_ = false;
  bool settling_ = false;
  bool active_ = false;
};

// The spider's portrait on its own: the same fade and settle, then a breath.
class UISpiderFadeIn final : public UIBossIntroBehavior {
  ENGINE_COMPONENT(UISpiderFadeIn)

 public:
  UISpiderFadeIn() { introType = BossIntroType::SpiderBreath; }
  void PlayFadeIn() { PlayIntro(); }
};

}  // namespace Brannoch

template <>
struct Engine::EnumNames<Brannoch::BossIntroType> {
  static constexpr std::pair<std::string_view, int> VALUES[] = {{"SpiderBreath", 0},    {"SlimePulse", 1},
                                                                {"GoblinShake", 2},     {"SkeletonRise", 3},
                                                                {"DarkKnightHeavy", 4}, {"DragonMassive", 5}};
};
