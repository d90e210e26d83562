#pragma once
// One frame of the damage numbers' animation, for text i of the active set:
// its age, whether its life is over, and where and how large it is drawn.
// The job reads the sample table, the spawn times and world positions and
// writes only entry i of the two outputs, so batches never share a write.
// Plain data and a pure function: the manager runs it on the job system, a
// test runs it directly.
#include <cstdint>

#include "engine/math/Vector.h"
#include "game/ui/CurveSampleTable.h"
#include "game/ui/TextAnimationParameters.h"

namespace Brannoch::UI {

struct IndicatorJob {
  // Views of the manager's arrays, taken just before scheduling.
  const CurveSampleTable* samples = nullptr;
  const float* spawnTimes = nullptr;                       // seconds of scaled game time, from the manager's epoch
  const Engine::Vec2* worldPositions = nullptr;            // world units
  TextAnimationParameters* animationParameters = nullptr;  // output
  uint8_t* isFinished = nullptr;                           // output: 1 once the age reaches the duration

  float viewProjMatrix[16] = {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1};  // column-major, world to clip
  float duration = 1.0f;                                                        // seconds
  float invertedDuration = 1.0f;                                                // 1 / duration
  float time = 0.0f;                                                            // now, on the spawn times' clock
  float maxY = 0.0f;                                                            // canvas units
  float maxScale = 1.0f;

  void Run(int i) const;
};

// Where a world point lies in the camera's view, 0..1 from the bottom-left;
// outside 0..1 when it is off screen (texts keep following it there).
Engine::Vec2 WorldToViewport(const float viewProj[16], Engine::Vec2 world);

}  // namespace Brannoch::UI
