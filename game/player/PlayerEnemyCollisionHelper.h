#pragma once
// The hero's contact collider, on a child of the player so that it can have
// its own layer and size: it hands every trigger contact to the player of its
// world.
#include "engine/core/Behaviour.h"
#include "engine/core/Fields.h"

namespace Brannoch {

class PlayerEnemyCollisionHelper : public Engine::Behaviour {
  ENGINE_COMPONENT(PlayerEnemyCollisionHelper)

 public:
  void Fields(Engine::FieldVisitor&) override {}
  void OnTriggerEnter2D(Engine::Collider2D& other) override;
  void OnTriggerExit2D(Engine::Collider2D& other) override;
};

}  // namespace Brannoch
