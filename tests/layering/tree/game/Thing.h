/*
 * Gives the game layer an inline value, 2, for engine units to reach.
 */
#pragma once
inline int ThingValue() { return 2; }
