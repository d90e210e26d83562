/*
 * Registers the void's components and checks the authored values of caster bosses as content is
 * read. CheckCasterBoss looks for the two caster behaviours on a boss and passes what it finds to
 * CheckMagicWave or CheckVoid, which share CheckShot. Problems go to the read context with the
 * path of the object at fault; the checks change nothing and mostly carry on, so one read can
 * report several mistakes.
 */
#include "game/bosses/void/VoidTypes.h"

#include <cmath>
#include <cstdio>

#include "engine/content/TypeRegistry.h"
#include "engine/core/Fields.h"
#include "engine/core/GameObject.h"
#include "game/bosses/void/VoidBehavior.h"
#include "game/bosses/void/VoidBlackHoleBehavior.h"
#include "game/enemies/EnemyMagicWaveBehavior.h"
#include "game/enemies/SimpleEnemyProjectileBehavior.h"

namespace Brannoch {

namespace {

// NaN fails the comparison and infinity fails isfinite, so both are reported like any other bad
// value.
bool Above0(float v) {
  return v > 0.0f && std::isfinite(v);
}
bool AtLeast0(float v) {
  return v >= 0.0f && std::isfinite(v);
}

void Report(Engine::ReadContext& ctx, const std::string& at, const char* field, float value, const char* rule) {
  // snprintf cuts a longer message to fit. A zero cooldown reads "attackCooldown 0 must be above
  // 0".
  char text[160];
  std::snprintf(text, sizeof text, "%s %g must be %s", field, static_cast<double>(value), rule);
  ctx.ProblemAt(at, text);
}

// A shot that never moves or never ends would hang in the arena for good.
void CheckShot(const Engine::GameObject* shot, const std::string& at, Engine::ReadContext& ctx) {
  // A missing template and a template without the component end in the same message, and there is
  // then nothing further to check.
  const auto* projectile = shot != nullptr ? shot->GetComponent<Enemy::SimpleEnemyProjectileBehavior>() : nullptr;
  if (projectile == nullptr) {
    ctx.ProblemAt(at + "/projectilePrefab", "a caster needs a shot template with a SimpleEnemyProjectileBehavior");
    return;
  }
  if (!Above0(projectile->speed))
    Report(ctx, at + "/projectilePrefab", "the shot's speed", projectile->speed, "above 0");
  if (!Above0(projectile->lifetime)) {
    Report(ctx, at + "/projectilePrefab", "the shot's lifetime", projectile->lifetime, "above 0");
  }
}

void CheckMagicWave(const Enemy::EnemyMagicWaveBehavior& caster, const std::string& at, Engine::ReadContext& ctx) {
  CheckShot(caster.projectilePrefab.Get(), at, ctx);
  if (caster.projectilesCount < 1)
    Report(ctx, at, "projectilesCount", static_cast<float>(caster.projectilesCount), "1 or more");
  if (!Above0(caster.attackCooldown)) Report(ctx, at, "attackCooldown", caster.attackCooldown, "above 0");
  // Summon values count only when summoning is on, so a caster without it may leave them unset. A
  // count or warning of 0 is allowed, a cooldown of 0 is not.
  if (caster.enableSummon) {
    if (!Above0(caster.summonCooldown)) Report(ctx, at, "summonCooldown", caster.summonCooldown, "above 0");
    if (caster.summonedEnemyCount < 0) {
      Report(ctx, at, "summonedEnemyCount", static_cast<float>(caster.summonedEnemyCount), "0 or more");
    }
    if (!AtLeast0(caster.warningDuration)) Report(ctx, at, "warningDuration", caster.warningDuration, "0 or more");
  }
}

void CheckVoid(const Enemy::VoidBehavior& boss, const std::string& at, Engine::ReadContext& ctx) {
  CheckShot(boss.projectilePrefab.Get(), at, ctx);
  // Zero is accepted here: such a hole does no harm by standing in it but still opens, calls
  // shades and fires.
  if (!AtLeast0(boss.blackHoleDamage)) Report(ctx, at, "blackHoleDamage", boss.blackHoleDamage, "0 or more");
  const Engine::GameObject* prefab = boss.blackHolePrefab.Get();
  const auto* hole = prefab != nullptr ? prefab->GetComponent<Enemy::VoidBlackHoleBehavior>() : nullptr;
  if (hole == nullptr) {
    ctx.ProblemAt(at + "/blackHolePrefab", "the void needs a hole template with a VoidBlackHoleBehavior");
    return;
  }
  // No return here, so a bad projectileDamage is reported in the same read.
  if (hole->spriteRenderer.Get() == nullptr) {
    ctx.ProblemAt(at + "/blackHolePrefab", "a black hole needs its spriteRenderer: its box is the hole");
  }
  if (!AtLeast0(hole->projectileDamage)) {
    Report(ctx, at + "/blackHolePrefab", "the hole's projectileDamage", hole->projectileDamage, "0 or more");
  }
}

}  // namespace

void RegisterVoidTypes(Engine::TypeRegistry& registry) {
  registry.RegisterComponent<Enemy::VoidBehavior>();
  registry.RegisterComponent<Enemy::VoidBlackHoleBehavior>();
}

// A boss with neither behaviour passes without a word, and one with both gets both checks.
void CheckCasterBoss(const Engine::GameObject& boss, const std::string& at, Engine::ReadContext& ctx) {
  if (const auto* caster = boss.GetComponent<Enemy::EnemyMagicWaveBehavior>()) CheckMagicWave(*caster, at, ctx);
  if (const auto* theVoid = boss.GetComponent<Enemy::VoidBehavior>()) CheckVoid(*theVoid, at, ctx);
}

}  // namespace Brannoch
