// Crowd separation on the scene alone: packed crowds part until no two
// members overlap much, wherever they stand, by capped pushes, the same way
// on every run.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <vector>

#include "engine/physics/PhysicsScene2D.h"

namespace {

using Engine::Physics::PhysicsScene2D;
using Engine::Physics::ProxyId;
using Engine::Physics::ShapeKind;
using Engine::Physics::WorldShape;

constexpr int CROWD = 7;
constexpr float RADIUS = 0.3f;

WorldShape Circle(float x, float y, float r = RADIUS) { return {ShapeKind::Circle, x, y, r, 0, 0, 1, 0}; }

struct Crowd {
  PhysicsScene2D scene;
  std::vector<ProxyId> ids;

  Crowd() {
    scene.SetAllLayersCollide(false);
    scene.SetSeparation(CROWD, true);
  }
  void Add(float x, float y, int layer = CROWD) { ids.push_back(scene.Create({Circle(x, y), layer})); }
  // A square of side `side` filled from a fixed sequence, so every run starts alike.
  void Pack(int count, float cx, float cy, float side) {
    uint32_t state = 12345u;
    auto next = [&] {
      state = state * 1664525u + 1013904223u;
      return static_cast<float>(state >> 8) / 16777216.0f - 0.5f;
    };
    for (int i = 0; i < count; ++i) {
      const float x = next(), y = next();
      Add(cx + x * side, cy + y * side);
    }
  }
  void Step(int steps) {
    for (int i = 0; i < steps; ++i) scene.Step();
  }
  float Closest(size_t from = 0, size_t to = SIZE_MAX) const {
    to = std::min(to, ids.size());
    float closest = 1e9f;
    for (size_t i = from; i < to; ++i) {
      for (size_t j = i + 1; j < to; ++j) {
        const WorldShape& a = scene.Shape(ids[i]);
        const WorldShape& b = scene.Shape(ids[j]);
        closest = std::min(closest, std::hypot(a.x - b.x, a.y - b.y));
      }
    }
    return closest;
  }
};

struct PackCase {
  const char* name;
  int count;
  float x, y, side;
};

TEST(CrowdSeparation, PackedCrowdsPartUntilTheyBarelyOverlap) {
  const PackCase cases[] = {
      {"all on one point", 60, 0, 0, 0},
      {"packed square", 150, 0.5f, -2, 1.5f},
      {"far from the origin, one point", 40, 5000, -3000, 0},
      {"negative corner", 100, -800, -800, 1},
  };
  for (const PackCase& c : cases) {
    SCOPED_TRACE(c.name);
    Crowd crowd;
    crowd.Pack(c.count, c.x, c.y, c.side);
    crowd.Step(900);
    // Diameter 0.6: a soft push leaves a little overlap, never a stack.
    EXPECT_GT(crowd.Closest(), 0.45f);
  }
}

TEST(CrowdSeparation, ClumpsFarApartEachPart) {
  // The grid spans both clumps; it must widen its cells rather than grow without bound.
  Crowd crowd;
  crowd.Pack(50, -3000, 0, 0.5f);
  crowd.Pack(50, 3000, 2000, 0.5f);
  crowd.Step(900);
  EXPECT_GT(crowd.Closest(0, 50), 0.45f);
  EXPECT_GT(crowd.Closest(50, 100), 0.45f);
}

TEST(CrowdSeparation, PushesAreCappedAndOnlySeparatedLayersMove) {
  Crowd crowd;
  crowd.Pack(80, 0, 0, 0.2f);
  crowd.Add(0, 0, 3);  // another layer, right in the middle
  crowd.Add(0.01f, 0, 3);
  const float maxPush = crowd.scene.Separation().maxPush;
  for (int step = 0; step < 20; ++step) {
    crowd.scene.Step();
    for (ProxyId id : crowd.scene.Moved()) {
      const Engine::Vec2 d = crowd.scene.Displacement(id);
      EXPECT_LE(std::hypot(d.x, d.y), maxPush * 1.0001f);
      EXPECT_EQ(crowd.scene.Layer(id), CROWD);
    }
  }
  EXPECT_EQ(crowd.scene.Shape(crowd.ids[80]).x, 0.0f);
  EXPECT_EQ(crowd.scene.Shape(crowd.ids[81]).x, 0.01f);
}

TEST(CrowdSeparation, TheSameCrowdPartsTheSameWay) {
  Crowd a, b;
  a.Pack(300, 1, 1, 2);
  b.Pack(300, 1, 1, 2);
  a.Step(120);
  b.Step(120);
  for (size_t i = 0; i < a.ids.size(); ++i) {
    const WorldShape& sa = a.scene.Shape(a.ids[i]);
    const WorldShape& sb = b.scene.Shape(b.ids[i]);
    ASSERT_EQ(std::memcmp(&sa.x, &sb.x, sizeof(float)), 0) << i;
    ASSERT_EQ(std::memcmp(&sa.y, &sb.y, sizeof(float)), 0) << i;
  }
}

}  // namespace
