#pragma once
// The layout step of the UI walk for one object: its ContentSizeFitter and
// layout group, width first and then height (a wrapped text is as tall as
// its width makes it), with nested groups' widths settled before any height
// is asked. It runs only when its inputs differ from the last run's: the
// object's size and, for every child, which it is, whether it takes part,
// what it asks for and its own size values. Checking that is a walk over the
// children comparing numbers; placing happens only on a change.
#include <cstdint>

namespace Engine {
class GameObject;
}

namespace Engine::UI {

class RectTransform;

// Lays out `node` (whose rect is already up to date) if it needs it; true when it did.
bool RunLayout(GameObject& node, RectTransform& rect);
// How many times any fitter or group really placed (for tests and benchmarks).
uint64_t LayoutPassCount();

}  // namespace Engine::UI
