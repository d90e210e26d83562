/*
 * An engine unit that reaches the game layer by a parent-relative path.
 */
#include "../game/Thing.h"
int Relative() { return ThingValue(); }
