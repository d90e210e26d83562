#pragma once
// The game scene's one owner of living enemies: a pool per kind, placement
// around the hero when waves, bosses and summoners ask, the list of the
// living (bosses too) that abilities query, drops rolled and kills counted
// when they die, and enemies left far behind moved back ahead of the hero.
// Registered in its world's services while it lives; StageController calls
// Init once per run.
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <vector>

#include "engine/content/AssetRef.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Event.h"
#include "engine/core/Fields.h"
#include "engine/math/Vector.h"
#include "game/bosses/BossfightData.h"
#include "game/core/RunProbes.h"
#include "game/enemies/EnemiesDatabase.h"
#include "game/enemies/EnemyBehavior.h"  // the pools' inline members need the whole type
#include "game/enemies/waves/WaveOverride.h"
#include "game/services/pool/PoolComponent.h"

namespace Engine {
class PlayableDirector;
}

namespace Brannoch::Save {
struct StageSave;
}

namespace Brannoch::UI {
class ScalingLabelBehavior;
}

namespace Brannoch::Enemy {

class EnemyBehavior;
class IEnemyDrops;

// Also answers the run's kill count and the living's positions to whoever
// watches a run from outside (the headless tool's summary and bot).
class EnemiesSpawner : public Engine::Behaviour, public IKillCounter, public IEnemyLocator {
  ENGINE_COMPONENT(EnemiesSpawner)

 public:
  using DiedCallback = std::function<void(EnemyBehavior*)>;

  static constexpr int32_t LOW_END_MEMORY_MB = 4096;  // this much or less is a low-end device
  static constexpr int32_t LOW_END_ENEMIES_CAP = 800;
  static constexpr float LOW_END_SPAWN_SHARE = 0.65f;
  static constexpr int CANDIDATE_TRIES = 10;
  static constexpr int32_t MAX_PRELOADED = 100;  // per kind
  static constexpr int32_t SINGLE_SPAWN_POOL_SIZE = 10;

  // The spawner of the current world's game scene, or null.
  static EnemiesSpawner* Instance();

  // ---- authored ----
  Engine::AssetRef<EnemiesDatabase> database;
  Engine::AssetRef<Bossfight::BossfightDatabase> bossfightDatabase;
  Engine::Ref<UI::ScalingLabelBehavior> enemiesDiedLabel;  // the kill counter on the game screen
  int32_t enemiesCap = 2000;                               // no spawn while this many are alive
  bool isOffscreenTeleportEnabled = true;
  float diagonalDistanceMultiplier = 1.3f;
  float teleportConeSize = 0.8f;
  int32_t enemiesTeleportCap = 100;  // the teleport runs only while at most this many live

  void Fields(Engine::FieldVisitor& v) override;
  void Awake() override;
  void Update() override;
  void OnDestroy() override;

  // ---- the run's operations ----
  // Reads the database and the stage record; pools the kinds the run will ask for.
  virtual void Init(Engine::PlayableDirector* director);
  // Makes a kind's pool ready with `largestCount` objects (the wave tracks' estimate; negative: 1).
  void PreparePool(EnemyType type, int32_t largestCount);

  EnemyBehavior* GetClosestEnemy(Engine::Vec2 point);
  // One enemy at an exact point, without a wave; null at the cap or for a kind without data.
  virtual EnemyBehavior* Spawn(EnemyType type, Engine::Vec2 position, DiedCallback onEnemyDied = {});
  // The wave spawn: `amount` enemies placed around the hero.
  virtual void Spawn(EnemyType type, const WaveOverride* waveOverride, bool circularSpawn, int32_t amount,
                     DiedCallback onEnemyDied = {});
  EnemyBehavior* SpawnAtPosition(EnemyType type, const WaveOverride* waveOverride, Engine::Vec2 position,
                                 DiedCallback onEnemyDied = {});
  // A new boss from its fight's template (not pooled), placed, played and listed; null without one.
  EnemyBehavior* SpawnBoss(Bossfight::BossType bossType, Engine::Vec2 position, DiedCallback onBossDied = {});
  const Bossfight::BossfightData* GetBossData(Bossfight::BossType bossType) const;
  // A boss made elsewhere joins the living: counted, never hurt by mass damage.
  void AddBoss(EnemyBehavior& boss, DiedCallback onBossDied = {});
  // Asked when a boss that carries a chest dies: no chest once no ability can be offered.
  // The ability manager sets it; unset, the chest always drops.
  std::function<bool()> HasAvailableAbilities;
  EnemyBehavior* GetRandomVisibleEnemy();
  std::vector<EnemyBehavior*> GetEnemiesInRadius(Engine::Vec2 position, float radius) const;
  virtual void KillEveryEnemy();
  virtual void DealDamageToAllEnemies(float damage);

  // ---- state ----
  // The living in no particular order; an entry reads null once its object was destroyed.
  const std::vector<Engine::Ref<EnemyBehavior>>& Enemies() const { return enemies_; }
  size_t LivingCount() const { return enemies_.size(); }
  int32_t EnemiesDiedCounter() const { return enemiesDiedCounter_; }
  int32_t KillCount() const override { return enemiesDiedCounter_; }
  void EnemyPositions(std::vector<Engine::Vec2>& out) const override;
  bool IsLowEndDevice() const { return isLowEndDevice_; }
  bool IsBossfightActive = false;
  // The wave amount after the low-end reduction (0 stays 0).
  int32_t ReducedAmount(int32_t amount) const;
  const Pool::PoolComponent<EnemyBehavior>* PoolOf(EnemyType type) const;

 protected:
  virtual void OnEnemyDied(EnemyBehavior* enemy);
  virtual void OnBossDied(EnemyBehavior* boss);

 private:
  Pool::PoolComponent<EnemyBehavior>* PoolFor(EnemyType type, int32_t startingSize);
  EnemyBehavior* Take(EnemyType type, const WaveOverride* waveOverride, int32_t startingSize);
  void Begin(EnemyBehavior& enemy, const DiedCallback& onEnemyDied);
  // Drops the entry and the spawner's handler; false when it was not listed.
  bool Forget(EnemyBehavior& enemy);
  void RemoveAt(size_t index);
  // The world's IEnemyDrops, else the run's DropManager; nothing when neither serves.
  void WithDrops(const std::function<void(IEnemyDrops&)>& use);
  void RollDrops(const std::vector<EnemyDropData>& drops, Engine::Vec3 position);
  void RollDrops(const std::vector<EnemyDropData>& drops, Engine::Vec3 position, IEnemyDrops& dropManager);
  void CountKills(int32_t kills);
  bool Accepts(Engine::Vec2 position) const;
  // The field's random border point, the last resort of a wave spawn.
  Engine::Vec2 BorderPoint(Engine::Vec2 fallback);
  Engine::Vec2 PlacementPoint(bool circularSpawn, float extra, Engine::Vec2 player) const;
  // Every listed enemy's chase, in one walk of the dense list.
  void StepEnemies();
  void TeleportLeftBehind();
  Save::StageSave* StageRecord() const;

  // A dead common enemy, to be handed out again once its dissolve has put it back.
  void Returning(EnemyBehavior& enemy);
  // A free one of the kind from the returning list, or null: the pool's own
  // search walks every object it made, which a horde of thousands cannot pay per spawn.
  EnemyBehavior* TakeReturned(EnemyType type);

  // Each enemy knows its index here (EnemyBehavior::spawnerIndex_), so removal is constant time.
  std::vector<Engine::Ref<EnemyBehavior>> enemies_;
  std::map<EnemyType, std::vector<Engine::Ref<EnemyBehavior>>> returning_;
  std::vector<Engine::EventHandle> diedHandles_;  // the spawner's own handler on enemies_[i]
  std::map<EnemyType, std::unique_ptr<Pool::PoolComponent<EnemyBehavior>>> enemyPools_;
  std::map<EnemyType, const EnemyData*> enemyDataDictionary_;
  std::vector<EnemyType> reportedMissing_;  // kinds whose spawns are skipped (logged once)
  std::vector<Engine::Ref<Engine::GameObject>> prototypes_;
  int32_t enemiesDiedCounter_ = 0;
  bool isLowEndDevice_ = false;
  bool registered_ = false;
};

}  // namespace Brannoch::Enemy
