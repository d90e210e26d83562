#pragma once
// One line of figures for a world stepped at 60 frames a second: the
// quickest and the mean frame, and the allocations a frame, after warm-up
// frames that let pools, caches and job workers settle.
#include <algorithm>
#include <chrono>
#include <cstdint>
#include <cstdio>

#include "bench/common/AllocationCounter.h"
#include "engine/scene/World.h"

namespace Bench {

struct FrameMeasureSettings {
  int warmUpFrames = 120;
  int measuredFrames = 600;
  int nameWidth = 52;  // the printed name's column
  float deltaTime = 1.0f / 60.0f;
};

template <class PerFrame>
void MeasureFrames(const char* name, Engine::World& world, const FrameMeasureSettings& settings, PerFrame&& perFrame) {
  for (int i = 0; i < settings.warmUpFrames; ++i) {
    perFrame();
    world.Frame(settings.deltaTime);
  }
  double minMs = 1e9, totalMs = 0.0;
  const uint64_t allocationsBefore = Allocations();
  for (int i = 0; i < settings.measuredFrames; ++i) {
    const auto start = std::chrono::steady_clock::now();
    perFrame();
    world.Frame(settings.deltaTime);
    const double ms = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
    minMs = std::min(minMs, ms);
    totalMs += ms;
  }
  const uint64_t allocations = Allocations() - allocationsBefore;
  const double frames = settings.measuredFrames > 0 ? settings.measuredFrames : 1;
  std::printf("%-*s %9.4f ms min %9.4f ms mean %8.3f allocations/frame\n", settings.nameWidth, name, minMs,
              totalMs / frames, static_cast<double>(allocations) / frames);
}

}  // namespace Bench
