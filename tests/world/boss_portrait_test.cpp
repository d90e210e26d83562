// A story scene's boss portrait: it fades in from nothing over its fade
// time, waits, then moves in its own way about its resting place and size;
// playing it again starts over from rest, and a portrait authored without a
// fade time simply appears instead of dividing by zero.
#include <cmath>

#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "game/ui/UIBossIntroBehavior.h"
#include "tests/fixtures/WorldFixture.h"

namespace {

using Brannoch::BossIntroType;
using Brannoch::UIBossIntroBehavior;

class BossPortraitTest : public Testing::WorldTest {
 protected:
  // Builds a portrait at rest at (10, 20), a place away from the origin, so that a motion measured
  // from zero instead of from rest would show up. The rect and image fields follow the latest
  // portrait made.
  UIBossIntroBehavior* MakePortrait(BossIntroType type, float fade = 1.2f) {
    Engine::GameObject* object = Make("Portrait");
    // Inactive until the resting place, the kind and the fade time are set, so that it starts up
    // with all of them.
    object->SetActive(false);
    rect = object->AddComponent<Engine::UI::RectTransform>();
    rect->SetAnchoredPosition({10.0f, 20.0f});
    image = object->AddComponent<Engine::UI::Image>();
    auto* portrait = object->AddComponent<UIBossIntroBehavior>();
    portrait->introType = type;
    portrait->fadeDuration = fade;
    object->SetActive(true);
    return portrait;
  }
  Engine::UI::RectTransform* rect = nullptr;
  Engine::UI::Image* image = nullptr;
};

TEST_F(BossPortraitTest, ItFadesInSettlesAndOnlyThenMoves) {
  UIBossIntroBehavior* portrait = MakePortrait(BossIntroType::GoblinShake);
  EXPECT_FLOAT_EQ(image->color.a, 0.0f) << "hidden until its scene plays it";
  portrait->PlayIntro();
  StepSeconds(0.6f);
  // 0.6 s is half of the 1.2 s fade.
  EXPECT_NEAR(image->color.a, 0.5f, 0.05f);
  EXPECT_FLOAT_EQ(rect->AnchoredPosition().x, 10.0f) << "still while it fades";
  StepSeconds(0.7f);
  EXPECT_FLOAT_EQ(image->color.a, 1.0f);
  EXPECT_FALSE(portrait->IsActive()) << "it settles for a moment first";
  // The fade ends at 1.2 s. The portrait is still at rest at 1.3 s and moving at 1.7 s, so the
  // pause has to end between the two.
  StepSeconds(0.4f);
  EXPECT_TRUE(portrait->IsActive());
  float widest = 0.0f;
  for (int i = 0; i < 30; ++i) {
    Step();
    widest = std::fmax(widest, std::fabs(rect->AnchoredPosition().x - 10.0f));
    EXPECT_FLOAT_EQ(rect->AnchoredPosition().y, 20.0f) << "a shake is sideways";
  }
  EXPECT_GT(widest, 0.5f);
  EXPECT_LE(widest, portrait->goblinShakeStrength + 1e-4f);
}

TEST_F(BossPortraitTest, EachKindMovesWithinItsAuthoredReach) {
  struct Case {
    BossIntroType type;
    bool moves;   // its position, else its scale
    float reach;  // the largest change from rest
  };
  // The reaches come from a default-constructed portrait, so retuned defaults carry the test along
  // with them.
  const UIBossIntroBehavior defaults;
  const Case cases[] = {
      {BossIntroType::SpiderBreath, false, defaults.breatheScale},
      {BossIntroType::DragonMassive, false, defaults.breatheScale * 1.5f},
      {BossIntroType::SlimePulse, false, defaults.slimePulseAmount},
      {BossIntroType::DarkKnightHeavy, false, defaults.heavyScaleDown},
      {BossIntroType::GoblinShake, true, defaults.goblinShakeStrength},
      {BossIntroType::SkeletonRise, true, defaults.skeletonRiseHeight},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(static_cast<int>(c.type));
    UIBossIntroBehavior* portrait = MakePortrait(c.type, 0.0f);
    portrait->PlayIntro();
    float widest = 0.0f;
    // 720 steps, 12 s at 60 steps a second, to give slow motions time to reach their extremes.
    for (int i = 0; i < 60 * 12; ++i) {
      Step();
      // For a kind that moves, the distance from rest; for the others, the larger of the two scale
      // changes, so that a squash in one direction counts in full.
      const float change = c.moves ? (rect->AnchoredPosition() - Engine::Vec2{10.0f, 20.0f}).Magnitude()
                                   : std::fmax(std::fabs(portrait->GetTransform().LocalScale().x - 1.0f),
                                               std::fabs(portrait->GetTransform().LocalScale().y - 1.0f));
      widest = std::fmax(widest, change);
    }
    EXPECT_FLOAT_EQ(image->color.a, 1.0f) << "no fade time: there at once";
    EXPECT_GT(widest, c.reach * 0.5f) << "it moves";
    EXPECT_LE(widest, c.reach + 1e-4f) << "and no further than authored";
    // The step lets the destruction take effect before the next kind builds its own portrait.
    Engine::Destroy(&portrait->GetGameObject());
    Step();
  }
}

TEST_F(BossPortraitTest, PlayingAgainStartsFromRest) {
  UIBossIntroBehavior* portrait = MakePortrait(BossIntroType::SkeletonRise, 0.5f);
  portrait->PlayIntro();
  // Well past the 0.5 s fade and the pause, so the replay interrupts a motion under way.
  StepSeconds(4.0f);
  ASSERT_TRUE(portrait->IsActive());
  portrait->PlayIntro();
  // Nothing is stepped after the second PlayIntro, so the call itself must put place, opacity and
  // state back.
  EXPECT_FALSE(portrait->IsActive());
  EXPECT_TRUE(portrait->IsFading());
  EXPECT_FLOAT_EQ(image->color.a, 0.0f);
  EXPECT_FLOAT_EQ(rect->AnchoredPosition().y, 20.0f);
}

}  // namespace
