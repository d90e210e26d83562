// Steady-state frames of the attacking abilities allocate nothing: a hero
// holding one of them at a time fights a horde that dies and comes back
// from its pool. The warm-up lets every pool, burst slot and scratch list
// reach its size; the counted frames then launch, burst, bounce, break and
// refill without a heap allocation.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <functional>

#include "bench/common/AllocationCount.h"  // the counter itself is in the program's first test file
#include "engine/render/Camera.h"
#include "game/abilities/AbilityDataKinds.h"
#include "game/abilities/orbit/ArcaneShieldAbilityBehavior.h"
#include "game/abilities/orbit/GuardianEyeAbilityBehavior.h"
#include "game/abilities/orbit/ShootingStarsAbilityBehavior.h"
#include "game/abilities/projectile/BoomerangAbilityBehavior.h"
#include "game/abilities/projectile/FireballAbilityBehavior.h"
#include "game/abilities/projectile/FlyingDaggerAbilityBehavior.h"
#include "game/abilities/projectile/IceShardAbilityBehavior.h"
#include "game/abilities/projectile/MeteorAbilityBehavior.h"
#include "game/abilities/projectile/RecoilerAbilityBehavior.h"
#include "game/abilities/projectile/TwinDaggerAbilityBehavior.h"
#include "game/abilities/strike/LightningAmuletAbilityBehavior.h"
#include "game/abilities/strike/LunarProjectorAbilityBehavior.h"
#include "game/abilities/strike/SolarMagnifierAbilityBehavior.h"
#include "game/abilities/strike/ThunderRingAbilityBehavior.h"
#include "game/core/CameraManager.h"
#include "tests/fixtures/EnemyKit.h"

namespace {

using namespace Brannoch;
using namespace Brannoch::Abilities;

// The number of living enemies that Refill restores after each frame.
constexpr int HORDE = 200;

// Adds to the enemy world a horde of constant size, a way to put one ability into play, and a
// frame loop that reports how many heap allocations its counted part made.
class AbilitiesAllocationTest : public Testing::EnemyWorldTest {
 protected:
  // Places the k-th spawn around the origin. The radius cycles through nine steps from 1.5 to 5.5
  // while the angle keeps turning: k = 0 gives (1.5, 0), and k = 9 has radius 1.5 again but an
  // angle of about 21.6 radians, so it lands elsewhere on that circle.
  static Engine::Vec2 RingPoint(int k) {
    const float angle = static_cast<float>(k) * 2.399963f;  // the golden angle spreads them evenly
    const float radius = 1.5f + static_cast<float>(k % 9) * 0.5f;
    return {radius * std::cos(angle), radius * std::sin(angle)};
  }
  // Tops the horde up to HORDE. It returns void because ASSERT_NE needs that, and a failed spawn
  // leaves the function at once, so the loop cannot spin on a spawner that gives nothing. The
  // spawned index keeps rising across frames and cases, which moves each new enemy to the next
  // ring point.
  void Refill() {
    while (static_cast<int>(spawner->LivingCount()) < HORDE) {
      ASSERT_NE(spawner->Spawn(EnemyType::Slime, RingPoint(spawned++)), nullptr);
    }
  }
  // Puts an ability on a new object and starts it at level index 0. Member is a template parameter
  // because the prefab field differs in name and owner between abilities. The prefab is set before
  // Init, so the behaviour has it from the start. Init receives the address of the data, which the
  // test keeps in locals that outlive the frames.
  template <class B, class Member>
  IAbilityBehavior* Hold(AbilityData& data, Member prefab, const char* path) {
    auto* behaviour = Make("Ability")->AddComponent<B>();
    if (prefab != nullptr) behaviour->*prefab = world->Assets().LoadTemplate(path);
    behaviour->Init(&data, 0);
    return behaviour;
  }
  // Runs warmUp frames uncounted, then returns the allocations made during the counted ones.
  // Refill is inside the counted loop on purpose: bringing an enemy back has to be free of
  // allocations too.
  uint64_t CountedFrames(int warmUp, int counted) {
    for (int i = 0; i < warmUp; ++i) {
      Step(1, DT);
      Refill();
    }
    // Reserving allocates, so it has to come before the counter is read. The room is added to the
    // current size because the lists keep growing from case to case; over 300 counted frames, 8192
    // entries allow about 27 per frame.
    drops.placed.reserve(drops.placed.size() + 8192);  // the recorders' own lists are not the game's
    sounds.played.reserve(sounds.played.size() + 8192);
    const uint64_t before = Bench::Allocations();
    for (int i = 0; i < counted; ++i) {
      Step(1, DT);
      Refill();
    }
    return Bench::Allocations() - before;
  }
  int spawned = 0;
};

// All abilities take their turn in one world with one spawner, so enemies and pools carry over
// from case to case. The settings are built first, then each case creates its ability, runs it and
// clears it.
TEST_F(AbilitiesAllocationTest, EachAttackAloneAllocatesNothingFrameAfterFrame) {
  MakePlayer();
  AddKind(EnemyType::Slime, 25.0f, 0.5f, 0.0f);
  // The cap is 400, twice the horde, so refilling to 200 stays well below it.
  MakeSpawner([](Enemy::EnemiesSpawner& s) { s.enemiesCap = HORDE * 2; });
  Engine::Camera::SetScreenSize(1280, 720);
  Engine::GameObject* cameraObject = Make("Main Camera");
  cameraObject->GetTransform().SetPosition({0, 0, -10});
  cameraObject->AddComponent<Engine::Camera>()->orthographicSize = 5.0f;
  cameraObject->AddComponent<CameraManager>();
  Step(1, DT);
  // The horde is complete before the first ability is created, so its warm-up starts with targets.
  Refill();

  FireballAbilityData fireball;
  // The level has to exist before levels[0] is written. One level is enough, since each ability is
  // started at index 0; the same holds for the data below.
  fireball.levels.resize(1);
  fireball.levels[0].projectilesCount = 3, fireball.levels[0].timeBetweenFireballs = 0.1f;
  fireball.levels[0].abilityCooldown = 1.0f, fireball.levels[0].fireballLifetime = 1.5f, fireball.levels[0].speed = 5;
  fireball.levels[0].damage = 1, fireball.levels[0].projectileSize = 1, fireball.levels[0].explosionRadius = 1;
  MeteorAbilityData meteor;
  meteor.levels.resize(1);
  meteor.levels[0].projectilesCount = 4, meteor.levels[0].timeBetweenProjectiles = 0.1f;
  meteor.levels[0].abilityCooldown = 1.0f, meteor.levels[0].damage = 1, meteor.levels[0].explosionRadius = 1.5f;
  IceShardAbilityData shard;
  shard.levels.resize(1);
  shard.levels[0].abilityCooldown = 0.7f, shard.levels[0].projectileSpeed = 6, shard.levels[0].damage = 1;
  shard.levels[0].projectileSize = 1, shard.levels[0].projectilesCount = 8, shard.levels[0].projectileLifetime = 1.5f;
  FlyingDaggerAbilityData dagger;
  dagger.levels.resize(1);
  dagger.levels[0].projectileCount = 3, dagger.levels[0].projectileLifetime = 1.0f;
  dagger.levels[0].timeBetweenProjectiles = 0.1f, dagger.levels[0].abilityCooldown = 0.8f;
  dagger.levels[0].throwingForce = 8, dagger.levels[0].spread = 30, dagger.levels[0].damage = 1;
  dagger.levels[0].projectileSize = 1;
  TwinDaggerAbilityData twin;
  twin.levels.resize(1);
  // Fields not named here keep the values the level type gives them, as in the other settings.
  twin.levels[0].projectileCount = 8, twin.levels[0].abilityCooldown = 0.6f, twin.levels[0].damage = 1;
  BoomerangAbilityData boomerang;
  boomerang.levels.resize(1);
  boomerang.levels[0].projectileCount = 2, boomerang.levels[0].projectileLifetime = 1.0f;
  boomerang.levels[0].timeBetweenProjectiles = 0.2f, boomerang.levels[0].abilityCooldown = 1.0f;
  boomerang.levels[0].projectileTravelDistance = 4, boomerang.levels[0].damage = 1;
  boomerang.levels[0].projectileSize = 1;
  RecoilerAbilityData recoiler;
  recoiler.levels.resize(1);
  recoiler.levels[0].projectileLifetime = 1.5f, recoiler.levels[0].abilityCooldown = 1.0f;
  recoiler.levels[0].projectileTravelDistance = 4, recoiler.levels[0].angularSpeed = 600, recoiler.levels[0].damage = 1;
  recoiler.levels[0].projectileSize = 1;
  ArcaneShieldAbilityData shield;
  // The shield is set by orb count and refill delay rather than by a cooldown, so its counted
  // frames cover orbs breaking and coming back.
  shield.levels.resize(1);
  shield.levels[0].maxOrbs = 4, shield.levels[0].refillDelay = 0.3f;
  ShootingStarAbilityData stars;
  stars.levels.resize(1);
  stars.levels[0].abilityCooldown = 1.5f, stars.levels[0].projectileLifetime = 1.0f,
  stars.levels[0].projectilesCount = 4;
  GuardianEyeAbilityData eye;
  eye.levels.resize(1);
  eye.levels[0].fieldRadius = 2.0f, eye.levels[0].damage = 0.5f, eye.levels[0].damageCooldown = 0.3f;
  LightningAmuletAbilityData amulet;
  amulet.levels.resize(1);
  amulet.levels[0].damage = 1, amulet.levels[0].additionalDamage = 0.5f, amulet.levels[0].additionalDamageRadius = 1.5f;
  amulet.levels[0].lightningsCount = 4, amulet.levels[0].abilityCooldown = 0.6f;
  amulet.levels[0].durationBetweenHits = 0.05f;
  ThunderRingAbilityData thunder;
  thunder.levels.resize(1);
  thunder.levels[0].damage = 1, thunder.levels[0].ballDamage = 1, thunder.levels[0].lightningsCount = 4;
  thunder.levels[0].ballLightningCount = 5, thunder.levels[0].abilityCooldown = 0.6f;
  thunder.levels[0].durationBetweenHits = 0.05f;
  SolarMagnifierAbilityData solar;
  solar.levels.resize(1);
  solar.levels[0].abilityCooldown = 0.8f, solar.levels[0].projectileLifetime = 2.0f;
  solar.levels[0].timeBetweenProjectiles = 0.1f, solar.levels[0].projectileCount = 3;
  solar.levels[0].damagePerSecond = 3, solar.levels[0].damageRate = 8, solar.levels[0].additionalDamagePerSecond = 1;
  solar.levels[0].additionalDamageRadius = 1.5f, solar.levels[0].projectileSpeed = 4;
  LunarProjectorAbilityData lunar;
  lunar.levels.resize(1);
  lunar.levels[0].projectileCount = 6, lunar.levels[0].projectileLifetime = 1.5f,
  lunar.levels[0].abilityCooldown = 0.7f;
  lunar.levels[0].initialRadius = 5, lunar.levels[0].angularSpeed = 120, lunar.levels[0].damage = 1;

  // Pairs a name for failure messages with a function that creates the ability. Creation is put
  // off until the case's turn; building them all in the table would have them fight side by side,
  // and an allocation could not be tied to one of them.
  struct Case {
    const char* name;
    std::function<IAbilityBehavior*()> hold;
  };
  // The lambdas capture the settings by reference, so the table must not outlive the locals above.
  // A new attacking ability needs its settings there and an entry here.
  const Case cases[] = {
      {"fireball",
       [&] {
         return Hold<FireballAbilityBehavior>(fireball, &FireballAbilityBehavior::projectilePrefab,
                                              "templates/abilities/projectiles/fireball.json");
       }},
      {"ice shard",
       [&] {
         return Hold<IceShardAbilityBehavior>(shard, &IceShardAbilityBehavior::projectilePrefab,
                                              "templates/abilities/projectiles/ice_shard.json");
       }},
      {"twin dagger",
       [&] {
         return Hold<TwinDaggerAbilityBehavior>(twin, &TwinDaggerAbilityBehavior::projectilePrefab,
                                                "templates/abilities/projectiles/twin_dagger.json");
       }},
      {"boomerang",
       [&] {
         return Hold<BoomerangAbilityBehavior>(boomerang, &BoomerangAbilityBehavior::projectilePrefab,
                                               "templates/abilities/projectiles/boomerang.json");
       }},
      {"recoiler",
       [&] {
         return Hold<RecoilerAbilityBehavior>(recoiler, &RecoilerAbilityBehavior::projectilePrefab,
                                              "templates/abilities/projectiles/recoiler.json");
       }},
      {"arcane shield",
       [&] {
         // This prefab field is called orbPrefab, one of the names that Hold takes through its
         // member pointer.
         return Hold<ArcaneShieldAbilityBehavior>(shield, &ArcaneShieldAbilityBehavior::orbPrefab,
                                                  "templates/abilities/projectiles/arcane_shield_orb.json");
       }},
      {"guardian eye",
       [&]() -> IAbilityBehavior* {
         // Built by hand because this ability is given a collider instead of a prefab. The trigger
         // collider sits on the same object and is handed over before Init.
         auto* object = Make("Eye");
         object->SetLayer(8);
         auto* collider = object->AddComponent<Engine::CircleCollider2D>();
         collider->isTrigger = true;
         auto* aura = object->AddComponent<GuardianEyeAbilityBehavior>();
         aura->abilityCollider = collider;
         aura->Init(&eye, 0);
         return aura;
       }},
      {"meteor",
       [&] {
         return Hold<MeteorAbilityBehavior>(meteor, &MeteorAbilityBehavior::projectilePrefab,
                                            "templates/abilities/projectiles/meteor.json");
       }},
      {"flying dagger",
       [&] {
         return Hold<FlyingDaggerAbilityBehavior>(dagger, &FlyingDaggerAbilityBehavior::projectilePrefab,
                                                  "templates/abilities/projectiles/flying_dagger.json");
       }},
      {"lightning amulet",
       [&] {
         return Hold<LightningAmuletAbilityBehavior>(amulet, &LightningAmuletAbilityBehavior::strikeParticlePrefab,
                                                     "templates/abilities/projectiles/lightning_strike.json");
       }},
      {"thunder ring",
       [&]() -> IAbilityBehavior* {
         // Hold can fill one prefab field, and this ability has two, the strike and the ball
         // lightning, so both are loaded here before Init.
         auto* ring = Make("Ability")->AddComponent<ThunderRingAbilityBehavior>();
         ring->strikeParticlePrefab =
             world->Assets().LoadTemplate("templates/abilities/projectiles/thunder_strike.json");
         ring->ballLightningPrefab =
             world->Assets().LoadTemplate("templates/abilities/projectiles/ball_lightning.json");
         ring->Init(&thunder, 0);
         return ring;
       }},
      {"solar magnifier",
       [&] {
         return Hold<SolarMagnifierAbilityBehavior>(solar, &SolarMagnifierAbilityBehavior::projectilePrefab,
                                                    "templates/abilities/projectiles/sun_ray.json");
       }},
      {"lunar projector",
       [&] {
         return Hold<LunarProjectorAbilityBehavior>(lunar, &LunarProjectorAbilityBehavior::projectilePrefab,
                                                    "templates/abilities/projectiles/eclipse_ray.json");
       }},
      {"shooting stars",
       [&] {
         return Hold<ShootingStarsAbilityBehavior>(stars, &ShootingStarsAbilityBehavior::starPrefab,
                                                   "templates/abilities/projectiles/shooting_star.json");
       }},
  };
  for (const Case& c : cases) {
    // Adds the ability's name to any failure inside the loop, including one raised in Refill.
    SCOPED_TRACE(c.name);
    IAbilityBehavior* ability = c.hold();
    // The first 600 frames let the ability's pools and lists grow; the next 300 must then manage
    // with what is there.
    const uint64_t allocations = CountedFrames(600, 300);
    // EXPECT rather than ASSERT, so one ability that allocates does not keep the later ones from
    // being measured.
    EXPECT_EQ(allocations, 0u) << "over 300 frames";
    // Clear ends this ability's turn, and five more frames with no counted part follow before the
    // next is created. Each case thus takes 905 frames, 600 + 300 + 5, and the result of the last
    // call is of no interest.
    ability->Clear();
    CountedFrames(5, 0);
  }
  // Zero allocations would also be reported if nothing had happened, so at least 101 deaths are
  // required. The count is the total over all cases and does not show that each ability killed
  // something.
  EXPECT_GT(spawner->EnemiesDiedCounter(), 100) << "the abilities did fight";
}

}  // namespace
