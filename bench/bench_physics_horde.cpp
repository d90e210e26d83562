// The physics layer alone on the horde scenario (tests/fixtures/HordeScenario.h):
// proxies driven directly, no GameObjects. Times the fixed step's physics work
// -- grid build, separation, pair search, begin/end events and their handling,
// the radius query -- with crowd separation off and on, for each horde size.
//   bench_physics_horde [--csv FILE] [--sizes 500,1000]
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <string>
#include <vector>

#include "engine/physics/PhysicsScene2D.h"
#include "tests/fixtures/HordeScenario.h"

namespace {

using Engine::Vec2;
using Engine::Physics::NO_PROXY;
using Engine::Physics::PhysicsScene2D;
using Engine::Physics::ProxyId;
using Engine::Physics::ShapeKind;
using Engine::Physics::WorldShape;
using Testing::HordeScenario;

// Proxy tags: kind in the top bits, index below.
constexpr uint32_t KIND_SHIFT = 28;
enum Kind : uint32_t { PLAYER = 1, ENEMY = 2, PROJECTILE = 3 };
// The index must stay below 2^28 or it would spill into the kind. Tag(ENEMY, 5) is 0x20000005,
// from which KindOf gives 2 and IndexOf gives 5.
constexpr uint32_t Tag(Kind kind, uint32_t index) { return (static_cast<uint32_t>(kind) << KIND_SHIFT) | index; }
constexpr Kind KindOf(uint32_t tag) { return static_cast<Kind>(tag >> KIND_SHIFT); }
constexpr uint32_t IndexOf(uint32_t tag) { return tag & ((1u << KIND_SHIFT) - 1u); }

WorldShape CircleAt(Vec2 p, float r) {
  WorldShape s;
  s.kind = ShapeKind::Circle;
  s.x = p.x;
  s.y = p.y;
  s.r = r;
  return s;
}

struct Result {
  Testing::StepTimes times;
  Testing::HordeCounters counters;
  double wallSeconds = 0.0;
};

// Plays one full scenario at size n. Positions, hit points and ages live in local arrays; the
// scene holds only shapes, and tags lead from its proxies back to array indices. Each step writes
// the moved shapes in, runs the scene, then applies its displacements and events to the arrays.
Result Run(int n, bool separation) {
  using Clock = std::chrono::steady_clock;
  const auto wallStart = Clock::now();
  Testing::HordeConfig config;
  config.enemies = n;
  HordeScenario horde(config);
  const float dt = config.step;

  PhysicsScene2D scene;
  scene.SetCellSize(1.0f);
  // Only the two pairs enabled below can raise contacts, so each event has exactly one enemy in
  // it; the event loop relies on that.
  scene.SetAllLayersCollide(false);
  scene.SetLayerCollision(Testing::HORDE_PLAYER_LAYER, Testing::HORDE_ENEMY_LAYER, true);
  scene.SetLayerCollision(Testing::HORDE_PROJECTILE_LAYER, Testing::HORDE_ENEMY_LAYER, true);
  scene.SetSeparation(Testing::HORDE_ENEMY_LAYER, separation);

  Vec2 player = horde.PlayerAt(0);
  const ProxyId playerProxy =
      scene.Create({CircleAt(player, config.playerRadius), Testing::HORDE_PLAYER_LAYER, true, true, nullptr, {}, Tag(PLAYER, 0)});
  // The enemy vectors share one index, which is also the index in the proxy's tag.
  std::vector<ProxyId> enemyProxy(static_cast<size_t>(n));
  std::vector<Vec2> enemyPos(static_cast<size_t>(n));
  std::vector<float> enemySpeed(static_cast<size_t>(n));
  std::vector<int> enemyHp(static_cast<size_t>(n), config.enemyHp);
  // The step of the last respawn; -1 matches no step, so nobody counts as respawned at the start.
  std::vector<int> respawnedAt(static_cast<size_t>(n), -1);
  for (int i = 0; i < n; ++i) {
    const auto e = static_cast<size_t>(i);
    enemyPos[e] = horde.SpawnPoint(player);
    enemySpeed[e] = horde.EnemySpeed();
    enemyProxy[e] = scene.Create({CircleAt(enemyPos[e], config.enemyRadius), Testing::HORDE_ENEMY_LAYER, true, true,
                                  nullptr, {}, Tag(ENEMY, static_cast<uint32_t>(i))});
  }
  struct Projectile {
    // NO_PROXY marks a free slot, which the next volley may fill.
    ProxyId proxy = NO_PROXY;
    Vec2 pos, dir;
    int age = 0;
  };
  std::vector<Projectile> projectiles(256);

  // Reuses the enemy's proxy by moving its shape, so proxy id, tag and speed stay the same. The
  // player is captured by reference, so the new spawn point is chosen around its current position.
  auto respawn = [&](size_t e, int step) {
    enemyPos[e] = horde.SpawnPoint(player);
    enemyHp[e] = config.enemyHp;
    respawnedAt[e] = step;
    scene.SetShape(enemyProxy[e], CircleAt(enemyPos[e], config.enemyRadius));
  };

  Result result;
  // Reserved up front so that storing times does not reallocate during the run.
  result.times.ms.reserve(static_cast<size_t>(config.measuredSteps));
  Testing::HordeCounters& c = horde.Counters();
  for (int step = 0; step < horde.TotalSteps(); ++step) {
    // The game's side of the step: movement, projectiles fired and expired.
    player = horde.PlayerAt(step);
    scene.SetShape(playerProxy, CircleAt(player, config.playerRadius));
    for (size_t e = 0; e < enemyPos.size(); ++e) {
      enemyPos[e] = HordeScenario::MoveToward(enemyPos[e], player, enemySpeed[e] * dt);
      scene.SetShape(enemyProxy[e], CircleAt(enemyPos[e], config.enemyRadius));
    }
    for (Projectile& p : projectiles) {
      if (p.proxy == NO_PROXY) continue;
      // Age is raised before the test: with a lifetime of 3 steps the projectile moves at ages 1
      // and 2 and is destroyed at 3.
      if (++p.age >= config.projectileLifetimeSteps) {
        scene.Destroy(p.proxy);
        p.proxy = NO_PROXY;
        continue;
      }
      p.pos += p.dir * (config.projectileSpeed * dt);
      scene.SetShape(p.proxy, CircleAt(p.pos, config.projectileRadius));
    }
    if (horde.FiresAt(step)) {
      int fired = 0;
      // Fills the first free slots until the volley is complete. If too few are free, the volley
      // is smaller.
      for (uint32_t i = 0; i < projectiles.size() && fired < config.projectilesPerVolley; ++i) {
        Projectile& p = projectiles[i];
        if (p.proxy != NO_PROXY) continue;
        p.pos = player;
        p.dir = horde.RandomDirection();
        p.age = 0;
        p.proxy = scene.Create({CircleAt(p.pos, config.projectileRadius), Testing::HORDE_PROJECTILE_LAYER, true, true,
                                nullptr, {}, Tag(PROJECTILE, i)});
        ++fired;
      }
    }

    // The physics layer's work, timed.
    const auto t0 = Clock::now();
    scene.Step();
    // Adds the scene's push to the bench's own position. Without it, the next step's SetShape
    // would put the enemy back where it stood and undo the separation.
    for (ProxyId id : scene.Moved()) {
      const uint32_t tag = scene.Tag(id);
      if (KindOf(tag) == ENEMY) enemyPos[IndexOf(tag)] += scene.Displacement(id);
    }
    auto& events = scene.Events();
    // Indexing with a fresh size check, and copying the event, keep the loop valid even if the
    // calls inside it add to the same list.
    for (size_t k = 0; k < events.size(); ++k) {
      const Engine::Physics::ContactEvent ev = events[k];
      if (!ev.begin) continue;
      // The two sides can come in either order, so the enemy is picked out by its tag.
      const bool aIsEnemy = KindOf(ev.tagA) == ENEMY;
      const uint32_t enemyTag = aIsEnemy ? ev.tagA : ev.tagB;
      const uint32_t otherTag = aIsEnemy ? ev.tagB : ev.tagA;
      const size_t e = IndexOf(enemyTag);
      // A respawned enemy already stands elsewhere, so its remaining events of this step concern
      // its old place. If two projectiles hit an enemy with one hit point left, the first kills it
      // and the second flies on.
      if (respawnedAt[e] == step) continue;  // already gone this step
      if (KindOf(otherTag) == PLAYER) {
        ++c.contacts;
        // Touching the player sends the enemy back to a spawn point, counted as a contact and not
        // as a kill.
        respawn(e, step);
      } else if (KindOf(otherTag) == PROJECTILE) {
        Projectile& p = projectiles[IndexOf(otherTag)];
        const ProxyId otherProxy = aIsEnemy ? ev.b : ev.a;
        // A projectile touching two enemies in one step hits only the first: its slot then holds
        // NO_PROXY, which no longer matches the event's id.
        if (p.proxy != otherProxy) continue;  // removed by an earlier hit
        ++c.hits;
        scene.Destroy(p.proxy);
        p.proxy = NO_PROXY;
        // With 3 hit points the count goes 2, 1, 0 and the third hit kills.
        if (--enemyHp[e] <= 0) {
          ++c.kills;
          respawn(e, step);
        }
      }
    }
    // Emptied once handled, so the next step does not process these events again.
    events.clear();
    // The mask has only the enemy layer's bit set, so the player and projectiles are not counted.
    const int inside = scene.CountCircle(player, config.queryRadius, 1u << Testing::HORDE_ENEMY_LAYER);
    const auto t1 = Clock::now();

    // Times and the checksum cover measured steps only; hits, kills and contacts also include the
    // warm-up.
    if (step >= config.warmupSteps) {
      c.checksum += static_cast<uint64_t>(inside);
      result.times.ms.push_back(std::chrono::duration<double, std::milli>(t1 - t0).count());
    }
  }
  result.counters = c;
  result.wallSeconds = std::chrono::duration<double>(Clock::now() - wallStart).count();
  return result;
}

}  // namespace

int main(int argc, char** argv) {
  std::string csvPath;
  std::vector<int> sizes(std::begin(Testing::HORDE_SIZES), std::end(Testing::HORDE_SIZES));
  // Arguments are read in pairs of option and value. An unknown option is skipped with its value,
  // and a last option without one is ignored.
  for (int i = 1; i + 1 < argc; i += 2) {
    if (std::strcmp(argv[i], "--csv") == 0) {
      csvPath = argv[i + 1];
    } else if (std::strcmp(argv[i], "--sizes") == 0) {
      sizes.clear();
      for (char* p = argv[i + 1]; *p != '\0';) {
        char* end = nullptr;
        const long v = std::strtol(p, &end, 10);
        // Parsing ends at the first entry outside 1 to 1000000, which also keeps every index far
        // below the tag's 2^28 limit.
        if (end == p || v <= 0 || v > 1000000) break;
        sizes.push_back(static_cast<int>(v));
        p = *end == ',' ? end + 1 : end;
      }
    }
  }
  std::printf("physics layer alone, horde scenario: ms per fixed step (step + events + query)\n");
  std::printf("%-11s %7s %9s %9s %7s %7s %8s %10s\n", "separation", "n", "mean_ms", "p99_ms", "hits", "kills",
              "contacts", "checksum");
  std::vector<std::string> lines;
  std::string csv = "variant,n,mean_ms,p99_ms,hits,kills,contacts,checksum,wall_s\n";
  for (const bool separation : {false, true}) {
    for (int n : sizes) {
      const Result r = Run(n, separation);
      std::printf("%-11s %7d %9.4f %9.4f %7llu %7llu %8llu %10llu\n", separation ? "on" : "off", n, r.times.Mean(),
                  r.times.Percentile(0.99), static_cast<unsigned long long>(r.counters.hits),
                  static_cast<unsigned long long>(r.counters.kills),
                  static_cast<unsigned long long>(r.counters.contacts),
                  static_cast<unsigned long long>(r.counters.checksum));
      const std::string variant = separation ? "physics_grid_separation" : "physics_grid";
      lines.push_back(Testing::HordeResultLine(variant, n, r.times, r.counters, r.wallSeconds));
      char row[256];
      // Bounded by the row buffer: a longer row would be cut, not overrun it.
      std::snprintf(row, sizeof row, "%s,%d,%.4f,%.4f,%llu,%llu,%llu,%llu,%.3f\n", variant.c_str(), n, r.times.Mean(),
                    r.times.Percentile(0.99), static_cast<unsigned long long>(r.counters.hits),
                    static_cast<unsigned long long>(r.counters.kills),
                    static_cast<unsigned long long>(r.counters.contacts),
                    static_cast<unsigned long long>(r.counters.checksum), r.wallSeconds);
      csv += row;
    }
  }
  for (const std::string& line : lines) std::printf("%s\n", line.c_str());
  if (!csvPath.empty()) {
    std::ofstream out(csvPath);
    out << csv;
    // A failed open also leaves the stream in a failed state, so this one test covers it. The
    // program still returns 0.
    if (!out) std::fprintf(stderr, "could not write %s\n", csvPath.c_str());
  }
  return 0;
}
