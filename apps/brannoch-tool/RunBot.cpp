/*
 * Connects the bot to a running game. The senses look up the player, the run's probes and the
 * quest objects afresh on each query, so a feature that comes or goes between frames needs no
 * rewiring. The bot registers itself as the world's movement source: MovementValue gathers the
 * senses into one steering request, while AfterFrame, called separately, answers prompts, quest
 * offers and card offers. Both halves reach the game through the senses alone, apart from the
 * world's clock and services.
 */
#include "apps/brannoch-tool/RunBot.h"

#include "engine/core/Transform.h"
#include "engine/scene/World.h"
#include "game/core/RunProbes.h"
#include "game/player/PlayerBehavior.h"
#include "game/quests/IQuestWidgets.h"
#include "game/quests/QuestManager.h"

namespace Tool {

namespace {

class GameSenses final : public IBotSenses {
 public:
  explicit GameSenses(Engine::World& world) : world_(world) {}

  bool HeroPosition(Engine::Vec2& position) override {
    const Brannoch::PlayerBehavior* player = Brannoch::PlayerBehavior::Player();
    if (player == nullptr) return false;
    position = player->GetTransform().Position().XY();
    return true;
  }
  void Enemies(std::vector<Engine::Vec2>& out) override {
    if (const auto* enemies = world_.Services().Get<Brannoch::IEnemyLocator>()) {
      enemies->EnemyPositions(out);
    } else {
      // The bot passes the same vector in each time, so without this the positions of an earlier
      // call would still steer the hero once the locator is gone.
      out.clear();
    }
  }
  void Gems(std::vector<Engine::Vec2>& out) override {
    if (const auto* gems = world_.Services().Get<Brannoch::IGemLocator>()) {
      gems->GemPositions(out);
    } else {
      out.clear();
    }
  }
  void Telegraphs(std::vector<Brannoch::Telegraph>& out) override {
    if (const auto* telegraphs = world_.Services().Get<Brannoch::ITelegraphLocator>()) {
      telegraphs->Telegraphs(out);
    } else {
      out.clear();
    }
  }
  int32_t OfferedCards() override {
    const auto* offer = world_.Services().Get<Brannoch::ICardOffer>();
    return offer != nullptr ? offer->OfferedCardCount() : 0;
  }
  Brannoch::CardKind OfferedCardKind(int32_t index) override {
    const auto* offer = world_.Services().Get<Brannoch::ICardOffer>();
    return offer != nullptr ? offer->OfferedCardKind(index) : Brannoch::CardKind::Passive;
  }
  void ChooseCard(int32_t index) override {
    if (auto* offer = world_.Services().Get<Brannoch::ICardOffer>()) offer->ChooseCard(index);
  }
  bool PromptWaiting() override {
    const auto* prompt = world_.Services().Get<Brannoch::IContinuePrompt>();
    return prompt != nullptr && prompt->IsWaiting();
  }
  void PressOn() override {
    if (auto* prompt = world_.Services().Get<Brannoch::IContinuePrompt>()) prompt->PressOn();
  }
  // The quest's current target comes first and the final chest stands in when there is none. An
  // object that is inactive in the hierarchy does not count, so the bot is not drawn to something
  // that isn't showing yet.
  bool QuestObjective(Engine::Vec2& position) override {
    const Game::Quests::QuestManager* quests = Game::Quests::QuestManager::Of(world_);
    const Engine::GameObject* target = nullptr;
    if (quests != nullptr) target = quests->CurrentTarget() != nullptr ? quests->CurrentTarget() : quests->FinalChest();
    if (target == nullptr || !target->ActiveInHierarchy()) return false;
    position = target->GetTransform().Position().XY();
    return true;
  }
  bool QuestOffered() override {
    const auto* dialog = world_.Services().Get<Game::Quests::IQuestDialog>();
    return dialog != nullptr && dialog->IsOpen();
  }
  void AcceptQuest() override {
    if (auto* dialog = world_.Services().Get<Game::Quests::IQuestDialog>()) dialog->Accept();
  }

 private:
  Engine::World& world_;
};

}  // namespace

std::unique_ptr<IBotSenses> MakeGameSenses(Engine::World& world) {
  return std::make_unique<GameSenses>(world);
}

Bot::Bot(Engine::World& world, std::unique_ptr<IBotSenses> senses, const BotSteeringDef& def)
    : world_(world), senses_(std::move(senses)), steering_(def) {
  // Runs after the members are built, so a caller that finds the source can query it at once. The
  // world keeps a way to this object until the destructor unregisters it, so the world must
  // outlive the bot.
  world_.Services().Register<Brannoch::Input::IMovementSource>(*this);
}

Bot::~Bot() {
  world_.Services().Unregister<Brannoch::Input::IMovementSource>(*this);
}

Engine::Vec2 Bot::MovementValue() {
  Engine::Vec2 hero;
  if (!senses_->HeroPosition(hero)) return {};
  senses_->Enemies(enemies_);
  senses_->Gems(gems_);
  senses_->Telegraphs(telegraphs_);
  Engine::Vec2 objective;
  const bool hasObjective = senses_->QuestObjective(objective);
  // The request points at the local objective, which lives only until this function returns; a
  // null pointer means there is nowhere to go.
  return steering_.Steer({.hero = hero,
                          .enemies = enemies_,
                          .gems = gems_,
                          .telegraphs = telegraphs_,
                          .objective = hasObjective ? &objective : nullptr},
                         world_.GetTime().time);
}

void Bot::AfterFrame() {
  // A chest's reveal is skipped and its reward taken, as an impatient player would.
  if (senses_->PromptWaiting()) senses_->PressOn();
  if (senses_->QuestOffered()) senses_->AcceptQuest();
  const int32_t offered = senses_->OfferedCards();
  if (offered <= 0) return;
  // The plain rule of a player who plays to win: the most wanted kind
  // (CardKind's order), the first such card of the offer.
  int32_t best = 0;
  // A lower CardKind value is wanted more. The strict comparison keeps the earlier card on a tie:
  // kinds with values 2, 1, 1 choose index 1.
  for (int32_t i = 1; i < offered; ++i) {
    if (senses_->OfferedCardKind(i) < senses_->OfferedCardKind(best)) best = i;
  }
  senses_->ChooseCard(best);
}

}  // namespace Tool
