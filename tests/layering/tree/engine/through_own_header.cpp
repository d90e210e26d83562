/*
 * Gets `ThingValue` indirectly: `Leaky.h` is what includes the game header.
 */
#include "engine/Leaky.h"
int ThroughOwnHeader() { return ThingValue(); }
