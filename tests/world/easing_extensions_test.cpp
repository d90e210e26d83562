// The extensions write eased values into engine objects: transforms, UI
// rectangles, graphics and groups, sprites, materials and audio players.
#include "engine/audio/AudioSource.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "game/services/easing/EasingExtensions.h"
#include "tests/fixtures/WorldFixture.h"

namespace {

using namespace Brannoch::Easing;
using Engine::Color;
using Engine::Vec2;
using Engine::Vec3;

// The manager is created before the target object, because members initialise in the order written
// and the static extensions never receive a manager; they rely on one already living in the world.
// Tests start effects, step the world by hand and read the engine objects back.
class EasingExtensionsTest : public Testing::WorldTest {
 protected:
  EasingManager* manager = Make("Easing")->AddComponent<EasingManager>();
  Engine::GameObject* object = Make("Target");
};

TEST_F(EasingExtensionsTest, EveryExtensionEndsOnItsTargetValueAndKeepsWhatItShouldNotTouch) {
  Engine::Transform& t = object->GetTransform();
  t.SetPosition({1, 1, 4});
  auto* rect = object->AddComponent<Engine::UI::RectTransform>();
  rect->SetAnchoredPosition({1, 2});
  rect->SetSizeDelta({10, 10});
  auto* image = object->AddComponent<Engine::UI::Image>();
  image->color = Color{0.2f, 0.4f, 0.6f, 1.0f};
  auto* group = object->AddComponent<Engine::UI::CanvasGroup>();
  Engine::GameObject* visual = Make("Visual");
  auto* sprite = visual->AddComponent<Engine::SpriteRenderer>();
  sprite->color = Color{0.9f, 0.8f, 0.7f, 1.0f};
  auto* source = visual->AddComponent<Engine::AudioSource>();
  source->SetVolume(0.0f);
  const int overlay = Engine::Material::OverlayId();
  const int dissolve = Engine::Material::DisolveId();
  EasingExtensions::DoPosition(t, Vec3{3, 5, 4}, 0.3f);
  EasingExtensions::DoLocalScale(t, Vec3{2, 2, 1}, 0.3f);
  EasingExtensions::DoAnchorPosition(*rect, Vec2{-4, 8}, 0.3f);
  // With its delay of 0.1 s this one ends last, at 0.4 s, while the others are done at 0.3 s. The
  // 0.15 + 0.4 = 0.55 s stepped below cover it.
  EasingExtensions::DoSizeDelta(*rect, Vec2{20, 5}, 0.3f, 0.1f);
  EasingExtensions::DoAlpha(*image, 0.0f, 0.3f).SetUnscaledTime(true);
  EasingExtensions::DoAlpha(*group, 0.25f, 0.3f);
  EasingExtensions::DoAlpha(*sprite, 0.5f, 0.3f);
  EasingExtensions::DoColor(*sprite, overlay, Color{1, 0, 0, 0.5f}, 0.3f);
  EasingExtensions::DoFloat(*sprite, dissolve, 1.0f, 0.3f);
  EasingExtensions::DoVolume(*source, 0.8f, 0.3f);
  StepSeconds(0.15f);
  // 0.15 s is half of the 0.3 s fade, so alpha must lie strictly between 1 and 0; a value that
  // jumped straight to its end would still pass the checks at the bottom.
  EXPECT_GT(image->color.a, 0.0f);
  EXPECT_LT(image->color.a, 1.0f);
  StepSeconds(0.4f);
  EXPECT_EQ(t.Position(), (Vec3{3, 5, 4}));
  EXPECT_EQ(t.LocalScale(), (Vec3{2, 2, 1}));
  EXPECT_EQ(rect->AnchoredPosition(), (Vec2{-4, 8}));
  EXPECT_EQ(rect->SizeDelta(), (Vec2{20, 5}));
  EXPECT_EQ(image->color, (Color{0.2f, 0.4f, 0.6f, 0.0f})) << "only the alpha fades";
  EXPECT_EQ(group->alpha, 0.25f);
  EXPECT_EQ(sprite->color, (Color{0.9f, 0.8f, 0.7f, 0.5f}));
  EXPECT_EQ(sprite->MaterialInstance().GetColor(overlay), (Color{1, 0, 0, 0.5f}));
  EXPECT_EQ(sprite->MaterialInstance().GetFloat(dissolve), 1.0f);
  EXPECT_EQ(source->Volume(), 0.8f);
}

TEST_F(EasingExtensionsTest, APositionFollowingAMovingTargetEndsOnItsLatestPlace) {
  Engine::Transform& t = object->GetTransform();
  Engine::Transform& target = Make("Goal")->GetTransform();
  target.SetPosition({10, 0, 0});
  IEasingCoroutine h = EasingExtensions::DoPosition(t, target, 0.5f);
  int frames = 0;
  // The cap of 100 frames ends the loop if the action never does. The target moves before each
  // step, so the last write has to use the place set in that same frame; a place read one frame
  // earlier would leave y short by 0.25.
  while (h.IsActive() && frames++ < 100) {
    target.SetPosition(target.Position() + Vec3{0.0f, 0.25f, 0.0f});
    Step();
  }
  EXPECT_GT(target.Position().y, 7.0f);
  EXPECT_EQ(t.Position(), target.Position());
}

TEST_F(EasingExtensionsTest, AnAnimatedObjectDestroyedMidwayIsNotWrittenAgainNorFinished) {
  auto* sprite = Make("Flash")->AddComponent<Engine::SpriteRenderer>();
  bool finished = false;
  EasingExtensions::DoAlpha(*sprite, 0.0f, 0.5f).SetOnFinish([&finished] { finished = true; });
  StepSeconds(0.1f);
  world->Destroy(sprite->gameObjectPtr());
  // One second outlasts the 0.5 s fade, so a finish that was merely late would show up here. The
  // count of zero also requires the manager to drop the orphaned action rather than keep it idle.
  StepSeconds(1.0f);
  EXPECT_FALSE(finished);
  EXPECT_EQ(manager->RunningActionCount(), 0u);
}

}  // namespace
