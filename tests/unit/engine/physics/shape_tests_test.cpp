// The exact overlap tests against hand-computed cases, touching included.
#include <gtest/gtest.h>

#include <cmath>

#include "engine/physics/ShapeTests2D.h"

namespace {

using Engine::Physics::ShapeKind;
using Engine::Physics::WorldShape;

// Builds circles and boxes as WorldShape values and checks Overlap and ContainsPoint against cases
// worked out by hand. The two differ at the boundary: circles that only touch do not overlap,
// while a point on the edge counts as inside.
WorldShape Circle(float x, float y, float r) { return {ShapeKind::Circle, x, y, r, 0, 0, 1, 0}; }
// hx and hy are half extents. The angle is stored as its cosine and sine, so an unturned box holds
// 1 and 0, the same values Circle passes.
WorldShape Box(float x, float y, float hx, float hy, float degrees = 0) {
  const float rad = degrees * 3.14159265f / 180.0f;
  return {ShapeKind::Box, x, y, 0, hx, hy, std::cos(rad), std::sin(rad)};
}

struct OverlapCase {
  const char* name;
  WorldShape a, b;
  bool overlap;
};

TEST(ShapeTests, OverlapTable) {
  // A box of half extent 1 turned by 45 degrees reaches 1.414 along x. Centred at 2.3 it starts at
  // 0.886, inside the other box's side at 1; centred at 2.5 it starts at 1.086 and misses.
  const OverlapCase cases[] = {
      {"circles apart", Circle(0, 0, 1), Circle(3, 0, 1), false},
      {"circles touching", Circle(0, 0, 1), Circle(2, 0, 1), false},
      {"circles overlapping", Circle(0, 0, 1), Circle(1.9f, 0, 1), true},
      {"circle inside circle", Circle(0, 0, 5), Circle(1, 1, 0.1f), true},
      {"circle near box side", Circle(1.4f, 0, 0.5f), Box(0, 0, 1, 1), true},
      {"circle off box corner", Circle(1.4f, 1.4f, 0.5f), Box(0, 0, 1, 1), false},  // 0.566 from the corner
      {"circle at turned box corner", Circle(1.3f, 0, 0.2f), Box(0, 0, 1, 1, 45), true},  // corner at 1.414
      {"circle beside turned box", Circle(1.3f, 1.3f, 0.3f), Box(0, 0, 1, 1, 45), false},
      {"boxes overlapping", Box(0, 0, 1, 1), Box(1.5f, 0.5f, 1, 1), true},
      {"boxes apart", Box(0, 0, 1, 1), Box(2.5f, 0, 1, 1), false},
      {"turned box reaching over the gap", Box(0, 0, 1, 1), Box(2.3f, 0, 1, 1, 45), true},
      {"turned box short of the gap", Box(0, 0, 1, 1), Box(2.5f, 0, 1, 1, 45), false},
      {"thin boxes crossing", Box(0, 0, 2, 0.1f), Box(0, 0, 2, 0.1f, 90), true},
  };
  for (const OverlapCase& c : cases) {
    EXPECT_EQ(Engine::Physics::Overlap(c.a, c.b), c.overlap) << c.name;
    // The answer must not depend on which shape comes first, which matters most for the mixed
    // circle and box pairs.
    EXPECT_EQ(Engine::Physics::Overlap(c.b, c.a), c.overlap) << c.name << " (swapped)";
  }
}

TEST(ShapeTests, PointsOnTheEdgeAreInside) {
  EXPECT_TRUE(Engine::Physics::ContainsPoint(Circle(0, 0, 1), 1, 0));
  EXPECT_FALSE(Engine::Physics::ContainsPoint(Circle(0, 0, 1), 0.8f, 0.8f));
  EXPECT_TRUE(Engine::Physics::ContainsPoint(Box(0, 0, 1, 1, 45), 0, 1.4f));
  // Along the turned box's own axis this point lies 1.273 out, past the side at 1, though an
  // unturned box would contain it.
  EXPECT_FALSE(Engine::Physics::ContainsPoint(Box(0, 0, 1, 1, 45), 0.9f, 0.9f));
}

}  // namespace
