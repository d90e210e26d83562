/*
 * Gives the apps layer an inline value, 3, which `UsesApp` returns.
 */
#pragma once
inline int ToolValue() { return 3; }
