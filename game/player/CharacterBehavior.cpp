#include "game/player/CharacterBehavior.h"

#include "engine/core/StringHash.h"
#include "engine/render/Material.h"
#include "engine/scene/World.h"
#include "engine/time/Time.h"
#include "game/services/audio/AudioManager.h"
#include "game/services/easing/EasingManager.h"

namespace Brannoch {

namespace {
const int SPEED_ID = Engine::Animator::StringToHash("Speed");
const int MOVE_X_ID = Engine::Animator::StringToHash("MoveX");
const int MOVE_Y_ID = Engine::Animator::StringToHash("MoveY");
const int DEFEAT_ID = Engine::Animator::StringToHash("Defeat");
const int REVIVE_ID = Engine::Animator::StringToHash("Revive");
const int OVERLAY_ID = Engine::Material::PropertyToID("_Overlay");
constexpr int32_t FOOTSTEP_HASH = Engine::StringHash(CharacterBehavior::FOOTSTEP_SOUND);
}  // namespace

void CharacterBehavior::Awake() {
  if (Engine::Animator* a = animator.Get()) {
    a->RegisterOperation(std::string(FOOTSTEP_SOUND), this, [this] { Footstep(); });
    registeredOn_ = a;
  }
}

void CharacterBehavior::OnDestroy() {
  // The animator may already be gone when the whole visual is destroyed at once.
  if (registeredOn_ != nullptr && animator.Get() == registeredOn_) registeredOn_->UnregisterOperations(this);
  registeredOn_ = nullptr;
}

void CharacterBehavior::SetSpeed(float speed) {
  if (Engine::Animator* a = animator.Get()) a->SetFloat(SPEED_ID, speed);
}

void CharacterBehavior::SetDirection(Engine::Vec2 direction) {
  // A zero or tiny direction keeps the last facing, so a hero who stops keeps looking where it went.
  if (direction.SqrMagnitude() > 0.001f) {
    const float length = direction.Magnitude();
    lastDir_ = length > 1e-5f ? direction / length : Engine::Vec2{};
  }
  if (Engine::Animator* a = animator.Get()) {
    a->SetFloat(MOVE_X_ID, lastDir_.x);
    a->SetFloat(MOVE_Y_ID, lastDir_.y);
  }
}

void CharacterBehavior::SetLocalScale(Engine::Vec3 scale) {
  GetGameObject().GetTransform().SetLocalScale(scale);
}

void CharacterBehavior::PlayReviveAnimation() {
  if (Engine::Animator* a = animator.Get()) a->SetTrigger(REVIVE_ID);
}

void CharacterBehavior::PlayDefeatAnimation() {
  if (Engine::Animator* a = animator.Get()) a->SetTrigger(DEFEAT_ID);
}

void CharacterBehavior::SetSortingOrder(int order) {
  if (Engine::SpriteRenderer* sprite = playerSpriteRenderer.Get()) sprite->sortingOrder = order;
}

void CharacterBehavior::FlashHit(Easing::Action onFinish) {
  if (damageCoroutine_.IsActive()) return;
  Engine::SpriteRenderer* sprite = playerSpriteRenderer.Get();
  if (sprite == nullptr) {
    if (onFinish) onFinish();
    return;
  }
  flashFinish_ = std::move(onFinish);
  Engine::Color clear = hitColor;
  clear.a = 0.0f;
  WriteOverlay(playerSpriteRenderer, clear);
  // Bound to the character and writing through a handle, so neither the
  // character nor its sprite going away mid-flash reaches a freed object.
  damageCoroutine_ = Easing::EasingManager::DoColor(*this, clear, hitColor, FLASH_HALF_DURATION,
                                                    [this](Engine::Color c) { WriteOverlay(playerSpriteRenderer, c); });
  damageCoroutine_.SetOnFinish([this, clear] {
    damageCoroutine_ =
        Easing::EasingManager::DoColor(*this, hitColor, clear, FLASH_HALF_DURATION,
                                       [this](Engine::Color c) { WriteOverlay(playerSpriteRenderer, c); });
    damageCoroutine_.SetOnFinish([this] {
      Easing::Action finish = std::move(flashFinish_);
      flashFinish_ = nullptr;
      if (finish) finish();
    });
  });
}

void CharacterBehavior::WriteOverlay(const Engine::Ref<Engine::SpriteRenderer>& sprite, Engine::Color color) {
  if (Engine::SpriteRenderer* renderer = sprite.Get()) renderer->MaterialInstance().SetColor(OVERLAY_ID, color);
}

void CharacterBehavior::Footstep() {
  // Two walk clips blending at a turn (or a fast replay) would otherwise stack steps.
  const double now = Engine::Time::TimeSinceStart();
  if (now - lastFootstepTime_ < footstepMinInterval) return;
  lastFootstepTime_ = now;
  ++footstepsPlayed_;
  if (Audio::AudioManager* audio = GetWorld()->Services().Get<Audio::AudioManager>()) {
    audio->PlaySound(FOOTSTEP_HASH, footstepVolume);
  }
}

}  // namespace Brannoch
