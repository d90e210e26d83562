#pragma once
// The refusals an enemy template's numbers share: a value that cannot work
// (a cooldown of 0 fires every frame, a dash of speed 0 never leaves) is
// reported where it was authored and replaced by a safe one.
#include <cstdint>

#include "engine/core/Fields.h"

namespace Brannoch::Enemy {

// `value` must be finite and above `floor` (at least `floor` when `inclusive`);
// otherwise reported under `name` and set to `fallback`.
void RequireAbove(Engine::ReadContext& ctx, const char* name, float& value, float floor, float fallback,
                  bool inclusive = false);
// `value` must be at least `floor`; otherwise reported and set to `fallback`.
void RequireAtLeast(Engine::ReadContext& ctx, const char* name, int32_t& value, int32_t floor, int32_t fallback);

}  // namespace Brannoch::Enemy
