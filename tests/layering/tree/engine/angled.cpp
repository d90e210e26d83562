/*
 * An engine unit that reaches the game layer through an angle-bracket include.
 */
#include <game/Thing.h>
int Angled() { return ThingValue(); }
