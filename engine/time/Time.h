#pragma once
// Frame time as the game reads it. Gameplay uses scaled time; windows that
// stop the game (time scale 0) animate on unscaled time.
#include <cstdint>

namespace Engine {

struct TimeState {
  double time = 0.0;                // scaled seconds since start, at this frame's start
  double unscaledTime = 0.0;        // real seconds since start
  double fixedTime = 0.0;           // scaled time of the current or last fixed step
  float deltaTime = 0.0f;           // scaled seconds of this frame
  float unscaledDeltaTime = 0.0f;   // real seconds of this frame
  float fixedDeltaTime = 0.02f;     // seconds per fixed step
  float maximumDeltaTime = 1.0f / 3.0f;  // a long frame counts as this much (bounds the catch-up)
  float timeScale = 1.0f;           // 0 stops gameplay
  uint64_t frameCount = 0;
  int targetFrameRate = 60;         // frames per second the SDL loop aims at; <= 0 means unlimited
  bool inFixedStep = false;         // true while FixedUpdate and the physics step run
  double fixedAccumulator = 0.0;
};

// Reads the current world's time; everything is 0 when no world exists.
namespace Time {
float DeltaTime();          // the fixed step inside FixedUpdate, like the engines we know
float UnscaledDeltaTime();
float FixedDeltaTime();
double TimeSinceStart();    // scaled
double UnscaledTimeSinceStart();
float TimeScale();
void SetTimeScale(float scale);  // negative or NaN values are refused with a warning
uint64_t FrameCount();
int TargetFrameRate();
void SetTargetFrameRate(int fps);
}  // namespace Time

}  // namespace Engine
