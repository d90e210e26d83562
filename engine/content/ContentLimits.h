#pragma once
// Bounds on what one content load may cost. Content is authored by hand and
// sometimes generated; a mistake (a template that uses itself twice over, a
// pasted 200 MB string, a link to /dev/zero) must cost a located problem, not
// minutes of loading, gigabytes of memory or a stack overflow. The numbers
// sit far above what shipped content needs (its deepest file nests 24
// levels, its biggest is 140 KB) and far below what hurts.
#include <cstddef>

namespace Engine {

struct ContentLimits {
  // JSON nesting levels in one file. Objects nested through templates count
  // against the same number, one level per object.
  int maxDepth = 100;
  // Objects one load (a scene, or a template and the templates it uses) may
  // build, template clones included. Spawning at run time is not counted.
  size_t maxObjectsPerLoad = 50000;
  // Bytes of one content file.
  size_t maxFileBytes = size_t{8} << 20;
};

// Characters of an authored value or key repeated in a message; the rest is
// cut, so a pasted 200 MB string costs one short line.
inline constexpr size_t MESSAGE_ECHO_CHARS = 48;

// The limits every loader uses unless a store is given others.
inline constexpr ContentLimits DEFAULT_CONTENT_LIMITS{};

}  // namespace Engine
