#include "game/ui/IndicatorJob.h"

#include <cmath>

namespace Brannoch::UI {

Engine::Vec2 WorldToViewport(const float m[16], Engine::Vec2 p) {
  const float cx = m[0] * p.x + m[4] * p.y + m[12];
  const float cy = m[1] * p.x + m[5] * p.y + m[13];
  float cw = m[3] * p.x + m[7] * p.y + m[15];
  // A degenerate matrix would divide by zero; an orthographic camera always has w = 1.
  if (!(std::abs(cw) > 1e-12f)) cw = 1.0f;
  return {cx / cw * 0.5f + 0.5f, cy / cw * 0.5f + 0.5f};
}

void IndicatorJob::Run(int i) const {
  const float age = time - spawnTimes[i];
  // The life is compared in seconds: age x (1 / duration) can round below 1
  // at the very frame the life ends and keep a finished text one frame more.
  isFinished[i] = age >= duration ? 1 : 0;
  const CurveSample s = samples->Evaluate(age * invertedDuration);
  TextAnimationParameters& out = animationParameters[i];
  out.scale = s.scale * maxScale;
  out.positionY = s.position * maxY;
  out.anchor = WorldToViewport(viewProjMatrix, worldPositions[i]);
  out.alpha = s.alpha;
}

}  // namespace Brannoch::UI
