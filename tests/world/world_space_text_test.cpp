// The damage numbers from the shipped template: a spawned text shows over its
// world point, animates along the curves, follows the camera, goes back to
// its pool when its life is over and is reused, the pool grows when a fight
// outnumbers it, texts freeze at time scale 0, and texts spawned while the
// job runs wait and join it the next frame without touching its arrays.
#include <algorithm>
#include <cmath>
#include <set>
#include <string>
#include <vector>

#include "engine/content/AssetStore.h"
#include "engine/core/Assert.h"
#include "engine/render/Camera.h"
#include "engine/time/Time.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/UIScreen.h"
#include "game/ui/WorldSpaceTextManager.h"
#include "tests/fixtures/FixedWidthFont.h"
#include "tests/fixtures/WorldFixture.h"

namespace {

using Brannoch::UI::CurveSample;
using Brannoch::UI::TextIndicatorBehavior;
using Brannoch::UI::WorldSpaceTextManager;

// Binary-exact frames, so an age of exactly the duration is reached.
constexpr float DT = 1.0f / 32.0f;

// Fonts, screen size and time scale are set through static calls. The font resolver captures this
// and hands out the font member, so the destructor must clear it before the fixture goes. Each
// test builds its own manager with Load, because the life of a text has to be set before the
// manager starts.
class WorldSpaceTextTest : public Testing::WorldTest {
 protected:
  WorldSpaceTextTest() {
    world->SetContentRoot(BRANNOCH_CONTENT_DIR);
    Engine::UI::Fonts::SetResolver([this](std::string_view) -> Engine::UI::IFont* { return &font; });
    Engine::UI::Screen::Set({1280, 720});
    Engine::Camera::SetScreenSize(1280, 720);
    cameraObject = Make("Main Camera");
    camera = cameraObject->AddComponent<Engine::Camera>();
    camera->orthographicSize = 5.0f;
  }
  ~WorldSpaceTextTest() override {
    // A test that pauses the game may leave early through a failed ASSERT, before it sets the
    // scale back, so it is restored here as well.
    Engine::Time::SetTimeScale(1.0f);
    Engine::UI::Fonts::SetResolver({});
  }

  // The shipped manager, with its life set to `duration` before it starts.
  WorldSpaceTextManager* Load(float duration = 0.5f) {
    Engine::GameObject* original = world->Assets().LoadTemplate("templates/ui/world_space_text.json");
    // Null comes back both for a template that cannot be loaded and for one without the manager,
    // so callers assert on the result before they use it.
    if (original == nullptr) return nullptr;
    Engine::GameObject* root = world->Instantiate(*original);
    auto* manager = root->GetComponent<WorldSpaceTextManager>();
    // Set between Instantiate and the first step, in which the manager starts. That step also uses
    // up the start frame, so a text spawned after Load returns begins at age 0.
    if (manager != nullptr) manager->duration = duration;
    Step(1, DT);
    return manager;
  }

  // The active texts, by what they show.
  std::vector<TextIndicatorBehavior*> Shown(WorldSpaceTextManager& manager) {
    std::vector<TextIndicatorBehavior*> out;
    std::vector<TextIndicatorBehavior*> all;
    manager.GetGameObject().GetComponentsInChildren(all);
    for (TextIndicatorBehavior* t : all) {
      if (t->GetGameObject().ActiveSelf()) out.push_back(t);
    }
    return out;
  }

  // Returns the first match or null, so a test that looks a text up by what it shows has to give
  // each live text its own string. The pointer stays usable when the life ends, as a finished text
  // is switched off and kept in the pool.
  TextIndicatorBehavior* ShownWith(WorldSpaceTextManager& manager, std::string_view text) {
    for (TextIndicatorBehavior* t : Shown(manager)) {
      if (t->ShownText() == text) return t;
    }
    return nullptr;
  }

  static Engine::UI::RectTransform& RectOf(TextIndicatorBehavior& t) {
    return *t.GetGameObject().GetComponent<Engine::UI::RectTransform>();
  }

  Testing::FixedWidthFont font;
  Engine::GameObject* cameraObject = nullptr;
  Engine::Camera* camera = nullptr;
};

TEST_F(WorldSpaceTextTest, ATextShowsOverItsWorldPointWithEveryLayerAndTheCurvesStart) {
  WorldSpaceTextManager* manager = Load();
  ASSERT_NE(manager, nullptr);
  EXPECT_EQ(logs.CountLevel(Engine::LogLevel::Warning), 0) << "the shipped template loads cleanly";
  EXPECT_EQ(manager->PoolCount(), 501u) << "500 as authored, and one more";
  EXPECT_EQ(WorldSpaceTextManager::Instance(), manager);

  // Half a view to the right of the camera and a quarter up.
  manager->SpawnText({camera->HalfWidth() * 0.5f, camera->HalfHeight() * 0.5f}, "137");
  TextIndicatorBehavior* text = ShownWith(*manager, "137");
  ASSERT_NE(text, nullptr);
  EXPECT_EQ(manager->ActiveCount(), 1u);
  // Half of a half view is a quarter of the whole view, so both anchors are 0.5 + 0.25 = 0.75 with
  // the camera still where it was created.
  EXPECT_NEAR(RectOf(*text).AnchorMin().x, 0.75f, 1e-5f);
  EXPECT_NEAR(RectOf(*text).AnchorMin().y, 0.75f, 1e-5f);
  EXPECT_EQ(RectOf(*text).AnchorMax(), RectOf(*text).AnchorMin());
  // Every layer behind the fill shows the same number.
  std::vector<Engine::UI::Text*> layers;
  text->GetGameObject().GetComponentsInChildren(layers);
  EXPECT_GE(layers.size(), 2u);
  for (Engine::UI::Text* layer : layers) EXPECT_EQ(layer->GetText(), "137");
  // Drawn as the curves begin, before any job reached it.
  const CurveSample first = manager->Samples().Evaluate(0.0f);
  EXPECT_FLOAT_EQ(text->GetTransform().LocalScale().x, first.scale * manager->maxScale);
  EXPECT_FLOAT_EQ(RectOf(*text).AnchoredPosition().y, first.position * manager->maxY);
}

TEST_F(WorldSpaceTextTest, ATextRisesScalesAndFadesAlongTheCurvesFrameByFrame) {
  WorldSpaceTextManager* manager = Load(0.5f);
  ASSERT_NE(manager, nullptr);
  manager->SpawnText({0.0f, 0.0f}, "42");
  TextIndicatorBehavior* text = ShownWith(*manager, "42");
  ASSERT_NE(text, nullptr);
  auto* group = text->GetGameObject().GetComponent<Engine::UI::CanvasGroup>();
  ASSERT_NE(group, nullptr);
  float highest = 0.0f;
  // Stops at 15 because on frame 16 the age is 16/32 = 0.5 s, the whole life, and the text is back
  // in the pool. The curves are read at the share of life used: frame 8 gives 0.25 / 0.5 = 0.5.
  for (int frame = 1; frame < 16; ++frame) {
    Step(1, DT);
    SCOPED_TRACE(frame);
    const CurveSample s = manager->Samples().Evaluate(static_cast<float>(frame) * DT / 0.5f);
    EXPECT_NEAR(text->GetTransform().LocalScale().x, s.scale * manager->maxScale, 1e-4f);
    EXPECT_NEAR(RectOf(*text).AnchoredPosition().y, s.position * manager->maxY, 1e-3f);
    EXPECT_NEAR(group->alpha, s.alpha, 1e-4f);
    // The anchor stays at the centre while the text climbs: the rise goes into the anchored
    // position alone, and the anchor is left to follow the world point.
    EXPECT_EQ(RectOf(*text).AnchorMin(), (Engine::Vec2{0.5f, 0.5f}));
    EXPECT_GE(RectOf(*text).AnchoredPosition().y, highest) << "it only rises";
    highest = RectOf(*text).AnchoredPosition().y;
  }
  EXPECT_LT(group->alpha, 0.5f) << "faded near the end of its life";
}

TEST_F(WorldSpaceTextTest, ATextStaysOverItsWorldPointWhileTheCameraMovesEvenOffScreen) {
  // A life of 2 s outlasts the four frames below, which take 0.125 s, so expiry cannot be mixed up
  // with leaving the screen.
  WorldSpaceTextManager* manager = Load(2.0f);
  ASSERT_NE(manager, nullptr);
  manager->SpawnText({1.0f, 0.0f}, "9");
  TextIndicatorBehavior* text = ShownWith(*manager, "9");
  ASSERT_NE(text, nullptr);
  struct Case {
    Engine::Vec2 camera;
  };
  const Case cases[] = {{{1.0f, 0.0f}}, {{-2.0f, 3.0f}}, {{30.0f, 0.0f}}, {{0.0f, -40.0f}}};
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.camera.x << "," << c.camera.y);
    cameraObject->GetTransform().SetPosition({c.camera.x, c.camera.y, 0.0f});
    Step(1, DT);
    const Engine::Vec2 anchor = RectOf(*text).AnchorMin();
    // The offset from the camera divided by the full view width, counted from the middle. With the
    // camera at x = 1 the text is at 0.5; with it at x = 30 the offset is -29, and the expected
    // anchor is not clamped to the screen.
    EXPECT_NEAR(anchor.x, 0.5f + (1.0f - c.camera.x) / (2.0f * camera->HalfWidth()), 1e-4f);
    EXPECT_NEAR(anchor.y, 0.5f + (0.0f - c.camera.y) / (2.0f * camera->HalfHeight()), 1e-4f);
  }
  EXPECT_TRUE(text->GetGameObject().ActiveSelf()) << "off screen, still alive and following";
}

TEST_F(WorldSpaceTextTest, ATextLivesUntilTheFirstFrameAtItsDurationThenItsPoolReusesIt) {
  WorldSpaceTextManager* manager = Load(0.5f);
  ASSERT_NE(manager, nullptr);
  manager->SpawnText({0.0f, 0.0f}, "5");
  TextIndicatorBehavior* text = ShownWith(*manager, "5");
  ASSERT_NE(text, nullptr);
  Step(15, DT);  // 0.46875 s
  EXPECT_TRUE(text->GetGameObject().ActiveSelf());
  EXPECT_EQ(manager->ActiveCount(), 1u);
  Step(1, DT);  // 0.5 s: the life is over
  EXPECT_FALSE(text->GetGameObject().ActiveSelf()) << "back in the pool";
  EXPECT_EQ(manager->ActiveCount(), 0u);
  EXPECT_EQ(manager->PoolCount(), 501u);
  manager->SpawnText({0.0f, 0.0f}, "6");
  EXPECT_EQ(ShownWith(*manager, "6"), text) << "the first free text is taken again";
  EXPECT_EQ(manager->PoolCount(), 501u);
}

TEST_F(WorldSpaceTextTest, APoolOutnumberedByTheFightGrowsAndEveryTextStillAnimatesAndEnds) {
  WorldSpaceTextManager* manager = Load(0.5f);
  ASSERT_NE(manager, nullptr);
  // 650 is more than the 501 made at start, so 149 are added on demand. It is also no multiple of
  // 32: 20 full batches cover 640 texts and a last one holds 10.
  constexpr int COUNT = 650;
  for (int i = 0; i < COUNT; ++i) manager->SpawnText({0.01f * static_cast<float>(i), 0.0f}, std::to_string(i));
  EXPECT_EQ(manager->ActiveCount(), static_cast<size_t>(COUNT));
  EXPECT_EQ(manager->PoolCount(), static_cast<size_t>(COUNT)) << "501 made at start, the rest on demand";
  std::vector<TextIndicatorBehavior*> shown = Shown(*manager);
  EXPECT_EQ(std::set<TextIndicatorBehavior*>(shown.begin(), shown.end()).size(), static_cast<size_t>(COUNT));
  Step(8, DT);
  // Each one of many batches of 32 was animated, the last partial batch too.
  const float expectedScale = manager->Samples().Evaluate(8 * DT / 0.5f).scale * manager->maxScale;
  // The picks sit at batch edges, counting in spawn order: 0 and 31 bound the first batch, 32
  // opens the second, 333 lies in the middle, and 640 and 649 bound the partial one.
  for (const char* text : {"0", "31", "32", "333", "640", "649"}) {
    SCOPED_TRACE(text);
    TextIndicatorBehavior* t = ShownWith(*manager, text);
    ASSERT_NE(t, nullptr);
    EXPECT_NEAR(t->GetTransform().LocalScale().x, expectedScale, 1e-4f);
  }
  Step(8, DT);
  EXPECT_EQ(manager->ActiveCount(), 0u);
  EXPECT_TRUE(Shown(*manager).empty());
  EXPECT_EQ(manager->PoolCount(), static_cast<size_t>(COUNT)) << "grown texts stay pooled for the next fight";
}

TEST_F(WorldSpaceTextTest, AtTimeScaleZeroTextsFreezeAndDoNotExpireThenLiveOutTheirRest) {
  WorldSpaceTextManager* manager = Load(0.5f);
  ASSERT_NE(manager, nullptr);
  manager->SpawnText({0.0f, 0.0f}, "77");
  TextIndicatorBehavior* text = ShownWith(*manager, "77");
  ASSERT_NE(text, nullptr);
  Step(4, DT);
  const float scale = text->GetTransform().LocalScale().x;
  const float y = RectOf(*text).AnchoredPosition().y;
  Engine::Time::SetTimeScale(0.0f);
  Step(200, DT);  // far past its life in real time
  EXPECT_TRUE(text->GetGameObject().ActiveSelf());
  // Compared for equality, without a tolerance: at scale 0 the age does not move, so the text must
  // keep the very same values.
  EXPECT_EQ(text->GetTransform().LocalScale().x, scale);
  EXPECT_EQ(RectOf(*text).AnchoredPosition().y, y);
  // A text spawned during the pause waits at its first frame.
  manager->SpawnText({0.0f, 0.0f}, "78");
  Step(50, DT);
  TextIndicatorBehavior* paused = ShownWith(*manager, "78");
  ASSERT_NE(paused, nullptr);
  EXPECT_FLOAT_EQ(RectOf(*paused).AnchoredPosition().y, manager->Samples().Evaluate(0.0f).position * manager->maxY);
  Engine::Time::SetTimeScale(1.0f);
  // At 15 frames the age is 0.46875 s and the text still lives; the next frame makes it 0.5 s. The
  // text spawned in the pause has 12 frames by then, 0.375 s, and goes on.
  Step(11, DT);  // 4 + 11 frames of game time
  EXPECT_TRUE(text->GetGameObject().ActiveSelf());
  Step(1, DT);
  EXPECT_FALSE(text->GetGameObject().ActiveSelf());
  EXPECT_TRUE(paused->GetGameObject().ActiveSelf());
}

// Spawns from its Update, which runs after the manager's (it wakes later):
// the manager's job is running then.
class SpawnAfterTheManager final : public Engine::Behaviour {
  ENGINE_COMPONENT(SpawnAfterTheManager)
 public:
  WorldSpaceTextManager* manager = nullptr;
  int count = 0;
  // Recorded inside Update, because the job is finished and the queue emptied by the time Step
  // returns to the test.
  bool sawJobRunning = false;
  size_t waitingSeen = 0;
  void Update() override {
    // A count of 0 means idle, which also keeps Update off the null manager until the test has set
    // both. Clearing it at the end makes one request spawn in one frame alone.
    if (count == 0) return;
    for (int i = 0; i < count; ++i) manager->SpawnText({0.0f, 0.0f}, "w" + std::to_string(i));
    sawJobRunning = manager->IsJobRunning();
    waitingSeen = manager->WaitingCount();
    count = 0;
  }
};

TEST_F(WorldSpaceTextTest, TextsSpawnedWhileTheJobRunsWaitThenAllJoinTheNextFramesJob) {
  WorldSpaceTextManager* manager = Load(0.5f);
  ASSERT_NE(manager, nullptr);
  auto* spawner = Make("Spawner")->AddComponent<SpawnAfterTheManager>();
  spawner->manager = manager;
  manager->SpawnText({0.0f, 0.0f}, "first");  // so that a job runs
  Engine::AssertCapture asserts;
  spawner->count = 3;
  Step(1, DT);
  EXPECT_TRUE(spawner->sawJobRunning);
  EXPECT_EQ(spawner->waitingSeen, 3u);
  EXPECT_EQ(manager->WaitingCount(), 0u) << "joined after the job completed";
  EXPECT_EQ(manager->ActiveCount(), 4u);
  Step(1, DT);
  // The waiting texts did not age in the frame that spawned them: one step later they are at DT /
  // 0.5 = 0.0625 of their life, not 0.125.
  const CurveSample oneFrame = manager->Samples().Evaluate(DT / 0.5f);
  for (const char* name : {"w0", "w1", "w2"}) {
    SCOPED_TRACE(name);
    TextIndicatorBehavior* t = ShownWith(*manager, name);
    ASSERT_NE(t, nullptr);
    EXPECT_NEAR(RectOf(*t).AnchoredPosition().y, oneFrame.position * manager->maxY, 1e-3f)
        << "animated by the next frame's job, one frame old";
  }
  EXPECT_EQ(asserts.Count(), 0) << asserts.LastMessage();
}

// Switches the manager off from its Update, after the manager scheduled its job.
class DisableTheManager final : public Engine::Behaviour {
  ENGINE_COMPONENT(DisableTheManager)
 public:
  WorldSpaceTextManager* manager = nullptr;
  bool armed = false;
  void Update() override {
    if (!armed) return;
    // Cleared first, so the manager is switched off once and the test can enable it again without
    // this undoing it on the next frame.
    armed = false;
    manager->SetEnabled(false);
  }
};

TEST_F(WorldSpaceTextTest, AManagerSwitchedOffMidFrameLeavesNoArrayHeldAndCarriesOnWhenBack) {
  WorldSpaceTextManager* manager = Load(0.5f);
  ASSERT_NE(manager, nullptr);
  auto* switcher = Make("Switcher")->AddComponent<DisableTheManager>();
  switcher->manager = manager;
  manager->SpawnText({0.0f, 0.0f}, "1");
  Engine::AssertCapture asserts;
  switcher->armed = true;
  Step(1, DT);
  // Switching off has to finish the job already scheduled in that frame; otherwise the arrays
  // would stay held while the manager gets no further updates.
  EXPECT_FALSE(manager->IsJobRunning());
  manager->SpawnText({0.0f, 0.0f}, "2");  // straight into the arrays: nothing holds them
  EXPECT_EQ(manager->ActiveCount(), 2u);
  manager->SetEnabled(true);
  // The second text was spawned while the manager was off and starts at age 0, so it needs all 16
  // frames, 0.5 s; the first ends no later.
  Step(16, DT);
  EXPECT_EQ(manager->ActiveCount(), 0u);
  EXPECT_EQ(asserts.Count(), 0) << asserts.LastMessage();
}

TEST_F(WorldSpaceTextTest, ATextDestroyedFromOutsideIsDroppedAndTheOthersGoOn) {
  WorldSpaceTextManager* manager = Load(0.5f);
  ASSERT_NE(manager, nullptr);
  manager->SpawnText({0.0f, 0.0f}, "a");
  manager->SpawnText({0.0f, 0.0f}, "b");
  manager->SpawnText({0.0f, 0.0f}, "c");
  // The object is destroyed without a call to the manager or its pool, so each has to notice the
  // dead entry by itself.
  Engine::Destroy(&ShownWith(*manager, "a")->GetGameObject());
  Step(2, DT);
  EXPECT_EQ(manager->ActiveCount(), 2u);
  EXPECT_NE(ShownWith(*manager, "b"), nullptr);
  EXPECT_NE(ShownWith(*manager, "c"), nullptr);
  manager->SpawnText({0.0f, 0.0f}, "d");
  EXPECT_EQ(manager->PoolCount(), 500u) << "the pool dropped the destroyed one as it looked for a free text";
  Step(16, DT);
  EXPECT_EQ(manager->ActiveCount(), 0u);
}

TEST_F(WorldSpaceTextTest, BadAuthoredValuesAndPositionsAreNamedOnceAndSafe) {
  struct Case {
    const char* name;
    float duration;
    const char* logId;
  };
  // Not-a-number needs its own row: each ordering comparison with it is false, so a test such as
  // duration <= 0 would let it through.
  const Case cases[] = {
      {"zero life", 0.0f, "world_text.bad_duration"},
      {"negative life", -1.0f, "world_text.bad_duration"},
      {"not a number", std::nanf(""), "world_text.bad_duration"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    WorldSpaceTextManager* manager = Load(c.duration);
    ASSERT_NE(manager, nullptr);
    EXPECT_EQ(logs.Count(c.logId), 1);
    // Duration() is the life in use, which may differ from the authored duration field: a bad one
    // gives way to some positive value, and the stepping below goes just past it.
    EXPECT_GT(manager->Duration(), 0.0f);
    manager->SpawnText({0.0f, 0.0f}, "1");
    StepSeconds(manager->Duration() + 0.1f, DT);
    EXPECT_EQ(manager->ActiveCount(), 0u) << "a default life ends";
    // The manager is destroyed and the log cleared so that the next row's count of 1 comes from
    // its own manager.
    Engine::Destroy(&manager->GetGameObject());
    Step(1, DT);
    logs.Clear();
  }
  WorldSpaceTextManager* manager = Load();
  ASSERT_NE(manager, nullptr);
  manager->SpawnText({std::nanf(""), 0.0f}, "x");
  manager->SpawnText({0.0f, INFINITY}, "y");
  EXPECT_EQ(manager->ActiveCount(), 0u);
  EXPECT_EQ(logs.Count("world_text.bad_position"), 1);
}

TEST_F(WorldSpaceTextTest, WithoutATemplateNothingIsShownAndOneErrorSaysWhy) {
  Engine::GameObject* object = Make("Bare Manager");
  object->AddComponent<Engine::UI::RectTransform>();
  auto* manager = object->AddComponent<WorldSpaceTextManager>();
  // The manager has no template and has not had a frame yet, so the call must simply show nothing.
  // The two spawns and the frames between them may log the error once in all.
  manager->SpawnText({0.0f, 0.0f}, "1");  // before its first frame
  Step(2, DT);
  manager->SpawnText({0.0f, 0.0f}, "2");
  EXPECT_EQ(manager->ActiveCount(), 0u);
  EXPECT_EQ(logs.Count("world_text.no_template"), 1);
}

TEST_F(WorldSpaceTextTest, TheServiceIsTheManagerWokenLastAndLeavesWithIt) {
  WorldSpaceTextManager* first = Load();
  WorldSpaceTextManager* second = Load();
  ASSERT_NE(first, nullptr);
  ASSERT_NE(second, nullptr);
  // Unlike a persistent service, the second manager neither destroys itself nor removes the first:
  // the first stays alive behind it and serves again when the second is gone.
  EXPECT_EQ(WorldSpaceTextManager::Instance(), second);
  Engine::Destroy(&second->GetGameObject());
  Step(1, DT);
  EXPECT_EQ(WorldSpaceTextManager::Instance(), first);
  Engine::Destroy(&first->GetGameObject());
  Step(1, DT);
  EXPECT_EQ(WorldSpaceTextManager::Instance(), nullptr);
}

}  // namespace
