#include "game/enemies/waves/WavePoolSizes.h"

#include <algorithm>
#include <limits>
#include <vector>

#include "engine/timeline/TimelineAsset.h"
#include "game/enemies/waves/WaveTrack.h"

namespace Brannoch::Timeline {

std::map<EnemyType, int32_t> LargestWaveEstimates(const Engine::TimelineAsset& timeline) {
  std::map<EnemyType, int32_t> largest;
  std::vector<WaveTrack*> tracks;
  timeline.TracksOfType(tracks);
  for (const WaveTrack* track : tracks) {
    // The track's kind, not the clip's stamp: the graph (which stamps it) may not be built yet.
    auto [entry, added] = largest.try_emplace(track->EnemyType(), std::numeric_limits<int32_t>::min());
    for (const auto& clip : track->clips) {
      if (const auto* wave = dynamic_cast<const WaveAsset*>(clip.get())) {
        entry->second = std::max(entry->second, wave->EnemiesCount());
      }
    }
  }
  return largest;
}

}  // namespace Brannoch::Timeline
