/*
 * Registers the dragon's component types and validates an authored boss template.
 * CheckBlackDragonTemplate tests timings, speeds, counts and referenced templates, and hands each
 * problem to the ReadContext with the location it was given. A failed check does not stop the
 * later ones, so one pass can report several mistakes. Nothing is corrected here; the values stay
 * as authored.
 */
#include "game/bosses/dragon/DragonTypes.h"

#include <cmath>
#include <cstdio>

#include "engine/content/TypeRegistry.h"
#include "engine/core/GameObject.h"
#include "game/bosses/dragon/BlackDragonBehavior.h"
#include "game/bosses/dragon/BlackDragonEventsHandler.h"
#include "game/bosses/dragon/DragonLarvaVfxBehavior.h"

namespace Brannoch {

namespace {

// One number to test, with the name that appears in the message and whether 0 counts as valid.
struct Rule {
  const char* name;
  float value;
  bool zeroAllowed;  // false: must be above 0
};

void CheckNumbers(std::initializer_list<Rule> rules, Engine::ReadContext& ctx, const std::string& at) {
  for (const Rule& rule : rules) {
    // The finite test comes first because infinity would pass the comparisons. A lavaLifetime of
    // 0, whose rule has zeroAllowed false, gives "lavaLifetime 0 must be a number above 0".
    const bool ok = std::isfinite(rule.value) && (rule.zeroAllowed ? rule.value >= 0.0f : rule.value > 0.0f);
    if (ok) continue;
    char text[160];
    // snprintf cuts a message that is too long at 159 characters plus the terminator, so a long
    // field name cannot overrun the buffer.
    std::snprintf(text, sizeof text, "%s %g must be a number %s", rule.name, static_cast<double>(rule.value),
                  rule.zeroAllowed ? "of 0 or more" : "above 0");
    ctx.ProblemAt(at, text);
  }
}

// Checks a patch prefab that the dragon refers to. An empty reference and a template without the
// component get the same message, and the early return keeps the number checks from reading a null
// pointer. The field name is added to the location, as in "(larvaPrefab)", because both patch
// prefabs go through here and would otherwise give identical reports.
void CheckPatchTemplate(const Engine::GameObject* patch, const char* field, Engine::ReadContext& ctx,
                        const std::string& at) {
  const auto* larva = patch != nullptr ? patch->GetComponent<Enemy::DragonLarvaVfxBehavior>() : nullptr;
  if (larva == nullptr) {
    ctx.ProblemAt(at, std::string(field) + " must name a template with a DragonLarvaVfxBehavior on its root");
    return;
  }
  // An interval of 0 would hurt the hero on every frame it stands in the fire.
  CheckNumbers({{"the patch's damageInterval", larva->damageInterval, false},
                {"the patch's damageRadius", larva->damageRadius, false}},
               ctx, at + " (" + field + ")");
}

}  // namespace

void RegisterDragonTypes(Engine::TypeRegistry& registry) {
  registry.RegisterComponent<Enemy::BlackDragonBehavior>();
  registry.RegisterComponent<Enemy::BlackDragonEventsHandler>();
  registry.RegisterComponent<Enemy::DragonLarvaVfxBehavior>();
}

void CheckBlackDragonTemplate(const Engine::GameObject& boss, Engine::ReadContext& ctx, const std::string& at) {
  const auto* dragon = boss.GetComponent<Enemy::BlackDragonBehavior>();
  if (dragon == nullptr) return;
  // Intervals of 0 fire or drop on every frame; speeds and lifetimes of 0 make shots that never leave the mouth.
  CheckNumbers({{"fireProjectileSpeed", dragon->fireProjectileSpeed, false},
                {"fireProjectileLifeTime", dragon->fireProjectileLifeTime, false},
                {"fireBreathInterval", dragon->fireBreathInterval, false},
                {"sweepFireInterval", dragon->sweepFireInterval, false},
                {"chargeFireInterval", dragon->chargeFireInterval, false},
                {"lavaSpawnInterval", dragon->lavaSpawnInterval, false},
                {"lavaLifetime", dragon->lavaLifetime, false},
                {"chargeFireLifetime", dragon->chargeFireLifetime, false},
                {"chargeMovementSpeed", dragon->chargeMovementSpeed, false},
                {"animationWaitLimit", dragon->animationWaitLimit, false},
                {"fireBreathCooldown", dragon->fireBreathCooldown, true},
                {"sweepDuration", dragon->sweepDuration, true},
                {"chargeWarningDuration", dragon->chargeWarningDuration, true},
                {"chargeMovementDuration", dragon->chargeMovementDuration, true}},
               ctx, at);
  // Written as a negated range because comparisons with NaN are false: NaN fails the inner test
  // and is reported, while "below 0 or above 1" would let it through. Both 0 and 1 are accepted.
  if (!(dragon->phase2HpPercent >= 0.0f && dragon->phase2HpPercent <= 1.0f)) {
    char text[96];
    std::snprintf(text, sizeof text, "phase2HpPercent %g must lie between 0 and 1",
                  static_cast<double>(dragon->phase2HpPercent));
    ctx.ProblemAt(at, text);
  }
  const struct {
    const char* name;
    int32_t value;
    int32_t most;
  } counts[] = {{"fireProjectilesPerShot", dragon->fireProjectilesPerShot, 64},
                {"chargesCount", dragon->chargesCount, 20},
                {"lavaCount", dragon->lavaCount, 40},
                {"phase2SummonsCount", dragon->phase2SummonsCount, 20}};
  // Both ends are allowed, so a count of 0 passes and simply asks for none. A lavaCount of 41 is
  // reported as "lavaCount 41 must lie between 0 and 40".
  for (const auto& count : counts) {
    if (count.value >= 0 && count.value <= count.most) continue;
    ctx.ProblemAt(at, std::string(count.name) + " " + std::to_string(count.value) + " must lie between 0 and " +
                          std::to_string(count.most));
  }
  const Engine::GameObject* shot = dragon->fireProjectilePrefab.Get();
  // The null test must stay first, since the component lookup goes through the pointer. Only the
  // presence of the component is checked, not the numbers inside the shot template.
  if (shot == nullptr || shot->GetComponent<Enemy::SimpleEnemyProjectileBehavior>() == nullptr) {
    ctx.ProblemAt(at, "fireProjectilePrefab must name a template with a SimpleEnemyProjectileBehavior on its root");
  }
  CheckPatchTemplate(dragon->larvaPrefab.Get(), "larvaPrefab", ctx, at);
  CheckPatchTemplate(dragon->chargeLarvaPrefab.Get(), "chargeLarvaPrefab", ctx, at);
  if (!dragon->chargeSprite.IsValid()) ctx.ProblemAt(at, "chargeSprite must name the charge's stripe");
}

}  // namespace Brannoch
