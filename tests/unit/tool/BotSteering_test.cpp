// The bot's rule: away from the nearest enemies, toward gems when safe, and a
// wander that stays near where it started; the same seed walks the same way.
#include "apps/brannoch-tool/BotSteering.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

namespace {

using Engine::Vec2;
using Tool::BotSteering;
using Tool::BotView;

TEST(BotSteeringTest, EnemiesPushAndGemsPullAsTheTableSays) {
  struct Case {
    const char* name;
    std::vector<Vec2> enemies;
    std::vector<Vec2> gems;
    Vec2 expected;  // direction, length 1
  };
  const Case cases[] = {
      {"one enemy to the right: go left", {{2, 0}}, {}, {-1, 0}},
      {"the nearer of two wins over the far one", {{1, 0}, {0, 3.5f}}, {}, {-0.962f, -0.275f}},
      {"an enemy beyond the danger radius is ignored for the gem", {{10, 0}}, {{0, 5}}, {0, 1}},
      {"a threat wins over a gem behind it", {{0, 1}}, {{0, 5}}, {0, -1}},
      {"the nearest gem of two", {}, {{0, -2}, {6, 0}}, {0, -1}},
      {"an enemy on the hero still gives a way out", {{0, 0}}, {}, {1, 0}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    BotSteering bot;
    const Vec2 move = bot.Steer({.hero = {0, 0}, .enemies = c.enemies, .gems = c.gems}, 0.0);
    EXPECT_NEAR(move.x, c.expected.x, 1e-3f);
    EXPECT_NEAR(move.y, c.expected.y, 1e-3f);
  }
}

TEST(BotSteeringTest, ATelegraphedStrikeIsLeftFirstAndItsEdgeIsGivenRoom) {
  struct Case {
    const char* name;
    std::vector<Brannoch::Telegraph> telegraphs;
    std::vector<Vec2> enemies;
    Vec2 expected;
  };
  const Case cases[] = {
      {"inside a circle to the left: out to the right", {{{-1, 0}, 2.0f}}, {}, {1, 0}},
      {"even toward an enemy: the strike hurts more", {{{0, -1}, 2.0f}}, {{0, 3}}, {0, 1}},
      {"just beyond the rim still counts", {{{0, 2.4f}, 2.0f}}, {}, {0, -1}},
      {"far from any: the enemies rule again", {{{9, 9}, 2.0f}}, {{2, 0}}, {-1, 0}},
      {"standing on its centre: any way out", {{{0, 0}, 1.0f}}, {}, {1, 0}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    BotSteering bot;
    const Vec2 move = bot.Steer({.hero = {0, 0}, .enemies = c.enemies, .telegraphs = c.telegraphs}, 0.0);
    EXPECT_NEAR(move.x, c.expected.x, 1e-3f);
    EXPECT_NEAR(move.y, c.expected.y, 1e-3f);
  }
}

// Pressed against a fence with the boss behind, fleeing straight goes
// nowhere: the bot runs along the fence for a while, then tries away again.
TEST(BotSteeringTest, AFlightHeldUpByAFenceSlidesAlongItThenTriesAwayAgain) {
  BotSteering bot({.slideSeconds = 0.5f});
  const std::vector<Vec2> boss = {{-1, 0}};
  const Vec2 first = bot.Steer({.hero = {0, 0}, .enemies = boss}, 0.0);
  EXPECT_NEAR(first.x, 1.0f, 1e-4f) << "away first";
  const Vec2 held = bot.Steer({.hero = {0, 0}, .enemies = boss}, 0.02);
  EXPECT_LT(held.x, 0.0f) << "a little inward, so the fence takes the step";
  EXPECT_GT(std::fabs(held.y), 0.9f) << "and mostly along the fence";
  const Vec2 sliding = bot.Steer({.hero = {0, 0.1f}, .enemies = boss}, 0.3);
  EXPECT_LT(sliding.x, 0.0f) << "it keeps sliding while it moves";
  const Vec2 again = bot.Steer({.hero = {0, 0.2f}, .enemies = boss}, 0.6);
  EXPECT_GT(again.x, 0.9f) << "the slide over, away again";
}

TEST(BotSteeringTest, OnlyTheNearestEnemiesCount) {
  BotSteering bot({.nearestEnemies = 1});
  // Three far ones on the left would push right; only the nearest, above, counts.
  const std::vector<Vec2> enemies = {{-3, 0}, {-3, 0.1f}, {-3, -0.1f}, {0, 1}};
  const Vec2 move = bot.Steer({.hero = {0, 0}, .enemies = enemies}, 0.0);
  EXPECT_NEAR(move.x, 0.0f, 1e-4f);
  EXPECT_NEAR(move.y, -1.0f, 1e-4f);
}

// Walks a hero with no enemies and no gems for ten minutes at 60 frames a
// second, held inside x <= wallX as a field's border holds it.
std::vector<Vec2> Wander(uint64_t seed, float leash, float wallX = 1e9f) {
  BotSteering bot({.wanderLeash = leash, .seed = seed});
  Vec2 hero{5, 5};
  std::vector<Vec2> path;
  for (int frame = 0; frame < 60 * 600; ++frame) {
    const Vec2 move = bot.Steer({.hero = hero}, frame / 60.0);
    EXPECT_NEAR(move.Magnitude(), 1.0f, 1e-4f);
    const Vec2 next = hero + move * (4.0f / 60.0f);  // 4 units a second
    // The field refuses the move across the border: the hero stays put, as validation leaves it.
    if (next.x <= wallX) hero = next;
    path.push_back(hero);
  }
  return path;
}

TEST(BotSteeringTest, AWanderHeldUpByABorderTurnsAway) {
  const std::vector<Vec2> path = Wander(3, 30.0f, 8.0f);
  int longestStill = 0, still = 0;
  for (size_t i = 1; i < path.size(); ++i) {
    still = path[i] == path[i - 1] ? still + 1 : 0;
    longestStill = std::max(longestStill, still);
  }
  EXPECT_LE(longestStill, 60);  // never a whole second against the wall
  float leftmost = path.front().x;
  for (const Vec2 p : path) leftmost = std::min(leftmost, p.x);
  EXPECT_LT(leftmost, -5.0f);  // it went off the other way
}

TEST(BotSteeringTest, TheWanderStaysNearTheStartAndRepeatsForTheSameSeed) {
  const std::vector<Vec2> path = Wander(7, 20.0f);
  float farthest = 0.0f;
  for (const Vec2 p : path) farthest = std::max(farthest, Vec2::Distance(p, {5, 5}));
  EXPECT_LT(farthest, 20.0f + 2.0f);  // past the leash only for the turn home
  EXPECT_GT(farthest, 10.0f);         // it does walk, not shuffle on the spot
  EXPECT_EQ(path, Wander(7, 20.0f));
  EXPECT_NE(path, Wander(8, 20.0f));
}

}  // namespace
