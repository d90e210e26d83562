/*
 * Drives the boss with one coroutine, Behave, which loops through walk, spikes, walk and burrow.
 * Each step sets movement flags and then waits, so a stop can land halfway through with the claw
 * raised or the speed swapped. speedSwapped_ and clawMoved_ record such half-done changes, and
 * ResetPose reads them to undo just what was changed. Play and Die stop the coroutine before they
 * clear spikes and pose, since a running one could place new spikes afterwards.
 */
#include "game/bosses/crab/CrabBehavior.h"

#include <algorithm>
#include <cmath>

#include "engine/core/StringHash.h"
#include "engine/scene/World.h"
#include "engine/time/Time.h"
#include "game/bosses/BossFenceBehavior.h"
#include "game/bosses/crab/SpikeStar.h"
#include "game/core/GameController.h"
#include "game/core/StageController.h"
#include "game/core/StageData.h"
#include "game/field/StageFieldManager.h"
#include "game/player/PlayerBehavior.h"
#include "game/services/audio/IAudioManager.h"

namespace Brannoch::Enemy {

namespace {

const int IS_BURROWED = Engine::Animator::StringToHash("Is Burrowed");
const int IS_CHARGING = Engine::Animator::StringToHash("Is Charging");
constexpr int32_t BURROW_SOUND = Engine::StringHash("Crab Burrow");

void PlayBurrowSound() {
  if (Audio::IAudioManager* audio = GameController::AudioManager()) audio->PlaySound(BURROW_SOUND, 1.0f, 1.0f);
}

// The pauses of its moves, seconds.
constexpr float SPIKES_STAY = 1.0f;  // a wave's spikes stay this long after its arms stop
constexpr float BETWEEN_WAVES = 0.3f;
constexpr float AFTER_SPIKES = 0.7f;
constexpr float DIGGING_IN = 0.7f;
constexpr float DIGGING_OUT = 0.7f;
// A spike point is taken when a mover this big would be inside the field and arena.
constexpr Engine::Vec2 SPIKE_EXTENT{0.2f, 0.2f};
// The point of the arena's edge a walk point keeps away from.
constexpr float WALK_INSIDE_WALL = 1.0f;

}  // namespace

void CrabBehavior::Fields(Engine::FieldVisitor& v) {
  EnemyBehavior::Fields(v);
  v("animator", animator);
  v("burrowingParticle", burrowingParticle);
  v("burrowingTrail", burrowingTrail);
  v("hitParticle", hitParticle);
  v("burrowedDuration", burrowedDuration);
  v("burrowedMoveSpeed", burrowedMoveSpeed);
  v("spikePrefab", spikePrefab);
  v("spikeStartPoint", spikeStartPoint);
  v("chargingWavesCount", chargingWavesCount);
  v("spikeSpeed", spikeSpeed);
  v("timeBetweenSpikes", timeBetweenSpikes);
  v("spikeDamage", spikeDamage);
}

void CrabBehavior::Awake() {
  EnemyBehavior::Awake();
  // Without a prefab there is no pool: PlaceSpike then returns at once and the attack runs through
  // its timing with no spikes.
  if (Engine::GameObject* spike = spikePrefab.Get()) {
    spikesPool_ = std::make_unique<Pool::PoolComponent<EarthSpikeBehavior>>(*spike, SPIKE_POOL_SIZE);
  }
  spikes_.reserve(SPIKE_POOL_SIZE);
  waveSpikes_.reserve(SPIKE_POOL_SIZE);
  listenedTo_.reserve(SPIKE_POOL_SIZE);
}

void CrabBehavior::Play() {
  EnemyBehavior::Play();
  // A routine from an earlier Play must end first, or two would steer the same crab.
  StopRoutine(routine_);
  ClearSpikes();
  ResetPose();
  routine_ = StartRoutine(Behave());
}

void CrabBehavior::Die(bool flash) {
  StopRoutine(routine_);
  routine_ = {};
  ClearSpikes();
  ResetPose();
  EnemyBehavior::Die(flash);
}

void CrabBehavior::ResetPose() {
  move_ = Move::Idle;
  IsHittingClaw = false;
  IsInvulnerable = false;
  IsMovingToCustomPoint = false;
  // Guarded because rememberedSpeed_ starts at 0: an unconditional restore on the first Play would
  // leave the crab with no speed.
  if (speedSwapped_) {
    SetSpeed(rememberedSpeed_);
    speedSwapped_ = false;
  }
  if (clawMoved_) {
    if (Engine::Transform* claw = spikeStartPoint.Get()) claw->SetLocalPosition(clawLocalStart_);
    clawMoved_ = false;
  }
  armLength_ = 0.0f;
  if (Engine::Animator* a = animator.Get()) {
    a->SetBool(IS_BURROWED, false);
    a->SetBool(IS_CHARGING, false);
  }
  if (Engine::ParticleSystem* trail = burrowingTrail.Get()) trail->Stop();
}

Engine::Vec2 CrabBehavior::HeroPosition() const {
  const PlayerBehavior* hero = PlayerBehavior::Player();
  return hero != nullptr ? hero->GetTransform().Position().XY() : Position2D();
}

Engine::Vec2 CrabBehavior::ClawPosition() const {
  const Engine::Transform* claw = spikeStartPoint.Get();
  return claw != nullptr ? claw->Position().XY() : Center();
}

Engine::Routine CrabBehavior::Behave() {
  // IsAlive is looked at once a round; a death in mid-step ends the cycle through StopRoutine in
  // Die.
  while (IsAlive()) {
    co_await Walk();
    co_await SpikeAttack();
    co_await Walk();
    co_await BurrowAttack();
  }
}

Engine::Vec2 CrabBehavior::ChooseWalkPoint() const {
  const Engine::Vec2 hero = HeroPosition();
  const StageFieldManager* field = GetWorld()->Services().Get<StageFieldManager>();
  const BossFenceBehavior* fence = field != nullptr ? field->Fence() : nullptr;
  // No arena to choose from: it stays where it is.
  if (fence == nullptr) return Position2D();
  return SpikeStar::PointNear([fence] { return fence->GetRandomPointInside(WALK_INSIDE_WALL); }, hero, WALK_NEAR_HERO,
                              WALK_TRIES);
}

Engine::Routine CrabBehavior::Walk() {
  move_ = Move::Walking;
  IsMoving = true;
  // Chosen once, so the crab heads for a point picked around where the hero stood when the walk
  // began. Without a fence the point is its own position, and the wait below ends at distance 0.
  CustomPoint = ChooseWalkPoint();
  IsMovingToCustomPoint = true;
  const double giveUpAt = Engine::Time::TimeSinceStart() + WALK_GIVE_UP;
  // Squares are compared to spare a root: 0.2 units becomes 0.04. The time limit keeps the cycle
  // from hanging on a point the crab cannot reach.
  co_await Engine::WaitUntil{[this, giveUpAt] {
    return (Position2D() - CustomPoint).SqrMagnitude() <= WALK_ARRIVED * WALK_ARRIVED ||
           Engine::Time::TimeSinceStart() >= giveUpAt;
  }};
  IsMoving = false;
  IsMovingToCustomPoint = false;
}

Engine::Routine CrabBehavior::SpikeAttack() {
  move_ = Move::Spiking;
  IsMoving = false;
  if (Engine::Animator* a = animator.Get()) a->SetBool(IS_CHARGING, true);
  IsHittingClaw = true;
  Engine::Transform* claw = spikeStartPoint.Get();
  // With a reach of 6 and a speed of 6 the arms grow for about 1 s, so a wave lasts 1 + 1 + 0.3 =
  // 2.3 s; three waves and the closing 0.7 s take about 7.6 s.
  for (int32_t i = 0; i < chargingWavesCount; ++i) {
    wave_ = i;
    // The star's centre and reach are fixed here for the whole wave. The claw itself moves as the
    // arms grow, so rings measured from its live position would drift upward with it.
    const Engine::Vec2 start = ClawPosition();
    waveStart_ = start;
    const float reach = SpikeStar::ArmReach(start, HeroPosition());
    // The content check keeps the speed above 0; a broken one still ends the wave at once.
    const float duration = spikeSpeed > 0.0f ? reach / spikeSpeed : 0.0f;
    if (claw != nullptr) {
      clawLocalStart_ = claw->LocalPosition();
      clawMoved_ = true;
    }
    waveSpikes_.clear();
    armLength_ = 0.0f;
    // Counting from now puts the first ring a full interval into the wave, not at length 0.
    double lastSpikeTime = Engine::Time::TimeSinceStart();
    float elapsed = 0.0f;
    // A duration of 0 skips the loop, which also keeps the division below from dividing by 0.
    while (elapsed < duration) {
      co_await Engine::NextFrame{};
      elapsed += Engine::Time::DeltaTime();
      armLength_ = std::min(elapsed / duration, 1.0f) * reach;
      if (claw != nullptr) {
        const Engine::Vec3 at = claw->Position();
        claw->SetPosition({start.x, start.y + armLength_, at.z});
      }
      const double now = Engine::Time::TimeSinceStart();
      // At most one ring a frame, with no catching up: at 0.03 s a frame and the default 0.1 s, a
      // ring comes every 4th frame, 0.12 s apart, or 0.72 units at speed 6.
      if (now - lastSpikeTime > static_cast<double>(timeBetweenSpikes)) {
        lastSpikeTime = now;
        PlaceSpikeRing(start, armLength_, i);
      }
    }
    if (claw != nullptr) claw->SetLocalPosition(clawLocalStart_);
    clawMoved_ = false;
    co_await Engine::WaitForSeconds{SPIKES_STAY};
    // Some spikes may be gone or inactive by now, so just the active ones are told to hide.
    for (const auto& ref : waveSpikes_) {
      if (EarthSpikeBehavior* spike = ref.Get(); spike != nullptr && spike->GetGameObject().ActiveSelf()) spike->Hide();
    }
    waveSpikes_.clear();
    co_await Engine::WaitForSeconds{BETWEEN_WAVES};
  }
  co_await Engine::WaitForSeconds{AFTER_SPIKES};
  if (Engine::Animator* a = animator.Get()) a->SetBool(IS_CHARGING, false);
  IsHittingClaw = false;
  IsMoving = true;
}

void CrabBehavior::PlaceSpikeRing(Engine::Vec2 start, float length, int32_t wave) {
  const StageFieldManager* field = GetWorld()->Services().Get<StageFieldManager>();
  for (int32_t k = 0; k < SpikeStar::ARMS; ++k) {
    const Engine::Vec2 at = SpikeStar::SpikePoint(start, length, k, wave);
    // Outside the field or the arena the arm has a gap.
    if (field != nullptr && !field->ValidatePosition(at, SPIKE_EXTENT, true)) continue;
    PlaceSpike(at);
  }
}

void CrabBehavior::PlaceSpike(Engine::Vec2 at) {
  if (!spikesPool_) return;
  EarthSpikeBehavior* spike = spikesPool_->GetEntity();
  if (spike == nullptr) return;
  // Pooled spikes come round again, so each is subscribed to once; a second handler would run
  // ForgetSpike twice per hide.
  const bool heard = std::any_of(listenedTo_.begin(), listenedTo_.end(),
                                 [spike](const Engine::Ref<EarthSpikeBehavior>& r) { return r.Get() == spike; });
  if (!heard) {
    // The handler can outlast the crab, so it holds a Ref instead of a bare this and does nothing
    // once the crab is gone.
    Engine::Ref<CrabBehavior> self(this);
    spike->onHidden.Add([self](EarthSpikeBehavior* hidden) {
      if (CrabBehavior* crab = self.Get()) crab->ForgetSpike(hidden);
    });
    listenedTo_.emplace_back(spike);
  }
  spike->GetTransform().SetPosition({at.x, at.y, 0.0f});
  const StageData* stage = StageController::Stage();
  spike->SetDamage(spikeDamage * (stage != nullptr ? stage->enemyDamage : 1.0f));
  spike->Spawn(0.0f);
  spikes_.emplace_back(spike);
  waveSpikes_.emplace_back(spike);
}

void CrabBehavior::ForgetSpike(EarthSpikeBehavior* spike) {
  // Erases from spikes_ alone: SpikeAttack loops over waveSpikes_ while it hides spikes, and an
  // erase there could break that loop.
  std::erase_if(spikes_, [spike](const Engine::Ref<EarthSpikeBehavior>& r) { return r.Get() == spike; });
}

void CrabBehavior::ClearSpikes() {
  // A snapshot: clearing a spike may reach back into the list.
  std::vector<Engine::Ref<EarthSpikeBehavior>> spikes;
  spikes.swap(spikes_);
  for (const auto& ref : spikes) {
    if (EarthSpikeBehavior* spike = ref.Get()) spike->Clear();
  }
  spikes.clear();
  spikes_.swap(spikes);  // keeps the reserved room
  waveSpikes_.clear();
}

Engine::Routine CrabBehavior::BurrowAttack() {
  move_ = Move::Burrowing;
  if (Engine::Animator* a = animator.Get()) a->SetBool(IS_BURROWED, true);
  IsMoving = false;
  if (Engine::ParticleSystem* dust = burrowingParticle.Get()) dust->Play();
  PlayBurrowSound();
  co_await Engine::WaitForSeconds{DIGGING_IN};

  // The crab is invulnerable for burrowedDuration alone, not while it digs: by default 4 s out of
  // 0.7 + 4 + 0.7 = 5.4 s.
  move_ = Move::Burrowed;
  IsMoving = true;
  IsInvulnerable = true;
  if (Engine::ParticleSystem* trail = burrowingTrail.Get()) trail->Play();
  // Must be read before SetSpeed replaces it; the flag lets ResetPose give the speed back if Play
  // or Die cuts the chase short.
  rememberedSpeed_ = Speed();
  speedSwapped_ = true;
  SetSpeed(burrowedMoveSpeed);
  co_await Engine::WaitForSeconds{burrowedDuration};

  move_ = Move::Surfacing;
  IsInvulnerable = false;
  IsMoving = false;
  if (Engine::Animator* a = animator.Get()) a->SetBool(IS_BURROWED, false);
  SetSpeed(rememberedSpeed_);
  speedSwapped_ = false;
  if (Engine::ParticleSystem* trail = burrowingTrail.Get()) trail->Stop();
  if (Engine::ParticleSystem* dust = burrowingParticle.Get()) dust->Play();
  PlayBurrowSound();
  // The crab is left standing here; Walk, next in the cycle, turns IsMoving back on.
  co_await Engine::WaitForSeconds{DIGGING_OUT};
}

}  // namespace Brannoch::Enemy
