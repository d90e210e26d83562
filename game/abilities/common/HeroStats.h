#pragma once
// The hero's numbers an attacking ability reads at the moment it acts: its
// damage, the multipliers that stretch cooldowns, sizes, speeds and
// lifetimes, and where it stands. Without a hero (a test world, the frame
// the run ends) every multiplier is neutral and the damage is 0, so an
// ability keeps its rhythm and hurts nobody.
#include "engine/math/Vector.h"
#include "game/player/PlayerBehavior.h"

namespace Brannoch::Abilities {

struct HeroStats {
  float damage = 0.0f;
  float cooldownMultiplier = 1.0f;
  float sizeMultiplier = 1.0f;
  float projectileSpeedMultiplier = 1.0f;
  float durationMultiplier = 1.0f;
  Engine::Vec2 center{};
  Engine::Vec2 lookDirection{0.0f, -1.0f};
  PlayerBehavior* player = nullptr;

  static HeroStats Read() {
    HeroStats stats;
    stats.player = PlayerBehavior::Player();
    if (stats.player == nullptr) return stats;
    stats.damage = stats.player->Damage();
    stats.cooldownMultiplier = stats.player->CooldownMultiplier();
    stats.sizeMultiplier = stats.player->SizeMultiplier();
    stats.projectileSpeedMultiplier = stats.player->ProjectileSpeedMultiplier();
    stats.durationMultiplier = stats.player->DurationMultiplier();
    stats.center = PlayerBehavior::CenterPosition();
    stats.lookDirection = stats.player->LookDirection();
    return stats;
  }
};

}  // namespace Brannoch::Abilities
