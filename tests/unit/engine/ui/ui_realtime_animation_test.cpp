// What windows shown while the game stands still animate with: an animator
// that plays its clips on a UI image, and particles drawn on a canvas, both
// on real time. With the time scale at 0 they go on; the world's own
// effects, on game time, stand still beside them.
#include <gtest/gtest.h>

#include "engine/animation/AnimationClip.h"
#include "engine/animation/Animator.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/SpriteLibrary.h"
#include "engine/time/Time.h"
#include "engine/ui/UIParticleSystem.h"
#include "engine/ui/UISystem.h"
#include "tests/fixtures/UIKit.h"
#include "tests/fixtures/WorldFixture.h"

namespace Testing {
namespace {

using Engine::AnimatorConditionMode;
using Engine::AnimatorParameterType;

// Clips "ui_t_shut" (1 frame) and "ui_t_open" (4 frames, 10 fps, held at its end).
void AddClips() {
  // The library is shared by the whole process and this runs for each test's fixture, so the same
  // names are added again each time.
  Engine::SpriteLibrary& lib = Engine::SpriteLibrary::Instance();
  // A single white pixel serves all frames. The tests tell frames apart by sprite name, not by
  // picture.
  auto texture = std::make_shared<Engine::Texture>(1, 1, std::vector<uint8_t>(4, 255));
  for (const auto& [name, frames] : {std::pair{"ui_t_shut", 1}, {"ui_t_open", 4}}) {
    Engine::AtlasClipEntry clip;
    clip.name = name;
    // At 10 fps a frame lasts 0.1 s, so the four frames of "ui_t_open" take 0.4 s.
    clip.fps = 10;
    clip.loop = false;
    for (int i = 0; i < frames; ++i) {
      Engine::Sprite s;
      // Gives "ui_t_open_0" to "ui_t_open_3", the names the tests compare an image's sprite with.
      // The clip refers to its frames by these names.
      s.name = std::string(name) + "_" + std::to_string(i);
      s.texture = texture;
      s.pixels = {0, 0, 1, 1};
      lib.Add(s);
      clip.frames.push_back(s.name);
    }
    lib.AddClip(clip);
  }
}

class UIRealtimeAnimationTest : public WorldTest {
 protected:
  UIRealtimeAnimationTest() {
    AddClips();
    data.parameters = {{"Open", AnimatorParameterType::Trigger, 0}};
    data.defaultState = "Shut";
    data.states = {{"Shut", "ui_t_shut", 1, "", "", "", {}}, {"Opening", "ui_t_open", 1, "", "", "", {}}};
    // The Open trigger is the one way out of Shut, and nothing leads back from Opening.
    data.transitions = {{"Shut", "Opening", {{"Open", AnimatorConditionMode::If, 0}}, false, 1}};
    // Puts the middle of the screen at (400, 300), which the particle and pointer tests count on.
    Engine::UI::Screen::Resize({800, 600});
    canvas = MakeCanvas(*world);
  }
  // The time scale is global. Restoring it here, and not at the end of a test, also covers a test
  // that an ASSERT ends early, so that later tests do not run with time stopped.
  ~UIRealtimeAnimationTest() override { Engine::Time::SetTimeScale(1.0f); }

  // Returns the animator and hands the image back through `image`. Apart from the name, the two
  // chests differ in `unscaled` alone, since both use the controller in `data`.
  Engine::Animator* AnimatedImage(const std::string& name, bool unscaled, Engine::UI::Image*& image) {
    image = MakeImage(*world, canvas, name);
    // A name no clip uses, so a changed sprite shows that the animator wrote it.
    image->sprite = "placeholder";
    auto* animator = image->GetGameObject().AddComponent<Engine::Animator>();
    animator->unscaledTime = unscaled;
    animator->controller = Engine::AssetRef<Engine::AnimatorControllerData>("test", &data);
    return animator;
  }

  Engine::AnimatorControllerData data;
  Engine::GameObject* canvas = nullptr;
};

TEST_F(UIRealtimeAnimationTest, AnAnimatorPlaysItsClipOnAUIImageOnRealTimeWhileTheGameIsStopped) {
  Engine::UI::Image* realTime = nullptr;
  Engine::UI::Image* gameTime = nullptr;
  Engine::Animator* window = AnimatedImage("Window Chest", true, realTime);
  Engine::Animator* world = AnimatedImage("World Chest", false, gameTime);
  Step(1, 0.01f);
  EXPECT_EQ(realTime->sprite, "ui_t_shut_0") << "the default state shows at once";
  Engine::Time::SetTimeScale(0.0f);
  window->SetTrigger("Open");
  world->SetTrigger("Open");
  // One step to take the trigger. It must come before the timed steps below, which count from the
  // start of Opening.
  Step(1, 0.01f);
  ASSERT_EQ(window->CurrentStateName(), "Opening");
  EXPECT_EQ(realTime->sprite, "ui_t_open_0");
  // 25 steps of 0.01 s are 0.25 s, and frame 2 covers 0.2 to 0.3 s, so a step more or less does
  // not change the result.
  Step(25, 0.01f);  // a quarter second of real time: frame 2 of 10 fps
  EXPECT_EQ(realTime->sprite, "ui_t_open_2");
  // Another full second, well past the clip's 0.4 s. A looping clip would have started over.
  Step(100, 0.01f);
  EXPECT_EQ(realTime->sprite, "ui_t_open_3") << "a clip that does not loop holds its last frame";
  EXPECT_EQ(world->StateTime(), 0.0f) << "game time stood still";
  // Rules out the last frame and no more: whether the stopped animator has taken the trigger is
  // left open.
  EXPECT_NE(gameTime->sprite, "ui_t_open_3");
}

TEST_F(UIRealtimeAnimationTest, UIParticlesMoveOnRealTimeWhileTheWorldsParticlesStandStill) {
  Engine::GameObject* emitter = MakeRect(*world, canvas, "Coins", {.size = {10, 10}});
  auto* coins = emitter->AddComponent<Engine::UI::UIParticleSystem>();
  coins->sprite = "";
  coins->playOnAwake = false;
  // With no steady emission and no play on awake, the burst at time 0 is the one source of
  // particles, so the count can be exact.
  coins->emissionRate = 0;
  coins->bursts = {{0.0f, 12}};
  // Far longer than the half second stepped below, so no particle dies before it is counted. Equal
  // ends of a range leave nothing to chance.
  coins->lifetime = {10, 10};
  coins->speed = {100, 100};
  // 90 degrees is straight up, and a spread of 0 keeps all particles on that course.
  coins->direction = 90;
  coins->spread = 0;
  coins->size = {8, 8};
  coins->endSize = 1;
  auto* sparks = Make("Sparks")->AddComponent<Engine::ParticleSystem>();
  sparks->playOnAwake = false;
  sparks->emissionRate = 0;
  sparks->bursts = {{0.0f, 12}};
  sparks->lifetime = {10, 10};

  Engine::Time::SetTimeScale(0.0f);
  coins->Play();
  sparks->Play();
  // 30 steps of 1/60 s make half a second of real time.
  Step(30, 1.0f / 60.0f);
  EXPECT_EQ(coins->ParticleCount(), 12) << "the burst went out on real time";
  EXPECT_EQ(sparks->ParticleCount(), 0) << "game time stood still, so no burst yet";

  // Drawn on the canvas: one quad per particle, above where they were born.
  Engine::UI::UISystem& ui = Engine::UI::UISystem::For(*world);
  ui.Refresh();
  ui.BuildMeshes();
  size_t quads = 0;
  // Starts above any real vertex, so the first one replaces it.
  float lowest = 1e9f;
  for (const Engine::UI::CanvasDraw* draw : ui.SortedCanvases()) {
    quads += draw->mesh.QuadCount();
    for (const Engine::UI::UIVertex& v : draw->mesh.Vertices()) lowest = std::min(lowest, v.position.y);
  }
  EXPECT_EQ(quads, 12u);
  // The rise is 0.5 s x 100 = 50, which puts particles near y 350 and their lower edges about 4
  // below. The limit of 320 leaves room for where in the small emitter they were born.
  EXPECT_GT(lowest, 300.0f + 20.0f) << "half a second at 100 units a second, up from the screen's middle";
}

TEST_F(UIRealtimeAnimationTest, UIParticlesNeverTakeAPointer) {
  Engine::UI::Image* button = MakeImage(*world, canvas, "Button", {.size = {200, 200}});
  // Same size as the button and created after it, so it lies over the point that is tested.
  Engine::GameObject* emitter = MakeRect(*world, canvas, "Over It", {.size = {200, 200}});
  auto* particles = emitter->AddComponent<Engine::UI::UIParticleSystem>();
  particles->raycastTarget = true;  // even when authored so
  // Puts particles out at once, with no step needed, so there is something under the pointer.
  particles->EmitNow(5);
  std::vector<Engine::UI::RaycastHit> hits;
  Engine::UI::UISystem& ui = Engine::UI::UISystem::For(*world);
  ui.Refresh();
  // (400, 300) is the middle of the 800 x 600 screen. The ASSERT also guards front() below, which
  // needs at least one hit.
  ASSERT_GT(ui.Raycast({400, 300}, hits), 0u);
  EXPECT_EQ(hits.front().graphic, button);
}

}  // namespace
}  // namespace Testing
