/*
 * Takes a drop from its setup to its pickup. Init binds it to its data and readies the particle
 * pool, FlyTo starts the move to a target, and the end of that move calls Land, which calls the
 * virtual OnPickedUp that the drop kinds extend with their own effect. Init and FlyTo both raise a
 * flight number, so a landing counts only for the flight that started it.
 */
#include "game/drops/DropBehavior.h"

#include "engine/core/StringHash.h"
#include "engine/scene/World.h"
#include "game/drops/DropManager.h"
#include "game/services/audio/AudioManager.h"
#include "game/services/easing/EasingExtensions.h"

namespace Brannoch {

void DropBehavior::Fields(Engine::FieldVisitor& v) {
  v("pickUpParticle", pickUpParticle);
  v("particleDisableDelay", particleDisableDelay);
  v("pickUpSoundName", pickUpSoundName);
}

void DropBehavior::Awake() {
  // Hashed once, so a pickup does no string work; 0 stands for a drop without a sound.
  pickUpSoundHash_ = pickUpSoundName.empty() ? 0 : Engine::StringHash(pickUpSoundName);
}

void DropBehavior::OnDisable() {
  // Deactivated from outside in mid-flight (a pool emptied, a scene going):
  // the flight must not land on a drop that is free again.
  if (flying_) {
    flying_ = false;
    flightAnimation_.Invalidate();
  }
}

void DropBehavior::Init(const DropData& dropData) {
  // Keeps the address, not a copy: the data must outlive the drop's use of it.
  dropData_ = &dropData;
  dropType_ = dropData.dropType;
  if (flying_) {
    flying_ = false;
    flightAnimation_.Invalidate();
  }
  ++flight_;
  if (DropManager* manager = Manager()) manager->PrepareParticlePool(dropType_, pickUpParticle.Get());
}

void DropBehavior::OnPickedUp() {
  DropManager* manager = Manager();
  if (manager != nullptr) manager->PlayPickUpParticle(dropType_, GetTransform().Position(), particleDisableDelay);
  if (pickUpSoundHash_ != 0) {
    if (Audio::AudioManager* audio =
            GetWorld() != nullptr ? GetWorld()->Services().Get<Audio::AudioManager>() : nullptr) {
      audio->PlaySound(pickUpSoundHash_, 1.0f, 1.0f);
    }
  }
}

void DropBehavior::FlyTo(Engine::Transform& target, float duration, float delay) {
  flightAnimation_.Invalidate();
  flying_ = true;
  const uint32_t flight = ++flight_;
  // The finish callback checks a Ref and carries its own flight number, because the drop may be
  // gone or reused by then. If flight 5 finishes after Init has raised the number to 6, Land
  // ignores it.
  const Engine::Ref<DropBehavior> self(this);
  flightAnimation_ = Easing::EasingExtensions::DoPositionJob(GetTransform(), target, duration, delay, false,
                                                             Easing::EasingType::BackIn)
                         .SetOnFinish([self, flight] {
                           if (DropBehavior* drop = self.Get()) drop->Land(flight);
                         });
}

void DropBehavior::Land(uint32_t flight) {
  if (!flying_ || flight != flight_ || !GetGameObject().ActiveInHierarchy()) return;
  // Cleared before the pickup, which may return the drop to its pool, so a deactivation there is
  // not taken for an interrupted flight.
  flying_ = false;
  OnPickedUp();
}

DropManager* DropBehavior::Manager() const {
  Engine::World* world = GetWorld();
  return world != nullptr ? world->Services().Get<DropManager>() : nullptr;
}

IPickUpEffects* DropBehavior::Effects() const {
  DropManager* manager = Manager();
  return manager != nullptr ? &manager->Effects() : nullptr;
}

}  // namespace Brannoch
