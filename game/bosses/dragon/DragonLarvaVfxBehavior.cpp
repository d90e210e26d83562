/*
 * Runs one burning patch from its announcement until it is put away. Spawn borrows a warning
 * circle from a shared pool, and the circle's callback leads to ShowLarva, which starts the burn;
 * Update then deals the damage ticks and calls Hide once the lifetime is over. The use_ counter
 * ties a callback to the Spawn that made it, since the same object serves many uses.
 */
#include "game/bosses/dragon/DragonLarvaVfxBehavior.h"

#include <array>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/log/Log.h"
#include "engine/physics/Physics2D.h"
#include "engine/scene/World.h"
#include "engine/time/Time.h"
#include "game/bosses/TelegraphRegistry.h"
#include "game/core/StageController.h"
#include "game/core/StageData.h"
#include "game/player/PlayerBehavior.h"
#include "game/services/pool/PoolsManager.h"

namespace Brannoch::Enemy {

void DragonLarvaVfxBehavior::Fields(Engine::FieldVisitor& v) {
  v("particle", particle);
  v("damageCollider", damageCollider);
  v("burnSprite", burnSprite);
  v("damageInterval", damageInterval);
  v("damageRadius", damageRadius);
}

void DragonLarvaVfxBehavior::Spawn(float lifetime) {
  // A patch spawned again may still own the circle of its last use; that circle goes first, and
  // the new use number makes its callback stale.
  ForgetCircle(true);
  ++use_;
  isActive_ = false;
  Lifetime = lifetime;
  damageTimer_ = 0.0f;
  if (Engine::Collider2D* collider = damageCollider.Get()) collider->SetEnabled(false);
  if (Engine::ParticleSystem* fire = particle.Get()) fire->Stop(true);
  if (Engine::SpriteRenderer* glow = burnSprite.Get()) glow->SetEnabled(false);
  Engine::World* world = GetWorld();
  Pool::PoolsManager* pools = world != nullptr ? world->Services().Get<Pool::PoolsManager>() : nullptr;
  auto* circle = pools != nullptr ? pools->GetEntity<WarningCircleBehavior>(WarningCircleBehavior::POOL_NAME) : nullptr;
  if (circle == nullptr) {
    Engine::Log::Write(Engine::LogLevel::Warning, "dragon.patch_unannounced",
                       "DragonLarvaVfxBehavior: no \"Warning Circle\" pool; the patch burns unannounced");
    // ShowLarva reads Lifetime, which is why it is stored before this point; the fire starts at
    // once here, without the warning time.
    ShowLarva();
    return;
  }
  const Engine::Vec3 at = GetTransform().Position();
  circle->GetTransform().SetPosition({at.x, at.y, 0.0f});
  warningCircle_ = circle;
  // Drawn as wide as the patch hurts, so the ring a player steps out of is the danger itself.
  const Engine::Ref<DragonLarvaVfxBehavior> self(this);
  const uint32_t use = use_;
  // The circle is given a diameter: a damageRadius of 0.6 makes it 1.2 wide. Growth and stay of
  // 0.3 s each give the hero 0.6 s to step out.
  circle->Play(2.0f * damageRadius, WARNING_GROWTH, WARNING_STAY, [self, use] {
    DragonLarvaVfxBehavior* patch = self.Get();
    if (patch == nullptr || patch->use_ != use || !patch->GetGameObject().ActiveSelf()) return;
    patch->warningCircle_.Reset();  // the circle goes back to its pool now; it is no longer ours
    patch->ShowLarva();
  });
}

void DragonLarvaVfxBehavior::ShowLarva() {
  damageTimer_ = 0.0f;
  isActive_ = true;
  if (Engine::ParticleSystem* fire = particle.Get()) fire->Play();
  if (Engine::Collider2D* collider = damageCollider.Get()) collider->SetEnabled(true);
  if (Engine::SpriteRenderer* glow = burnSprite.Get()) glow->SetEnabled(true);
  // Counted from the lighting, not from Spawn, so the announcement takes nothing off the burn: lit
  // at 10 s with a Lifetime of 4, it ends at 14 s.
  hideAt_ = Engine::Time::TimeSinceStart() + static_cast<double>(Lifetime);
  if (Engine::World* world = GetWorld()) {
    const Engine::Vec3 at = GetTransform().Position();
    TelegraphRegistry::Of(*world).SetSpot(this, {at.x, at.y}, damageRadius);
  }
}

void DragonLarvaVfxBehavior::Update() {
  if (!isActive_) return;
  damageTimer_ += Engine::Time::DeltaTime();
  // The timer restarts from zero, so a long frame deals one hurt at most and the overshoot is
  // dropped: with an interval of 0.5 and frames of 0.2 s, the hurt comes at 0.6 s. An interval of
  // 0 or less deals no damage.
  if (damageInterval > 0.0f && damageTimer_ >= damageInterval) {
    damageTimer_ = 0.0f;
    HurtHeroInside();
  }
  // isActive_ is read again because the hurt above runs other code, which may have ended this
  // patch.
  if (isActive_ && Lifetime > 0.0f && Engine::Time::TimeSinceStart() >= hideAt_) Hide();
}

void DragonLarvaVfxBehavior::HurtHeroInside() {
  // The hero carries more than one collider on its layer: a tick is one
  // hurt however many of them lie in the patch.
  PlayerBehavior* hero = PlayerBehavior::Player();
  if (hero == nullptr) return;
  std::array<Engine::Collider2D*, 16> found{};
  const Engine::Vec3 at = GetTransform().Position();
  // The overlap query takes a bit mask, so layer 8 becomes 256; masking with 31 keeps the shift
  // within 32 bits.
  const uint32_t heroLayer = 1u << static_cast<uint32_t>(hero->GetGameObject().Layer() & 31);
  const int count = Engine::Physics2D::OverlapCircle({at.x, at.y}, damageRadius, found, heroLayer);
  for (int i = 0; i < count; ++i) {
    if (found[static_cast<size_t>(i)]->GetGameObject().GetComponentInParent<PlayerBehavior>() != hero) continue;
    const StageData* stage = StageController::Stage();
    hero->TakeDamage(stage != nullptr ? stage->enemyDamage : 1.0f);
    return;
  }
}

void DragonLarvaVfxBehavior::Hide() {
  if (!isActive_) return;
  isActive_ = false;
  if (Engine::Collider2D* collider = damageCollider.Get()) collider->SetEnabled(false);
  if (Engine::ParticleSystem* fire = particle.Get()) fire->Stop();
  // Listeners run while the object is still active, but isActive_ is already false, so a listener
  // that calls Hide again returns at once.
  onFinished.Raise(this);
  GetGameObject().SetActive(false);
}

// Unlike Hide, this raises no onFinished and also works on a patch that is still only announced.
void DragonLarvaVfxBehavior::Clear() {
  ForgetCircle(true);
  GetGameObject().SetActive(false);
}

void DragonLarvaVfxBehavior::ForgetCircle(bool putAway) {
  WarningCircleBehavior* circle = warningCircle_.Get();
  // The reference is dropped before the circle is switched off, so anything that re-enters from
  // there finds no circle to put away twice.
  warningCircle_.Reset();
  if (putAway && circle != nullptr && circle->GetGameObject().ActiveSelf()) circle->GetGameObject().SetActive(false);
}

void DragonLarvaVfxBehavior::OnDisable() {
  // However it was put away, this use is over: its circle goes, a callback
  // still on the way finds another use, and nothing burns.
  ForgetCircle(true);
  ++use_;
  isActive_ = false;
  if (Engine::Collider2D* collider = damageCollider.Get()) collider->SetEnabled(false);
  if (Engine::World* world = GetWorld()) TelegraphRegistry::Of(*world).ClearLane(this);
}

}  // namespace Brannoch::Enemy
