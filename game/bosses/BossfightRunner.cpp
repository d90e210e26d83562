/*
 * Runs one boss fight at a time, from the warning to the boss's death. Begin shows the warning and
 * schedules StartFight, which pauses the timeline, closes the arena and calls Land. Land plays the
 * warning circle, whose callback spawns the boss, and OnBossDied ends the fight and resumes the
 * timeline. phase_ goes from Idle through Warning and Landing to Fighting and back. Delayed steps
 * look their services up again, since time has passed in between.
 */
#include "game/bosses/BossfightRunner.h"

#include <string>

#include "engine/log/Log.h"
#include "engine/scene/World.h"
#include "engine/time/Time.h"
#include "game/bosses/BossTypes.h"
#include "game/bosses/BossfightData.h"
#include "game/bosses/IBossfightScreen.h"
#include "game/bosses/WarningCircleBehavior.h"
#include "game/core/StageController.h"
#include "game/core/StageData.h"
#include "game/enemies/EnemiesSpawner.h"
#include "game/enemies/EnemyBehavior.h"
#include "game/field/StageFieldManager.h"
#include "game/services/easing/EasingManager.h"
#include "game/services/pool/PoolsManager.h"

namespace Brannoch::Bossfight {

namespace {

// Gives the number rather than the member's name, so the log has text even for a value
// BossTypeName does not know.
std::string NameOf(BossType type) {
  return std::to_string(static_cast<int>(type));
}

void Skip(BossType type, const std::string& why) {
  Engine::Log::Write(Engine::LogLevel::Error, "boss.fight_skipped",
                     "boss fight against " + NameOf(type) + " skipped: " + why);
}

}  // namespace

// Null when there is no world or the world lacks the service, so callers have one case to handle.
template <class T>
T* BossfightRunner::Service() const {
  Engine::World* world = GetWorld();
  return world != nullptr ? world->Services().Get<T>() : nullptr;
}

void BossfightRunner::Awake() {
  // Registered twice: under its own class, as BossBehavior looks it up, and as IBossFights for
  // code that needs just that interface.
  GetWorld()->Services().Register(*this);
  GetWorld()->Services().Register<IBossFights>(*this);
}

void BossfightRunner::OnDestroy() {
  if (Engine::World* world = GetWorld()) {
    world->Services().Unregister<IBossFights>(*this);
    world->Services().Unregister(*this);
  }
}

bool BossfightRunner::LastFight(BossFightRecord& out) const {
  // Stays false until a first fight gets past the check in StartFight.
  if (!fought_) return false;
  out = record_;
  if (phase_ != Phase::Idle) out.seconds = Engine::Time::TimeSinceStart() - fightStartedAt_;
  return true;
}

bool BossfightRunner::FightAt(int32_t index, BossFightRecord& out) const {
  if (index < 0 || index >= FightCount()) return false;
  // Older fights come first and the latest is in record_. With two in earlier_, indexes 0 and 1
  // are read here and index 2 falls through to LastFight.
  if (index < static_cast<int32_t>(earlier_.size())) {
    out = earlier_[static_cast<size_t>(index)];
    return true;
  }
  return LastFight(out);
}

// Checks for what StartFight and Land then use without a null test: the spawner, the field and the
// pools, besides the boss template and the arena. The first thing lacking is logged and ends the
// check.
bool BossfightRunner::CanFight(const Fight& fight) const {
  const Enemy::EnemiesSpawner* spawner = Service<Enemy::EnemiesSpawner>();
  if (spawner == nullptr) {
    Skip(fight.bossType, "the run has no enemy spawner");
    return false;
  }
  const BossfightData* data = spawner->GetBossData(fight.bossType);
  if (data == nullptr || data->bossPrefab.Get() == nullptr) {
    Skip(fight.bossType, "no boss-fight entry with a boss template");
    return false;
  }
  const StageFieldManager* field = Service<StageFieldManager>();
  if (field == nullptr || field->PreparedFence(fight.bossType) == nullptr) {
    Skip(fight.bossType, "no arena was prepared for it");
    return false;
  }
  const Pool::PoolsManager* pools = Service<Pool::PoolsManager>();
  if (pools == nullptr || pools->GetPool(WarningCircleBehavior::POOL_NAME) == nullptr) {
    Skip(fight.bossType, std::string("no \"") + WarningCircleBehavior::POOL_NAME + "\" pool");
    return false;
  }
  return true;
}

bool BossfightRunner::Begin(const Fight& fight, Engine::PlayableDirector* director) {
  // A second clip must not overwrite fight_ and director_ while callbacks of the first still read
  // them.
  if (phase_ != Phase::Idle) {
    Engine::Log::Write(Engine::LogLevel::Warning, "boss.fight_overlaps",
                       "a boss clip for " + NameOf(fight.bossType) + " started while another fight runs; ignored");
    return false;
  }
  // Comes before any state changes, so a refused fight leaves the runner Idle and the timeline
  // running.
  if (!CanFight(fight)) return false;
  fight_ = fight;
  director_ = director;
  phase_ = Phase::Warning;
  if (IBossfightScreen* screen = Service<IBossfightScreen>()) screen->ShowBossfightWarning();
  Easing::EasingManager::DoAfter(*this, fight.warningDuration, [this] { StartFight(); });
  return true;
}

void BossfightRunner::StartFight() {
  // The field may have changed during the warning (a stage left, a save
  // restored): check again rather than stop the timeline for nothing.
  if (!CanFight(fight_)) {
    if (IBossfightScreen* screen = Service<IBossfightScreen>()) screen->HideBossFightWarning();
    // Lets a later clip begin its fight. No record has been made and the director has not been
    // paused at this point.
    phase_ = Phase::Idle;
    return;
  }
  if (Engine::PlayableDirector* director = director_.Get()) director->Pause();
  if (IBossfightScreen* screen = Service<IBossfightScreen>()) screen->HideBossFightWarning();
  phase_ = Phase::Landing;
  // Puts the previous record aside before it is overwritten: when the second fight starts,
  // earlier_ receives the first and record_ becomes the second.
  if (fought_) earlier_.push_back(record_);
  fought_ = true;
  record_ = {.bossType = static_cast<int32_t>(fight_.bossType), .killed = false, .seconds = 0.0};
  // Taken at the pause, so the time of the landing circle counts towards the fight's seconds.
  fightStartedAt_ = Engine::Time::TimeSinceStart();

  Enemy::EnemiesSpawner* spawner = Service<Enemy::EnemiesSpawner>();
  // Runs a frame later, so this kill comes after the arena has been placed below.
  Easing::EasingManager::DoNextFrame(*this, [this] {
    if (auto* spawnerNow = Service<Enemy::EnemiesSpawner>()) spawnerNow->KillEveryEnemy();
  });
  StageFieldManager* field = Service<StageFieldManager>();
  // The boss lands on the centre the field returns, which need not be the offset asked for.
  const Engine::Vec2 center = field->SpawnFence(fight_.bossType, fight_.spawnOffset);
  if (const StageData* stage = StageController::Stage();
      stage != nullptr && stage->spawnProp && stage->removePropFromBossfight) {
    field->RemovePropFromFence();
  }
  Easing::EasingManager::DoAfter(*this, HEALTHBAR_DELAY, [this] {
    // Looked up again after the delay; if the entry or the screen is gone, no bar is shown.
    const Enemy::EnemiesSpawner* spawnerNow = Service<Enemy::EnemiesSpawner>();
    const BossfightData* data = spawnerNow != nullptr ? spawnerNow->GetBossData(fight_.bossType) : nullptr;
    IBossfightScreen* screen = Service<IBossfightScreen>();
    if (data != nullptr && screen != nullptr) screen->ShowBossHealthBar(*data);
  });
  Land(center);
  spawner->IsBossfightActive = true;
}

void BossfightRunner::Land(Engine::Vec2 center) {
  auto* circle = Service<Pool::PoolsManager>()->GetEntity<WarningCircleBehavior>(WarningCircleBehavior::POOL_NAME);
  // Copies center, because the circle can call this after Land has returned.
  const auto arrive = [this, center] {
    Enemy::EnemiesSpawner* spawner = Service<Enemy::EnemiesSpawner>();
    Enemy::EnemyBehavior* boss =
        spawner != nullptr
            ? spawner->SpawnBoss(fight_.bossType, center, [this](Enemy::EnemyBehavior* dead) { OnBossDied(dead); })
            : nullptr;
    if (boss == nullptr) {
      // The template could not be made after all: open the arena again.
      Skip(fight_.bossType, "the boss could not be made");
      OnBossDied(nullptr);
      return;
    }
    boss->ShouldSpawnChestOnDeath = fight_.shouldSpawnChest;
    boss_ = boss;
    phase_ = Phase::Fighting;
    if (IBossfightScreen* screen = Service<IBossfightScreen>()) screen->LinkBossToHealthbar(*boss);
  };
  // Without a circle the boss arrives at once, since no callback would come to bring it.
  if (circle == nullptr) {
    arrive();
    return;
  }
  circle->GetTransform().SetPosition({center.x, center.y, 0.0f});
  circle->Play(LANDING_CIRCLE_SIZE, fight_.circleSpawnDuration, fight_.circleStayDuration, arrive);
}

void BossfightRunner::OnBossDied(Enemy::EnemyBehavior* boss) {
  // A repeated call for the same fight finds Idle and changes nothing.
  if (phase_ == Phase::Idle) return;
  // Null comes from arrive when no boss could be made, and the record then says not killed.
  record_.killed = boss != nullptr;
  record_.seconds = Engine::Time::TimeSinceStart() - fightStartedAt_;
  if (IBossfightScreen* screen = Service<IBossfightScreen>()) screen->HideBossHealthbar();
  if (StageFieldManager* field = Service<StageFieldManager>()) field->RemoveFence();
  // Undoes the pause from StartFight. If the clip starts again on resuming, BossBehavior's
  // hasStarted_ keeps it from asking for a second fight.
  if (Engine::PlayableDirector* director = director_.Get()) director->Resume();
  if (Enemy::EnemiesSpawner* spawner = Service<Enemy::EnemiesSpawner>()) spawner->IsBossfightActive = false;
  boss_.Reset();
  director_.Reset();
  phase_ = Phase::Idle;
}

}  // namespace Brannoch::Bossfight
