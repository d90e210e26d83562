// The extensions write eased values into objects: transforms here, and any
// rectangle, graphic, group, material or audio player offering the accessors
// the extensions ask for (stand-ins below).
#include "game/services/easing/EasingExtensions.h"
#include "tests/fixtures/WorldFixture.h"

namespace {

using namespace Brannoch::Easing;
using Engine::Color;
using Engine::Vec2;
using Engine::Vec3;

class FakeRect : public Engine::Component {
  ENGINE_COMPONENT(FakeRect)
 public:
  Vec3 anchored{1, 2, 7};
  Vec2 size{10, 10};
  Vec3 AnchoredPosition3D() const { return anchored; }
  void SetAnchoredPosition3D(Vec3 p) { anchored = p; }
  Vec2 SizeDelta() const { return size; }
  void SetSizeDelta(Vec2 s) { size = s; }
};
class FakeSprite : public Engine::Component {
  ENGINE_COMPONENT(FakeSprite)
 public:
  Color color{0.2f, 0.4f, 0.6f, 1.0f};
  Color GetColor() const { return color; }
  void SetColor(Color c) { color = c; }
};
class FakeGroup : public Engine::Component {
  ENGINE_COMPONENT(FakeGroup)
 public:
  float alpha = 1.0f;
  float Alpha() const { return alpha; }
  void SetAlpha(float a) { alpha = a; }
};
class FakeSource : public Engine::Component {
  ENGINE_COMPONENT(FakeSource)
 public:
  float volume = 0.0f;
  float Volume() const { return volume; }
  void SetVolume(float v) { volume = v; }
};
struct FakeMaterial {
  Color overlay = Color::Clear();
  float dissolve = 0.0f;
  Color GetColor(int) const { return overlay; }
  void SetColor(int, Color c) { overlay = c; }
  float GetFloat(int) const { return dissolve; }
  void SetFloat(int, float v) { dissolve = v; }
};

class EasingExtensionsTest : public Testing::WorldTest {
 protected:
  EasingManager* manager = Make("Easing")->AddComponent<EasingManager>();
  Engine::GameObject* object = Make("Target");
};

TEST_F(EasingExtensionsTest, EveryExtensionEndsOnItsTargetValueAndKeepsWhatItShouldNotTouch) {
  Engine::Transform& t = object->GetTransform();
  t.SetPosition({1, 1, 4});
  auto* rect = object->AddComponent<FakeRect>();
  auto* sprite = object->AddComponent<FakeSprite>();
  auto* group = object->AddComponent<FakeGroup>();
  auto* source = object->AddComponent<FakeSource>();
  FakeMaterial material;
  EasingExtensions::DoPosition(t, Vec3{3, 5, 4}, 0.3f);
  EasingExtensions::DoLocalScale(t, Vec3{2, 2, 1}, 0.3f);
  EasingExtensions::DoAnchorPosition(*rect, Vec2{-4, 8}, 0.3f);
  EasingExtensions::DoSizeDelta(*rect, Vec2{20, 5}, 0.3f, 0.1f);
  EasingExtensions::DoAlpha(*sprite, 0.0f, 0.3f).SetUnscaledTime(true);
  EasingExtensions::DoAlpha(*group, 0.25f, 0.3f);
  EasingExtensions::DoColor(*sprite, material, 1, Color{1, 0, 0, 0.5f}, 0.3f);
  EasingExtensions::DoFloat(*sprite, material, 2, 1.0f, 0.3f);
  EasingExtensions::DoVolume(*source, 0.8f, 0.3f);
  StepSeconds(0.15f);
  EXPECT_GT(sprite->color.a, 0.0f);
  EXPECT_LT(sprite->color.a, 1.0f);
  StepSeconds(0.4f);
  EXPECT_EQ(t.Position(), (Vec3{3, 5, 4}));
  EXPECT_EQ(t.LocalScale(), (Vec3{2, 2, 1}));
  EXPECT_EQ(rect->anchored, (Vec3{-4, 8, 7})) << "z keeps its value";
  EXPECT_EQ(rect->size, (Vec2{20, 5}));
  EXPECT_EQ(sprite->color, (Color{0.2f, 0.4f, 0.6f, 0.0f})) << "only the alpha fades";
  EXPECT_EQ(group->alpha, 0.25f);
  EXPECT_EQ(material.overlay, (Color{1, 0, 0, 0.5f}));
  EXPECT_EQ(material.dissolve, 1.0f);
  EXPECT_EQ(source->volume, 0.8f);
}

TEST_F(EasingExtensionsTest, APositionFollowingAMovingTargetEndsOnItsLatestPlace) {
  Engine::Transform& t = object->GetTransform();
  Engine::Transform& target = Make("Goal")->GetTransform();
  target.SetPosition({10, 0, 0});
  IEasingCoroutine h = EasingExtensions::DoPosition(t, target, 0.5f);
  int frames = 0;
  while (h.IsActive() && frames++ < 100) {
    target.SetPosition(target.Position() + Vec3{0.0f, 0.25f, 0.0f});
    Step();
  }
  EXPECT_GT(target.Position().y, 7.0f);
  EXPECT_EQ(t.Position(), target.Position());
}

TEST_F(EasingExtensionsTest, AnAnimatedObjectDestroyedMidwayIsNotWrittenAgainNorFinished) {
  auto* sprite = Make("Flash")->AddComponent<FakeSprite>();
  bool finished = false;
  EasingExtensions::DoAlpha(*sprite, 0.0f, 0.5f).SetOnFinish([&finished] { finished = true; });
  StepSeconds(0.1f);
  world->Destroy(sprite->gameObjectPtr());
  StepSeconds(1.0f);
  EXPECT_FALSE(finished);
  EXPECT_EQ(manager->RunningActionCount(), 0u);
}

}  // namespace
