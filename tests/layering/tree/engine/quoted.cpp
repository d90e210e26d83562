/*
 * An engine unit that names a game header in a quoted include.
 */
#include "game/Thing.h"
int Quoted() { return ThingValue(); }
