#include "game/bosses/BossTypes.h"

#include "engine/content/TypeRegistry.h"
#include "engine/timeline/TimelineAsset.h"
#include "game/bosses/BossTrack.h"
#include "game/bosses/BossfightData.h"
#include "game/bosses/CircleFenceBehavior.h"
#include "game/bosses/RectFenceBehavior.h"

namespace Brannoch {

void RegisterBossTypes(Engine::TypeRegistry& registry) {
  registry.RegisterAsset<Bossfight::BossfightDatabase>();
  registry.RegisterComponent<CircleFenceBehavior>();
  registry.RegisterComponent<RectFenceBehavior>();
  Engine::TimelineTypes::Instance().RegisterTrack<Bossfight::BossTrack>();
  Engine::TimelineTypes::Instance().RegisterClip<Bossfight::Boss>();
}

}  // namespace Brannoch
