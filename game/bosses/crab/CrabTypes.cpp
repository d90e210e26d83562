/*
 * Registers the crab's components with the type registry and checks a boss template while content
 * is read. A bad value is reported as a problem at the template's place and the checks go on, so
 * one load can list several.
 */
#include "game/bosses/crab/CrabTypes.h"

#include <cmath>
#include <cstdio>

#include "engine/content/TypeRegistry.h"
#include "engine/core/GameObject.h"
#include "game/bosses/crab/CrabBehavior.h"
#include "game/bosses/crab/CrabEventsHandler.h"
#include "game/bosses/crab/EarthSpikeBehavior.h"

namespace Brannoch {

namespace {

// The floor itself fails: 0 against a floor of 0 is a problem, 0.01 passes. The isfinite test
// turns away infinity, which the comparison alone would let through.
void RequireAbove(float value, float floor, const char* name, const std::string& at, Engine::ReadContext& ctx) {
  if (std::isfinite(value) && value > floor) return;
  char text[128];
  std::snprintf(text, sizeof text, "the crab's %s %g must be a number above %g", name, static_cast<double>(value),
                static_cast<double>(floor));
  ctx.ProblemAt(at, text);
}

}  // namespace

void RegisterCrabTypes(Engine::TypeRegistry& registry) {
  registry.RegisterComponent<Enemy::EarthSpikeBehavior>();
  registry.RegisterComponent<Enemy::CrabBehavior>();
  registry.RegisterComponent<Enemy::CrabEventsHandler>();
}

void CheckCrabTemplate(const Engine::GameObject& boss, const std::string& at, Engine::ReadContext& ctx) {
  const auto* crab = boss.GetComponent<Enemy::CrabBehavior>();
  if (crab == nullptr) return;
  // Arms growing at no speed never end their wave; spikes with no pause
  // between them are five a frame.
  RequireAbove(crab->spikeSpeed, 0.0f, "spikeSpeed", at, ctx);
  RequireAbove(crab->timeBetweenSpikes, 0.0f, "timeBetweenSpikes", at, ctx);
  RequireAbove(crab->speed, 0.0f, "speed", at, ctx);
  RequireAbove(crab->burrowedMoveSpeed, 0.0f, "burrowedMoveSpeed", at, ctx);
  RequireAbove(crab->burrowedDuration, 0.0f, "burrowedDuration", at, ctx);
  // The count is a whole number, so above 0 means at least one wave.
  RequireAbove(static_cast<float>(crab->chargingWavesCount), 0.0f, "chargingWavesCount", at, ctx);
  const Engine::GameObject* spike = crab->spikePrefab.Get();
  // Missing prefab and prefab without the spike component share one message, since the cure is the
  // same.
  if (spike == nullptr || spike->GetComponent<Enemy::EarthSpikeBehavior>() == nullptr) {
    ctx.ProblemAt(at, "the crab's spikePrefab must be a template with an EarthSpikeBehavior on its root");
  }
}

}  // namespace Brannoch
