// The horde scenario (tests/fixtures/HordeScenario.h) built from engine
// objects, as the game builds it: each enemy a GameObject with a behaviour
// that moves it, a sprite renderer with an animator, a shadow child and a
// trigger collider; the player and the projectiles likewise; contacts arrive
// through OnTriggerEnter2D. Crowd separation is on, as in the game's content.
// Prints mean and 99th-percentile ms per frame of the simulation (the game's
// world on the null renderer, no camera) for each size, heap allocations per frame, and frames per second
// with the GL renderer on SDL's offscreen driver at 1,000 and 10,000.
//   bench_engine_horde [--csv FILE] [--sizes 500,1000] [--no-gl]
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "bench/common/AllocationCounter.h"
#include "bench/common/BenchWorld.h"
#include "engine/animation/Animator.h"
#include "engine/log/Log.h"
#include "engine/physics/CircleCollider2D.h"
#include "engine/physics/Physics2D.h"
#include "engine/render/Camera.h"
#include "engine/render/SpriteLibrary.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/scene/World.h"
#include "tests/fixtures/HordeScenario.h"

namespace {

using Engine::GameObject;
using Engine::Vec2;
using Testing::HordeScenario;

// The run's shared state, reached by the behaviours below.
struct Horde {
  HordeScenario* scenario = nullptr;
  int step = -1;  // fixed steps done, advanced by the player first in each step
  bool measuring = false;
  Vec2 player;
  std::vector<Engine::Collider2D*> queryBuffer = std::vector<Engine::Collider2D*>(16384);
};
Horde g_horde;

class EnemyMover;
void Respawn(EnemyMover& enemy);

class ProjectileMover : public Engine::Behaviour {
  ENGINE_COMPONENT(ProjectileMover)
 public:
  Vec2 direction;
  int age = 0;
  void FixedUpdate() override {
    const Testing::HordeConfig& c = g_horde.scenario->Config();
    if (++age >= c.projectileLifetimeSteps) {
      GetGameObject().SetActive(false);
      return;
    }
    Engine::Transform& t = GetTransform();
    const Vec2 p = t.Position().XY() + direction * (c.projectileSpeed * c.step);
    t.SetPosition({p.x, p.y, 0});
  }
};

class EnemyMover : public Engine::Behaviour {
  ENGINE_COMPONENT(EnemyMover)
 public:
  float speed = 1.0f;
  int hp = 3;
  int respawnedAt = -1;
  Engine::Animator* animator = nullptr;
  Vec2 lastDirection;

  void FixedUpdate() override {
    Engine::Transform& t = GetTransform();
    const Vec2 p = t.Position().XY();
    const Vec2 next = HordeScenario::MoveToward(p, g_horde.player, speed * g_horde.scenario->Config().step);
    t.SetPosition({next.x, next.y, 0});
    // The animator hears only real changes of direction, as the game's enemies do.
    const Vec2 direction = (g_horde.player - p).Normalized();
    if ((direction - lastDirection).SqrMagnitude() > 0.01f) {
      lastDirection = direction;
      animator->SetFloat(MOVE_X, direction.x);
      animator->SetFloat(MOVE_Y, direction.y);
    }
  }
  void OnTriggerEnter2D(Engine::Collider2D& other) override {
    if (other.GetGameObject().Layer() != Testing::HORDE_PROJECTILE_LAYER || respawnedAt == g_horde.step) return;
    GameObject& projectile = other.GetGameObject();
    if (!projectile.ActiveSelf()) return;  // spent on an earlier hit this step
    ++g_horde.scenario->Counters().hits;
    projectile.SetActive(false);
    if (--hp <= 0) {
      ++g_horde.scenario->Counters().kills;
      Respawn(*this);
    }
  }
  static inline const int MOVE_X = Engine::Animator::StringToHash("MoveX");
  static inline const int MOVE_Y = Engine::Animator::StringToHash("MoveY");
};

void Respawn(EnemyMover& enemy) {
  const Vec2 p = g_horde.scenario->SpawnPoint(g_horde.player);
  enemy.GetTransform().SetPosition({p.x, p.y, 0});
  enemy.hp = g_horde.scenario->Config().enemyHp;
  enemy.respawnedAt = g_horde.step;
}

class PlayerMover : public Engine::Behaviour {
  ENGINE_COMPONENT(PlayerMover)
 public:
  static constexpr int EXECUTION_ORDER = -10;  // the step's clock
  std::vector<GameObject*> projectiles;

  void FixedUpdate() override {
    HordeScenario& s = *g_horde.scenario;
    ++g_horde.step;
    g_horde.player = s.PlayerAt(g_horde.step);
    GetTransform().SetPosition({g_horde.player.x, g_horde.player.y, 0});
    if (s.FiresAt(g_horde.step)) {
      int fired = 0;
      for (GameObject* p : projectiles) {
        if (p->ActiveSelf()) continue;
        auto* mover = p->GetComponent<ProjectileMover>();
        mover->direction = s.RandomDirection();
        mover->age = 0;
        p->GetTransform().SetPosition({g_horde.player.x, g_horde.player.y, 0});
        p->SetActive(true);
        if (++fired == s.Config().projectilesPerVolley) break;
      }
    }
    const int inside = Engine::Physics2D::OverlapCircle(g_horde.player, s.Config().queryRadius, g_horde.queryBuffer,
                                                        1u << Testing::HORDE_ENEMY_LAYER);
    if (g_horde.measuring) s.Counters().checksum += static_cast<uint64_t>(inside);
  }
  void OnTriggerEnter2D(Engine::Collider2D& other) override {
    if (other.GetGameObject().Layer() != Testing::HORDE_ENEMY_LAYER) return;
    auto* enemy = other.GetGameObject().GetComponent<EnemyMover>();
    if (enemy == nullptr || enemy->respawnedAt == g_horde.step) return;
    ++g_horde.scenario->Counters().contacts;
    Respawn(*enemy);
  }
};

struct Sprites {
  const Engine::Sprite* enemy;
  const Engine::Sprite* shadow;
  const Engine::Sprite* player;
  const Engine::Sprite* projectile;
};

const Engine::Sprite* Solid(const std::string& name, Engine::Color c) {
  std::vector<uint8_t> px(16 * 16 * 4);
  for (size_t i = 0; i < px.size(); i += 4) {
    px[i] = static_cast<uint8_t>(c.r * 255);
    px[i + 1] = static_cast<uint8_t>(c.g * 255);
    px[i + 2] = static_cast<uint8_t>(c.b * 255);
    px[i + 3] = static_cast<uint8_t>(c.a * 255);
  }
  Engine::Sprite s;
  s.name = name;
  s.texture = std::make_shared<Engine::Texture>(16, 16, std::move(px), Engine::TextureFilter::Nearest);
  s.pixels = {0, 0, 16, 16};
  s.pixelsPerUnit = 16 / 0.6f;
  return Engine::SpriteLibrary::Instance().Add(std::move(s));
}

GameObject* Body(Engine::World& world, const char* name, int layer, float radius, const Engine::Sprite* sprite) {
  GameObject* o = world.CreateGameObject(name);
  o->SetLayer(layer);
  o->AddComponent<Engine::CircleCollider2D>()->radius = radius;
  o->AddComponent<Engine::SpriteRenderer>()->SetSprite(sprite);
  return o;
}

// Builds the scenario's objects in `world`.
void Build(Engine::World& world, HordeScenario& scenario, const Sprites& sprites) {
  const Testing::HordeConfig& c = scenario.Config();
  g_horde = Horde{};
  g_horde.scenario = &scenario;
  g_horde.player = scenario.PlayerAt(0);
  world.GetTime().fixedDeltaTime = c.step;
  Engine::Physics2D::Scene().SetAllLayersCollide(false);
  Engine::Physics2D::SetLayerCollision(Testing::HORDE_PLAYER_LAYER, Testing::HORDE_ENEMY_LAYER, true);
  Engine::Physics2D::SetLayerCollision(Testing::HORDE_PROJECTILE_LAYER, Testing::HORDE_ENEMY_LAYER, true);
  Engine::Physics2D::SetSeparation(Testing::HORDE_ENEMY_LAYER, true);

  GameObject* player = Body(world, "Player", Testing::HORDE_PLAYER_LAYER, c.playerRadius, sprites.player);
  auto* mover = player->AddComponent<PlayerMover>();
  for (int i = 0; i < 128; ++i) {
    GameObject* p = Body(world, "Projectile", Testing::HORDE_PROJECTILE_LAYER, c.projectileRadius, sprites.projectile);
    p->AddComponent<ProjectileMover>();
    p->SetActive(false);
    mover->projectiles.push_back(p);
  }
  for (int i = 0; i < c.enemies; ++i) {
    const Vec2 at = scenario.SpawnPoint(g_horde.player);
    GameObject* e = Body(world, "Enemy", Testing::HORDE_ENEMY_LAYER, c.enemyRadius, sprites.enemy);
    e->GetTransform().SetPosition({at.x, at.y, 0});
    auto* enemy = e->AddComponent<EnemyMover>();
    enemy->speed = scenario.EnemySpeed();
    enemy->hp = c.enemyHp;
    enemy->animator = e->AddComponent<Engine::Animator>();
    GameObject* shadow = world.CreateGameObject("Shadow");
    shadow->GetTransform().SetParent(&e->GetTransform(), false);
    shadow->GetTransform().SetLocalPosition({0, -0.25f, 0});
    auto* shadowSprite = shadow->AddComponent<Engine::SpriteRenderer>();
    shadowSprite->SetSprite(sprites.shadow);
    shadowSprite->sortingOrder = -1;
  }
}

struct SimulationResult {
  Testing::StepTimes times;
  Testing::HordeCounters counters;
  double wallSeconds = 0.0;
  double allocationsPerFrame = 0.0;
};

SimulationResult RunSimulation(int n, const Sprites& sprites) {
  using Clock = std::chrono::steady_clock;
  const auto wallStart = Clock::now();
  Testing::HordeConfig config;
  config.enemies = n;
  HordeScenario scenario(config);
  SimulationResult result;
  {
    auto game = Bench::MakeBenchWorld();
    Engine::World& world = game->World();
    Build(world, scenario, sprites);
    // The first frame only starts the behaviours; each later frame is one fixed step.
    world.Frame(config.step);
    uint64_t allocationsBefore = 0;
    for (int frame = 0; frame < scenario.TotalSteps(); ++frame) {
      if (frame == config.warmupSteps) {
        g_horde.measuring = true;
        allocationsBefore = Bench::Allocations();
      }
      const auto t0 = Clock::now();
      world.Frame(config.step);
      const auto t1 = Clock::now();
      if (g_horde.measuring) result.times.ms.push_back(std::chrono::duration<double, std::milli>(t1 - t0).count());
    }
    result.allocationsPerFrame = static_cast<double>(Bench::Allocations() - allocationsBefore) /
                                 static_cast<double>(config.measuredSteps);
  }
  result.counters = scenario.Counters();
  result.wallSeconds = std::chrono::duration<double>(Clock::now() - wallStart).count();
  return result;
}

// Frames per second with the GL renderer drawing the whole horde.
// `game` is the GL world of the whole run; each size gets a fresh world on it.
double RunRendered(int n, const Sprites& sprites, Brannoch::GameWorld& game) {
  Testing::HordeConfig config;
  config.enemies = n;
  config.measuredSteps = 300;
  HordeScenario scenario(config);
  game.RenewWorld();
  Engine::World& world = game.World();
  Engine::Platform& platform = game.Platform();
  Build(world, scenario, sprites);
  auto* camera = world.CreateGameObject("Camera")->AddComponent<Engine::Camera>();
  camera->orthographicSize = 16.0f;
  world.Frame(config.step);
  for (int i = 0; i < config.warmupSteps; ++i) {
    world.Frame(config.step);
    platform.Present();
  }
  const auto t0 = std::chrono::steady_clock::now();
  for (int i = 0; i < config.measuredSteps; ++i) {
    platform.PumpEvents();
    world.Frame(config.step);
    platform.Present();
  }
  const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
  return seconds > 0.0 ? config.measuredSteps / seconds : 0.0;
}

}  // namespace

int main(int argc, char** argv) {
  Engine::Log::SetStderrEnabled(false);
  Brannoch::RegisterGameTypesOnce();
  std::string csvPath;
  bool gl = true;
  std::vector<int> sizes(std::begin(Testing::HORDE_SIZES), std::end(Testing::HORDE_SIZES));
  for (int i = 1; i < argc; ++i) {
    if (std::strcmp(argv[i], "--no-gl") == 0) {
      gl = false;
    } else if (std::strcmp(argv[i], "--csv") == 0 && i + 1 < argc) {
      csvPath = argv[++i];
    } else if (std::strcmp(argv[i], "--sizes") == 0 && i + 1 < argc) {
      sizes.clear();
      for (char* p = argv[++i]; *p != '\0';) {
        char* end = nullptr;
        const long v = std::strtol(p, &end, 10);
        if (end == p || v <= 0 || v > 1000000) break;
        sizes.push_back(static_cast<int>(v));
        p = *end == ',' ? end + 1 : end;
      }
    }
  }
  const Sprites sprites{Solid("enemy", {0.8f, 0.2f, 0.2f, 1}), Solid("shadow", {0, 0, 0, 0.4f}),
                        Solid("player", {0.2f, 0.5f, 0.9f, 1}), Solid("projectile", {1, 0.9f, 0.2f, 1})};

  std::printf("engine objects, horde scenario: ms per frame of the simulation (one fixed step per frame, null renderer, no camera)\n");
  std::printf("%7s %9s %9s %7s %7s %8s %10s %13s\n", "n", "mean_ms", "p99_ms", "hits", "kills", "contacts", "checksum",
              "allocs/frame");
  std::vector<std::string> lines;
  std::string csv = "variant,n,mean_ms,p99_ms,hits,kills,contacts,checksum,wall_s,allocs_per_frame,fps_gl\n";
  for (int n : sizes) {
    const SimulationResult r = RunSimulation(n, sprites);
    std::printf("%7d %9.4f %9.4f %7llu %7llu %8llu %10llu %13.2f\n", n, r.times.Mean(), r.times.Percentile(0.99),
                static_cast<unsigned long long>(r.counters.hits), static_cast<unsigned long long>(r.counters.kills),
                static_cast<unsigned long long>(r.counters.contacts),
                static_cast<unsigned long long>(r.counters.checksum), r.allocationsPerFrame);
    lines.push_back(Testing::HordeResultLine("engine_objects", n, r.times, r.counters, r.wallSeconds));
    char row[256];
    std::snprintf(row, sizeof row, "engine_objects,%d,%.4f,%.4f,%llu,%llu,%llu,%llu,%.3f,%.2f,\n", n, r.times.Mean(),
                  r.times.Percentile(0.99), static_cast<unsigned long long>(r.counters.hits),
                  static_cast<unsigned long long>(r.counters.kills),
                  static_cast<unsigned long long>(r.counters.contacts),
                  static_cast<unsigned long long>(r.counters.checksum), r.wallSeconds, r.allocationsPerFrame);
    csv += row;
  }
  for (const std::string& line : lines) std::printf("%s\n", line.c_str());

  if (gl) {
    if (std::getenv("SDL_VIDEODRIVER") == nullptr) setenv("SDL_VIDEODRIVER", "offscreen", 1);
    auto game = Bench::MakeBenchGlWorld(1280, 720);
    if (!game->IsReady()) {
      std::printf("GL renderer: not available here (no offscreen GL context)\n");
    } else {
      std::printf("GL renderer on the %s driver, 1280x720: frames per second\n", std::getenv("SDL_VIDEODRIVER"));
      for (int n : {1000, 10000}) {
        const double fps = RunRendered(n, sprites, *game);
        std::printf("%7d %9.1f fps\n", n, fps);
        char row[128];
        std::snprintf(row, sizeof row, "engine_objects_gl,%d,,,,,,,,,%.1f\n", n, fps);
        csv += row;
      }
    }
  }
  if (!csvPath.empty()) {
    std::ofstream out(csvPath);
    out << csv;
    if (!out) std::fprintf(stderr, "could not write %s\n", csvPath.c_str());
  }
  return 0;
}
