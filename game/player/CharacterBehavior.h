#pragma once
// The animated visual of a playable character, a child of the player object:
// drives the character's animator (walk speed and facing, defeat and revive),
// flashes its sprite on a hit through the material's "_Overlay" colour, and
// plays a footstep when the walk clips say a foot lands.
#include "engine/animation/Animator.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Fields.h"
#include "engine/render/SpriteRenderer.h"
#include "game/player/ICharacterBehavior.h"
#include "game/services/easing/EasingManager.h"
#include "game/services/easing/IEasingCoroutine.h"

namespace Brannoch {

class CharacterBehavior : public Engine::Behaviour, public ICharacterBehavior {
  ENGINE_COMPONENT(CharacterBehavior)

 public:
  static constexpr float FLASH_HALF_DURATION = 0.05f;  // seconds to full flash, and back
  static constexpr std::string_view FOOTSTEP_SOUND = "Footstep";

  Engine::Ref<Engine::SpriteRenderer> playerSpriteRenderer;
  Engine::Ref<Engine::Animator> animator;
  Engine::Color hitColor = Engine::Color::White();  // overlay at the flash's peak
  Engine::Ref<Engine::Transform> centerTransform;
  float footstepMinInterval = 0.2f;  // seconds of game time between two footstep sounds
  float footstepVolume = 0.5f;       // 0..1

  void Fields(Engine::FieldVisitor& v) override {
    v("playerSpriteRenderer", playerSpriteRenderer);
    v("animator", animator);
    v("hitColor", hitColor);
    v("centerTransform", centerTransform);
    v("footstepMinInterval", footstepMinInterval);
    v("footstepVolume", footstepVolume);
  }
  void Awake() override;
  void OnDestroy() override;

  // ICharacterBehavior
  Engine::Transform& GetTransform() override { return GetGameObject().GetTransform(); }
  Engine::Transform* CenterTransform() override { return centerTransform.Get(); }
  void SetSpeed(float speed) override;
  void SetDirection(Engine::Vec2 direction) override;
  virtual void SetLocalScale(Engine::Vec3 scale);
  void PlayReviveAnimation() override;
  void PlayDefeatAnimation() override;
  void SetSortingOrder(int order) override;
  void FlashHit(Easing::Action onFinish = {}) override;

  Engine::Vec2 LastDirection() const { return lastDir_; }
  bool IsFlashing() const { return damageCoroutine_.IsActive(); }
  int FootstepsPlayed() const { return footstepsPlayed_; }

 private:
  void Footstep();
  static void WriteOverlay(const Engine::Ref<Engine::SpriteRenderer>& sprite, Engine::Color color);

  Easing::IEasingCoroutine damageCoroutine_;
  Easing::Action flashFinish_;
  Engine::Vec2 lastDir_{0, -1};
  double lastFootstepTime_ = -1.0e9;
  int footstepsPlayed_ = 0;
  Engine::Animator* registeredOn_ = nullptr;
};

}  // namespace Brannoch
