#pragma once
// The bot of `brannoch-tool run --bot`: it looks at the run through a small
// query seam (IBotSenses) and steers the hero through the input service's
// movement seam (Input::IMovementSource), as a player's hands would.
#include <cstdint>
#include <memory>
#include <vector>

#include "apps/brannoch-tool/BotSteering.h"
#include "game/core/RunProbes.h"
#include "game/services/input/IMovementSource.h"

namespace Engine {
class World;
}

namespace Tool {

// What the bot may know of the run and the hands it has besides movement.
// The game's own senses read the player and the run's probes
// (game/core/RunProbes.h) that the features present register.
class IBotSenses {
 public:
  virtual ~IBotSenses() = default;
  // False while there is no hero (menus, loading).
  virtual bool HeroPosition(Engine::Vec2& position) = 0;
  // Replace the contents of `out` (its capacity is kept between frames).
  virtual void Enemies(std::vector<Engine::Vec2>& out) = 0;
  virtual void Gems(std::vector<Engine::Vec2>& out) = 0;
  // The telegraphed attacks showing now; none unless a sense knows them.
  virtual void Telegraphs(std::vector<Brannoch::Telegraph>& out) { out.clear(); }
  // Cards on offer now; 0 while none is.
  virtual int32_t OfferedCards() = 0;
  // What the card at `index` gives (Passive when unknown).
  virtual Brannoch::CardKind OfferedCardKind(int32_t index) = 0;
  virtual void ChooseCard(int32_t index) = 0;
  // A window waiting for the player to go on (a chest); none unless a sense knows one.
  virtual bool PromptWaiting() { return false; }
  virtual void PressOn() {}
  // Where the run's quest leads now (its scroll or its current target); false for nowhere.
  virtual bool QuestObjective(Engine::Vec2& /*position*/) { return false; }
  // The quest's story waiting for an answer, and the answer a player who takes every quest gives.
  virtual bool QuestOffered() { return false; }
  virtual void AcceptQuest() {}
};

// The game's, in `world`: the hero from PlayerBehavior; enemies, gems and
// cards from whichever feature answers the run's probes. Without one the
// lists stay empty (the bot wanders) and no card is ever offered.
std::unique_ptr<IBotSenses> MakeGameSenses(Engine::World& world);

class Bot final : public Brannoch::Input::IMovementSource {
 public:
  Bot(Engine::World& world, std::unique_ptr<IBotSenses> senses, const BotSteeringDef& def);
  // Leaves the world's services before it dies.
  ~Bot() override;
  Bot(const Bot&) = delete;
  Bot& operator=(const Bot&) = delete;

  Engine::Vec2 MovementValue() override;
  // After every frame: takes the first card of an open offer, until the
  // bot has a better rule for choosing.
  void AfterFrame();

 private:
  Engine::World& world_;
  std::unique_ptr<IBotSenses> senses_;
  std::vector<Brannoch::Telegraph> telegraphs_;
  BotSteering steering_;
  std::vector<Engine::Vec2> enemies_;
  std::vector<Engine::Vec2> gems_;
};

}  // namespace Tool
