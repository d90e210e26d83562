#pragma once
namespace Brannoch {
// The wave track and its clip kinds, by the names stage timelines use.
void RegisterWaveTypes();
}  // namespace Brannoch
