#pragma once
// The hero of a run: moves from the input inside the field, holds its health,
// takes contact damage, dies and revives, and owns every stat abilities,
// drops and upgrades read.
#include "engine/core/Behaviour.h"
#include "engine/core/Event.h"
#include "engine/core/Fields.h"
#include "engine/math/Vector.h"

namespace Brannoch {

struct CharacterData;

class PlayerBehavior : public Engine::Behaviour {
  ENGINE_COMPONENT(PlayerBehavior)

 public:
  // The player of the current world's game scene, or null.
  static PlayerBehavior* Player();
  // Where enemies aim: the character's centre marker, else the player's.
  static Engine::Vec2 CenterPosition();

  void Fields(Engine::FieldVisitor&) override {}

  const CharacterData* Data() const { return data_; }
  float Damage() const { return damage_; }
  float XPMultiplier() const { return xpMultiplier_; }
  float GoldMultiplier() const { return goldMultiplier_; }
  float MagnetRadiusSqr() const { return magnetRadiusSqr_; }
  Engine::Vec2 LookDirection() const { return lookDirection_; }

  virtual void TakeDamage(float damage);
  virtual void Revive();

  Engine::Event<> onPlayerDied;  // 0.5 s of game time after the HP reaches 0

 protected:
  const CharacterData* data_ = nullptr;
  float damage_ = 0.0f;
  float xpMultiplier_ = 1.0f;
  float goldMultiplier_ = 1.0f;
  float magnetRadiusSqr_ = 0.0f;
  Engine::Vec2 lookDirection_{1, 0};
};

}  // namespace Brannoch
