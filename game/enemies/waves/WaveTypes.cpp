/*
 * Adds the wave track and the four wave clip kinds to the engine's shared table of timeline types.
 * A further clip kind needs its own RegisterClip line here.
 */
#include "game/enemies/waves/WaveTypes.h"

#include "engine/timeline/TimelineAsset.h"
#include "game/enemies/waves/BurstWave.h"
#include "game/enemies/waves/ContinuousWave.h"
#include "game/enemies/waves/HordeWave.h"
#include "game/enemies/waves/MaintainWave.h"
#include "game/enemies/waves/WaveTrack.h"

namespace Brannoch {

void RegisterWaveTypes() {
  Engine::TimelineTypes& types = Engine::TimelineTypes::Instance();
  types.RegisterTrack<Timeline::WaveTrack>();
  types.RegisterClip<Timeline::BurstWave>();
  types.RegisterClip<Timeline::ContinuousWave>();
  types.RegisterClip<Timeline::MaintainWave>();
  types.RegisterClip<Timeline::HordeWave>();
}

}  // namespace Brannoch
