/*
 * Forwards physics trigger callbacks to the hero registered in the same world's services, which
 * decides what each contact means; a contact while no hero is registered is dropped.
 */
#include "game/player/PlayerEnemyCollisionHelper.h"

#include "engine/physics/Collider2D.h"
#include "engine/scene/World.h"
#include "game/player/PlayerBehavior.h"

namespace Brannoch {

void PlayerEnemyCollisionHelper::OnTriggerEnter2D(Engine::Collider2D& other) {
  if (PlayerBehavior* player = GetWorld()->Services().Get<PlayerBehavior>()) player->CheckTriggerEnter2D(other);
}

void PlayerEnemyCollisionHelper::OnTriggerExit2D(Engine::Collider2D& other) {
  if (PlayerBehavior* player = GetWorld()->Services().Get<PlayerBehavior>()) player->CheckTriggerExit2D(other);
}

}  // namespace Brannoch
