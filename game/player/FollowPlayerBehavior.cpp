/*
 * Sets the object's position to the hero's plus the offset in the late update; without a player it
 * stays put.
 */
#include "game/player/FollowPlayerBehavior.h"

#include "engine/scene/World.h"
#include "game/player/PlayerBehavior.h"

namespace Brannoch {

void FollowPlayerBehavior::LateUpdate() {
  const PlayerBehavior* player = GetWorld()->Services().Get<PlayerBehavior>();
  if (player == nullptr) return;
  GetGameObject().GetTransform().SetPosition(player->GetGameObject().GetTransform().Position() + offset);
}

}  // namespace Brannoch
