#pragma once
// The bot of `brannoch-tool run --bot`: it looks at the run through a small
// query seam (IBotSenses) and steers the hero through the input service's
// movement seam (Input::IMovementSource), as a player's hands would.
#include <memory>
#include <vector>

#include "apps/brannoch-tool/BotSteering.h"
#include "game/services/input/IMovementSource.h"

namespace Engine {
class World;
}

namespace Tool {

// What the bot may know of the run. The game's own senses read the player
// and, as they arrive, the spawner's enemies and the drop manager's gems.
class IBotSenses {
 public:
  virtual ~IBotSenses() = default;
  // False while there is no hero (menus, loading).
  virtual bool HeroPosition(Engine::Vec2& position) = 0;
  // Replace the contents of `out` (its capacity is kept between frames).
  virtual void Enemies(std::vector<Engine::Vec2>& out) = 0;
  virtual void Gems(std::vector<Engine::Vec2>& out) = 0;
};

// The game's: the hero from PlayerBehavior. No enemy and no gem exists in
// the game yet, so those lists stay empty and the bot wanders.
std::unique_ptr<IBotSenses> MakeGameSenses();

class Bot final : public Brannoch::Input::IMovementSource {
 public:
  Bot(Engine::World& world, std::unique_ptr<IBotSenses> senses, const BotSteeringDef& def);
  // Leaves the world's services before it dies.
  ~Bot() override;
  Bot(const Bot&) = delete;
  Bot& operator=(const Bot&) = delete;

  Engine::Vec2 MovementValue() override;

 private:
  Engine::World& world_;
  std::unique_ptr<IBotSenses> senses_;
  BotSteering steering_;
  std::vector<Engine::Vec2> enemies_;
  std::vector<Engine::Vec2> gems_;
};

}  // namespace Tool
