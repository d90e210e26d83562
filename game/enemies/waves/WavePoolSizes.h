#pragma once
// What the spawner pools before a run: per enemy kind on the timeline's wave
// tracks, the largest estimate of its clips. A track's kind is listed even
// without clips, at the most negative int32 ("cannot tell": pool one).
#include <cstdint>
#include <map>

#include "game/enemies/EnemyType.h"

namespace Engine {
struct TimelineAsset;
}

namespace Brannoch::Timeline {

std::map<EnemyType, int32_t> LargestWaveEstimates(const Engine::TimelineAsset& timeline);

}  // namespace Brannoch::Timeline
