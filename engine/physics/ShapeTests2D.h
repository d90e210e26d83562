#pragma once
// Exact overlap tests between the two shapes the physics layer knows: circles
// and boxes turned by an angle. Everything compares squared distances; no
// square root is taken on the hot path. Touching shapes do not overlap.
#include <cmath>

namespace Engine::Physics {

enum class ShapeKind : unsigned char { Circle = 0, Box = 1 };

// A shape in world space. For a box, (hx, hy) are half extents along its own
// axes (c, s) = (cos, sin) of its rotation; for a circle only r counts.
struct WorldShape {
  ShapeKind kind = ShapeKind::Circle;
  float x = 0.0f, y = 0.0f;
  float r = 0.0f;
  float hx = 0.0f, hy = 0.0f;
  float c = 1.0f, s = 0.0f;
};

inline bool CircleCircle(float ax, float ay, float ar, float bx, float by, float br) {
  const float dx = bx - ax, dy = by - ay, rr = ar + br;
  return dx * dx + dy * dy < rr * rr;
}

// Circle against a turned box: the circle centre in the box's frame, clamped
// to the box, is the nearest point.
inline bool CircleBox(float cx, float cy, float cr, const WorldShape& box) {
  const float dx = cx - box.x, dy = cy - box.y;
  const float lx = dx * box.c + dy * box.s;
  const float ly = -dx * box.s + dy * box.c;
  const float qx = std::fmax(-box.hx, std::fmin(lx, box.hx));
  const float qy = std::fmax(-box.hy, std::fmin(ly, box.hy));
  const float ex = lx - qx, ey = ly - qy;
  return ex * ex + ey * ey < cr * cr;
}

// Separating axes of two turned boxes: their four edge normals.
inline bool BoxBox(const WorldShape& a, const WorldShape& b) {
  const float dx = b.x - a.x, dy = b.y - a.y;
  const float axes[4][2] = {{a.c, a.s}, {-a.s, a.c}, {b.c, b.s}, {-b.s, b.c}};
  for (const auto& axis : axes) {
    const float ax = axis[0], ay = axis[1];
    const float ra = a.hx * std::fabs(a.c * ax + a.s * ay) + a.hy * std::fabs(-a.s * ax + a.c * ay);
    const float rb = b.hx * std::fabs(b.c * ax + b.s * ay) + b.hy * std::fabs(-b.s * ax + b.c * ay);
    if (std::fabs(dx * ax + dy * ay) >= ra + rb) return false;
  }
  return true;
}

inline bool Overlap(const WorldShape& a, const WorldShape& b) {
  if (a.kind == ShapeKind::Circle) {
    return b.kind == ShapeKind::Circle ? CircleCircle(a.x, a.y, a.r, b.x, b.y, b.r) : CircleBox(a.x, a.y, a.r, b);
  }
  return b.kind == ShapeKind::Circle ? CircleBox(b.x, b.y, b.r, a) : BoxBox(a, b);
}

// A point counts as inside when it is strictly inside or on the edge.
inline bool ContainsPoint(const WorldShape& a, float px, float py) {
  const float dx = px - a.x, dy = py - a.y;
  if (a.kind == ShapeKind::Circle) return dx * dx + dy * dy <= a.r * a.r;
  const float lx = dx * a.c + dy * a.s, ly = -dx * a.s + dy * a.c;
  return std::fabs(lx) <= a.hx && std::fabs(ly) <= a.hy;
}

}  // namespace Engine::Physics
