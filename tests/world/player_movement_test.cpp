// The hero walking from the input service's movement vector: the step is
// speed x frame time, each axis is checked by the field on its own so the
// hero slides along a border, and nothing moves while it may not.
#include "engine/time/Time.h"
#include "tests/fixtures/PlayerKit.h"

namespace Testing {
namespace {

using Brannoch::PlayerBehavior;

class PlayerMovementTest : public PlayerWorldTest {
 protected:
  Engine::Vec3 Position() const { return player->GetGameObject().GetTransform().Position(); }
  PlayerBehavior* player = nullptr;
};

TEST_F(PlayerMovementTest, TheHeroWalksInsideTheFieldAndSlidesAlongItsBorders) {
  struct Case {
    const char* name;
    std::vector<SDL_Scancode> keys;
    Engine::Rect field;
    Engine::Vec2 expected;  // after one second at speed 2
  };
  const float diagonal = 2.0f * 0.70710678f;
  const Case cases[] = {
      {"right, open field", {SDL_SCANCODE_D}, {-100, -100, 200, 200}, {2, 0}},
      {"down-left, open field", {SDL_SCANCODE_A, SDL_SCANCODE_S}, {-100, -100, 200, 200}, {-diagonal, -diagonal}},
      {"right into a wall stops", {SDL_SCANCODE_D}, {-100, -100, 100.5f, 200}, {0.5f, 0}},
      {"diagonally into a vertical border slides up it",
       {SDL_SCANCODE_D, SDL_SCANCODE_W},
       {-100, -100, 100.5f, 200},
       {0.5f, diagonal}},
      {"diagonally into a horizontal border slides along it",
       {SDL_SCANCODE_D, SDL_SCANCODE_W},
       {-100, -100, 200, 100.25f},
       {diagonal, 0.25f}},
      {"into a corner stays", {SDL_SCANCODE_D, SDL_SCANCODE_W}, {-100, -100, 100.25f, 100.25f}, {0.25f, 0.25f}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    field.bounds = c.field;
    player = MakePlayer();
    for (SDL_Scancode key : c.keys) Key(key, true);
    Frames(50);
    for (SDL_Scancode key : c.keys) Key(key, false);
    Frames(2);
    // A blocked step is refused whole, so a wall stops the hero up to one step short of it.
    const float step = 2.0f * DT * 1.5f;
    EXPECT_NEAR(Position().x, c.expected.x, step);
    EXPECT_NEAR(Position().y, c.expected.y, step);
    EXPECT_TRUE(c.field.Contains({Position().x, Position().y}));
    Engine::Destroy(&player->GetGameObject());
    Frames(1);
  }
}

TEST_F(PlayerMovementTest, LookDirectionFollowsTheLastMovementAndTheHelperStaysAtTheOrigin) {
  player = MakePlayer();
  EXPECT_EQ(player->LookDirection(), (Engine::Vec2{1, 0}));
  Key(SDL_SCANCODE_A, true);
  Frames(5);
  EXPECT_NEAR(player->LookDirection().x, -1.0f, 1e-5f);
  Key(SDL_SCANCODE_A, false);
  Frames(3);
  EXPECT_NEAR(player->LookDirection().x, -1.0f, 1e-5f) << "standing still keeps the last direction";
  EXPECT_EQ(player->collisionHelper->GetGameObject().GetTransform().LocalPosition(), (Engine::Vec3{}));
}

TEST_F(PlayerMovementTest, NothingMovesTheHeroWhenItMayNotMove) {
  struct Case {
    const char* name;
    std::function<void(PlayerBehavior&)> stop;
  };
  const Case cases[] = {
      {"moving not allowed", [](PlayerBehavior& p) { p.SetIsMovingAlowed(false); }},
      {"dead", [](PlayerBehavior& p) { p.TakeDamage(1000.0f); }},
      {"game stopped", [](PlayerBehavior&) { Engine::Time::SetTimeScale(0.0f); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    player = MakePlayer();
    c.stop(*player);
    Key(SDL_SCANCODE_D, true);
    Frames(20);
    Key(SDL_SCANCODE_D, false);
    EXPECT_EQ(Position().x, 0.0f);
    Engine::Time::SetTimeScale(1.0f);
    Engine::Destroy(&player->GetGameObject());
    Frames(1);
  }
}

TEST_F(PlayerMovementTest, TheSpeedIsTheAuthoredSpeedTimesTheAbilitiesMultiplier) {
  player = MakePlayer([](PlayerBehavior& p) { p.speed = 3.0f; });
  player->RecalculateMoveSpeed(1.5f);
  EXPECT_FLOAT_EQ(player->Speed(), 4.5f);
  Key(SDL_SCANCODE_D, true);
  Frames(10);  // keys pressed before a frame move the hero in that frame
  EXPECT_NEAR(Position().x, 4.5f * 10 * DT, 1e-4f);
}

TEST_F(PlayerMovementTest, ARevivedHeroWaitsASecondBeforeWalking) {
  player = MakePlayer();
  player->TakeDamage(1000.0f);
  Seconds(0.6f);
  player->Revive();
  Key(SDL_SCANCODE_D, true);
  Seconds(0.9f);
  EXPECT_EQ(Position().x, 0.0f);
  Seconds(0.3f);
  EXPECT_GT(Position().x, 0.0f);
}

}  // namespace
}  // namespace Testing
