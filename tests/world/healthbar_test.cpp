// The hero's HP store and its bar: the fraction kept when the maximum
// changes, the caps at 0 and at the maximum, the bar showing when hurt and
// hiding when full, the refill of a revive, and the mask that draws it.
#include "tests/fixtures/PlayerKit.h"

namespace Testing {
namespace {

using Brannoch::HealthbarBehavior;

// One bar wired by hand to a fill, a background and a mask, each on an object of its own. The
// tests change the HP through the bar and read the result from the two sprites' alpha and the
// mask's transform.
class HealthbarTest : public PlayerWorldTest {
 protected:
  HealthbarTest() {
    Engine::GameObject* object = Make("Bar");
    bar = object->AddComponent<HealthbarBehavior>();
    fill = Make("Fill")->AddComponent<Engine::SpriteRenderer>();
    background = Make("Background")->AddComponent<Engine::SpriteRenderer>();
    mask = &Make("Mask")->GetTransform();
    bar->fillImage = fill;
    bar->backgroundImage = background;
    bar->maskTransform = mask;
    // With these two values a bar at fraction f has the mask scale 2 * f and the mask position
    // -0.4 * (1 - f), which is what the mask test works out.
    bar->maskMaxPosition = 0.4f;
    bar->maskMaxScale = 2.0f;
  }
  // A bar at `hp` of `max`, hiding when full and showing when hurt, as the hero's is.
  void Start(float max, float hp) {
    // Init leaves the bar full, and Subtract then takes it down to the HP asked for: Start(150,
    // 75) takes off 75. Both switches are set before that hit, so the hit itself brings the bar
    // into view. A bar started full gets no hit and stays hidden.
    bar->Init(max);
    bar->SetAutoHideWhenMax(true);
    bar->SetAutoShowOnChanged(true);
    if (hp < max) bar->Subtract(max - hp);
    Seconds(0.5f);  // fades done
  }

  HealthbarBehavior* bar = nullptr;
  Engine::SpriteRenderer* fill = nullptr;
  Engine::SpriteRenderer* background = nullptr;
  Engine::Transform* mask = nullptr;
};

TEST_F(HealthbarTest, EdgeCasesOfHPAndTheBarsVisibility) {
  enum class Shown { Yes, No };
  struct Case {
    const char* name;
    float max, hp;
    std::function<void(HealthbarBehavior&)> act;
    float expectedHP, expectedMax;
    Shown shown;
  };
  // Each row starts afresh from its own max and hp. "Then a cut" begins at 75 of 150 because the
  // row says so, not because the row above ended there: half of 80 is 40. In the last row 25
  // percent of 200 adds 50 to 100.
  const Case cases[] = {
      {"a raised maximum keeps the fraction", 100, 50, [](auto& b) { b.ChangeMaxHP(150, true); }, 75, 150, Shown::Yes},
      {"then a cut keeps it too", 150, 75, [](auto& b) { b.ChangeMaxHP(80, true); }, 40, 80, Shown::Yes},
      {"without scaling the HP stays", 100, 50, [](auto& b) { b.ChangeMaxHP(150, false); }, 50, 150, Shown::Yes},
      {"healing caps at the maximum and hides", 100, 90, [](auto& b) { b.AddHP(30); }, 100, 100, Shown::No},
      {"a huge hit leaves exactly 0 and hides", 100, 20, [](auto& b) { b.Subtract(500); }, 0, 100, Shown::No},
      {"a small hit at full health shows", 100, 100, [](auto& b) { b.Subtract(5); }, 95, 100, Shown::Yes},
      {"a negative heal is a hit", 100, 100, [](auto& b) { b.AddHP(-10); }, 90, 100, Shown::Yes},
      {"a negative hit is a heal", 100, 50, [](auto& b) { b.Subtract(-20); }, 70, 100, Shown::Yes},
      {"percent of the maximum", 200, 100, [](auto& b) { b.AddPercentage(25); }, 150, 200, Shown::Yes},
  };
  // All rows share one bar, so Start also has to wipe out what the row before left behind.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Start(c.max, c.hp);
    c.act(*bar);
    // Lets a fade started by the change finish, so the alphas are at exactly 0 or 1 when read.
    Seconds(0.5f);
    EXPECT_FLOAT_EQ(bar->HP(), c.expectedHP);
    EXPECT_FLOAT_EQ(bar->MaxHP(), c.expectedMax);
    EXPECT_EQ(bar->IsShown(), c.shown == Shown::Yes);
    const float alpha = c.shown == Shown::Yes ? 1.0f : 0.0f;
    EXPECT_NEAR(fill->color.a, alpha, 1e-4f);
    EXPECT_NEAR(background->color.a, alpha, 1e-4f);
  }
}

TEST_F(HealthbarTest, TheMaskShrinksTowardsTheLeftEdge) {
  Start(100, 100);
  EXPECT_NEAR(mask->LocalScale().x, 2.0f, 1e-5f);
  EXPECT_NEAR(mask->LocalPosition().x, 0.0f, 1e-5f);
  // 25 of 100 is left: the scale is 2 * 0.25 = 0.5 and the position -0.4 * 0.75 = -0.3. No frame
  // runs before the checks, so the mask has to follow the HP at once.
  bar->Subtract(75);
  EXPECT_NEAR(mask->LocalScale().x, 0.5f, 1e-5f);
  EXPECT_NEAR(mask->LocalPosition().x, -0.3f, 1e-5f);
  EXPECT_EQ(mask->LocalScale().y, 1.0f) << "only x scales";
}

TEST_F(HealthbarTest, ARefillGoesFromEmptyToFullInItsDurationAndShowsTheBar) {
  Start(100, 100);
  bar->Subtract(100);
  Seconds(0.5f);
  bar->ResetHP(1.0f);
  EXPECT_TRUE(bar->IsShown());
  Seconds(0.5f);
  // Half of the one-second refill. The tolerance of 2.5 HP allows for the time being cut into
  // whole frames.
  EXPECT_NEAR(bar->HP(), 50.0f, 2.5f);
  // Brings the total to 1.04 seconds, just past the refill's duration, so the last frame of it has
  // run.
  Seconds(0.54f);
  EXPECT_FLOAT_EQ(bar->HP(), 100.0f);
  bar->ResetHP(0.0f);
  EXPECT_FLOAT_EQ(bar->HP(), 100.0f);
}

TEST_F(HealthbarTest, AZeroMaximumDrawsAnEmptyBarInsteadOfDividingByZero) {
  bar->Init(0.0f);
  EXPECT_EQ(mask->LocalScale().x, 0.0f);
  // Keeping the fraction here means 0 of 0, which would give NaN if divided plainly. The HP must
  // stay finite, and the bar empty.
  bar->ChangeMaxHP(50.0f, true);
  EXPECT_TRUE(std::isfinite(bar->HP()));
  EXPECT_EQ(mask->LocalScale().x, 0.0f);
}

TEST_F(HealthbarTest, AutoHideSetWhileFullHidesAtOnce) {
  bar->Init(100);
  // Put in view first, so that the alpha of 0 read below can only come from the next call; no
  // frame runs in between to let a fade do it.
  bar->SetAlpha(1.0f);
  bar->SetAutoHideWhenMax(false);  // whatever the value
  EXPECT_EQ(fill->color.a, 0.0f);
}

}  // namespace
}  // namespace Testing
