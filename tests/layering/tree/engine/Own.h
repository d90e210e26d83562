/*
 * Gives the engine layer an inline value, 1, needing no other layer.
 */
#pragma once
inline int OwnValue() { return 1; }
