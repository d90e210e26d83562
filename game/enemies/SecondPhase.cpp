/*
 * Holds the authored limits of a boss's second phase and the one-way switch into it, which Enters
 * flips and Reset undoes for a new life.
 */
#include "game/enemies/SecondPhase.h"

#include "engine/animation/Animator.h"
#include "game/enemies/AuthoredChecks.h"

namespace Brannoch::Enemy {

namespace {

constexpr const char* SECOND_PHASE = "SecondPhase";

// Animators without the parameter are left alone, so such a boss still changes phase, just without
// showing it.
void ShowPhase(Engine::Animator* animator, bool second) {
  if (animator != nullptr && animator->HasParameter(SECOND_PHASE)) animator->SetBool(SECOND_PHASE, second);
}

}  // namespace

void SecondPhase::Check(Engine::ReadContext& ctx) {
  ctx.Push("secondPhase");
  RequireAbove(ctx, "belowHealth", belowHealth, 0.0f, 0.0f, true);
  if (belowHealth > 1.0f) {
    ctx.Push("belowHealth");
    ctx.Problem("belowHealth is a share of the boss's hit points, at most 1; using 1");
    ctx.Pop();
    belowHealth = 1.0f;
  }
  RequireAbove(ctx, "speedMultiplier", speedMultiplier, 0.0f, 1.0f);
  RequireAbove(ctx, "cooldownMultiplier", cooldownMultiplier, 0.0f, 1.0f);
  ctx.Pop();
}

void PhaseTracker::Reset(Engine::Animator* animator) {
  inSecond_ = false;
  ShowPhase(animator, false);
}

bool PhaseTracker::Enters(const SecondPhase& phase, float hp, float maxHP, Engine::Animator* animator) {
  // The limit itself counts: a share of 0.5 with 200 max HP switches at exactly 100. Healing
  // doesn't switch back.
  if (inSecond_ || !phase.Reached(hp, maxHP)) return false;
  inSecond_ = true;
  ShowPhase(animator, true);
  return true;
}

}  // namespace Brannoch::Enemy
