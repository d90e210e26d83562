/*
 * Registers the wasp's component types and checks the numbers her template was given.
 * CheckWaspTemplate puts each value through RequireAbove and then looks at the mine's template;
 * problems go to the read context and the checks go on, so one load can report several.
 */
#include "game/bosses/wasp/WaspTypes.h"

#include <cmath>
#include <cstdio>

#include "engine/content/TypeRegistry.h"
#include "engine/core/GameObject.h"
#include "game/bosses/wasp/HoneyMineBehavior.h"
#include "game/bosses/wasp/QueenWaspBehavior.h"
#include "game/bosses/wasp/QueenWaspEventsHandler.h"

namespace Brannoch {

namespace {

// The test is strict, and NaN and infinity fail it as well. With a floor of 0, the value 0 is
// reported and 0.01 passes.
void RequireAbove(float value, float floor, const char* name, const std::string& at, Engine::ReadContext& ctx) {
  if (std::isfinite(value) && value > floor) return;
  char text[128];
  std::snprintf(text, sizeof text, "the queen wasp's %s %g must be a number above %g", name, static_cast<double>(value),
                static_cast<double>(floor));
  ctx.ProblemAt(at, text);
}

}  // namespace

void RegisterWaspTypes(Engine::TypeRegistry& registry) {
  registry.RegisterComponent<Enemy::HoneyMineBehavior>();
  registry.RegisterComponent<Enemy::QueenWaspBehavior>();
  registry.RegisterComponent<Enemy::QueenWaspEventsHandler>();
}

void CheckWaspTemplate(const Engine::GameObject& boss, const std::string& at, Engine::ReadContext& ctx) {
  const auto* wasp = boss.GetComponent<Enemy::QueenWaspBehavior>();
  if (wasp == nullptr) return;
  // The stripe's length is a share of the warning's time; a dash of no time
  // or speed is no dash; a follow or a volley of nothing stalls her cycle.
  RequireAbove(wasp->chargeWarningDuration, 0.0f, "chargeWarningDuration", at, ctx);
  RequireAbove(wasp->chargeMovementDuration, 0.0f, "chargeMovementDuration", at, ctx);
  RequireAbove(wasp->chargeMovementSpeed, 0.0f, "chargeMovementSpeed", at, ctx);
  RequireAbove(wasp->chargeSpriteDistance, 0.0f, "chargeSpriteDistance", at, ctx);
  RequireAbove(wasp->followingPlayerDuration, 0.0f, "followingPlayerDuration", at, ctx);
  RequireAbove(static_cast<float>(wasp->minesAmount), 0.0f, "minesAmount", at, ctx);
  RequireAbove(static_cast<float>(wasp->attacksCount), 0.0f, "attacksCount", at, ctx);
  // Whole numbers against a floor of -1 let 0 through: a wasp without dashes still has follows and
  // volleys to fill her cycle.
  RequireAbove(static_cast<float>(wasp->chargesCount), -1.0f, "chargesCount", at, ctx);
  // The floor lies just under 0 so that 0 passes the strict test; volleys may come without a
  // pause.
  RequireAbove(wasp->timeBetweenAttacks, -1e-9f, "timeBetweenAttacks", at, ctx);
  const Engine::GameObject* mine = wasp->minePrefab.Get();
  // A missing prefab and one without the component both end as null here, so one message covers
  // both and the radius is read only from a mine that exists.
  const auto* honey = mine != nullptr ? mine->GetComponent<Enemy::HoneyMineBehavior>() : nullptr;
  if (honey == nullptr) {
    ctx.ProblemAt(at, "the queen wasp's minePrefab must be a template with a HoneyMineBehavior on its root");
  } else if (!(std::isfinite(honey->damageRadius) && honey->damageRadius > 0.0f)) {
    ctx.ProblemAt(at, "the queen wasp's mine needs a damageRadius above 0");
  }
}

}  // namespace Brannoch
