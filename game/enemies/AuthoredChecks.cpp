/*
 * Checks authored numbers in place: a good value is left alone, a bad one is reported under its
 * field name and overwritten.
 */
#include "game/enemies/AuthoredChecks.h"

#include <cmath>
#include <cstdio>
#include <string>

namespace Brannoch::Enemy {

namespace {

std::string Number(float value) {
  char text[32];
  std::snprintf(text, sizeof text, "%g", static_cast<double>(value));
  return text;
}

}  // namespace

void RequireAbove(Engine::ReadContext& ctx, const char* name, float& value, float floor, float fallback,
                  bool inclusive) {
  // The finite test is needed because infinity would pass the comparison. With a floor of 0, a
  // value of 0 is refused unless inclusive is set.
  if (std::isfinite(value) && (inclusive ? value >= floor : value > floor)) return;
  ctx.Push(name);
  ctx.Problem(std::string(name) + " " + Number(value) + " must be " + (inclusive ? "at least " : "above ") +
              Number(floor) + "; using " + Number(fallback));
  ctx.Pop();
  value = fallback;
}

void RequireAtLeast(Engine::ReadContext& ctx, const char* name, int32_t& value, int32_t floor, int32_t fallback) {
  if (value >= floor) return;
  ctx.Push(name);
  ctx.Problem(std::string(name) + " " + std::to_string(value) + " must be at least " + std::to_string(floor) +
              "; using " + std::to_string(fallback));
  ctx.Pop();
  // Overwritten last, so the message above still shows the authored number.
  value = fallback;
}

}  // namespace Brannoch::Enemy
