#include "apps/brannoch-tool/BotSteering.h"

#include <algorithm>
#include <array>

namespace Tool {

BotSteering::BotSteering(const BotSteeringDef& def) : def_(def) {
  random_.Seed(def.seed);
}

Engine::Vec2 BotSteering::Steer(const BotView& view, double gameTime) {
  if (!started_) {
    started_ = true;
    home_ = view.hero;
    lastHero_ = view.hero;
    nextTurn_ = gameTime;
  }
  Engine::Vec2 escape;
  if (!view.telegraphs.empty()) escape = Dodge(view);
  if (escape.SqrMagnitude() == 0.0f && view.objective != nullptr &&
      !EnemyWithin(view, def_.dangerRadius * def_.objectiveNerve)) {
    // A quest leads on through the horde; only what is at arm's length turns it away.
    const Engine::Vec2 toObjective = *view.objective - view.hero;
    if (toObjective.SqrMagnitude() > 1e-6f) {
      fledLastFrame_ = false;
      return toObjective.Normalized();
    }
  }
  if (escape.SqrMagnitude() == 0.0f && !view.enemies.empty()) escape = Flee(view);
  if (escape.SqrMagnitude() > 0.0f) {
    if (fledLastFrame_ && (view.hero - fledFrom_).SqrMagnitude() < 1e-8f) slideUntil_ = gameTime + def_.slideSeconds;
    fledLastFrame_ = true;
    fledFrom_ = view.hero;
    // Along the fence and a little inward, so the step is one the fence takes.
    return gameTime < slideUntil_ ? escape.Normalized().Rotated(110.0f) : escape.Normalized();
  }
  fledLastFrame_ = false;
  if (!view.gems.empty()) {
    const auto nearest = std::min_element(view.gems.begin(), view.gems.end(), [&](Engine::Vec2 a, Engine::Vec2 b) {
      return (a - view.hero).SqrMagnitude() < (b - view.hero).SqrMagnitude();
    });
    const Engine::Vec2 toGem = (*nearest - view.hero).Normalized();
    if (toGem.SqrMagnitude() > 0.0f) return toGem;
  }
  return Wander(view.hero, gameTime);
}

bool BotSteering::EnemyWithin(const BotView& view, float radius) {
  const float r2 = radius * radius;
  for (Engine::Vec2 enemy : view.enemies) {
    if ((enemy - view.hero).SqrMagnitude() < r2) return true;
  }
  return false;
}

// Out of every telegraph the hero stands in (or at the edge of), each
// pushing from its centre the harder the deeper the hero is in it.
Engine::Vec2 BotSteering::Dodge(const BotView& view) const {
  Engine::Vec2 out;
  for (const Brannoch::Telegraph& t : view.telegraphs) {
    const Engine::Vec2 from = view.hero - t.center;
    const float distance = from.Magnitude();
    const float reach = t.radius + def_.telegraphMargin;
    if (distance >= reach) continue;
    const float depth = (reach - distance) / reach;
    out += (distance > 1e-4f ? from / distance : Engine::Vec2{1, 0}) * depth;
  }
  return out;
}

// Each of the nearest enemies inside the danger radius pushes with a weight
// that grows as it closes in (1/distance), so the hero slips between two far
// ones but never walks into a near one.
Engine::Vec2 BotSteering::Flee(const BotView& view) const {
  constexpr size_t MAX_COUNTED = 32;
  const size_t counted =
      std::min<size_t>({view.enemies.size(), static_cast<size_t>(std::max(def_.nearestEnemies, 0)), MAX_COUNTED});
  std::array<float, MAX_COUNTED> nearestSqr{};
  std::array<Engine::Vec2, MAX_COUNTED> nearest{};
  size_t held = 0;
  const float dangerSqr = def_.dangerRadius * def_.dangerRadius;
  for (Engine::Vec2 enemy : view.enemies) {
    const float d = (enemy - view.hero).SqrMagnitude();
    if (d >= dangerSqr || counted == 0) continue;
    // Insertion into a short sorted list: the nearest `counted`, no allocation.
    if (held == counted && d >= nearestSqr[held - 1]) continue;
    size_t at = held < counted ? held++ : held - 1;
    while (at > 0 && nearestSqr[at - 1] > d) {
      nearestSqr[at] = nearestSqr[at - 1];
      nearest[at] = nearest[at - 1];
      --at;
    }
    nearestSqr[at] = d;
    nearest[at] = enemy;
  }
  Engine::Vec2 away;
  for (size_t i = 0; i < held; ++i) {
    const Engine::Vec2 from = view.hero - nearest[i];
    const float distance = from.Magnitude();
    // One standing exactly on the hero gives no direction: any way out will do.
    away += distance > 1e-4f ? from / (distance * distance) : Engine::Vec2{1, 0};
  }
  return away;
}

Engine::Vec2 BotSteering::Wander(Engine::Vec2 hero, double gameTime) {
  const bool still = (hero - lastHero_).SqrMagnitude() < 1e-10f;
  lastHero_ = hero;
  if (!still) {
    stuckSince_ = -1.0;
  } else if (stuckSince_ < 0.0) {
    stuckSince_ = gameTime;
  }
  const Engine::Vec2 fromHome = hero - home_;
  if (stuckSince_ >= 0.0 && gameTime - stuckSince_ >= def_.stuckSeconds) {
    // Walking into something: anywhere but on into it.
    heading_ = heading_.Rotated(random_.Range(90.0f, 270.0f));
    nextTurn_ = gameTime + def_.wanderTurnSeconds;
    stuckSince_ = -1.0;
  } else if (fromHome.SqrMagnitude() > def_.wanderLeash * def_.wanderLeash) {
    // Past the leash and still heading out: back toward the start, a little
    // aside so the walk does not retrace itself. Heading in, it keeps going.
    if (Engine::Vec2::Dot(heading_, fromHome) >= 0.0f) {
      heading_ = (-fromHome).Normalized().Rotated(random_.Range(-30.0f, 30.0f));
    }
    nextTurn_ = gameTime + def_.wanderTurnSeconds;
  } else if (gameTime >= nextTurn_) {
    heading_ = heading_.Rotated(random_.Range(-120.0f, 120.0f));
    nextTurn_ = gameTime + def_.wanderTurnSeconds;
  }
  return heading_;
}

}  // namespace Tool
