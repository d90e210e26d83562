/*
 * Takes slashes from a pool, places and starts them, and keeps track of those still out.
 * CreatePool has to succeed before Slash does anything; until then Slash returns null. The owning
 * weapon builds the angle it passes to Slash from AngleOf and MarkerAngle, and DisableLive or
 * DestroyPool ends the use of what was made.
 */
#include "game/abilities/weapons/SlashWeaponCore.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/core/StringHash.h"
#include "engine/log/Log.h"
#include "game/core/GameController.h"
#include "game/services/audio/IAudioManager.h"

namespace Brannoch::Weapons {

namespace {
constexpr float RADIANS_TO_DEGREES = 57.29577951308232f;
}

SlashWeaponCore::SlashWeaponCore(AbilityType source, std::string_view attackSound)
    : source_(source), attackSoundHash_(Engine::StringHash(attackSound)) {}

void SlashWeaponCore::CreatePool(std::string_view name, Engine::GameObject* prefab, int size, std::string_view owner) {
  if (pool_ != nullptr) return;
  if (prefab == nullptr) {
    Engine::Log::Write(Engine::LogLevel::Error, "weapon.no_slash",
                       std::string(owner) + " has no slash template; it does not attack");
    return;
  }
  pool_ = std::make_unique<SlashPool>(name, *prefab, size);
  live_.Reserve(static_cast<size_t>(std::max(size, 1)) + 1);
}

void SlashWeaponCore::DestroyPool() {
  // Unsubscribes while the slashes still exist, so that destroying them sends nothing to the list.
  live_.ForgetAll();
  if (pool_ != nullptr) pool_->Destroy();
  pool_.reset();
}

// The result runs from -180 to 180: (0, 1) gives 90 and (-1, 0) gives 180.
float SlashWeaponCore::AngleOf(Engine::Vec2 direction) {
  if (direction.SqrMagnitude() <= 0.0f) return 0.0f;
  return std::atan2(direction.y, direction.x) * RADIANS_TO_DEGREES;
}

// The transform, damage, source and size are set before Init, so Init runs with this slash's
// values and not those of an earlier use. If no slash can be had, the result is null and no sound
// plays.
SwordSlashBehavior* SlashWeaponCore::Slash(Engine::Vec2 position, float angle, float size, float damage) {
  if (pool_ == nullptr) return nullptr;
  SwordSlashBehavior* slash = pool_->GetEntity();
  if (slash == nullptr) return nullptr;
  Engine::Transform& transform = slash->GetGameObject().GetTransform();
  transform.SetPosition({position.x, position.y, 0.0f});
  transform.SetRotation(angle);
  slash->KickBack = false;
  slash->DamageMultiplier = damage;
  slash->SourceAbility = source_;
  slash->Size = size;
  slash->Init();
  live_.Track(*slash);
  if (Audio::IAudioManager* audio = GameController::AudioManager()) audio->PlaySound(attackSoundHash_);
  return slash;
}

void SlashWeaponCore::DisableLive() {
  live_.EndAll([](SwordSlashBehavior& slash) { slash.Disable(); });
}

float SlashWeaponCore::MarkerAngle(const std::vector<Engine::Ref<Engine::Transform>>& markers, int i,
                                   std::string_view owner) {
  // The sign is checked before the cast, since a negative i would become a huge index. An entry
  // whose handle is empty falls through and counts as missing, like an index past the end.
  if (i >= 0 && static_cast<size_t>(i) < markers.size()) {
    if (const Engine::Transform* marker = markers[static_cast<size_t>(i)].Get()) return marker->LocalRotation();
  }
  // One flag serves all markers: after the first warning, other missing ones return 0 silently.
  if (!warnedMarkers_) {
    warnedMarkers_ = true;
    Engine::Log::Write(Engine::LogLevel::Warning, "weapon.missing_direction",
                       std::string(owner) + " has no direction marker " + std::to_string(i) +
                           " (shashDirections lists " + std::to_string(markers.size()) +
                           "); such slashes keep the attack direction");
  }
  return 0.0f;
}

}  // namespace Brannoch::Weapons
