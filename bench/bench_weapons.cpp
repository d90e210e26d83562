// The weapons firing into a standing crowd, frame by frame in a headless
// game world: a fast wand (20 shots a second, each one circle overlap over
// the crowd in range) and a sword swinging volleys, with 0 to 2,000 enemies
// within reach. Prints the time per frame (min and mean) and the heap
// allocations per frame once warmed up, which should be 0: the overlap
// buffer, the pools and the lists of what is out all keep their storage.
#include <cmath>
#include <cstdio>
#include <memory>
#include <string>

#include "bench/common/AllocationCounter.h"
#include "bench/common/BenchWorld.h"
#include "bench/common/FrameMeasure.h"
#include "engine/physics/CircleCollider2D.h"
#include "engine/scene/World.h"
#include "game/abilities/AbilityDataKinds.h"
#include "game/abilities/weapons/CastWeapons.h"
#include "game/abilities/weapons/SwordSlashBehavior.h"
#include "game/abilities/weapons/SwordWeaponAbilityBehavior.h"
#include "game/enemies/EnemyBehavior.h"
#include "game/player/PlayerBehavior.h"
#include "game/player/SimplePlayerProjectileBehavior.h"
#include "game/services/easing/EasingManager.h"

namespace {

using namespace Brannoch;
constexpr float DT = 1.0f / 60.0f;

struct WeaponsBench {
  std::unique_ptr<GameWorld> game = Bench::MakeBenchWorld();
  Engine::World& world = game->World();
  Abilities::WoodenWandWeaponAbilityData wand;
  Abilities::SteelSwordWeaponAbilityData sword;

  explicit WeaponsBench(int enemies) {
    world.CreateGameObject("Easing")->AddComponent<Easing::EasingManager>();
    auto* player = world.CreateGameObject("Player")->AddComponent<PlayerBehavior>();
    world.Services().Register<PlayerBehavior>(*player);
    // A disc of standing enemies from 0.5 to 9.5 units out, all within the wand's reach.
    for (int i = 0; i < enemies; ++i) {
      Engine::GameObject* object = world.CreateGameObject("Enemy");
      object->SetActive(false);
      object->SetLayer(PlayerBehavior::ENEMY_LAYER);
      const float angle = 0.61803f * static_cast<float>(i) * 6.2831853f;
      const float distance = 0.5f + 9.0f * static_cast<float>(i % 97) / 97.0f;
      object->GetTransform().SetPosition({distance * std::cos(angle), distance * std::sin(angle), 0.0f});
      auto* collider = object->AddComponent<Engine::CircleCollider2D>();
      collider->radius = 0.3f;
      auto* enemy = object->AddComponent<Enemy::EnemyBehavior>();
      enemy->hp = 1.0e30f;  // nothing dies: the crowd stays the same
      enemy->enemyCollider = collider;
      object->SetActive(true);
    }
  }

  void AddWand() {
    wand.levels.resize(1);
    wand.levels[0] = {};
    wand.levels[0].abilityCooldown = 0.05f;
    wand.levels[0].projectileSpeed = 8.0f;
    wand.levels[0].damage = 1.0f;
    wand.levels[0].projectileSize = 1.0f;
    wand.levels[0].projectileLifetime = 1.0f;
    Engine::GameObject* prefab = world.CreateGameObject("Bolt");
    prefab->SetActive(false);
    prefab->SetLayer(8);
    prefab->AddComponent<Engine::CircleCollider2D>()->radius = 0.2f;
    prefab->AddComponent<SimplePlayerProjectileBehavior>()->selfDestructOnHit = false;
    Engine::GameObject* object = world.CreateGameObject("Wand");
    object->SetActive(false);
    auto* weapon = object->AddComponent<WandWeaponAbilityBehavior>();
    weapon->projectilePrefab = prefab;
    object->SetActive(true);
    weapon->Init(&wand, 0);
  }

  void AddSword() {
    sword.levels.resize(1);
    sword.levels[0] = {};
    sword.levels[0].abilityCooldown = 0.5f;
    sword.levels[0].slashesCount = 2;
    sword.levels[0].damage = 1.0f;
    sword.levels[0].slashSize = 1.0f;
    sword.levels[0].timeBetweenSlashes = 0.1f;
    Engine::GameObject* prefab = world.CreateGameObject("Slash");
    prefab->SetActive(false);
    prefab->SetLayer(8);
    auto* collider = prefab->AddComponent<Engine::CircleCollider2D>();
    collider->radius = 0.8f;
    auto* slash = prefab->AddComponent<SwordSlashBehavior>();
    slash->slashCollider = collider;
    slash->duration = 0.2f;
    Engine::GameObject* object = world.CreateGameObject("Sword");
    object->SetActive(false);
    auto* weapon = object->AddComponent<SwordWeaponAbilityBehavior>();
    weapon->slashPrefab = prefab;
    object->SetActive(true);
    weapon->Init(&sword, 0);
  }
};

void Run(const char* what, int enemies, bool wand, bool sword) {
  WeaponsBench bench(enemies);
  if (wand) bench.AddWand();
  if (sword) bench.AddSword();
  const std::string name = std::string(what) + ", " + std::to_string(enemies) + " enemies in range";
  Bench::MeasureFrames(name.c_str(), bench.world,
                       {.warmUpFrames = 180, .measuredFrames = 600, .nameWidth = 52, .deltaTime = DT}, [] {});
}

}  // namespace

int main() {
  for (int enemies : {0, 500, 2000}) Run("crowd alone", enemies, false, false);
  for (int enemies : {0, 500, 2000}) Run("wand, 20 shots/s", enemies, true, false);
  for (int enemies : {0, 500, 2000}) Run("sword, 2 slashes every 0.5 s", enemies, false, true);
  return 0;
}
