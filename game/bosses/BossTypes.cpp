/*
 * Makes the boss content known to the engine and checks the boss-fight list as it loads.
 * RegisterBossTypes registers the database's loader, the components, and the timeline's track and
 * clip. The loader fills a database from JSON and passes it to CheckBossfights, which reports
 * problems entry by entry. A reported problem does not stop the load: the database is returned
 * either way.
 */
#include "game/bosses/BossTypes.h"

#include <cmath>
#include <cstdio>
#include <string>

#include "engine/content/TypeRegistry.h"
#include "engine/core/QualifiedTypeName.h"
#include "engine/timeline/TimelineAsset.h"
#include "game/bosses/BossTrack.h"
#include "game/bosses/BossfightData.h"
#include "game/bosses/BossfightHealthbarBehavior.h"
#include "game/bosses/BossfightRunner.h"
#include "game/bosses/CircleFenceBehavior.h"
#include "game/bosses/RectFenceBehavior.h"
#include "game/bosses/WarningCircleBehavior.h"
#include "game/bosses/crab/CrabTypes.h"
#include "game/bosses/bell/BellBossTypes.h"
#include "game/bosses/dragon/DragonTypes.h"
#include "game/bosses/mask/EnemyMaskBehavior.h"
#include "game/bosses/mask/EnemyMaskEventsHandler.h"
#include "game/bosses/mask/EnemyMaskHandBehavior.h"
#include "game/bosses/mask/EnemyMaskProjectile.h"
#include "game/bosses/mask/GoblinWarlordBehavior.h"
#include "game/bosses/mask/HandEventsHandler.h"
#include "game/bosses/wasp/WaspTypes.h"
#include "game/bosses/void/VoidTypes.h"
#include "game/bosses/slime/SlimeBossTypes.h"
#include "game/enemies/EnemyBehavior.h"

namespace Brannoch {

namespace {

// What a fight needs of its entry, beyond what the fields' types say: a boss
// template that is an enemy, and an arena whose posts have a spacing.
void CheckBossfights(const Bossfight::BossfightDatabase& database, Engine::ReadContext& ctx) {
  // A bad entry does not end the loop, so one read reports the problems of the whole list.
  for (size_t i = 0; i < database.bossfights.size(); ++i) {
    const Bossfight::BossfightData& fight = database.bossfights[i];
    // A path into the JSON file: the third entry gives "/bossfights/2", and its template
    // "/bossfights/2/bossPrefab".
    const std::string at = "/bossfights/" + std::to_string(i);
    const Engine::GameObject* boss = fight.bossPrefab.Get();
    if (boss == nullptr || boss->GetComponent<Enemy::EnemyBehavior>() == nullptr) {
      ctx.ProblemAt(at + "/bossPrefab", "a boss fight needs a boss template with an EnemyBehavior on its root");
    } else {
      // These run only for a template whose root has an EnemyBehavior, and each gets the entry's
      // path for its reports.
      CheckBlackDragonTemplate(*boss, ctx, at + "/bossPrefab");
      CheckCrabTemplate(*boss, at + "/bossPrefab", ctx);
      CheckWaspTemplate(*boss, at + "/bossPrefab", ctx);
    }
    // Stands outside the else above, so a template without an EnemyBehavior still gets this check;
    // only a missing template is passed over.
    if (boss != nullptr) CheckCasterBoss(*boss, at + "/bossPrefab", ctx);
    const Engine::GameObject* fence = fight.fencePrefab.Get();
    // Null both for a missing template and for one without a fence, so the two share one message.
    const BossFenceBehavior* arena = fence != nullptr ? fence->GetComponent<BossFenceBehavior>() : nullptr;
    if (arena == nullptr) {
      ctx.ProblemAt(at + "/fencePrefab", "a boss fight needs an arena template with a fence (circle or rect)");
    } else if (!(arena->linkDistance > 0.0f) || !std::isfinite(arena->linkDistance)) {
      // Reached for 0, a negative number, NaN or infinity. The test is written as a negation
      // because NaN would slip past a plain "at or below 0".
      char text[96];
      std::snprintf(text, sizeof text, "the arena's linkDistance %g must be a number above 0",
                    static_cast<double>(arena->linkDistance));
      ctx.ProblemAt(at + "/fencePrefab", text);
    }
  }
}

}  // namespace

void RegisterBossTypes(Engine::TypeRegistry& registry) {
  registry.RegisterAssetKind({.name = std::string(Bossfight::BossfightDatabase::KIND),
                              .load = [](const Engine::Json& file, Engine::ReadContext& ctx) -> std::shared_ptr<void> {
                                auto database = std::make_shared<Bossfight::BossfightDatabase>();
                                Engine::JsonReadVisitor reader(file, ctx);
                                std::string kindField;  // read so it is not reported as unknown
                                reader("kind", kindField);
                                database->Fields(reader);
                                // Has to follow the reads above: a key that nothing has asked for
                                // by now counts as unknown.
                                reader.ReportUnknown();
                                // Needs the entries that Fields has just filled, since it looks
                                // inside their templates.
                                CheckBossfights(*database, ctx);
                                // The caller gets a shared_ptr<void>, which still destroys a
                                // BossfightDatabase because make_shared fixed how it is deleted.
                                return database;
                              },
                              .owner = std::string(Engine::QualifiedTypeName<Bossfight::BossfightDatabase>())});
  registry.RegisterComponent<CircleFenceBehavior>();
  registry.RegisterComponent<RectFenceBehavior>();
  registry.RegisterComponent<WarningCircleBehavior>();
  registry.RegisterComponent<Bossfight::BossfightRunner>();
  registry.RegisterComponent<Bossfight::BossfightHealthbarBehavior>();
  // The mask and the goblin warlord, and the ground hands they share.
  registry.RegisterComponent<Enemy::EnemyMaskHandBehavior>();
  registry.RegisterComponent<Enemy::HandEventsHandler>();
  registry.RegisterComponent<EnemyMaskProjectile>();
  registry.RegisterComponent<Enemy::EnemyMaskBehavior>();
  registry.RegisterComponent<Enemy::EnemyMaskEventsHandler>();
  registry.RegisterComponent<Enemy::GoblinWarlordBehavior>();
  RegisterCrabTypes(registry);
  RegisterWaspTypes(registry);
  RegisterVoidTypes(registry);
  // Tracks and clips go into the shared TimelineTypes instance, not into the registry passed in.
  Engine::TimelineTypes::Instance().RegisterTrack<Bossfight::BossTrack>();
  Engine::TimelineTypes::Instance().RegisterClip<Bossfight::Boss>();
  RegisterDragonTypes(registry);
  RegisterSlimeBossTypes(registry);
  RegisterBellBossTypes(registry);
}

}  // namespace Brannoch
