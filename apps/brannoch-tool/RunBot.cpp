#include "apps/brannoch-tool/RunBot.h"

#include "engine/core/Transform.h"
#include "engine/scene/World.h"
#include "game/player/PlayerBehavior.h"

namespace Tool {

namespace {

class GameSenses final : public IBotSenses {
 public:
  bool HeroPosition(Engine::Vec2& position) override {
    const Brannoch::PlayerBehavior* player = Brannoch::PlayerBehavior::Player();
    if (player == nullptr) return false;
    position = player->GetTransform().Position().XY();
    return true;
  }
  // NOTE: the spawner's target queries and the drop manager's lying gems go
  // here once they exist; until then the bot only wanders.
  void Enemies(std::vector<Engine::Vec2>& out) override { out.clear(); }
  void Gems(std::vector<Engine::Vec2>& out) override { out.clear(); }
};

}  // namespace

std::unique_ptr<IBotSenses> MakeGameSenses() { return std::make_unique<GameSenses>(); }

Bot::Bot(Engine::World& world, std::unique_ptr<IBotSenses> senses, const BotSteeringDef& def)
    : world_(world), senses_(std::move(senses)), steering_(def) {
  world_.Services().Register<Brannoch::Input::IMovementSource>(*this);
}

Bot::~Bot() { world_.Services().Unregister<Brannoch::Input::IMovementSource>(*this); }

Engine::Vec2 Bot::MovementValue() {
  Engine::Vec2 hero;
  if (!senses_->HeroPosition(hero)) return {};
  senses_->Enemies(enemies_);
  senses_->Gems(gems_);
  return steering_.Steer({.hero = hero, .enemies = enemies_, .gems = gems_}, world_.GetTime().time);
}

}  // namespace Tool
