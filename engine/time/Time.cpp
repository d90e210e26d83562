/*
 * Answers time queries from the current world's TimeState, looked up afresh on each call.
 * DeltaTime and TimeSinceStart switch to the fixed-step values while inFixedStep is set, so the
 * same gameplay code works in both updates. Without a world, getters return constants and setters
 * do nothing.
 */
#include "engine/time/Time.h"

#include <cmath>
#include <string>

#include "engine/log/Log.h"
#include "engine/scene/World.h"

namespace Engine::Time {
namespace {
const TimeState* State() {
  World* w = World::Current();
  return w != nullptr ? &w->GetTime() : nullptr;
}
}  // namespace

float DeltaTime() {
  const TimeState* t = State();
  if (t == nullptr) return 0.0f;
  return t->inFixedStep ? t->fixedDeltaTime : t->deltaTime;
}
float UnscaledDeltaTime() {
  const TimeState* t = State();
  return t != nullptr ? t->unscaledDeltaTime : 0.0f;
}
// Without a world, this and the getters for scale and frame rate give the TimeState defaults
// rather than 0.
float FixedDeltaTime() {
  const TimeState* t = State();
  return t != nullptr ? t->fixedDeltaTime : 0.02f;
}
double TimeSinceStart() {
  const TimeState* t = State();
  if (t == nullptr) return 0.0;
  return t->inFixedStep ? t->fixedTime : t->time;
}
double UnscaledTimeSinceStart() {
  const TimeState* t = State();
  return t != nullptr ? t->unscaledTime : 0.0;
}
float TimeScale() {
  const TimeState* t = State();
  return t != nullptr ? t->timeScale : 1.0f;
}
void SetTimeScale(float scale) {
  World* w = World::Current();
  if (w == nullptr) return;
  // NaN < 0 is false, so the sign test alone would let NaN through. Infinity is refused too; 0 is
  // accepted.
  if (!std::isfinite(scale) || scale < 0.0f) {
    Log::Write(LogLevel::Warning, "time.bad_scale", "time scale " + std::to_string(scale) + " refused; kept the old one");
    return;
  }
  w->GetTime().timeScale = scale;
}
uint64_t FrameCount() {
  const TimeState* t = State();
  return t != nullptr ? t->frameCount : 0;
}
int TargetFrameRate() {
  const TimeState* t = State();
  return t != nullptr ? t->targetFrameRate : 60;
}
void SetTargetFrameRate(int fps) {
  if (World* w = World::Current()) w->GetTime().targetFrameRate = fps;
}

}  // namespace Engine::Time
