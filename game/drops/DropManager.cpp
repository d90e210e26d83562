/*
 * Turns requests for drops into pooled objects on the ground and, frame by frame, sends the ones
 * near the hero into flight. Init has to come first, because Drop refuses to place anything before
 * it. Update moves the fly-in target to the hero and starts the distance test; LateUpdate waits
 * for the answer, starts the flights and then lets drops that waited join the list. A drop leaves
 * the list as its flight starts, and from then on its own landing drives the particle and the
 * effect.
 */
#include "game/drops/DropManager.h"

#include <algorithm>
#include <string>

#include "engine/log/Log.h"
#include "engine/render/ParticleSystem.h"
#include "engine/scene/CurrentService.h"
#include "engine/scene/World.h"
#include "game/drops/DropBehavior.h"
#include "game/player/PlayerBehavior.h"
#include "game/services/easing/EasingManager.h"

namespace Brannoch {

DropManager* DropManager::Instance() {
  return Engine::FindCurrentService<DropManager>();
}

void DropManager::Fields(Engine::FieldVisitor& v) {
  v("database", database);
  v("poolStartingSize", poolStartingSize);
  v("initialCapacity", initialCapacity);
  v("flyInDuration", flyInDuration);
  v("radiusPickUpStagger", radiusPickUpStagger);
  v("magnetPickUpStagger", magnetPickUpStagger);
}

void DropManager::Awake() {
  if (Engine::World* world = GetWorld()) world->Services().Register(*this);
}

void DropManager::OnDestroy() {
  // The job works through raw pointers into both arrays, so it must finish before they are
  // released.
  insideMagnetJob_.Complete();
  isJobRunning_ = false;
  dropPositions_.Release();
  isInside_.Release();
  if (Engine::World* world = GetWorld()) world->Services().Unregister(*this);
}

void DropManager::Init() {
  if (initialized_) return;
  initialized_ = true;
  const DropDatabase* db = database.Get();
  if (db == nullptr) {
    Engine::Log::Write(Engine::LogLevel::Error, "drops.no_database",
                       "DropManager: no drop database is set; nothing can be dropped this run");
  } else {
    kinds_.reserve(db->gems.size());
    for (size_t i = 0; i < db->gems.size(); ++i) {
      const DropData& data = db->gems[i];
      const std::string name = "Drop_" + std::string(DropTypeName(data.dropType));
      if (FindKind(data.dropType) != nullptr) {
        // GetGemData answers with the first entry of a kind; a later one is dead weight.
        Engine::Log::Write(Engine::LogLevel::Warning, "drops.duplicate_kind",
                           database.Path() + ":/gems/" + std::to_string(i) + ": a second entry for " + name +
                               "; the first one is used");
        continue;
      }
      // The kind keeps a pointer into the database's list, so that list must not be resized while
      // this manager is in use.
      Kind kind{.type = data.dropType, .data = &data};
      if (Engine::GameObject* prefab = data.prefab.Get()) {
        kind.pool = std::make_unique<Pool::PoolComponent<DropBehavior>>(name, *prefab, poolStartingSize);
      } else {
        Engine::Log::Write(Engine::LogLevel::Error, "drops.no_prefab",
                           database.Path() + ":/gems/" + std::to_string(i) + "/prefab: " + name +
                               " has no template; it will not be dropped");
      }
      // A kind without a template is still added, with a null pool. Drop then refuses it, while a
      // later entry of the same type still counts as a duplicate.
      kinds_.push_back(std::move(kind));
    }
  }
  // Raised to at least 1 before the cast, since a negative number would turn into a huge size. The
  // waiting list gets a tenth of this but no less than 16: a capacity of 500 gives 50, and 100
  // gives 16.
  const size_t capacity = static_cast<size_t>(std::max(initialCapacity, 1));
  dropList_.reserve(capacity);
  waitingDrop_.reserve(std::max<size_t>(capacity / 10, 16));
  dropPositions_.reserve(capacity);
  isInside_.reserve(capacity);

  Engine::GameObject* target = GetWorld() != nullptr ? GetWorld()->CreateGameObject("Drop Fly-In Target") : nullptr;
  if (target != nullptr) target->GetTransform().SetParent(&GetTransform(), true);
  flyInTarget_ = target;
  // Places the target on the hero at once, if there is one, instead of leaving that to the first
  // Update.
  FollowPlayer();
}

DropManager::Kind* DropManager::FindKind(DropType dropType) {
  for (Kind& kind : kinds_) {
    if (kind.type == dropType) return &kind;
  }
  return nullptr;
}

const Pool::PoolComponent<DropBehavior>* DropManager::PoolOf(DropType dropType) const {
  for (const Kind& kind : kinds_) {
    if (kind.type == dropType) return kind.pool.get();
  }
  return nullptr;
}

// Remembers the kinds already reported, so a spawner that keeps asking for a missing kind logs one
// error and not one per request.
void DropManager::ReportUnknownKind(DropType dropType) {
  if (std::find(reportedUnknown_.begin(), reportedUnknown_.end(), dropType) != reportedUnknown_.end()) return;
  reportedUnknown_.push_back(dropType);
  const std::string_view name = DropTypeName(dropType);
  Engine::Log::Write(Engine::LogLevel::Error, "drops.unknown_kind",
                     "DropManager: the drop database " + database.Path() + " has no usable entry for " +
                         (name.empty() ? std::to_string(static_cast<int32_t>(dropType)) : std::string(name)) +
                         "; such drops are skipped");
}

double DropManager::Now() const {
  const Engine::World* world = GetWorld();
  return world != nullptr ? world->GetTime().time : 0.0;
}

bool DropManager::CheckDropCooldown(DropType dropType) {
  Kind* kind = FindKind(dropType);
  if (kind == nullptr) {
    if (initialized_) ReportUnknownKind(dropType);
    return false;
  }
  // Asking does not restart the cooldown; Drop does that, for forced drops too. With a cooldown of
  // 5 and a last drop at 12.0, the answer is false at 16.9 and true from 17.0. The last time
  // starts at 0, so a kind not yet dropped also waits until game time reaches its cooldown.
  return Now() - kind->lastTimeDropped >= static_cast<double>(kind->data->dropCooldown);
}

DropBehavior* DropManager::Drop(DropType dropType, Engine::Vec3 position) {
  if (!initialized_) {
    if (!reportedNotInitialized_) {
      reportedNotInitialized_ = true;
      Engine::Log::Write(Engine::LogLevel::Error, "drops.not_initialized",
                         "DropManager: Drop was called before Init; the drop is skipped");
    }
    return nullptr;
  }
  Kind* kind = FindKind(dropType);
  // Covers both a type the database does not list and a listed kind whose template is missing.
  if (kind == nullptr || kind->pool == nullptr) {
    ReportUnknownKind(dropType);
    return nullptr;
  }
  DropBehavior* drop = kind->pool->GetEntity();
  if (drop == nullptr) return nullptr;  // the pool said why
  drop->Init(*kind->data);
  // Must come before the drop is listed, because AddDropToList copies the position out of the
  // transform and the distance test reads that copy.
  drop->GetTransform().SetPosition(position);
  kind->lastTimeDropped = Now();
  if (isJobRunning_) {
    waitingDrop_.emplace_back(drop);
  } else {
    AddDropToList(*drop);
  }
  return drop;
}

void DropManager::AddDropToList(DropBehavior& drop) {
  if (isJobRunning_) {  // the arrays are the job's until LateUpdate
    waitingDrop_.emplace_back(&drop);
    return;
  }
  // The three pushes belong together: index i must mean the same drop in the list and in both
  // arrays. The 0 is a placeholder that the next job overwrites before LateUpdate reads it.
  dropList_.emplace_back(&drop);
  dropPositions_.push_back(drop.GetTransform().Position().XY());
  isInside_.push_back(0);
}

// Must not be called while the job runs: AddDropToList would then append to the waiting list that
// this loop is walking.
void DropManager::MoveWaitingDropToActive() {
  for (const Engine::Ref<DropBehavior>& ref : waitingDrop_) {
    DropBehavior* drop = ref.Get();
    // Collected or put away in the frame it waited: nothing lies there any more.
    if (drop == nullptr || !drop->GetGameObject().ActiveInHierarchy() || drop->IsFlying()) continue;
    AddDropToList(*drop);
  }
  waitingDrop_.clear();
}

Engine::Transform* DropManager::FlyInTarget() const {
  Engine::GameObject* target = flyInTarget_.Get();
  return target != nullptr ? &target->GetTransform() : nullptr;
}

void DropManager::FollowPlayer() {
  Engine::Transform* target = FlyInTarget();
  // Without a hero the target keeps its last position, so flights already under way still have
  // somewhere to go.
  if (target == nullptr || PlayerBehavior::Player() == nullptr) return;
  target->SetPosition(Engine::Vec3(PlayerBehavior::CenterPosition()));
}

void DropManager::Update() {
  if (!initialized_) return;
  FollowPlayer();
  // Returning here or below leaves isJobRunning_ false, so LateUpdate collects nothing and drops
  // placed this frame go straight into the list.
  if (dropList_.empty()) return;
  const PlayerBehavior* player = PlayerBehavior::Player();
  if (player == nullptr) return;
  const Engine::Vec2 playerPosition = PlayerBehavior::CenterPosition();
  // Squared distances are compared, which saves a square root per drop. With a radius of 3 the
  // limit is 9: a drop offset by (2, 2) gives 8 and is inside, one at (3, 1) gives 10 and is
  // outside. A drop exactly on the edge counts as inside.
  const float magnetDistanceSqr = player->MagnetRadiusSqr();
  const Engine::Vec2* positions = dropPositions_.JobData();
  uint8_t* isInside = isInside_.JobData();
  // The job captures copies and raw pointers, not the manager, and each index writes its own slot,
  // so batches need no locking between them.
  insideMagnetJob_ = Engine::Jobs::ParallelFor(
      static_cast<int>(dropList_.size()), JOB_BATCH_SIZE,
      [positions, isInside, playerPosition, magnetDistanceSqr](int i) {
        isInside[i] = (positions[i] - playerPosition).SqrMagnitude() <= magnetDistanceSqr ? 1 : 0;
      });
  insideMagnetJob_.Hold(dropPositions_).Hold(isInside_);
  isJobRunning_ = true;
}

bool DropManager::CanFlyIn() {
  if (FlyInTarget() != nullptr && Easing::EasingManager::InstanceFor(*this) != nullptr) return true;
  // Without the easing service a fly-in could never land: the drop would
  // leave the ground and its effect would be lost. It stays where it lies.
  if (!reportedNoFlyIn_) {
    reportedNoFlyIn_ = true;
    Engine::Log::Write(Engine::LogLevel::Error, "drops.no_easing",
                       "DropManager: no EasingManager in this world; drops stay where they lie");
  }
  return false;
}

void DropManager::LateUpdate() {
  if (isJobRunning_) {
    isJobRunning_ = false;
    // The arrays belong to the manager again once this returns; reading the answers or calling
    // RemoveAt any earlier would race with the job.
    insideMagnetJob_.Complete();
    if (!CanFlyIn()) {
      // A magnet request that cannot be carried out is forgotten, not kept for a later frame.
      pickUpAllWhenFinished_ = false;
    } else if (pickUpAllWhenFinished_) {
      // The magnet's collection replaces this frame's radius collection. It
      // is done now, so the flag goes too: left set, every later frame would
      // pull all magnet-affected drops again and never collect the rest.
      pickUpAllWhenFinished_ = false;
      PickUpAll();
    } else {
      float delay = 0.0f;
      for (size_t i = 0; i < dropList_.size();) {
        DropBehavior* drop = dropList_[i].Get();
        if (drop == nullptr || !drop->GetGameObject().ActiveInHierarchy()) {
          RemoveAt(i);  // destroyed or put away from outside: nothing to collect
          continue;
        }
        if (isInside_[i] == 0) {
          ++i;
          continue;
        }
        StartFlyIn(*drop, delay);
        RemoveAt(i);  // the last entry moved here: look at this index again
        delay += radiusPickUpStagger;
      }
    }
  } else {
    pickUpAllWhenFinished_ = false;
  }
  // Comes last, so neither collection above sees the drops placed during the job; their first
  // distance test is in the next Update that starts one.
  MoveWaitingDropToActive();
}

void DropManager::PickUpAllDrop() {
  if (isJobRunning_) {
    pickUpAllWhenFinished_ = true;
    return;
  }
  PickUpAll();
}

// Needs the job to be finished, because it removes entries; PickUpAllDrop is the entry that checks
// this. Take a list of gem, food, coin where gem and coin are affected: the gem leaves with delay
// 0 and the coin moves into slot 0, the coin leaves with delay 0.001 and the food moves into slot
// 0, and the food stays.
void DropManager::PickUpAll() {
  if (!CanFlyIn()) return;
  float delay = 0.0f;
  for (size_t i = 0; i < dropList_.size();) {
    DropBehavior* drop = dropList_[i].Get();
    if (drop == nullptr || !drop->GetGameObject().ActiveInHierarchy()) {
      RemoveAt(i);
      continue;
    }
    const DropData* data = drop->GetDropData();
    if (data == nullptr || !data->affectedByMagnet) {
      ++i;
      continue;
    }
    StartFlyIn(*drop, delay);
    RemoveAt(i);
    delay += magnetPickUpStagger;
  }
}

void DropManager::StartFlyIn(DropBehavior& drop, float delay) {
  drop.FlyTo(*FlyInTarget(), flyInDuration, delay);  // CanFlyIn said there is a target
}

// Removes in constant time but does not keep the order: taking index 1 out of four moves entry 3
// into slot 1 and shortens all three containers to 3. The index must be valid, since on an empty
// list the subtraction would wrap around.
void DropManager::RemoveAt(size_t index) {
  const size_t last = dropList_.size() - 1;
  if (index != last) {
    dropList_[index] = dropList_[last];
    dropPositions_[index] = dropPositions_[last];
    isInside_[index] = isInside_[last];
  }
  dropList_.pop_back();
  dropPositions_.resize(last);
  isInside_.resize(last);
}

IPickUpEffects& DropManager::Effects() {
  if (Engine::World* world = GetWorld()) {
    // Looked up on each call, so a service registered after Init still takes over from the run's
    // own effects.
    if (IPickUpEffects* effects = world->Services().Get<IPickUpEffects>()) return *effects;
  }
  return runEffects_;
}

void DropManager::PrepareParticlePool(DropType dropType, Engine::GameObject* particleTemplate) {
  if (particleTemplate == nullptr) return;
  for (const ParticlePool& p : particlePools_) {
    // The first template prepared for a kind wins; later ones for the same kind are ignored.
    if (p.type == dropType) return;
  }
  particlePools_.push_back(
      {dropType, std::make_unique<Pool::PoolComponent<Engine::ParticleSystem>>("", *particleTemplate, 2)});
}

// Does nothing for a kind that has no particle pool, so drops without a template need no check of
// their own.
void DropManager::PlayPickUpParticle(DropType dropType, Engine::Vec3 position, float disableDelay) {
  for (ParticlePool& p : particlePools_) {
    if (p.type != dropType) continue;
    Engine::ParticleSystem* particle = p.pool->GetEntity();
    if (particle == nullptr) return;
    particle->GetTransform().SetPosition(position);
    particle->Play();
    const Engine::Ref<Engine::GameObject> object(&particle->GetGameObject());
    // The delayed call holds a Ref and tests it, because the particle object may be gone by the
    // time the delay ends. Deactivating it is what ends its use.
    Easing::EasingManager::DoAfter(particle->GetGameObject(), disableDelay, [object] {
      if (Engine::GameObject* o = object.Get()) o->SetActive(false);
    });
    return;
  }
}

}  // namespace Brannoch
