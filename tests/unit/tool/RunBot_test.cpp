// The bot in a game world: it reads enemies, gems and cards from whichever
// feature answers the run's probes, walks the hero through the input
// service, and with no feature answering it wanders and offers nothing.
#include "apps/brannoch-tool/RunBot.h"

#include "game/core/RunProbes.h"
#include "game/drops/DropManager.h"
#include "game/drops/FoodDropBehavior.h"
#include "game/drops/GemBehavior.h"
#include "tests/fixtures/PlayerKit.h"

namespace Testing {
namespace {

using Engine::Vec2;

class PositionsStandIn final : public Brannoch::IEnemyLocator, public Brannoch::IGemLocator {
 public:
  std::vector<Vec2> enemies;
  std::vector<Vec2> gems;
  void EnemyPositions(std::vector<Vec2>& out) const override { out.assign(enemies.begin(), enemies.end()); }
  void GemPositions(std::vector<Vec2>& out) const override { out.assign(gems.begin(), gems.end()); }
};

class CardOfferStandIn final : public Brannoch::ICardOffer {
 public:
  int32_t offered = 0;
  std::vector<Brannoch::CardKind> kinds;  // per card; missing ones are passives
  std::vector<int32_t> chosen;
  int32_t OfferedCardCount() const override { return offered; }
  Brannoch::CardKind OfferedCardKind(int32_t index) const override {
    return index >= 0 && static_cast<size_t>(index) < kinds.size() ? kinds[static_cast<size_t>(index)]
                                                                   : Brannoch::CardKind::Passive;
  }
  void ChooseCard(int32_t index) override {
    chosen.push_back(index);
    offered = 0;  // the window closes
  }
};

// A chest window: a reveal, then a reward waiting for its Take.
class PromptStandIn final : public Brannoch::IContinuePrompt {
 public:
  int32_t stepsLeft = 0;  // presses until the window has nothing left to go on with
  int32_t presses = 0;
  bool IsWaiting() const override { return stepsLeft > 0; }
  void PressOn() override {
    ++presses;
    --stepsLeft;
  }
};

class RunBotTest : public PlayerWorldTest {
 protected:
  ~RunBotTest() override {
    bot.reset();  // leaves the services before the world goes
    world.reset();
  }
  void StartBot() {
    bot = std::make_unique<Tool::Bot>(*world, Tool::MakeGameSenses(*world), Tool::BotSteeringDef{.seed = 7});
  }
  Vec2 Hero() const { return player->GetTransform().Position().XY(); }

  Brannoch::PlayerBehavior* player = nullptr;
  PositionsStandIn positions;
  CardOfferStandIn offer;
  std::unique_ptr<Tool::Bot> bot;
};

TEST_F(RunBotTest, TheHeroWalksAwayFromTheLocatedEnemyAndTowardTheLocatedGem) {
  struct Case {
    const char* name;
    std::vector<Vec2> enemies;
    std::vector<Vec2> gems;
    Vec2 direction;  // the hero's walk over half a second
  };
  const Case cases[] = {
      {"an enemy to the right", {{1.5f, 0}}, {}, {-1, 0}},
      {"a gem above", {}, {{0, 8}}, {0, 1}},
      {"an enemy below wins over the gem above it", {{0, -1}}, {{0, -8}}, {0, 1}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    player = MakePlayer();
    positions.enemies = c.enemies;
    positions.gems = c.gems;
    world->Services().Register<Brannoch::IEnemyLocator>(positions);
    world->Services().Register<Brannoch::IGemLocator>(positions);
    StartBot();
    Frames(25);
    const Vec2 walked = Hero().Normalized();
    EXPECT_NEAR(walked.x, c.direction.x, 1e-3f);
    EXPECT_NEAR(walked.y, c.direction.y, 1e-3f);
    bot.reset();
    world->Services().Unregister<Brannoch::IEnemyLocator>(positions);
    world->Services().Unregister<Brannoch::IGemLocator>(positions);
    Engine::Destroy(&player->GetGameObject());
    Frames(1);
  }
}

TEST_F(RunBotTest, WithoutLocatorsTheHeroWandersTheSameWayForTheSameSeed) {
  std::vector<Vec2> walks;
  for (int run = 0; run < 2; ++run) {
    player = MakePlayer();
    StartBot();
    Frames(150);
    walks.push_back(Hero());
    bot.reset();
    Engine::Destroy(&player->GetGameObject());
    Frames(1);
  }
  EXPECT_GT(walks[0].Magnitude(), 1.0f) << "the wander walks the field";
  EXPECT_EQ(walks[0], walks[1]);
}

// The drop manager answers the gem probe: the bot walks past nearer food to
// the gem and the hero's magnet collects it.
TEST_F(RunBotTest, TheBotCollectsTheGemTheDropManagerLays) {
  Engine::GameObject* food = Make("Food");
  food->SetActive(false);
  food->AddComponent<Brannoch::Drop::FoodDropBehavior>();
  Engine::GameObject* gem = Make("Gem");
  gem->SetActive(false);
  gem->AddComponent<Brannoch::GemBehavior>();
  Brannoch::DropDatabase database;
  database.gems = {{.dropType = Brannoch::DropType::Food, .prefab = food},
                   {.dropType = Brannoch::DropType::SmallGem, .prefab = gem}};
  auto* drops = Make("Drops")->AddComponent<Brannoch::DropManager>();
  drops->database = Engine::AssetRef<Brannoch::DropDatabase>("test/drop_database.json", &database);
  drops->poolStartingSize = 2;
  player = MakePlayer([](Brannoch::PlayerBehavior& p) { p.defaultMagnetRadius = 1.0f; });
  drops->Init();
  Frames(2);
  drops->Drop(Brannoch::DropType::Food, Engine::Vec3{0.0f, 3.0f, 0.0f});
  drops->Drop(Brannoch::DropType::SmallGem, Engine::Vec3{-6.0f, 0.0f, 0.0f});
  Frames(1);
  ASSERT_EQ(drops->LyingCount(), 2u);
  StartBot();
  // Walks until the magnet takes the gem, then looks where the hero stands.
  int frames = 0;
  while (drops->LyingCount() == 2 && frames < 500) {
    Frames(1);
    ++frames;
  }
  EXPECT_EQ(drops->LyingCount(), 1u) << "the gem is collected, the food is not a gem";
  EXPECT_LT(Hero().x, -4.0f);
  EXPECT_NEAR(Hero().y, 0.0f, 0.1f) << "straight to the gem, not by the food";
  bot.reset();
  Engine::Destroy(&drops->GetGameObject());
  Frames(1);
  EXPECT_EQ(world->Services().Get<Brannoch::IGemLocator>(), nullptr) << "the probe leaves with its manager";
}

TEST_F(RunBotTest, TheFirstOfferedCardIsTakenOnceAndNothingWithoutAnOffer) {
  player = MakePlayer();
  StartBot();
  bot->AfterFrame();  // no window answers: nothing to do, nothing breaks
  world->Services().Register<Brannoch::ICardOffer>(offer);
  bot->AfterFrame();
  EXPECT_TRUE(offer.chosen.empty()) << "no card while the window offers none";
  offer.offered = 3;
  bot->AfterFrame();
  bot->AfterFrame();
  EXPECT_EQ(offer.chosen, (std::vector<int32_t>{0}));
  world->Services().Unregister<Brannoch::ICardOffer>(offer);
}

TEST_F(RunBotTest, AWaitingChestIsSkippedAndTakenAndThenLeftAlone) {
  player = MakePlayer();
  StartBot();
  PromptStandIn chest;
  world->Services().Register<Brannoch::IContinuePrompt>(chest);
  bot->AfterFrame();
  EXPECT_EQ(chest.presses, 0) << "no window waiting: nothing pressed";
  chest.stepsLeft = 2;  // skip the reveal, take the reward
  for (int frame = 0; frame < 5; ++frame) bot->AfterFrame();
  EXPECT_EQ(chest.presses, 2);
  world->Services().Unregister<Brannoch::IContinuePrompt>(chest);
}

// The bot's card rule: an evolution, then a weapon or an active ability, then
// a passive, an endgame reward last; among equals the first card.
TEST_F(RunBotTest, TheBotTakesTheMostWantedKindOfCard) {
  using Brannoch::CardKind;
  struct Case {
    const char* name;
    std::vector<CardKind> kinds;
    int32_t chosen;
  };
  const Case cases[] = {
      {"all passives: the first", {CardKind::Passive, CardKind::Passive, CardKind::Passive}, 0},
      {"an evolution beats all", {CardKind::Weapon, CardKind::Passive, CardKind::Evolution}, 2},
      {"a weapon beats a passive", {CardKind::Passive, CardKind::Weapon, CardKind::Active}, 1},
      {"an active beats a passive", {CardKind::Passive, CardKind::Endgame, CardKind::Active}, 2},
      {"a passive beats an endgame reward", {CardKind::Endgame, CardKind::Passive}, 1},
  };
  player = MakePlayer();
  StartBot();
  world->Services().Register<Brannoch::ICardOffer>(offer);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    offer.kinds = c.kinds;
    offer.offered = static_cast<int32_t>(c.kinds.size());
    offer.chosen.clear();
    bot->AfterFrame();
    EXPECT_EQ(offer.chosen, (std::vector<int32_t>{c.chosen}));
  }
  world->Services().Unregister<Brannoch::ICardOffer>(offer);
}

}  // namespace
}  // namespace Testing
