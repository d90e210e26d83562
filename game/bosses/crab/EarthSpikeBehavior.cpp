/*
 * Runs one use of a spike from warning to return. Spawn keeps it hidden and plays a warning circle
 * whose end calls ShowVisuals; Hide starts the sinking, and OnHidden tells the listeners and
 * deactivates the object. SetOut switches sprite, collider and danger mark together, while Hide
 * drops the last two early and leaves the sprite for the sinking clip. OnDisable resets the timers
 * and flags, because the same object is used again.
 */
#include "game/bosses/crab/EarthSpikeBehavior.h"

#include "engine/core/GameObject.h"
#include "engine/scene/World.h"
#include "game/bosses/TelegraphRegistry.h"
#include "game/services/easing/EasingManager.h"
#include "game/services/pool/PoolsManager.h"

namespace Brannoch::Enemy {

namespace {
const int HIDE_TRIGGER = Engine::Animator::StringToHash("Hide");
constexpr const char* RISE_STATE = "Rise";
constexpr const char* HIDDEN_EVENT = "OnHidden";
}  // namespace

void EarthSpikeBehavior::Fields(Engine::FieldVisitor& v) {
  SimpleEnemyProjectileBehavior::Fields(v);
  v("animator", animator);
  v("visuals", visuals);
  v("spikeCollider", spikeCollider);
  v("particle", particle);
}

void EarthSpikeBehavior::Awake() {
  SimpleEnemyProjectileBehavior::Awake();
  // The callback captures a bare this, so OnDestroy has to unregister it before the spike is gone.
  if (Engine::Animator* a = animator.Get()) a->RegisterOperation(HIDDEN_EVENT, this, [this] { OnHidden(); });
}

void EarthSpikeBehavior::OnDestroy() {
  if (Engine::Animator* a = animator.Get()) a->UnregisterOperations(this);
}

bool EarthSpikeBehavior::IsOut() const {
  const Engine::Collider2D* collider = spikeCollider.Get();
  // Hide turns the collider off first, so a sinking spike already counts as not out.
  return collider != nullptr && collider->IsEnabled() && GetGameObject().ActiveSelf();
}

void EarthSpikeBehavior::SetOut(bool out) {
  if (Engine::SpriteRenderer* sprite = visuals.Get()) sprite->SetEnabled(out);
  if (Engine::Collider2D* collider = spikeCollider.Get()) collider->SetEnabled(out);
  MarkDanger(out);
}

void EarthSpikeBehavior::MarkDanger(bool dangerous) {
  // A spike that is out is as plain to a player as a warning circle, and
  // the bot is told of it the same way.
  Engine::World* world = GetWorld();
  if (world == nullptr) return;
  if (dangerous) {
    // The spot takes a radius, hence half the width: 0.5 * 0.7 = 0.35 units around the spike.
    TelegraphRegistry::Of(*world).SetSpot(this, GetTransform().Position().XY(), 0.5f * DANGER_WIDTH);
  } else {
    TelegraphRegistry::Of(*world).ClearLane(this);
  }
}

void EarthSpikeBehavior::Spawn(float lifetime) {
  // Spawn first undoes a use that may still be running: a leftover timer would hide the new spike
  // early, and an old circle would announce it twice.
  SetOut(false);
  isHiding_ = false;
  Lifetime = lifetime;
  lifetimeTimer_.Stop();
  hideFallback_.Stop();
  ReleaseWarningCircle();
  Engine::World* world = GetWorld();
  Pool::PoolsManager* pools = world != nullptr ? world->Services().Get<Pool::PoolsManager>() : nullptr;
  WarningCircleBehavior* circle =
      pools != nullptr ? pools->GetEntity<WarningCircleBehavior>(WarningCircleBehavior::POOL_NAME) : nullptr;
  if (circle == nullptr) {
    // No warning to give: the spike comes out unannounced rather than never.
    ShowVisuals();
    return;
  }
  warningCircle_ = circle;
  circle->GetTransform().SetPosition(GetTransform().Position());
  Engine::Ref<EarthSpikeBehavior> self(this);
  circle->Play(WARNING_SIZE, WARNING_GROW, WARNING_STAY, [self] {
    EarthSpikeBehavior* spike = self.Get();
    if (spike == nullptr) return;
    // The circle goes back to the pool right after this call.
    spike->warningCircle_.Reset();
    // The spike may have been put away while the circle played; it must not come out then.
    if (spike->GetGameObject().ActiveInHierarchy()) spike->ShowVisuals();
  });
}

void EarthSpikeBehavior::ShowVisuals() {
  SetOut(true);
  if (Engine::Animator* a = animator.Get()) {
    // A Hide trigger still pending from an earlier use would send the spike down again as soon as
    // it rose.
    a->ResetTrigger(HIDE_TRIGGER);
    a->Play(RISE_STATE);
  }
  if (Engine::ParticleSystem* dirt = particle.Get()) dirt->Play();
  if (Lifetime > 0.0f) {
    Engine::Ref<EarthSpikeBehavior> self(this);
    lifetimeTimer_ = Easing::EasingManager::DoAfter(*this, Lifetime, [self] {
      if (EarthSpikeBehavior* spike = self.Get()) spike->Hide();
    });
  }
}

void EarthSpikeBehavior::Hide() {
  // A second call while sinking is ignored, so the fallback timer is not started over.
  if (isHiding_ || !GetGameObject().ActiveSelf()) return;
  lifetimeTimer_.Stop();
  isHiding_ = true;
  // Sinking, it no longer hurts.
  if (Engine::Collider2D* collider = spikeCollider.Get()) collider->SetEnabled(false);
  MarkDanger(false);
  Engine::Animator* a = animator.Get();
  // With no running animator the hide clip cannot report its end, so the spike finishes at once.
  if (a == nullptr || !a->IsActiveAndEnabled()) {
    OnHidden();
    return;
  }
  a->SetTrigger(HIDE_TRIGGER);
  Engine::Ref<EarthSpikeBehavior> self(this);
  hideFallback_ = Easing::EasingManager::DoAfter(*this, HIDE_FALLBACK, [self] {
    if (EarthSpikeBehavior* spike = self.Get()) spike->OnHidden();
  });
}

void EarthSpikeBehavior::OnHidden() {
  // The clip's event and the fallback timer can both arrive; the first clears the flag and the
  // second stops here.
  if (!isHiding_) return;
  isHiding_ = false;
  hideFallback_.Stop();
  // Listeners are told while the object is still active; deactivating it afterwards runs
  // OnDisable.
  onHidden.Raise(this);
  GetGameObject().SetActive(false);
}

void EarthSpikeBehavior::ReleaseWarningCircle() {
  WarningCircleBehavior* circle = warningCircle_.Get();
  warningCircle_.Reset();
  if (circle != nullptr) circle->GetGameObject().SetActive(false);
}

// Unlike Hide, this raises no onHidden, so whoever counts spikes by that event hears nothing of a
// cleared one.
void EarthSpikeBehavior::Clear() {
  ReleaseWarningCircle();
  GetGameObject().SetActive(false);
}

void EarthSpikeBehavior::OnDisable() {
  SimpleEnemyProjectileBehavior::OnDisable();
  // Put away however it went (cleared, hidden, its pool emptied): nothing of
  // this use may act on the next, and a circle still announcing it goes too.
  ReleaseWarningCircle();
  lifetimeTimer_.Stop();
  hideFallback_.Stop();
  isHiding_ = false;
  SetOut(false);
}

}  // namespace Brannoch::Enemy
