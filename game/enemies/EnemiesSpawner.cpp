/*
 * Puts enemies into the world, keeps the list of the living and settles what follows from their
 * deaths. Init has to run before the first spawn, as it fills the dictionary that pools are built
 * from. Common enemies and bosses share enemies_, and diedHandles_ runs parallel to it: both must
 * change together, and each enemy remembers its own index. A death comes back through OnEnemyDied
 * or OnBossDied, which take the enemy off the list, hand out drops and count the kill. Each frame
 * steps the living, then moves some stragglers ahead of the player.
 */
#include "game/enemies/EnemiesSpawner.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/core/Random.h"
#include "engine/device/DeviceInfo.h"
#include "engine/log/Log.h"
#include "engine/render/Camera.h"
#include "engine/scene/CurrentService.h"
#include "engine/time/Time.h"
#include "engine/timeline/PlayableDirector.h"
#include "game/core/CameraManager.h"
#include "game/core/GameController.h"
#include "game/drops/DropManager.h"
#include "game/drops/DropType.h"
#include "game/enemies/EnemyBehavior.h"
#include "game/enemies/EnemyLook.h"
#include "game/enemies/IEnemyDrops.h"
#include "game/enemies/waves/WavePoolSizes.h"
#include "game/field/StageFieldManager.h"
#include "game/player/IPositionValidator.h"
#include "game/player/PlayerBehavior.h"
#include "game/save/ISaveManager.h"
#include "game/save/SaveKeys.h"
#include "game/save/StageSave.h"
#include "game/ui/ScalingLabelBehavior.h"

namespace Brannoch::Enemy {

namespace {

constexpr float PI = 3.14159265358979f;

Engine::Vec2 Planar(Engine::Vec3 v) {
  return {v.x, v.y};
}
float SquaredLength(Engine::Vec2 v) {
  return v.x * v.x + v.y * v.y;
}

// The view's half height and half width: the camera manager's when there is
// one serving, else the main camera's, else a default view.
Engine::Vec2 HalfView() {
  // A manager whose half height is still 0 counts as absent. ViewCentre and RandomPointOutsideView
  // make the same test, so size and centre come from the same source.
  if (CameraManager::Instance() != nullptr && CameraManager::HalfHeight() > 0.0f) {
    return {CameraManager::HalfWidth(), CameraManager::HalfHeight()};
  }
  if (const Engine::Camera* camera = Engine::Camera::Main()) return {camera->HalfWidth(), camera->EffectiveSize()};
  return {5.0f * 16.0f / 9.0f, 5.0f};
}

Engine::Vec2 ViewCentre() {
  if (CameraManager::Instance() != nullptr && CameraManager::HalfHeight() > 0.0f) return CameraManager::Position();
  if (const Engine::Camera* camera = Engine::Camera::Main()) return Planar(camera->GetTransform().Position());
  return {};
}

// A point just outside the view, on an edge chosen in proportion to its length.
Engine::Vec2 RandomPointOutsideView(float padding) {
  if (CameraManager::Instance() != nullptr && CameraManager::HalfHeight() > 0.0f) {
    return CameraManager::GetRandomPointOutsideCamera(padding);
  }
  const Engine::Vec2 half = HalfView();
  const Engine::Vec2 centre = ViewCentre();
  const float aspect = half.y > 0.0f ? half.x / half.y : 1.0f;
  // With a 16:9 view the aspect is 1.78, so a side edge is taken when the value exceeds 0.64,
  // about 36% of the time, which matches the sides' share of the outline.
  const bool side = Engine::Random::Value() > aspect / (aspect + 1.0f);
  const bool first = Engine::Random::Value() > 0.5f;
  if (side) {
    const float x = first ? centre.x - half.x - padding : centre.x + half.x + padding;
    // The range reaches past both corners by the padding, so the corner areas can be hit as well.
    return {x, Engine::Random::Range(centre.y - half.y - padding, centre.y + half.y + padding)};
  }
  const float y = first ? centre.y + half.y + padding : centre.y - half.y - padding;
  return {Engine::Random::Range(centre.x - half.x - padding, centre.x + half.x + padding), y};
}

// A random direction in the plane: a point of the unit sphere projected down, or zero when it projects to nothing.
Engine::Vec2 RandomPlanarDirection() {
  const float z = Engine::Random::Range(-1.0f, 1.0f);
  const float angle = Engine::Random::Range(0.0f, 2.0f * PI);
  // The max keeps a rounding error near z = 1 or -1 from putting a negative number under the root.
  const float r = std::sqrt(std::max(0.0f, 1.0f - z * z));
  const Engine::Vec2 projected{r * std::cos(angle), r * std::sin(angle)};
  const float length = std::sqrt(SquaredLength(projected));
  return length > 1e-5f ? projected / length : Engine::Vec2{};
}

Engine::Vec2 Rotate(Engine::Vec2 v, float degrees) {
  const float radians = degrees * PI / 180.0f;
  const float c = std::cos(radians);
  const float s = std::sin(radians);
  return {v.x * c - v.y * s, v.x * s + v.y * c};
}

}  // namespace

EnemiesSpawner* EnemiesSpawner::Instance() {
  return Engine::FindCurrentService<EnemiesSpawner>();
}

void EnemiesSpawner::Fields(Engine::FieldVisitor& v) {
  v("database", database);
  v("bossfightDatabase", bossfightDatabase);
  v("enemiesDiedLabel", enemiesDiedLabel);
  v("enemiesCap", enemiesCap);
  v("isOffscreenTeleportEnabled", isOffscreenTeleportEnabled);
  v("diagonalDistanceMultiplier", diagonalDistanceMultiplier);
  v("teleportConeSize", teleportConeSize);
  v("enemiesTeleportCap", enemiesTeleportCap);
}

// Registers the spawner under its own type and under both interfaces, so others can find it by
// whichever they know. The low-end cap is set here and replaces the authored enemiesCap.
void EnemiesSpawner::Awake() {
  GetWorld()->Services().Register(*this);
  GetWorld()->Services().Register<IKillCounter>(*this);
  GetWorld()->Services().Register<IEnemyLocator>(*this);
  registered_ = true;
  const int64_t memory = Engine::Device::SystemMemoryMegabytes();
  // 0 means the system could not tell: treat it as a full device rather than cut every wave.
  isLowEndDevice_ = memory > 0 && memory <= LOW_END_MEMORY_MB;
  if (isLowEndDevice_) enemiesCap = LOW_END_ENEMIES_CAP;
}

// Replaces whatever the caller's vector held. Enemies destroyed from outside are left out, so the
// result can be shorter than the list and its indices do not match it.
void EnemiesSpawner::EnemyPositions(std::vector<Engine::Vec2>& out) const {
  out.clear();
  for (const Engine::Ref<EnemyBehavior>& entry : enemies_) {
    if (const EnemyBehavior* enemy = entry.Get())
      out.push_back(Planar(enemy->GetGameObject().GetTransform().Position()));
  }
}

void EnemiesSpawner::OnDestroy() {
  // Undoes only what Awake did, so a spawner whose Awake never ran unregisters nothing.
  if (registered_) {
    GetWorld()->Services().Unregister(*this);
    GetWorld()->Services().Unregister<IKillCounter>(*this);
    GetWorld()->Services().Unregister<IEnemyLocator>(*this);
  }
  registered_ = false;
  for (size_t i = 0; i < enemies_.size(); ++i) {
    // The enemies may outlive the spawner, so its handlers are taken off them before the handles
    // are thrown away.
    if (EnemyBehavior* enemy = enemies_[i].Get()) enemy->onEnemyDied.Remove(diedHandles_[i]);
  }
  enemies_.clear();
  diedHandles_.clear();
}

// Null when there is no save manager; Init and CountKills then go on without a record.
Save::StageSave* EnemiesSpawner::StageRecord() const {
  Save::ISaveManager* saves = GameController::SaveManager();
  return saves != nullptr ? saves->GetSave<Save::StageSave>(Save::STAGE_SAVE_KEY) : nullptr;
}

// Fills the dictionary first, because PreparePool finds its templates there. The dictionary points
// into the database's own list, so that list must not change while the spawner uses it. Pools from
// an earlier Init are kept, while clearing reportedMissing_ gives kinds that failed before another
// try.
void EnemiesSpawner::Init(Engine::PlayableDirector* director) {
  enemyDataDictionary_.clear();
  reportedMissing_.clear();
  if (const EnemiesDatabase* db = database.Get()) enemyDataDictionary_ = db->GetEnemyDataDictionary();
  if (const Engine::TimelineAsset* timeline = director != nullptr ? director->Asset() : nullptr) {
    for (const auto& [type, count] : Timeline::LargestWaveEstimates(*timeline)) PreparePool(type, count);
  }
  const Save::StageSave* save = StageRecord();
  // A continued stage resumes from the saved kill count; a fresh one, or one without a save,
  // starts at 0.
  enemiesDiedCounter_ = save == nullptr || save->ResetStageData() ? 0 : save->EnemiesKilled();
  if (UI::ScalingLabelBehavior* label = enemiesDiedLabel.Get()) label->SetAmount(enemiesDiedCounter_);
}

void EnemiesSpawner::PreparePool(EnemyType type, int32_t largestCount) {
  // A negative estimate asks for one enemy, and a large one is cut to MAX_PRELOADED. An estimate
  // of 0 passes through here and is raised to 1 in PoolFor.
  const int32_t size = largestCount < 0 ? 1 : std::min(largestCount, MAX_PRELOADED);
  PoolFor(type, size);
}

// Returns the kind's pool and builds it on first use. startingSize counts only for that first
// call; an existing pool is returned as it is. Null means the kind cannot be spawned, and the kind
// is then remembered so the work and the message are not repeated.
Pool::PoolComponent<EnemyBehavior>* EnemiesSpawner::PoolFor(EnemyType type, int32_t startingSize) {
  auto found = enemyPools_.find(type);
  if (found != enemyPools_.end()) return found->second.get();
  // Reported once already; every later spawn of the kind is skipped without a word.
  if (std::find(reportedMissing_.begin(), reportedMissing_.end(), type) != reportedMissing_.end()) return nullptr;
  auto data = enemyDataDictionary_.find(type);
  Engine::GameObject* prefab =
      data != enemyDataDictionary_.end() && data->second != nullptr ? data->second->Prefab() : nullptr;
  if (prefab == nullptr) {
    reportedMissing_.push_back(type);
    Engine::Log::Write(Engine::LogLevel::Error, "enemies.no_data",
                       "EnemiesSpawner: no enemy data or template for '" + std::string(EnemyTypeName(type)) + "' (" +
                           std::to_string(static_cast<int32_t>(type)) + "); its spawns are skipped");
    return nullptr;
  }
  const std::string name = "Enemy " + std::string(EnemyTypeName(type));
  // The kind's prototype: the shared template with the entry's numbers and
  // look applied once, kept inactive; the pool clones it as it stands.
  Engine::GameObject* prototype = GetWorld()->InstantiateInactive(*prefab);
  prototype->SetName(name + " (prototype)");
  // Without its data applied the prototype is of no use to a pool, so it is destroyed and the kind
  // is put with the missing ones.
  if (!ApplyEnemyData(*data->second, *prototype)) {
    GetWorld()->DestroyImmediate(prototype);
    reportedMissing_.push_back(type);
    return nullptr;
  }
  prototypes_.emplace_back(prototype);
  auto pool = std::make_unique<Pool::PoolComponent<EnemyBehavior>>(name, *prototype, std::max(1, startingSize));
  Pool::PoolComponent<EnemyBehavior>* raw = pool.get();
  enemyPools_.emplace(type, std::move(pool));
  return raw;
}

const Pool::PoolComponent<EnemyBehavior>* EnemiesSpawner::PoolOf(EnemyType type) const {
  auto found = enemyPools_.find(type);
  return found != enemyPools_.end() ? found->second.get() : nullptr;
}

// Hands out an active enemy of the kind, preferring one that has died and finished dissolving over
// asking the pool. Data and wave override are set each time, even to null, so a reused enemy does
// not keep those of its former life.
EnemyBehavior* EnemiesSpawner::Take(EnemyType type, const WaveOverride* waveOverride, int32_t startingSize) {
  Pool::PoolComponent<EnemyBehavior>* pool = PoolFor(type, startingSize);
  if (pool == nullptr) return nullptr;
  EnemyBehavior* enemy = TakeReturned(type);
  if (enemy == nullptr) enemy = pool->GetEntity();
  if (enemy == nullptr) return nullptr;
  auto data = enemyDataDictionary_.find(type);
  // Pools survive a second Init but the dictionary is rebuilt, so a kind can have a pool and yet
  // no entry.
  enemy->SetData(data != enemyDataDictionary_.end() ? data->second : nullptr);
  enemy->SetWaveOverride(waveOverride);
  return enemy;
}

EnemyBehavior* EnemiesSpawner::TakeReturned(EnemyType type) {
  auto found = returning_.find(type);
  if (found == returning_.end()) return nullptr;
  std::vector<Engine::Ref<EnemyBehavior>>& list = found->second;
  // Oldest deaths first: they are the likeliest to have finished dissolving.
  for (size_t i = 0; i < list.size();) {
    EnemyBehavior* enemy = list[i].Get();
    if (enemy == nullptr) {
      // The last entry fills the gap, which avoids shifting the rest. The index stays where it is,
      // so the entry moved here is looked at next.
      list[i] = list.back();
      list.pop_back();
      continue;
    }
    // Inactive means the dissolve is over and the object can be reused; an active one would be
    // pulled away in the middle of it.
    if (enemy->GetGameObject().ActiveSelf()) {
      ++i;  // still dissolving
      continue;
    }
    list[i] = list.back();
    list.pop_back();
    enemy->GetGameObject().SetActive(true);  // what the pool does when it hands one out
    return enemy;
  }
  return nullptr;
}

void EnemiesSpawner::Returning(EnemyBehavior& enemy) {
  // Only common enemies come back to a pool; the list keeps its capacity.
  if (const EnemyData* data = enemy.Data()) returning_[data->type].emplace_back(&enemy);
}

// Starts an enemy that Take has prepared and its caller has placed. Its handle and its index are
// stored in step with the list, which RemoveAt and Forget depend on.
void EnemiesSpawner::Begin(EnemyBehavior& enemy, const DiedCallback& onEnemyDied) {
  // The handler lives on the enemy and may outlast the spawner, so it holds a Ref and does nothing
  // once that gives null.
  Engine::Ref<EnemiesSpawner> self(this);
  const Engine::EventHandle handle = enemy.onEnemyDied.Add([self](EnemyBehavior* died) {
    if (EnemiesSpawner* spawner = self.Get()) spawner->OnEnemyDied(died);
  });
  if (onEnemyDied) enemy.onEnemyDied.Add(onEnemyDied);
  enemy.Play();
  enemy.spawnerIndex_ = enemies_.size();
  enemies_.push_back(&enemy);
  diedHandles_.push_back(handle);
}

int32_t EnemiesSpawner::ReducedAmount(int32_t amount) const {
  // Nothing asked stays nothing: the reduction's floor of one must not invent an enemy.
  if (amount <= 0 || !isLowEndDevice_) return amount;
  const float reduced = std::nearbyint(static_cast<float>(amount) * LOW_END_SPAWN_SHARE);  // halves to even
  // The floor of one keeps a small wave from vanishing on a low-end device when its share rounds
  // to 0.
  return std::max(1, static_cast<int32_t>(reduced));
}

// A registered position validator decides alone; the stage field is asked only when there is none,
// and with neither every point is accepted.
bool EnemiesSpawner::Accepts(Engine::Vec2 position) const {
  const Engine::ServiceTable& services = GetWorld()->Services();
  if (const auto* validator = services.Get<IPositionValidator>())
    return validator->ValidatePosition(position, {}, true);
  if (const auto* field = services.Get<StageFieldManager>()) return field->ValidatePosition(position, {}, true);
  return true;
}

// Circular spawns form a ring around the player, the others lie along the edges of the view. With
// half sizes of 8.89 and 5 the half diagonal is 10.2, so the ring starts at about 10.7 units. The
// small random share keeps enemies of one wave off a perfect line.
Engine::Vec2 EnemiesSpawner::PlacementPoint(bool circularSpawn, float extra, Engine::Vec2 player) const {
  if (circularSpawn) {
    const Engine::Vec2 half = HalfView();
    // 1.05 half diagonals: just beyond the view's corners whatever the aspect.
    const float radius = std::sqrt(half.y * half.y + half.x * half.x) * 1.05f;
    return player + RandomPlanarDirection() * (radius + extra + Engine::Random::Value() * 0.2f);
  }
  return RandomPointOutsideView(extra + 0.5f + Engine::Random::Value() * 0.2f);
}

// Spawns up to amount enemies, fewer when the cap is reached or the kind has no pool. For each it
// tries random candidates, then points between the hero and the last candidate, then the field's
// border, so each enemy taken from the pool does get a place.
void EnemiesSpawner::Spawn(EnemyType type, const WaveOverride* waveOverride, bool circularSpawn, int32_t amount,
                           DiedCallback onEnemyDied) {
  amount = ReducedAmount(amount);
  if (amount <= 0) return;
  const PlayerBehavior* player = PlayerBehavior::Player();
  const Engine::Vec2 playerPosition = player != nullptr ? Planar(player->GetTransform().Position()) : ViewCentre();
  for (int32_t placed = 0; placed < amount; ++placed) {
    // Checked for each enemy, since Begin makes the list grow within this loop. Bosses count
    // towards the cap too.
    if (static_cast<int64_t>(enemies_.size()) >= enemiesCap) return;
    EnemyBehavior* enemy = Take(type, waveOverride, 1);
    if (enemy == nullptr) return;
    // Big waves are pushed further out as the crowd grows: with 400 enemies in the list the extra
    // distance is 2 units.
    const float extra = amount <= 100 ? 0.0f : std::sqrt(static_cast<float>(enemies_.size())) * 0.1f;
    Engine::Vec2 point{};
    bool accepted = false;
    for (int attempt = 0; attempt < CANDIDATE_TRIES && !accepted; ++attempt) {
      point = PlacementPoint(circularSpawn, extra, playerPosition);
      accepted = Accepts(point);
    }
    // Nearest the hero first along the line to the last candidate.
    for (int i = 1; i <= 9 && !accepted; ++i) {
      // For a candidate 10 units away this tries 1 unit from the hero, then 2, and so on up to 9.
      const Engine::Vec2 closer = playerPosition + (point - playerPosition) * (static_cast<float>(i) / 10.0f);
      if (Accepts(closer)) {
        point = closer;
        accepted = true;
      }
    }
    if (!accepted) point = BorderPoint(playerPosition);
    // A circular spawn keeps the depth the enemy already has; the others are put at 0.
    const float z = circularSpawn ? enemy->GetTransform().Position().z : 0.0f;
    enemy->GetTransform().SetPosition({point.x, point.y, z});
    Begin(*enemy, onEnemyDied);
  }
}

// Uses the position as given, without asking Accepts and without the low-end reduction. Null when
// the cap is reached or the kind cannot be spawned, so callers have to check.
EnemyBehavior* EnemiesSpawner::SpawnAtPosition(EnemyType type, const WaveOverride* waveOverride, Engine::Vec2 position,
                                               DiedCallback onEnemyDied) {
  if (static_cast<int64_t>(enemies_.size()) >= enemiesCap) return nullptr;
  EnemyBehavior* enemy = Take(type, waveOverride, SINGLE_SPAWN_POOL_SIZE);
  if (enemy == nullptr) return nullptr;
  enemy->GetTransform().SetPosition({position.x, position.y, 0.0f});
  Begin(*enemy, onEnemyDied);
  return enemy;
}

EnemyBehavior* EnemiesSpawner::Spawn(EnemyType type, Engine::Vec2 position, DiedCallback onEnemyDied) {
  return SpawnAtPosition(type, nullptr, position, std::move(onEnemyDied));
}

// Enters a boss into the shared list, where stepping and the queries reach it like any other
// enemy. The cap is not consulted, and the boss is neither placed nor played here: SpawnBoss does
// both beforehand.
void EnemiesSpawner::AddBoss(EnemyBehavior& boss, DiedCallback onBossDied) {
  Engine::Ref<EnemiesSpawner> self(this);
  const Engine::EventHandle handle = boss.onEnemyDied.Add([self](EnemyBehavior* died) {
    if (EnemiesSpawner* spawner = self.Get()) spawner->OnBossDied(died);
  });
  if (onBossDied) boss.onEnemyDied.Add(onBossDied);
  boss.spawnerIndex_ = enemies_.size();
  enemies_.push_back(&boss);
  diedHandles_.push_back(handle);
}

// ---- deaths ----

void EnemiesSpawner::RemoveAt(size_t index) {
  if (index >= enemies_.size()) return;
  if (EnemyBehavior* enemy = enemies_[index].Get()) enemy->onEnemyDied.Remove(diedHandles_[index]);
  // The last entry moves into the gap, in both lists alike, and is told its new index. When the
  // removed entry was itself the last, the index now equals the size and there is nobody to tell.
  enemies_[index] = enemies_.back();
  diedHandles_[index] = diedHandles_.back();
  enemies_.pop_back();
  diedHandles_.pop_back();
  if (index < enemies_.size()) {
    if (EnemyBehavior* moved = enemies_[index].Get()) moved->spawnerIndex_ = index;
  }
}

// Takes the enemy off the list and says whether it was on it. The death handlers count and reward
// only on true, so an enemy that has already been taken off is not counted again.
bool EnemiesSpawner::Forget(EnemyBehavior& enemy) {
  // The enemy knows its place; a stale one (the list was rebuilt) falls back to the walk.
  const size_t known = enemy.spawnerIndex_;
  if (known < enemies_.size() && enemies_[known].Get() == &enemy) {
    RemoveAt(known);
    return true;
  }
  // Needed after KillEveryEnemy or DealDamageToAllEnemies have swapped the list out, when a
  // remembered index may point at another enemy or past the end.
  for (size_t i = 0; i < enemies_.size(); ++i) {
    if (enemies_[i].Get() == &enemy) {
      RemoveAt(i);
      return true;
    }
  }
  return false;
}

namespace {

// The run's drop manager behind the seam, for worlds where nobody registered another.
class DropManagerDrops final : public IEnemyDrops {
 public:
  explicit DropManagerDrops(DropManager& manager) : manager_(manager) {}
  bool CheckDropCooldown(DropType dropType) override { return manager_.CheckDropCooldown(dropType); }
  void Drop(DropType dropType, Engine::Vec3 position) override { manager_.Drop(dropType, position); }

 private:
  DropManager& manager_;
};

}  // namespace

void EnemiesSpawner::WithDrops(const std::function<void(IEnemyDrops&)>& use) {
  if (IEnemyDrops* drops = GetWorld()->Services().Get<IEnemyDrops>()) {
    use(*drops);
  } else if (DropManager* manager = GetWorld()->Services().Get<DropManager>()) {
    // The adapter lives only for this call, so the callback must not keep the reference. With
    // neither service registered the callback does not run and nothing drops.
    DropManagerDrops adapter(*manager);
    use(adapter);
  }
}

void EnemiesSpawner::RollDrops(const std::vector<EnemyDropData>& drops, Engine::Vec3 position) {
  WithDrops([&](IEnemyDrops& dropManager) { RollDrops(drops, position, dropManager); });
}

void EnemiesSpawner::RollDrops(const std::vector<EnemyDropData>& drops, Engine::Vec3 position,
                               IEnemyDrops& dropManager) {
  for (const EnemyDropData& drop : drops) {
    // Without this a roll of exactly 0 would let a chance of 0 through, as the test below refuses
    // only a chance smaller than the roll.
    if (drop.chance == 0.0f) continue;
    const float u = Engine::Random::Value();
    // The chance is a percentage: 25 passes for a value up to 0.25, and 100 passes for any value
    // up to 1. Each entry rolls on its own, so one death can drop several things.
    if (drop.chance < u * 100.0f) continue;
    if (!dropManager.CheckDropCooldown(drop.DropType())) continue;
    const Engine::Vec2 offset = Engine::Random::InsideUnitCircle() * 0.2f;
    dropManager.Drop(drop.DropType(), {position.x + offset.x, position.y + offset.y, 0.0f});
  }
}

// Keeps the counter, the stage save and the label at the same total; save and label may each be
// missing.
void EnemiesSpawner::CountKills(int32_t kills) {
  enemiesDiedCounter_ += kills;
  if (Save::StageSave* save = StageRecord()) save->SetEnemiesKilled(enemiesDiedCounter_);
  if (UI::ScalingLabelBehavior* label = enemiesDiedLabel.Get()) label->SetAmount(enemiesDiedCounter_);
}

Engine::Vec2 EnemiesSpawner::BorderPoint(Engine::Vec2 fallback) {
  if (auto* field = GetWorld()->Services().Get<StageFieldManager>()) return field->GetRandomPositionOnBorder();
  return fallback;  // no field: nothing refuses the hero's own spot
}

void EnemiesSpawner::OnEnemyDied(EnemyBehavior* enemy) {
  // Forget comes first: an enemy no longer on the list gives no drops and no kill.
  if (enemy == nullptr || !Forget(*enemy)) return;
  RollDrops(enemy->GetDropData(), enemy->GetTransform().Position());
  // The enemy may still be dissolving at this point; TakeReturned passes over it until it is
  // inactive.
  Returning(*enemy);
  CountKills(1);
}

void EnemiesSpawner::OnBossDied(EnemyBehavior* boss) {
  if (boss == nullptr || !Forget(*boss)) return;
  const Engine::Vec3 at = boss->GetTransform().Position();
  // A boss's drops ignore the cooldowns: the fight's reward always lands.
  WithDrops([&](IEnemyDrops& dropManager) {
    auto near = [at] {
      const Engine::Vec2 offset = Engine::Random::InsideUnitCircle();
      return Engine::Vec3{at.x + offset.x, at.y + offset.y, 0.0f};
    };
    // When no HasAvailableAbilities callback is set, abilities count as left and the chest is not
    // held back.
    const bool abilitiesLeft = !HasAvailableAbilities || HasAvailableAbilities();
    if (boss->ShouldSpawnChestOnDeath && abilitiesLeft) dropManager.Drop(DropType::Chest, near());
    dropManager.Drop(DropType::Magnet, near());
    dropManager.Drop(DropType::Food, near());
  });
  CountKills(1);
}

// Builds the boss from its fight's template, outside the pools and without regard to the cap. Null
// when the fight, its template or the EnemyBehavior is missing, each case logged.
EnemyBehavior* EnemiesSpawner::SpawnBoss(Bossfight::BossType bossType, Engine::Vec2 position, DiedCallback onBossDied) {
  const Bossfight::BossfightData* data = GetBossData(bossType);
  const Engine::GameObject* prefab = data != nullptr ? data->bossPrefab.Get() : nullptr;
  if (prefab == nullptr) {
    Engine::Log::Write(Engine::LogLevel::Error, "enemies.no_boss",
                       "EnemiesSpawner: no boss fight or boss template for boss " +
                           std::to_string(static_cast<int32_t>(bossType)) + "; no boss spawned");
    return nullptr;
  }
  Engine::GameObject* object = GetWorld()->Instantiate(*prefab);
  EnemyBehavior* boss = object->GetComponent<EnemyBehavior>();
  if (boss == nullptr) {
    Engine::Log::Write(Engine::LogLevel::Error, "enemies.boss_without_behavior",
                       "EnemiesSpawner: the template of boss " + std::to_string(static_cast<int32_t>(bossType)) +
                           " has no EnemyBehavior on its root; no boss spawned");
    // The missing behavior shows only on the finished instance, which would otherwise stay in the
    // world with nothing to drive it.
    GetWorld()->DestroyImmediate(object);
    return nullptr;
  }
  object->GetTransform().SetPosition({position.x, position.y, 0.0f});
  boss->Play();
  AddBoss(*boss, std::move(onBossDied));
  return boss;
}

const Bossfight::BossfightData* EnemiesSpawner::GetBossData(Bossfight::BossType bossType) const {
  const Bossfight::BossfightDatabase* bosses = bossfightDatabase.Get();
  return bosses != nullptr ? bosses->GetBossfight(bossType) : nullptr;
}

// Kills everything on the list, bosses included, without drops from the spawner. Enemies spawned
// by death handlers meanwhile go into the emptied live list and survive.
void EnemiesSpawner::KillEveryEnemy() {
  // A snapshot: a death handler may spawn or kill while the walk runs.
  std::vector<Engine::Ref<EnemyBehavior>> snapshot;
  snapshot.swap(enemies_);
  std::vector<Engine::EventHandle> handles;
  handles.swap(diedHandles_);
  int32_t killed = 0;
  for (size_t i = 0; i < snapshot.size(); ++i) {
    EnemyBehavior* enemy = snapshot[i].Get();
    if (enemy == nullptr) continue;  // destroyed from outside: no kill to count
    // With the spawner's own handler gone, the kills are counted once, in one sum after the walk.
    enemy->onEnemyDied.Remove(handles[i]);
    enemy->SetHP(0.0f);
    enemy->Die(false);
    Returning(*enemy);
    ++killed;
  }
  CountKills(killed);
}

// Kills the common enemies whose HP the damage reaches, with their drops, and wounds the others.
// Enemies without data, such as bosses from SpawnBoss, take no damage and stay listed.
void EnemiesSpawner::DealDamageToAllEnemies(float damage) {
  std::vector<Engine::Ref<EnemyBehavior>> snapshot;
  snapshot.swap(enemies_);
  std::vector<Engine::EventHandle> handles;
  handles.swap(diedHandles_);
  std::vector<Engine::Ref<EnemyBehavior>> survivors;
  std::vector<Engine::EventHandle> survivorHandles;
  survivors.reserve(snapshot.size());
  survivorHandles.reserve(snapshot.size());
  int32_t killed = 0;
  for (size_t i = 0; i < snapshot.size(); ++i) {
    EnemyBehavior* enemy = snapshot[i].Get();
    if (enemy == nullptr) continue;
    // Damage equal to the HP kills: 50 against 50 HP is a death, against 51 HP only a wound.
    if (enemy->Data() != nullptr && damage >= enemy->HP()) {
      // The table and the place before Die: Die forgets the wave's override.
      const std::vector<EnemyDropData> drops = enemy->GetDropData();
      const Engine::Vec3 position = enemy->GetTransform().Position();
      enemy->onEnemyDied.Remove(handles[i]);
      enemy->SetHP(0.0f);
      enemy->Die(false);
      RollDrops(drops, position);
      Returning(*enemy);
      ++killed;
      continue;
    }
    if (enemy->Data() != nullptr) enemy->TakeDamage(damage);  // below its HP: it survives
    survivors.push_back(snapshot[i]);
    survivorHandles.push_back(handles[i]);
  }
  // Spawns from death handlers during the walk joined the (empty) live list; keep them.
  for (size_t i = 0; i < enemies_.size(); ++i) {
    survivors.push_back(enemies_[i]);
    survivorHandles.push_back(diedHandles_[i]);
  }
  enemies_.swap(survivors);
  diedHandles_.swap(survivorHandles);
  // Leaving out the dead shifted the survivors, so each index is written anew; otherwise Forget
  // would have to walk the list.
  for (size_t i = 0; i < enemies_.size(); ++i) {
    if (EnemyBehavior* enemy = enemies_[i].Get()) enemy->spawnerIndex_ = i;
  }
  CountKills(killed);
}

// ---- queries ----

EnemyBehavior* EnemiesSpawner::GetClosestEnemy(Engine::Vec2 point) {
  EnemyBehavior* closest = nullptr;
  float best = 0.0f;
  for (size_t i = 0; i < enemies_.size();) {
    EnemyBehavior* enemy = enemies_[i].Get();
    if (enemy == nullptr) {
      RemoveAt(i);
      continue;
    }
    const float d = SquaredLength(enemy->Position2D() - point);
    if (closest == nullptr || d < best) {
      closest = enemy;
      best = d;
    }
    ++i;
  }
  return closest;
}

// Measures to each enemy's position, not its outline, and includes those exactly on the radius.
// Comparing squares saves a root per enemy.
std::vector<EnemyBehavior*> EnemiesSpawner::GetEnemiesInRadius(Engine::Vec2 position, float radius) const {
  std::vector<EnemyBehavior*> result;
  const float radiusSquared = radius * radius;
  for (const Engine::Ref<EnemyBehavior>& ref : enemies_) {
    EnemyBehavior* enemy = ref.Get();
    if (enemy != nullptr && SquaredLength(enemy->Position2D() - position) <= radiusSquared) result.push_back(enemy);
  }
  return result;
}

EnemyBehavior* EnemiesSpawner::GetRandomVisibleEnemy() {
  // An empty list leaves no index to draw, so it has to be turned away before Range.
  if (enemies_.empty()) return nullptr;
  for (int attempt = 0; attempt < 10; ++attempt) {
    EnemyBehavior* enemy =
        enemies_[static_cast<size_t>(Engine::Random::Range(static_cast<int>(enemies_.size())))].Get();
    if (enemy != nullptr && enemy->IsVisible()) return enemy;
  }
  // Ten draws can miss when few are visible: with 1 of 100 in view they fail about 90% of the
  // time. The walk then finds the first visible one in list order.
  for (const Engine::Ref<EnemyBehavior>& ref : enemies_) {
    if (EnemyBehavior* enemy = ref.Get(); enemy != nullptr && enemy->IsVisible()) return enemy;
  }
  return nullptr;
}

// ---- the frame: the chase of the living, the teleport of the left behind ----

void EnemiesSpawner::Update() {
  StepEnemies();
  TeleportLeftBehind();
}

void EnemiesSpawner::StepEnemies() {
  const PlayerBehavior* player = PlayerBehavior::Player();
  // Without a player the target is only a placeholder, and the last argument of Step tells the
  // enemy so.
  const Engine::Vec2 target = player != nullptr ? Planar(player->GetTransform().Position()) : Engine::Vec2{};
  const float dt = Engine::Time::DeltaTime();
  // Stepping raises no events, so the list stays as it is for the walk.
  for (const Engine::Ref<EnemyBehavior>& ref : enemies_) {
    if (EnemyBehavior* enemy = ref.Get()) enemy->Step(dt, target, player != nullptr);
  }
}

// Moves enemies that are far away and behind the player's look direction to a spot ahead. It rests
// during a boss fight and while the list is larger than enemiesTeleportCap.
void EnemiesSpawner::TeleportLeftBehind() {
  if (!isOffscreenTeleportEnabled || IsBossfightActive) return;
  if (static_cast<int64_t>(enemies_.size()) > enemiesTeleportCap || enemies_.empty()) return;
  const PlayerBehavior* player = PlayerBehavior::Player();
  if (player == nullptr) return;
  const Engine::Vec2 look = player->LookDirection();
  if (SquaredLength(look) < 1e-10f) return;  // standing still: no "behind"
  const Engine::Vec2 playerPosition = Planar(player->GetTransform().Position());
  const Engine::Vec2 half = HalfView();
  // A squared distance, so the multiplier scales the square: half sizes of 8 and 6 with a
  // multiplier of 1 give 100, a distance of 10 units.
  const float threshold = diagonalDistanceMultiplier * (half.x * half.x + half.y * half.y);
  // Spreads the work over frames: 200 enemies give a stride of 10, so a frame looks at 20 of them
  // and the changing start covers the rest in the next nine.
  const size_t stride = std::clamp<size_t>(enemies_.size() / 20, 1, 100);
  for (size_t i = static_cast<size_t>(Engine::Time::FrameCount() % stride); i < enemies_.size();) {
    EnemyBehavior* enemy = enemies_[i].Get();
    if (enemy == nullptr) {
      RemoveAt(i);  // the same index holds the next one now
      continue;
    }
    const WaveOverride* wave = enemy->GetWaveOverride();
    const Engine::Vec2 away = enemy->Position2D() - playerPosition;
    const float distanceSquared = SquaredLength(away);
    if ((wave == nullptr || !wave->DisableOffscreenTeleport()) && distanceSquared > threshold) {
      const Engine::Vec2 direction = away / std::sqrt(distanceSquared);
      // For a look of length 1 the left side is the cosine of the angle between them: a cone size
      // of 0.5 asks for less than -0.5, more than 120 degrees off the look direction.
      if (direction.x * look.x + direction.y * look.y < teleportConeSize - 1.0f) {
        // The new spot lies up to about 45 degrees either side of the look direction, at the
        // threshold distance when the look has length 1.
        const Engine::Vec2 ahead =
            playerPosition + Rotate(look, static_cast<float>(Engine::Random::Range(-45, 45))) * std::sqrt(threshold);
        const float z = enemy->GetTransform().Position().z;
        enemy->GetTransform().SetPosition({ahead.x, ahead.y, z});
      }
    }
    i += stride;
  }
}

}  // namespace Brannoch::Enemy
