#include "game/player/PlayerBehavior.h"

#include "engine/scene/CurrentService.h"

namespace Brannoch {

PlayerBehavior* PlayerBehavior::Player() { return Engine::FindCurrentService<PlayerBehavior>(); }
Engine::Vec2 PlayerBehavior::CenterPosition() { return {}; }
void PlayerBehavior::TakeDamage(float) {}
void PlayerBehavior::Revive() {}

}  // namespace Brannoch
