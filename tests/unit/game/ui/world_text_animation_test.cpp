// The damage numbers' curve table and one frame of their animation job, on
// plain data: what a text's age gives (scale, rise, fade, when its life is
// over) and where a world point lands in the view.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <limits>

#include "game/ui/CurveSampleTable.h"
#include "game/ui/IndicatorJob.h"

namespace {

using namespace Brannoch;
using Brannoch::UI::CurveSample;
using Brannoch::UI::CurveSampleTable;
using Brannoch::UI::IndicatorJob;
using Brannoch::UI::TextAnimationParameters;

Easing::EasingCurve Line(float from, float to) {
  return {{{0.0f, from, to - from, to - from}, {1.0f, to, to - from, to - from}}};
}

TEST(CurveSampleTableTest, SamplesTheCurvesAndInterpolatesBetweenSamples) {
  CurveSampleTable table;
  table.Build(Line(0.0f, 2.0f), Line(1.0f, 0.0f), Line(1.0f, 0.0f));
  struct Case {
    float age;
    CurveSample expected;
  };
  const Case cases[] = {
      {0.0f, {0.0f, 1.0f, 1.0f}},
      {1.0f, {2.0f, 0.0f, 0.0f}},
      {0.5f, {1.0f, 0.5f, 0.5f}},
      {0.3f, {0.6f, 0.7f, 0.7f}},                                     // between samples 14 and 15
      {-2.0f, {0.0f, 1.0f, 1.0f}},                                    // before birth: the first sample
      {7.0f, {2.0f, 0.0f, 0.0f}},                                     // past the end: the last
      {std::numeric_limits<float>::quiet_NaN(), {2.0f, 0.0f, 0.0f}},  // a non-number is the end
      {std::numeric_limits<float>::infinity(), {2.0f, 0.0f, 0.0f}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.age);
    const CurveSample s = table.Evaluate(c.age);
    EXPECT_NEAR(s.scale, c.expected.scale, 1e-5f);
    EXPECT_NEAR(s.position, c.expected.position, 1e-5f);
    EXPECT_NEAR(s.alpha, c.expected.alpha, 1e-5f);
  }
}

TEST(CurveSampleTableTest, AHumpIsKeptBetweenItsSamples) {
  // A pop that peaks between two sample points is read off the straight line
  // between them, never beyond the curve's own range.
  Easing::EasingCurve pop{
      {{0.0f, 0.0f, 0.0f, 0.0f}, {0.1f, 1.4f, 0.0f, 0.0f}, {0.3f, 1.0f, 0.0f, 0.0f}, {1.0f, 1.0f, 0.0f, 0.0f}}};
  CurveSampleTable table;
  table.Build(pop, Line(0.0f, 1.0f), {});
  float highest = 0.0f;
  for (int i = 0; i <= 1000; ++i) highest = std::max(highest, table.Evaluate(static_cast<float>(i) / 1000.0f).scale);
  EXPECT_LE(highest, 1.4f + 1e-5f);
  EXPECT_GT(highest, 1.35f);
  EXPECT_NEAR(table.Evaluate(0.6f).scale, 1.0f, 1e-5f);
}

TEST(CurveSampleTableTest, AnUnauthoredFadeKeepsTheTextOpaqueAndBrokenValuesReadAsDefaults) {
  const float huge = std::numeric_limits<float>::max();
  // Tangents this steep overflow the Hermite sum to infinity between the keys.
  Easing::EasingCurve broken{{{0.0f, 0.0f, huge, huge}, {1.0f, 0.0f, huge, huge}}};
  CurveSampleTable table;
  table.Build(broken, broken, {});
  for (int i = 0; i < CurveSampleTable::SAMPLE_COUNT; ++i) {
    SCOPED_TRACE(i);
    EXPECT_TRUE(std::isfinite(table[i].scale));
    EXPECT_TRUE(std::isfinite(table[i].position));
    EXPECT_EQ(table[i].alpha, 1.0f);
  }
  table.Build(broken, broken, broken);
  for (int i = 0; i < CurveSampleTable::SAMPLE_COUNT; ++i) EXPECT_TRUE(std::isfinite(table[i].alpha)) << i;
}

// An orthographic view 16 x 9 units wide centred on (cx, cy), as Camera::ViewProjection builds it.
void View(float m[16], float cx, float cy) {
  for (int i = 0; i < 16; ++i) m[i] = 0.0f;
  const float w = 16.0f, h = 9.0f, x = cx - w / 2, y = cy - h / 2;
  m[0] = 2.0f / w;
  m[5] = 2.0f / h;
  m[10] = 1.0f;
  m[12] = -(2.0f * x + w) / w;
  m[13] = -(2.0f * y + h) / h;
  m[15] = 1.0f;
}

TEST(IndicatorJobTest, AgeGivesTheCurvesAndTheLifeEndsAtTheDurationExactly) {
  CurveSampleTable table;
  table.Build(Line(0.0f, 1.0f), Line(0.0f, 1.0f), Line(1.0f, 0.0f));
  // With a life of 0.85 s, an age of exactly 0.85 x (1 / 0.85) rounds to
  // just below 1 in floats: the life must end all the same.
  constexpr float DURATION = 0.85f;
  const float ages[] = {0.0f, 0.2f, 0.5f, 0.84f, DURATION, 3.0f, -2.0f};
  constexpr int COUNT = 7;
  float spawnTimes[COUNT];
  Engine::Vec2 positions[COUNT];
  TextAnimationParameters out[COUNT];
  uint8_t finished[COUNT];
  IndicatorJob job;
  job.samples = &table;
  job.spawnTimes = spawnTimes;
  job.worldPositions = positions;
  job.animationParameters = out;
  job.isFinished = finished;
  View(job.viewProjMatrix, 0.0f, 0.0f);
  job.duration = DURATION;
  job.invertedDuration = 1.0f / DURATION;
  job.maxY = 120.0f;
  job.maxScale = 1.5f;
  job.time = 0.0f;
  for (int i = 0; i < COUNT; ++i) {
    spawnTimes[i] = -ages[i];
    finished[i] = 9;
  }
  ASSERT_LT(DURATION * job.invertedDuration, 1.0f) << "the case this test is about";
  for (int i = 0; i < COUNT; ++i) {
    SCOPED_TRACE(ages[i]);
    job.Run(i);
    const float a = std::clamp(ages[i] / DURATION, 0.0f, 1.0f);
    EXPECT_EQ(finished[i], ages[i] >= DURATION ? 1 : 0);
    EXPECT_NEAR(out[i].scale, 1.5f * a, 1e-4f);
    EXPECT_NEAR(out[i].positionY, 120.0f * a, 1e-2f);
    EXPECT_NEAR(out[i].alpha, 1.0f - a, 1e-4f);
  }
}

TEST(IndicatorJobTest, WorldPointsMapIntoTheViewAndKeepFollowingItOffScreen) {
  float m[16];
  struct Case {
    Engine::Vec2 camera, world, viewport;
  };
  const Case cases[] = {
      {{0, 0}, {0, 0}, {0.5f, 0.5f}},    {{0, 0}, {-8, -4.5f}, {0.0f, 0.0f}},
      {{0, 0}, {8, 4.5f}, {1.0f, 1.0f}}, {{3, -2}, {3, -2}, {0.5f, 0.5f}},  // the view moved with its target
      {{0, 0}, {16, 0}, {1.5f, 0.5f}},                                      // off screen to the right: still mapped
      {{0, 0}, {0, -9}, {0.5f, -0.5f}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.world.x << "," << c.world.y);
    View(m, c.camera.x, c.camera.y);
    const Engine::Vec2 v = UI::WorldToViewport(m, c.world);
    EXPECT_NEAR(v.x, c.viewport.x, 1e-5f);
    EXPECT_NEAR(v.y, c.viewport.y, 1e-5f);
  }
  float zero[16] = {};
  const Engine::Vec2 v = UI::WorldToViewport(zero, {1, 1});
  EXPECT_TRUE(std::isfinite(v.x) && std::isfinite(v.y)) << "a degenerate view divides by nothing";
}

}  // namespace
