#pragma once
// The base of everything lying on the ground to collect. The drop manager
// places a drop, finds it inside the hero's magnet radius and flies it in;
// when it lands, OnPickedUp plays the pick-up particle and sound, and the
// kind (a subclass) applies its one effect and goes back to its pool by
// deactivating itself.
//
// A drop is picked up at most once per placement: the landing is tied to the
// flight that was started for this placement, so a drop deactivated or
// placed again while a flight was under way never applies a stale one.
#include <cstdint>
#include <string>

#include "engine/core/Behaviour.h"
#include "engine/core/Fields.h"
#include "engine/core/GameObject.h"
#include "game/drops/DropData.h"
#include "game/services/easing/EasingJobAnimation.h"
#include "game/services/easing/EasingManager.h"

namespace Brannoch {

class DropManager;
class IPickUpEffects;

class DropBehavior : public Engine::Behaviour {
  ENGINE_COMPONENT(DropBehavior)

 public:
  Engine::Ref<Engine::GameObject> pickUpParticle;  // template carrying a ParticleSystem; none: no particle
  float particleDisableDelay = 1.0f;               // seconds of game time the particle plays before it goes back
  std::string pickUpSoundName;                     // in the audio database; empty: silent

  void Fields(Engine::FieldVisitor& v) override;
  void Awake() override;
  void OnDisable() override;

  // ---- called by the drop manager, in slot order ----
  virtual void Init(const DropData& dropData);
  // The base plays the particle and the sound; kinds then apply their effect.
  virtual void OnPickedUp();

  const DropData* GetDropData() const { return dropData_; }
  DropType GetDropType() const { return dropType_; }
  int32_t PickUpSoundHash() const { return pickUpSoundHash_; }

  // Starts the fly-in to `target`: `delay` seconds, then `duration` seconds
  // of game time with a short backward swing. OnPickedUp runs when it lands.
  void FlyTo(Engine::Transform& target, float duration, float delay);
  bool IsFlying() const { return flying_; }

 protected:
  // The drop manager of this drop's world, or null.
  DropManager* Manager() const;
  // Where this kind's effect goes, or null outside a run.
  IPickUpEffects* Effects() const;
  void ReturnToPool() { GetGameObject().SetActive(false); }

 private:
  void Land(uint32_t flight);

  const DropData* dropData_ = nullptr;
  DropType dropType_ = DropType::SmallGem;
  int32_t pickUpSoundHash_ = 0;
  bool flying_ = false;
  uint32_t flight_ = 0;  // the placement's flight; a landing of another is ignored
  Easing::EasingJobAnimation flightAnimation_;
};

}  // namespace Brannoch
