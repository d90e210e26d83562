#pragma once
// The crab: it walks to a point near the hero, grows five-armed stars of
// ground spikes out of its claw toward the hero, walks again, then burrows
// and chases the hero unhurt for a while. One routine on game time runs the
// cycle from Play until death; Die stops it, puts every spike away and
// leaves the animator as a new life expects it.
#include <cstdint>
#include <memory>
#include <vector>

#include "engine/animation/Animator.h"
#include "engine/core/Fields.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/render/ParticleSystem.h"
#include "engine/time/Routine.h"
#include "game/bosses/crab/EarthSpikeBehavior.h"
#include "game/enemies/EnemyBehavior.h"
#include "game/services/pool/PoolComponent.h"

namespace Brannoch::Enemy {

class CrabBehavior : public EnemyBehavior {
  ENGINE_COMPONENT(CrabBehavior)

 public:
  static constexpr int32_t SPIKE_POOL_SIZE = 50;
  // The walk looks for a point of the arena this near the hero, this many times at most.
  static constexpr float WALK_NEAR_HERO = 2.0f;
  static constexpr int32_t WALK_TRIES = 24;
  static constexpr float WALK_ARRIVED = 0.2f;
  // A walk that cannot arrive (held by a slow, or by the arena's wall) ends after this long, seconds.
  static constexpr float WALK_GIVE_UP = 8.0f;

  enum class Move { Idle, Walking, Spiking, Burrowing, Burrowed, Surfacing };

  // Authored.
  Engine::Ref<Engine::Animator> animator;  // bools "Is Burrowed" and "Is Charging"
  Engine::Ref<Engine::ParticleSystem> burrowingParticle;
  Engine::Ref<Engine::ParticleSystem> burrowingTrail;
  Engine::Ref<Engine::ParticleSystem> hitParticle;  // the claw striking the ground
  float burrowedDuration = 4.0f;                    // seconds of the chase underground
  float burrowedMoveSpeed = 3.0f;                   // world units a second underground
  Engine::Ref<Engine::GameObject> spikePrefab;
  Engine::Ref<Engine::Transform> spikeStartPoint;  // a child at the claw
  int32_t chargingWavesCount = 3;
  float spikeSpeed = 6.0f;         // world units a second the arms grow
  float timeBetweenSpikes = 0.1f;  // seconds between the rings of spikes along the arms
  float spikeDamage = 1.0f;        // before the stage's enemy damage

  bool IsHittingClaw = false;

  void Fields(Engine::FieldVisitor& v) override;
  void Awake() override;
  void Play() override;
  void Die(bool flash) override;

  Move CurrentMove() const { return move_; }
  // The spikes out or announced now.
  const std::vector<Engine::Ref<EarthSpikeBehavior>>& Spikes() const { return spikes_; }
  // The current wave's arm length so far, and that wave's number.
  float ArmLength() const { return armLength_; }
  int32_t Wave() const { return wave_; }
  // Where the claw sat when the current wave began.
  Engine::Vec2 WaveStart() const { return waveStart_; }

 private:
  Engine::Routine Behave();
  Engine::Routine Walk();
  Engine::Routine SpikeAttack();
  Engine::Routine BurrowAttack();
  Engine::Vec2 HeroPosition() const;
  Engine::Vec2 ChooseWalkPoint() const;
  Engine::Vec2 ClawPosition() const;
  void PlaceSpikeRing(Engine::Vec2 start, float length, int32_t wave);
  void PlaceSpike(Engine::Vec2 at);
  void ForgetSpike(EarthSpikeBehavior* spike);
  void ClearSpikes();
  void ResetPose();

  std::unique_ptr<Pool::PoolComponent<EarthSpikeBehavior>> spikesPool_;
  std::vector<Engine::Ref<EarthSpikeBehavior>> spikes_;
  std::vector<Engine::Ref<EarthSpikeBehavior>> waveSpikes_;
  std::vector<Engine::Ref<EarthSpikeBehavior>> listenedTo_;  // spikes whose onHidden it hears
  Engine::RoutineHandle routine_;
  Move move_ = Move::Idle;
  float rememberedSpeed_ = 0.0f;
  bool speedSwapped_ = false;
  float armLength_ = 0.0f;
  int32_t wave_ = 0;
  Engine::Vec2 waveStart_{};
  Engine::Vec3 clawLocalStart_{};
  bool clawMoved_ = false;
};

}  // namespace Brannoch::Enemy
