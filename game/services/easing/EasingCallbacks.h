#pragma once
// The callbacks timed actions keep. They live inside the action (no heap),
// so a lambda may capture up to 48 bytes: `this`, a few Refs and values.
#include "engine/core/InplaceFunction.h"

namespace Brannoch::Easing {

using Action = Engine::InplaceFunction<void()>;
using Condition = Engine::InplaceFunction<bool()>;
template <class T>
using ValueCallback = Engine::InplaceFunction<void(T)>;

}  // namespace Brannoch::Easing
