// The horde scenario (tests/fixtures/HordeScenario.h) played by the game's
// own systems, headless at a fixed step of 1/60: enemies are EnemyBehavior
// clones of a kind's prototype, spawned, stepped and refilled by
// EnemiesSpawner; 75 or so player projectiles (ProjectileBehavior, each spent
// by its first hit) hit them
// through the trigger contacts, so every hit is a real TakeDamage with its
// number, sound throttle, flash and squash; deaths dissolve back into their
// pool and drop a gem through the DropManager, whose magnet job runs every
// frame; the damage numbers animate in their own job. The hero circles at
// radius 3. Prints per size the mean and 99th-percentile ms of a frame and
// the heap allocations per frame once warmed up, then, unless --no-gl,
// milliseconds per drawn frame with the GL renderer on the offscreen driver.
//   bench_game_horde [--sizes 500,2000] [--no-gl]
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <string>
#include <unordered_set>
#include <vector>

#include "bench/common/AllocationCounter.h"
#include "bench/common/BenchWorld.h"
#include "engine/content/AssetStore.h"
#include "engine/log/Log.h"
#include "engine/physics/CircleCollider2D.h"
#include "engine/physics/PhysicsWorld2D.h"
#include "engine/platform/Platform.h"
#include "engine/render/Camera.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/scene/World.h"
#include "game/drops/DropManager.h"
#include "game/drops/GemBehavior.h"
#include "game/drops/IPickUpEffects.h"
#include "game/enemies/EnemiesSpawner.h"
#include "game/enemies/EnemyBehavior.h"
#include "game/player/PlayerBehavior.h"
#include "game/player/ProjectileBehavior.h"
#include "game/services/easing/EasingManager.h"
#include "game/ui/WorldSpaceTextManager.h"
#include "tests/fixtures/EngineHorde.h"
#include "tests/fixtures/HordeScenario.h"

namespace {

using namespace Brannoch;
using Enemy::EnemiesSpawner;
using Enemy::EnemyBehavior;
using Testing::HordeConfig;
using Testing::HordeScenario;

// Exists so that Tune can set values held in the base class without a character or stage being
// loaded. It is registered as the PlayerBehavior service, so code asking for the player gets this
// one.
class BenchHero : public PlayerBehavior {
  ENGINE_COMPONENT(BenchHero)
 public:
  void Tune() {
    // Held as a square, so it compares directly with squared distances: 1.5 units is stored as
    // 2.25.
    magnetRadiusSqr_ = 1.5f * 1.5f;
    damage_ = 1.0f;  // one projectile hit takes one hit point
  }
};

// A projectile that is spent by its first hit, as the scenario's are: it
// marks itself and the benchmark puts it away before the next frame.
class SpentOnHit : public ProjectileBehavior {
  ENGINE_COMPONENT(SpentOnHit)
 public:
  // Stays true after the projectile is put away; the volley that reuses the slot clears it.
  bool spent = false;
  void OnTriggerEnter2D(Engine::Collider2D&) override { spent = true; }
};

// Stands in for the game's pick-up effects. Each AddExperience call counts as one gem whatever its
// amount, and the total is printed as the checksum; the other effects do nothing.
struct Collected final : IPickUpEffects {
  uint64_t gems = 0;
  void AddExperience(float) override { ++gems; }
  void DepositGold(int32_t) override {}
  void Heal(float) override {}
  void DamageAllEnemies(float) override {}
  void ShowChest() override {}
};

struct Sprites {
  const Engine::Sprite* enemy;
  const Engine::Sprite* shadow;
  const Engine::Sprite* projectile;
};

// The game's horde for one size, in `world`.
struct GameHorde {
  Engine::World& world;
  HordeScenario& scenario;
  const Sprites& sprites;
  EnemiesDatabase enemies;
  DropDatabase drops;
  Collected collected;
  BenchHero* hero = nullptr;
  EnemiesSpawner* spawner = nullptr;
  // This vector and the next three run in parallel: index i is the same projectile in all of them,
  // so they must grow together and never be reordered.
  std::vector<Engine::GameObject*> projectiles;
  std::vector<SpentOnHit*> spentFlags;
  std::vector<int> projectileAge;
  std::vector<Engine::Vec2> projectileDirection;
  std::unordered_set<const EnemyBehavior*> seen;  // pooled objects whose hits are counted
  uint64_t hits = 0;
  // Only ever grows; BeforeFrame takes it modulo the pool size to find a slot.
  size_t nextProjectile = 0;

  GameHorde(Engine::World& w, HordeScenario& s, const Sprites& sp) : world(w), scenario(s), sprites(sp) {}

  void Build() {
    const HordeConfig& c = scenario.Config();
    // The fixed step equals the time passed to world.Frame, so that a frame runs one fixed step.
    world.GetTime().fixedDeltaTime = c.step;
    Engine::PhysicsWorld2D& physics = Engine::PhysicsWorld2D::For(world);
    // Everything is switched off first, then only the hero-enemy and projectile-enemy pairs are
    // enabled. Enemies therefore raise no contacts among themselves, though separation below still
    // pushes them apart.
    physics.Scene().SetAllLayersCollide(false);
    physics.SetLayerCollision(Testing::HORDE_PLAYER_LAYER, Testing::HORDE_ENEMY_LAYER, true);
    physics.SetLayerCollision(Testing::HORDE_PROJECTILE_LAYER, Testing::HORDE_ENEMY_LAYER, true);
    physics.SetSeparation(Testing::HORDE_ENEMY_LAYER, true);

    world.CreateGameObject("Easing")->AddComponent<Easing::EasingManager>();
    Engine::GameObject* heroObject = world.CreateGameObject("Hero");
    heroObject->SetLayer(Testing::HORDE_PLAYER_LAYER);
    heroObject->AddComponent<Engine::CircleCollider2D>()->radius = c.playerRadius;
    hero = heroObject->AddComponent<BenchHero>();
    hero->Tune();
    // Both services are registered before the drop manager and the spawner are created and
    // initialised.
    world.Services().Register<PlayerBehavior>(*hero);
    world.Services().Register<IPickUpEffects>(collected);

    // If the template cannot be loaded the run goes on without damage numbers, which makes its
    // frames cheaper than those of a full run.
    if (Engine::GameObject* numbers = world.Assets().LoadTemplate("templates/ui/world_space_text.json")) {
      world.Instantiate(*numbers);
    }

    Engine::GameObject* gem = world.CreateGameObject("Gem");
    // The gem and the walker below are prototypes for cloning; being inactive keeps them out of
    // the simulation themselves.
    gem->SetActive(false);
    gem->AddComponent<GemBehavior>()->xp = 1;
    drops.gems.push_back({.dropType = DropType::SmallGem, .prefab = gem, .affectedByMagnet = true});
    auto* dropManager = world.CreateGameObject("Drops")->AddComponent<DropManager>();
    // The database is built in memory and handed over by pointer, with the path as its label. Its
    // gem entry has to be added before Init runs.
    dropManager->database = Engine::AssetRef<DropDatabase>("bench/drop_database.json", &drops);
    dropManager->poolStartingSize = 512;
    dropManager->Init();

    // The kind: a walker template with a body and a shadow, as the shipped one.
    Engine::GameObject* walker = world.CreateGameObject("Walker");
    // Switched off before its components are added, so the half-built walker does not take part as
    // an enemy.
    walker->SetActive(false);
    walker->SetLayer(Testing::HORDE_ENEMY_LAYER);
    auto* collider = walker->AddComponent<Engine::CircleCollider2D>();
    collider->radius = c.enemyRadius;
    Engine::GameObject* body = world.CreateGameObject("Body");
    body->GetTransform().SetParent(&walker->GetTransform(), false);
    auto* bodySprite = body->AddComponent<Engine::SpriteRenderer>();
    bodySprite->SetSprite(sprites.enemy);
    Engine::GameObject* shadow = world.CreateGameObject("Shadow");
    shadow->GetTransform().SetParent(&walker->GetTransform(), false);
    shadow->GetTransform().SetLocalPosition({0, -0.25f, 0});
    auto* shadowSprite = shadow->AddComponent<Engine::SpriteRenderer>();
    shadowSprite->SetSprite(sprites.shadow);
    shadowSprite->sortingOrder = -1;
    auto* behavior = walker->AddComponent<EnemyBehavior>();
    // The behaviour is pointed at its own body, shadow and collider by hand, as no template file
    // does it here.
    behavior->spriteRenderer = bodySprite;
    behavior->shadowSprite = shadowSprite;
    behavior->enemyCollider = collider;
    EnemyData kind;
    kind.type = EnemyType::Slime;
    kind.prefab = walker;
    kind.hp = static_cast<float>(c.enemyHp);
    // Every enemy gets the middle of the scenario's speed range: limits of 1 and 3 would give 0.5
    // * (1 + 3) = 2.
    kind.speed = 0.5f * (c.speedMin + c.speedMax);
    kind.enemyDrop = {{DropType::SmallGem, 100.0f}};
    enemies.enemies.push_back(kind);

    Engine::GameObject* spawnerObject = world.CreateGameObject("Enemies Spawner");
    // The spawner stays inactive until its database and limits are set, then is activated and
    // initialised, and only after that prepares its pool.
    spawnerObject->SetActive(false);
    spawner = spawnerObject->AddComponent<EnemiesSpawner>();
    spawner->database = Engine::AssetRef<EnemiesDatabase>("bench/enemies_database.json", &enemies);
    spawner->enemiesCap = c.enemies;
    // Enemies are not moved back near the hero when they fall behind, so positions change only
    // through walking, physics and respawning.
    spawner->isOffscreenTeleportEnabled = false;
    spawnerObject->SetActive(true);
    spawner->Init(nullptr);
    // A quarter more clones than the horde size, by integer division: 2000 enemies prepare 2500.
    // The dead dissolve before they return to the pool, so more clones than the living can be in
    // use at once.
    spawner->PreparePool(EnemyType::Slime, c.enemies + c.enemies / 4);

    for (int i = 0; i < 128; ++i) {
      Engine::GameObject* p = world.CreateGameObject("Projectile");
      p->SetLayer(Testing::HORDE_PROJECTILE_LAYER);
      p->AddComponent<Engine::CircleCollider2D>()->radius = c.projectileRadius;
      p->AddComponent<Engine::SpriteRenderer>()->SetSprite(sprites.projectile);
      spentFlags.push_back(p->AddComponent<SpentOnHit>());
      // Deactivated only once its components are in place; a volley switches it on.
      p->SetActive(false);
      projectiles.push_back(p);
      projectileAge.push_back(0);
      projectileDirection.push_back({});
    }
    // Fills the horde to its full size before the first frame.
    Refill(0);
  }

  // Keeps the horde at its size: the dead come back from their pool.
  void Refill(int step) {
    const Engine::Vec2 player = scenario.PlayerAt(step);
    // Only the shortfall is spawned: with 500 wanted and 488 living, 12 come back. Zero or a
    // negative result skips the loop.
    const int missing = scenario.Config().enemies - static_cast<int>(spawner->LivingCount());
    for (int i = 0; i < missing; ++i) {
      // A null result means the spawner gave no enemy; the rest of the shortfall is left to the
      // next call.
      EnemyBehavior* enemy = spawner->Spawn(EnemyType::Slime, scenario.SpawnPoint(player));
      // insert reports true only the first time a pointer is seen, so a recycled enemy is not
      // subscribed again. Without this, an enemy on its third life would add three to hits for one
      // health change.
      if (enemy == nullptr) break;
      // Each pooled object is counted from its first life on; no allocation once all exist.
      if (seen.insert(enemy).second) enemy->onHealthChanged.Add([this](float, float) { ++hits; });
    }
  }

  // Before the frame of `step`: the hero's place, the volleys, the projectiles' flight.
  void BeforeFrame(int step) {
    const HordeConfig& c = scenario.Config();
    const Engine::Vec2 at = scenario.PlayerAt(step);
    hero->GetTransform().SetPosition({at.x, at.y, 0});
    // Flight is handled before firing, so a projectile fired in this step enters the frame at the
    // hero's position and first moves a step later.
    for (size_t i = 0; i < projectiles.size(); ++i) {
      Engine::GameObject* p = projectiles[i];
      if (!p->ActiveSelf()) continue;
      // The age grows only if the projectile is not spent. With a lifetime of 3 steps it moves at
      // ages 1, 2 and 3 and is put away when the age reaches 4.
      if (spentFlags[i]->spent || ++projectileAge[i] > c.projectileLifetimeSteps) {
        p->SetActive(false);
        continue;
      }
      const Engine::Vec3 q = p->GetTransform().Position();
      const Engine::Vec2 d = projectileDirection[i] * (c.projectileSpeed * c.step);
      p->GetTransform().SetPosition({q.x + d.x, q.y + d.y, 0});
    }
    if (scenario.FiresAt(step)) {
      for (int v = 0; v < c.projectilesPerVolley; ++v) {
        // Slots are taken in rotation: with 128 projectiles, counter 127 gives slot 127 and 128
        // gives slot 0 again. The slot is taken even if its projectile is still flying, so a
        // volley never has to allocate.
        const size_t i = nextProjectile++ % projectiles.size();
        // Switching off first makes a projectile still in flight end its old flight, rather than
        // jump to the hero while active. Position, direction, age and the spent flag are all reset
        // before it is switched on again; a stale flag would put it away at the next step.
        projectiles[i]->SetActive(false);
        projectiles[i]->GetTransform().SetPosition({at.x, at.y, 0});
        projectileDirection[i] = scenario.RandomDirection();
        projectileAge[i] = 0;
        spentFlags[i]->spent = false;
        projectiles[i]->SetActive(true);
      }
    }
  }

  // Enemies touching the hero this step, as the scenario counts contacts.
  uint64_t Contacts(int step) const {
    const Engine::Vec2 at = scenario.PlayerAt(step);
    // Two circles touch when their centres are no further apart than the sum of their radii;
    // comparing squares avoids a square root for each enemy.
    const float reach = scenario.Config().playerRadius + scenario.Config().enemyRadius;
    uint64_t inside = 0;
    for (const auto& ref : spawner->Enemies()) {
      // A reference whose enemy no longer exists yields null and is skipped. The comparison adds 1
      // or 0.
      if (const EnemyBehavior* e = ref.Get()) inside += (e->Position2D() - at).SqrMagnitude() <= reach * reach;
    }
    return inside;
  }
};

struct Result {
  Testing::StepTimes times;
  Testing::HordeCounters counters;
  // Covers building and tearing down the world as well as the steps, unlike times.
  double wallSeconds = 0.0;
  double allocationsPerFrame = 0.0;
};

Result RunSimulation(int n, const Sprites& sprites) {
  using Clock = std::chrono::steady_clock;
  const auto wallStart = Clock::now();
  HordeConfig config;
  config.enemies = n;
  HordeScenario scenario(config);
  Result result;
  {
    // The inner block destroys the horde and the world before the wall time is read, so results
    // needed later are copied into result inside it.
    auto game = Bench::MakeBenchWorld();
    Engine::World& world = game->World();
    GameHorde horde(world, scenario, sprites);
    horde.Build();
    world.Frame(config.step);  // starts the behaviours
    uint64_t allocationsBefore = 0;
    for (int step = 0; step < scenario.TotalSteps(); ++step) {
      const bool measuring = step >= config.warmupSteps;
      // Taken at the first measured step, before its BeforeFrame. The count thus spans whole
      // steps, including the work outside the t0 to t1 timing.
      if (step == config.warmupSteps) allocationsBefore = Bench::Allocations();
      horde.BeforeFrame(step);
      const auto t0 = Clock::now();
      world.Frame(config.step);
      // Refilling is timed with the frame, since respawning is part of the horde's cost;
      // BeforeFrame and the contact count are not timed.
      horde.Refill(step);
      const auto t1 = Clock::now();
      if (measuring) {
        result.times.ms.push_back(std::chrono::duration<double, std::milli>(t1 - t0).count());
        result.counters.contacts += horde.Contacts(step);
      }
    }
    result.allocationsPerFrame =
        static_cast<double>(Bench::Allocations() - allocationsBefore) / static_cast<double>(config.measuredSteps);
    // Hits, kills and gems run from the first step, warm-up included, while contacts and times
    // come from measured steps only.
    result.counters.hits = horde.hits;
    result.counters.kills = static_cast<uint64_t>(horde.spawner->EnemiesDiedCounter());
    result.counters.checksum = horde.collected.gems;
  }
  result.wallSeconds = std::chrono::duration<double>(Clock::now() - wallStart).count();
  return result;
}

// Milliseconds per drawn frame with the GL renderer drawing the whole horde.
double RunRendered(int n, const Sprites& sprites, GameWorld& game) {
  HordeConfig config;
  config.enemies = n;
  config.measuredSteps = 300;
  HordeScenario scenario(config);
  // Each size starts from a fresh world in the same game and GL context. The world reference must
  // be taken after this call, not before.
  game.RenewWorld();
  Engine::World& world = game.World();
  Engine::Platform& platform = game.Platform();
  GameHorde horde(world, scenario, sprites);
  horde.Build();
  auto* camera = world.CreateGameObject("Camera")->AddComponent<Engine::Camera>();
  camera->orthographicSize = 16.0f;
  world.Frame(config.step);
  for (int i = 0; i < config.warmupSteps; ++i) {
    horde.BeforeFrame(i);
    world.Frame(config.step);
    horde.Refill(i);
    // Warm-up frames are presented too, so first-use rendering work falls before the clock starts.
    platform.Present();
  }
  // One clock spans the loop, so the mean includes event pumping, the scenario's moves, refilling
  // and presenting: 1500 ms over 300 frames gives 5 ms.
  const auto t0 = std::chrono::steady_clock::now();
  for (int i = 0; i < config.measuredSteps; ++i) {
    platform.PumpEvents();
    horde.BeforeFrame(config.warmupSteps + i);
    world.Frame(config.step);
    horde.Refill(config.warmupSteps + i);
    platform.Present();
  }
  const double ms = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - t0).count();
  return ms / config.measuredSteps;
}

}  // namespace

int main(int argc, char** argv) {
  Engine::Log::SetStderrEnabled(false);
  RegisterGameTypesOnce();
  bool gl = true;
  std::vector<int> sizes(std::begin(Testing::HORDE_SIZES), std::end(Testing::HORDE_SIZES));
  for (int i = 1; i < argc; ++i) {
    if (std::strcmp(argv[i], "--no-gl") == 0) {
      gl = false;
    } else if (std::strcmp(argv[i], "--sizes") == 0 && i + 1 < argc) {
      // The given list replaces the default sizes. If its first entry is unusable the list stays
      // empty and no simulation runs.
      sizes.clear();
      for (char* p = argv[++i]; *p != '\0';) {
        char* end = nullptr;
        const long v = std::strtol(p, &end, 10);
        // Stops at the first entry that is not a number from 1 to 1000000, keeping those before
        // it: "500,x,2000" leaves only 500.
        if (end == p || v <= 0 || v > 1000000) break;
        sizes.push_back(static_cast<int>(v));
        p = *end == ',' ? end + 1 : end;
      }
    }
  }
  using Testing::EngineHorde::Solid;
  const Sprites sprites{Solid("enemy", {0.8f, 0.2f, 0.2f, 1}), Solid("shadow", {0, 0, 0, 0.4f}),
                        Solid("projectile", {1, 0.9f, 0.2f, 1})};

  std::printf("game horde: ms per frame of the simulation (one fixed step per frame); checksum = gems collected\n");
  std::printf("%7s %9s %9s %7s %7s %9s %9s %13s\n", "n", "mean_ms", "p99_ms", "hits", "kills", "contacts", "checksum",
              "allocs/frame");
  std::vector<std::string> lines;
  for (int n : sizes) {
    const Result r = RunSimulation(n, sprites);
    std::printf("%7d %9.4f %9.4f %7llu %7llu %9llu %9llu %13.2f\n", n, r.times.Mean(), r.times.Percentile(0.99),
                static_cast<unsigned long long>(r.counters.hits), static_cast<unsigned long long>(r.counters.kills),
                static_cast<unsigned long long>(r.counters.contacts),
                static_cast<unsigned long long>(r.counters.checksum), r.allocationsPerFrame);
    // Result lines are held back and printed after the table, so they do not break up its rows.
    lines.push_back(Testing::HordeResultLine("game", n, r.times, r.counters, r.wallSeconds));
  }
  for (const std::string& line : lines) std::printf("%s\n", line.c_str());

  if (gl) {
    // Must be set before the GL world is created. A driver already chosen in the environment is
    // left alone.
    if (std::getenv("SDL_VIDEODRIVER") == nullptr) setenv("SDL_VIDEODRIVER", "offscreen", 1);
    auto game = Bench::MakeBenchGlWorld(1280, 720);
    if (!game->IsReady()) {
      std::printf("GL renderer: not available here (no offscreen GL context)\n");
    } else {
      // These sizes are fixed and do not follow --sizes.
      for (int n : {1000, 10000}) {
        std::printf("RESULT variant=game_gl n=%d mean_ms=%.3f\n", n, RunRendered(n, sprites, *game));
      }
    }
  }
  return 0;
}
