// The game camera as enemies, abilities and the field meet it: the view's
// half sizes and bounds at several screen shapes, the outside tests with
// their distances, random points inside and just outside the view (edges
// weighted by their length), following the target after everyone moved,
// the overlays, and the timeline's zoom clips (including the ones that
// used to divide by zero).
#include <cmath>
#include <string>

#include "engine/core/Random.h"
#include "engine/core/Transform.h"
#include "engine/render/Camera.h"
#include "engine/render/PixelPerfectCamera.h"
#include "engine/render/SpriteLibrary.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/timeline/PlayableDirector.h"
#include "engine/timeline/TimelineAsset.h"
#include "game/core/CameraManager.h"
#include "game/core/CameraTrack.h"
#include "game/core/StageData.h"
#include "tests/fixtures/WorldFixture.h"

namespace {

using Brannoch::CameraManager;
using Engine::Vec2;

// Moves its object in Update, as the player does.
class StepMover : public Engine::Behaviour {
  ENGINE_COMPONENT(StepMover)

 public:
  // Units added in each Update, with no time factor, so five updates move x by 1.25 however long
  // the frames are.
  Vec2 perFrame{0.25f, -0.5f};
  void Update() override {
    const Engine::Vec3 p = GetTransform().Position();
    GetTransform().SetPosition({p.x + perFrame.x, p.y + perFrame.y, p.z});
  }
};

class CameraTest : public Testing::WorldTest {
 protected:
  // Camera and manager share one object at x = 0, y = 0. The size of 5 matters beyond this
  // constructor: the refused-size test expects 5 back, and the overlay test works out its first
  // view width from it.
  CameraTest() {
    cameraObject = Make("Main Camera");
    cameraObject->GetTransform().SetPosition({0, 0, -10});
    camera = cameraObject->AddComponent<Engine::Camera>();
    camera->orthographicSize = 5.0f;
    manager = cameraObject->AddComponent<CameraManager>();
  }
  // The screen size is static and outlives the test, so the destructor puts 1280 x 720 back.
  // Without this, a test that chose a square or portrait screen would change the view of whichever
  // test runs next.
  ~CameraTest() override { Engine::Camera::SetScreenSize(1280, 720); }

  // The screen shape the view follows (the renderer sets it every frame; the queries below do not step).
  static void Screen(int width, int height) { Engine::Camera::SetScreenSize(width, height); }

  Engine::GameObject* cameraObject = nullptr;
  Engine::Camera* camera = nullptr;
  CameraManager* manager = nullptr;
};

// Half the height is the orthographic size itself, and half the width is that size times width /
// height. The phone case gives 8 * 720 / 1440 = 4. No frame runs between the changes and the
// queries, so the manager has to answer from the present camera and screen, not from values kept
// from an earlier frame.
TEST_F(CameraTest, TheViewFollowsTheCameraSizeAndTheScreenShape) {
  struct Case {
    const char* name;
    int width, height;
    float size;
    Vec2 at;
    float halfWidth;
  };
  const Case cases[] = {
      {"2:1 landscape", 1000, 500, 5.0f, {0, 0}, 10.0f},
      {"16:9", 1280, 720, 6.0f, {3, -2}, 6.0f * 1280.0f / 720.0f},
      {"square", 600, 600, 4.0f, {-1, 1}, 4.0f},
      {"phone portrait", 720, 1440, 8.0f, {10, 20}, 4.0f},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Screen(c.width, c.height);
    camera->orthographicSize = c.size;
    cameraObject->GetTransform().SetPosition({c.at.x, c.at.y, -10});
    EXPECT_FLOAT_EQ(CameraManager::HalfHeight(), c.size);
    EXPECT_NEAR(CameraManager::HalfWidth(), c.halfWidth, 1e-4f);
    EXPECT_EQ(CameraManager::Position().x, c.at.x);
    EXPECT_EQ(CameraManager::Position().y, c.at.y);
    EXPECT_NEAR(CameraManager::LeftBound(), c.at.x - c.halfWidth, 1e-4f);
    EXPECT_NEAR(CameraManager::RightBound(), c.at.x + c.halfWidth, 1e-4f);
    EXPECT_NEAR(CameraManager::TopBound(), c.at.y + c.size, 1e-4f);
    EXPECT_NEAR(CameraManager::BottomBound(), c.at.y - c.size, 1e-4f);
  }
}

TEST_F(CameraTest, OutsideTestsAreStrictAndReportHowFarBeyondTheEdge) {
  Screen(1000, 500);  // aspect 2, size 5: the view is 20 x 10 around (0, 0)
  struct Case {
    const char* name;
    Vec2 point;
    bool right, left, top, bottom;
    // Expected distance beyond each edge; it is 0 wherever the matching flag is false.
    float rightD, leftD, topD, bottomD;
  };
  // The edges lie at x = -10 and 10 and at y = -5 and 5, and a point on an edge still counts as
  // inside. Each side is tested on its own, so {11, 6.5} is outside twice: 1 past the right edge
  // and 1.5 above the top.
  const Case cases[] = {
      {"3 right of the right edge", {13, 0}, true, false, false, false, 3, 0, 0, 0},
      {"exactly on the right edge", {10, 0}, false, false, false, false, 0, 0, 0, 0},
      {"2 left of the left edge", {-12, 1}, false, true, false, false, 0, 2, 0, 0},
      {"above and right", {11, 6.5f}, true, false, true, false, 1, 0, 1.5f, 0},
      {"exactly on the bottom edge", {0, -5}, false, false, false, false, 0, 0, 0, 0},
      {"just below", {0, -5.25f}, false, false, false, true, 0, 0, 0, 0.25f},
      {"centre", {0, 0}, false, false, false, false, 0, 0, 0, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // The same variable goes through the four calls without a reset. A call that left it alone for
    // an inside point would therefore show -1 or the previous side's distance instead of 0; for
    // {13, 0} the right test writes 3 and the left test must bring it back to 0.
    float d = -1.0f;
    EXPECT_EQ(CameraManager::IsPointOutsideCameraRight(c.point, d), c.right);
    EXPECT_FLOAT_EQ(d, c.rightD);
    EXPECT_EQ(CameraManager::IsPointOutsideCameraRight(c.point), c.right);
    EXPECT_EQ(CameraManager::IsPointOutsideCameraLeft(c.point, d), c.left);
    EXPECT_FLOAT_EQ(d, c.leftD);
    EXPECT_EQ(CameraManager::IsPointOutsideCameraTop(c.point, d), c.top);
    EXPECT_FLOAT_EQ(d, c.topD);
    EXPECT_EQ(CameraManager::IsPointOutsideCameraBottom(c.point, d), c.bottom);
    EXPECT_FLOAT_EQ(d, c.bottomD);
  }
}

TEST_F(CameraTest, WithoutACameraTheViewReadsAsEmpty) {
  Engine::Destroy(cameraObject);
  // The queries are asked only after a frame has run on the destroyed object.
  Step();
  EXPECT_EQ(CameraManager::Instance(), nullptr) << "a destroyed camera leaves the service table";
  EXPECT_EQ(CameraManager::HalfWidth(), 0.0f);
  EXPECT_EQ(CameraManager::HalfHeight(), 0.0f);
  EXPECT_EQ(CameraManager::RightBound(), 0.0f);
  // Starts at -1 so that the 0 expected below proves the function wrote the distance even without
  // a camera.
  float d = -1.0f;
  EXPECT_FALSE(CameraManager::IsPointOutsideCameraLeft({0, 0}, d));
  EXPECT_EQ(d, 0.0f);
}

// With size 5 at 16:9 the view is about 17.78 x 10 around (4, -3). Taking 1.5 off each side leaves
// x from about -3.39 to 11.39 and y from -6.5 to 0.5. The 1e-4 slack in the checks absorbs float
// rounding at the edges.
TEST_F(CameraTest, PointsInsideStayInsideThePaddedView) {
  Screen(1280, 720);
  cameraObject->GetTransform().SetPosition({4, -3, -10});
  const float padding = 1.5f;
  // Both start far beyond the view on the wrong side, so the first point drawn replaces them.
  float minX = 1e9f, maxX = -1e9f;
  // The padded range is about 14.78 wide, so a strip of 0.2 at one end should receive about 54 of
  // 4000 evenly spread draws. That makes the spread checks after the loop practically independent
  // of luck.
  for (int i = 0; i < 4000; ++i) {
    const Vec2 p = CameraManager::GetPointInsideCamera(padding);
    ASSERT_GE(p.x, CameraManager::LeftBound() + padding - 1e-4f);
    ASSERT_LE(p.x, CameraManager::RightBound() - padding + 1e-4f);
    ASSERT_GE(p.y, CameraManager::BottomBound() + padding - 1e-4f);
    ASSERT_LE(p.y, CameraManager::TopBound() - padding + 1e-4f);
    minX = std::min(minX, p.x);
    maxX = std::max(maxX, p.x);
  }
  // Spread over the whole width, not a corner of it.
  EXPECT_LT(minX, CameraManager::LeftBound() + padding + 0.2f);
  EXPECT_GT(maxX, CameraManager::RightBound() - padding - 0.2f);
}

TEST_F(CameraTest, PointsOutsideLieOnThePaddedRectangleWithEdgesWeightedByLength) {
  struct Case {
    const char* name;
    int width, height;
    // The weights come from the sides of the view itself, not from the padded rectangle the points
    // lie on. At aspect 2 the view is 20 x 10, which gives 20 / 30 = 2/3. The padded 24 x 14 would
    // give 24 / 38, about 0.63, and miss the 0.02 tolerance.
    double horizontalShare;  // top or bottom edge: aspect / (aspect + 1)
  };
  const Case cases[] = {
      {"aspect 1", 800, 800, 0.5},
      {"aspect 2", 1000, 500, 2.0 / 3.0},
      {"aspect 1/2", 500, 1000, 1.0 / 3.0},
  };
  const float padding = 2.0f;
  // With 20000 draws the standard deviation of a share is at most about 0.0035, so a tolerance of
  // 0.02 is more than five of them. Fewer draws would need wider tolerances, and those could no
  // longer tell the view's weights from the padded ones.
  const int draws = 20000;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Screen(c.width, c.height);
    cameraObject->GetTransform().SetPosition({1, 2, -10});
    // Read after the screen and the position are set, and once per case, since the view stands
    // still while the points are drawn.
    const float left = CameraManager::LeftBound() - padding, right = CameraManager::RightBound() + padding;
    const float bottom = CameraManager::BottomBound() - padding, top = CameraManager::TopBound() + padding;
    int topCount = 0, bottomCount = 0, leftCount = 0, rightCount = 0;
    for (int i = 0; i < draws; ++i) {
      const Vec2 p = CameraManager::GetRandomPointOutsideCamera(padding);
      // The drawn edge is not reported, so it is worked out from the coordinates: a point on the
      // top edge has y equal to top within 1e-4 and a free x.
      const bool onTop = std::fabs(p.y - top) < 1e-4f, onBottom = std::fabs(p.y - bottom) < 1e-4f;
      const bool onLeft = std::fabs(p.x - left) < 1e-4f, onRight = std::fabs(p.x - right) < 1e-4f;
      ASSERT_TRUE(onTop || onBottom || onLeft || onRight) << p.x << ", " << p.y << " is not on the rectangle";
      ASSERT_GE(p.x, left - 1e-4f);
      ASSERT_LE(p.x, right + 1e-4f);
      ASSERT_GE(p.y, bottom - 1e-4f);
      ASSERT_LE(p.y, top + 1e-4f);
      // A corner point belongs to whichever edge drew it; count by the drawn edge.
      if (onLeft || onRight) {
        (onLeft ? leftCount : rightCount) += (onTop || onBottom) ? 0 : 1;
      }
      // A point within 1e-4 of a corner matches two edges and adds to no counter, here or in the
      // branch above. It still counts among the draws, but such points are far too rare to move
      // the shares.
      if ((onTop || onBottom) && !onLeft && !onRight) (onTop ? topCount : bottomCount) += 1;
    }
    const double horizontal = static_cast<double>(topCount + bottomCount) / draws;
    EXPECT_NEAR(horizontal, c.horizontalShare, 0.02);
    // The two edges of a pair are equally long, so each should get half. The divisor is the pair's
    // own count, which is about 6700 in the smallest case, hence the wider tolerance.
    EXPECT_NEAR(static_cast<double>(topCount) / (topCount + bottomCount), 0.5, 0.03);
    EXPECT_NEAR(static_cast<double>(leftCount) / (leftCount + rightCount), 0.5, 0.03);
  }
}

TEST_F(CameraTest, FollowsTheTargetAfterItMovedKeepingTheOffsetItWokeWith) {
  Engine::GameObject* hero = Make("Hero");
  hero->GetTransform().SetPosition({2, 3, 0});
  // A camera given its target after it woke: the offset is taken when it first sees the target.
  Engine::GameObject* second = Make("Follow Camera");
  // The offset is camera minus target: (2, 4, -10) - (2, 3, 0) = (0, 1, -10).
  second->GetTransform().SetPosition({2, 4, -10});
  second->AddComponent<Engine::Camera>();
  auto* follower = second->AddComponent<CameraManager>();
  follower->target = hero;
  // This frame lets the follower take its offset while the hero still stands at (2, 3). The mover
  // is added only afterwards, because a hero moving in this frame could change the offset that is
  // measured.
  Step();
  EXPECT_EQ(follower->Offset().x, 0.0f);
  EXPECT_EQ(follower->Offset().y, 1.0f);
  EXPECT_EQ(follower->Offset().z, -10.0f);
  auto* mover = hero->AddComponent<StepMover>();
  for (int frame = 0; frame < 5; ++frame) {
    SCOPED_TRACE(frame);
    Step();
    // The hero moved in Update; the camera caught up in LateUpdate of the same frame.
    const Engine::Vec3 h = hero->GetTransform().Position();
    const Engine::Vec3 c = second->GetTransform().Position();
    // The follow is exact, without smoothing: after each frame the camera has the hero's x, the
    // hero's y plus 1, and its own depth.
    EXPECT_FLOAT_EQ(c.x, h.x);
    EXPECT_FLOAT_EQ(c.y, h.y + 1.0f);
    EXPECT_FLOAT_EQ(c.z, -10.0f);
  }
  // Shows that the hero really moved, from 2 to 3.25; the loop above would also pass with a hero
  // that stood still.
  EXPECT_NEAR(hero->GetTransform().Position().x, 2.0f + 5 * mover->perFrame.x, 1e-4f);
}

TEST_F(CameraTest, OverlaysTakeTheStageColoursAndTheShadowCoversTheView) {
  Screen(1280, 720);
  // A 2 x 1 unit simple sprite for the shadow, stretched by its scale.
  Engine::Sprite s;
  // The name is the key by which SetSprite finds the sprite below.
  s.name = "camera_test_shadow";
  // 32 x 16 pixels at 16 pixels per unit make 2 x 1 units. The unequal sides matter, because a fit
  // that mixed up width and height would give the wrong scale.
  s.pixels = {0, 0, 32, 16};
  s.pixelsPerUnit = 16;
  Engine::SpriteLibrary::Instance().Add(std::move(s));
  Engine::GameObject* spot = Make("Spotlight");
  auto* spotlight = spot->AddComponent<Engine::SpriteRenderer>();
  Engine::GameObject* shade = Make("Shadow");
  auto* shadow = shade->AddComponent<Engine::SpriteRenderer>();
  shadow->SetSprite("camera_test_shadow");
  Engine::GameObject* sliced = Make("Sliced Shadow");
  auto* slicedShadow = sliced->AddComponent<Engine::SpriteRenderer>();
  // A sliced renderer is fitted through its size and not through the scale of its transform, as
  // the last two checks show.
  slicedShadow->drawMode = Engine::SpriteDrawMode::Sliced;

  manager->spotlightRenderer = spotlight;
  manager->spotlightShadowRenderer = shadow;
  Brannoch::StageData stage;
  stage.spotlightColor = {1, 0.9f, 0.7f, 0.1f};
  stage.spotlightShadowColor = {0, 0, 0.1f, 0.6f};
  // Init copies both colours and also fits the shadow to the present view, before any SetSize.
  manager->Init(stage);
  EXPECT_EQ(spotlight->color, stage.spotlightColor);
  EXPECT_EQ(shadow->color, stage.spotlightShadowColor);
  // About 17.78 units. The sprite is 2 wide and 1 high, so the scale becomes about 8.89 in x and
  // 10 in y.
  const float viewWidth = 2 * 5.0f * 1280.0f / 720.0f;
  EXPECT_NEAR(shade->GetTransform().LocalScale().x, viewWidth / 2.0f, 1e-3f);
  EXPECT_NEAR(shade->GetTransform().LocalScale().y, 10.0f, 1e-3f);

  manager->SetSize(7.0f);
  EXPECT_EQ(camera->orthographicSize, 7.0f);
  EXPECT_NEAR(shade->GetTransform().LocalScale().y, 14.0f, 1e-3f) << "a zoom refits the shadow";

  // The new renderer is fitted by the next SetSize, with no second Init. At size 6 the view is
  // about 21.33 x 12.
  manager->spotlightShadowRenderer = slicedShadow;
  manager->SetSize(6.0f);
  EXPECT_NEAR(slicedShadow->size.x, 2 * 6.0f * 1280.0f / 720.0f, 1e-3f);
  EXPECT_NEAR(slicedShadow->size.y, 12.0f, 1e-3f);
}

TEST_F(CameraTest, ASizeOfZeroOrLessIsRefusedAndTheViewKept) {
  // NaN needs a case of its own: each ordered comparison with it is false, so a test for size <= 0
  // alone would let it through.
  for (float bad : {0.0f, -2.0f, std::nanf("")}) {
    SCOPED_TRACE(bad);
    // Cleared for each value, so the count of 1 below belongs to this value alone.
    logs.Clear();
    manager->SetSize(bad);
    EXPECT_EQ(camera->orthographicSize, 5.0f);
    EXPECT_EQ(logs.Count("camera.bad_size"), 1);
  }
}

// ---------------------------------------------------------------- zoom clips

class CameraClipTest : public CameraTest {
 protected:
  // Problems found while reading go into the member list, which grows from call to call until a
  // test clears it.
  std::shared_ptr<Engine::TimelineAsset> Read(const std::string& text) {
    Engine::ReadContext ctx("stages/test_timeline.json", nullptr, &problems);
    return Engine::ReadTimeline(Engine::Json::parse(text), ctx);
  }
  // Takes a raw pointer, so the caller keeps the shared_ptr from Read for as long as frames run.
  Engine::PlayableDirector* Play(Engine::TimelineAsset* timeline) {
    auto* director = Make("Director")->AddComponent<Engine::PlayableDirector>();
    director->SetAsset(timeline);
    director->Play();
    return director;
  }
  std::vector<Engine::ContentProblem> problems;
};

// The clip runs from 1 s to 3 s and takes the size from 8 to 12, so at 2 s it is 10. A frame of
// 0.05 s changes the size by 4 * 0.05 / 2 = 0.1, and the tolerance of 0.11 therefore allows the
// clock to be one frame off.
TEST_F(CameraClipTest, AZoomEasesToItsTargetAndStaysThere) {
  camera->orthographicSize = 8.0f;
  auto timeline = Read(R"({"kind": "Timeline", "duration": 10, "tracks": [{"type": "CameraTrack", "clips": [
      {"type": "CameraControl", "start": 1, "duration": 2, "fields": {"targetCameraSize": 12, "easingType": "Linear"}}]}]})");
  ASSERT_TRUE(problems.empty());
  Play(timeline.get());
  StepSeconds(1.0f, 0.05f);
  EXPECT_NEAR(camera->orthographicSize, 8.0f, 0.11f) << "nothing before the clip";
  StepSeconds(1.0f, 0.05f);
  EXPECT_NEAR(camera->orthographicSize, 10.0f, 0.11f) << "halfway through a linear clip";
  // The head is now at about 3.5 s, half a second past the end, so the exact 12 is a value that
  // was kept and not one still being eased.
  StepSeconds(1.5f, 0.05f);
  EXPECT_FLOAT_EQ(camera->orthographicSize, 12.0f) << "the end value stays after the clip";
  StepSeconds(2.0f, 0.05f);
  EXPECT_FLOAT_EQ(camera->orthographicSize, 12.0f);
}

TEST_F(CameraClipTest, AFrameThatJumpsPastTheClipStillEndsOnTheTarget) {
  camera->orthographicSize = 5.0f;
  auto timeline = Read(R"({"kind": "Timeline", "duration": 10, "tracks": [{"type": "CameraTrack", "clips": [
      {"type": "CameraControl", "start": 0.1, "duration": 0.05, "fields": {"targetCameraSize": 9, "easingType": "SineInOut"}}]}]})");
  Play(timeline.get());
  Step(1, 0.3f);  // head from 0 to 0.3: the clip starts and ends inside one frame
  // The size is checked after a second frame, so the test leaves open in which of the two frames
  // the target is reached.
  Step(1, 0.3f);
  EXPECT_FLOAT_EQ(camera->orthographicSize, 9.0f);
}

TEST_F(CameraClipTest, AClipOfNoLengthIsAlreadyDone) {
  // The reader refuses a duration of 0, but a clip built in code may have one.
  for (double length : {0.0, -1.0}) {
    SCOPED_TRACE(length);
    // Progress is time over length, eased. A length of 0 or less has no usable quotient, 0 / 0
    // being NaN, so it counts as finished and gives 1.
    EXPECT_EQ(Brannoch::CameraControlBehavior::Progress(0.0, length, Brannoch::Easing::EasingType::Linear), 1.0f);
  }
  EXPECT_EQ(Brannoch::CameraControlBehavior::Progress(0.5, 1.0, Brannoch::Easing::EasingType::Linear), 0.5f);
  // Time past the end is held at 1 instead of giving 3, so a late frame cannot overshoot the
  // target size.
  EXPECT_EQ(Brannoch::CameraControlBehavior::Progress(3.0, 1.0, Brannoch::Easing::EasingType::Linear), 1.0f);

  camera->orthographicSize = 6.0f;
  Brannoch::CameraControlBehavior clip;
  clip.TargetCameraSize = 4.0f;
  auto* director = Make("Director")->AddComponent<Engine::PlayableDirector>();
  // Every number in this playback is 0, the very case in which dividing time by length would put a
  // NaN into the camera.
  const Engine::ClipPlayback atStart{0.0, 0.0, 0.0f, director};
  // The start call comes before the frame call, the order in which a clip is played.
  clip.OnClipStart(atStart);
  clip.ProcessFrame(atStart);
  EXPECT_EQ(camera->orthographicSize, 4.0f);
  EXPECT_FALSE(std::isnan(camera->orthographicSize));
}

TEST_F(CameraClipTest, TheContentRefusesATargetSizeOfZeroOrLess) {
  struct Case {
    const char* size;
    int problems;
  };
  const Case cases[] = {{"0", 1}, {"-3", 1}, {"0.5", 0}, {"10", 0}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.size);
    // The list is kept between reads, so without this the second bad size would be counted on top
    // of the first.
    problems.clear();
    // The size is spliced in as bare JSON text, so -3 and 0.5 reach the reader as numbers and not
    // as strings.
    auto timeline = Read(std::string(R"({"kind": "Timeline", "tracks": [{"type": "CameraTrack", "clips": [
        {"type": "CameraControl", "start": 0, "duration": 1, "fields": {"targetCameraSize": )") +
                         c.size + "}}]}]}");
    // These are ASSERTs because the lines below index into the lists; a wrong count has to end the
    // test before that.
    ASSERT_EQ(static_cast<int>(problems.size()), c.problems);
    ASSERT_EQ(timeline->tracks.size(), 1u);
    ASSERT_EQ(timeline->tracks[0]->clips.size(), 1u) << "the clip stays, with a usable size";
    // The cast is unchecked and rests on the clip type written in the JSON above.
    const auto& clip = static_cast<const Brannoch::CameraControl&>(*timeline->tracks[0]->clips[0]);
    // A refused size costs one problem, located by its path in the JSON, and the field falls back
    // to the default instead of the clip being dropped.
    if (c.problems > 0) {
      EXPECT_EQ(clip.targetCameraSize, Brannoch::CameraControl::DEFAULT_SIZE);
      EXPECT_EQ(problems[0].location, "/tracks/0/clips/0/fields/targetCameraSize");
      EXPECT_NE(problems[0].message.find("must be above 0"), std::string::npos) << problems[0].message;
    } else {
      EXPECT_GT(clip.targetCameraSize, 0.0f);
    }
  }
}

// Pixels per unit go inversely with size: 64 * 8 / 4 = 128. The easing runs on the pixels per unit
// themselves, so halfway gives 96. Easing the size instead would give 6 at that moment and 64 * 8
// / 6, about 85, which the tolerance of 4 rejects.
TEST_F(CameraClipTest, WithAPixelPerfectCameraTheZoomMovesItsPixelsPerUnit) {
  Screen(1280, 720);
  auto* pixelPerfect = cameraObject->AddComponent<Engine::PixelPerfectCamera>();
  pixelPerfect->pixelsPerUnit = 64;
  camera->orthographicSize = 8.0f;
  auto timeline = Read(R"({"kind": "Timeline", "duration": 10, "tracks": [{"type": "CameraTrack", "clips": [
      {"type": "CameraControl", "start": 0, "duration": 2, "fields": {"targetCameraSize": 4}}]}]})");
  Play(timeline.get());
  StepSeconds(1.0f, 0.05f);
  EXPECT_NEAR(pixelPerfect->pixelsPerUnit, 96, 4) << "halfway from 64 to 128 (half the size, twice the pixels)";
  StepSeconds(1.5f, 0.05f);
  EXPECT_EQ(pixelPerfect->pixelsPerUnit, 128);
  EXPECT_FLOAT_EQ(camera->orthographicSize, 4.0f);
}

TEST_F(CameraClipTest, ResumingInsideAClipCarriesOnWithoutAJump) {
  camera->orthographicSize = 8.0f;
  auto timeline = Read(R"({"kind": "Timeline", "duration": 10, "tracks": [{"type": "CameraTrack", "clips": [
      {"type": "CameraControl", "start": 0, "duration": 2, "fields": {"targetCameraSize": 12}}]}]})");
  Engine::PlayableDirector* director = Play(timeline.get());
  StepSeconds(1.0f, 0.05f);
  const float paused = camera->orthographicSize;
  director->Pause();  // a boss fight holds the timeline
  // The hold of 3 s is longer than the 1 s the clip has left. If the clock had run on meanwhile,
  // the size would stand at 12 on resuming and fail the check after the next frame.
  StepSeconds(3.0f, 0.05f);
  director->Resume();
  Step(1, 0.05f);
  EXPECT_NEAR(camera->orthographicSize, paused, 0.15f);
  // More than the second that was left, so the clip ends and the exact target can be expected.
  StepSeconds(1.5f, 0.05f);
  EXPECT_FLOAT_EQ(camera->orthographicSize, 12.0f);
}

}  // namespace
