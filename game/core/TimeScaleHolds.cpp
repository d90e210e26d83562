/*
 * Stops and restarts the current world's clock by keeping a list of holder addresses and deriving
 * the time scale from it. Take, Release and ReleaseAll edit the list first and apply the scale
 * afterwards, so the scale follows from who is left rather than from who called last. The list is
 * looked up in the world's services on each call, and without a world the queries report no holds.
 */
#include "game/core/TimeScaleHolds.h"

#include <algorithm>

#include "engine/log/Log.h"
#include "engine/scene/World.h"
#include "engine/time/Time.h"

namespace Brannoch {

namespace {

TimeScaleHolds::Holders* CurrentHolders() {
  Engine::World* world = Engine::World::Current();
  if (world == nullptr) return nullptr;
  return &world->Services().GetOrAdd<TimeScaleHolds::Holders>();
}

void Apply(const TimeScaleHolds::Holders& holders) {
  Engine::Time::SetTimeScale(holders.list.empty() ? 1.0f : 0.0f);
}

}  // namespace

void TimeScaleHolds::Take(const void* holder) {
  Holders* holders = CurrentHolders();
  if (holders == nullptr || holder == nullptr) {
    Engine::Log::Write(Engine::LogLevel::Warning, "time.hold_without_world",
                       "TimeScaleHolds: a hold was taken with no world or no holder; ignored");
    return;
  }
  // A second take by the same holder adds no entry, so one Release lets it go.
  if (std::find(holders->list.begin(), holders->list.end(), holder) == holders->list.end()) {
    holders->list.push_back(holder);
  }
  Apply(*holders);
}

void TimeScaleHolds::Release(const void* holder) {
  Holders* holders = CurrentHolders();
  if (holders == nullptr) return;
  const auto found = std::find(holders->list.begin(), holders->list.end(), holder);
  // A holder not in the list leaves before Apply, so a stray release does not touch the time
  // scale.
  if (found == holders->list.end()) return;
  holders->list.erase(found);
  Apply(*holders);
}

void TimeScaleHolds::ReleaseAll() {
  Holders* holders = CurrentHolders();
  if (holders == nullptr) return;
  holders->list.clear();
  Apply(*holders);
}

bool TimeScaleHolds::IsHeld() {
  return HoldCount() > 0;
}

bool TimeScaleHolds::IsHeldBy(const void* holder) {
  const Holders* holders = CurrentHolders();
  return holders != nullptr && std::find(holders->list.begin(), holders->list.end(), holder) != holders->list.end();
}

int32_t TimeScaleHolds::HoldCount() {
  const Holders* holders = CurrentHolders();
  return holders != nullptr ? static_cast<int32_t>(holders->list.size()) : 0;
}

}  // namespace Brannoch
