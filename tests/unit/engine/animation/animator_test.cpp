// The animator's state machine on a virtual clock: triggers, conditions, exit
// times, speed, and events at clip times.
#include <gtest/gtest.h>

#include "engine/animation/AnimationClip.h"
#include "engine/animation/AnimationSystem.h"
#include "engine/animation/Animator.h"
#include "engine/render/SpriteLibrary.h"
#include "engine/render/SpriteRenderer.h"
#include "tests/fixtures/WorldFixture.h"

namespace Testing {
namespace {

using Engine::AnimatorConditionMode;
using Engine::AnimatorParameterType;

// Clips "t_idle" (2 frames), "t_walk" (4 frames) and "t_attack" (4 frames, no loop), 10 fps,
// with sprites t_<clip>_<n> of a 1x1 texture.
void AddClips() {
  Engine::SpriteLibrary& lib = Engine::SpriteLibrary::Instance();
  auto texture = std::make_shared<Engine::Texture>(1, 1, std::vector<uint8_t>(4, 255));
  for (const auto& [name, frames, loop] : {std::tuple{"t_idle", 2, true}, {"t_walk", 4, true}, {"t_attack", 4, false},
                                           {"t_up", 2, true}, {"t_left", 2, true}}) {
    Engine::AtlasClipEntry clip;
    clip.name = name;
    clip.fps = 10;
    clip.loop = loop;
    for (int i = 0; i < frames; ++i) {
      Engine::Sprite s;
      s.name = std::string(name) + "_" + std::to_string(i);
      s.texture = texture;
      s.pixels = {0, 0, 1, 1};
      lib.Add(s);
      clip.frames.push_back(s.name);
    }
    if (std::string(name) == "t_walk") clip.events = {{0.25f, "Step"}};
    if (std::string(name) == "t_attack") clip.events = {{0.0f, "Swing"}, {0.35f, "Hit"}};
    lib.AddClip(clip);
  }
}

class AnimatorTest : public WorldTest {
 protected:
  AnimatorTest() {
    AddClips();
    data.parameters = {{"Speed", AnimatorParameterType::Float, 0},
                       {"Attack", AnimatorParameterType::Trigger, 0},
                       {"Dead", AnimatorParameterType::Bool, 0}};
    data.defaultState = "Idle";
    data.states = {{"Idle", "t_idle", 1, "", "", "", {}},
                   {"Walk", "t_walk", 1, "", "", "", {}},
                   {"Attack", "t_attack", 1, "", "", "", {}},
                   {"Dead", "t_idle", 1, "", "", "", {}}};
    data.transitions = {
        {"Idle", "Walk", {{"Speed", AnimatorConditionMode::Greater, 0.1f}}, false, 1},
        {"Walk", "Idle", {{"Speed", AnimatorConditionMode::Less, 0.1f}}, false, 1},
        {"Any", "Attack", {{"Attack", AnimatorConditionMode::If, 0}}, false, 1},
        {"Attack", "Idle", {}, true, 1.0f},
        {"Any", "Dead", {{"Dead", AnimatorConditionMode::If, 0}}, false, 1},
    };
    object = Make("Hero");
    renderer = object->AddComponent<Engine::SpriteRenderer>();
    animator = object->AddComponent<Engine::Animator>();
    animator->controller = Engine::AssetRef<Engine::AnimatorControllerData>("test", &data);
    owner = object->AddComponent<Engine::SpriteRenderer>();  // stands in for the registering component
  }

  Engine::AnimatorControllerData data;
  Engine::AnimationSystem& system = game->Animation();  // the game world's own
  Engine::GameObject* object = nullptr;
  Engine::SpriteRenderer* renderer = nullptr;
  Engine::SpriteRenderer* owner = nullptr;
  Engine::Animator* animator = nullptr;
};

TEST_F(AnimatorTest, StartsInTheDefaultStateAndTakesATransitionOnItsCondition) {
  Step(1, 0.01f);
  EXPECT_EQ(animator->CurrentStateName(), "Idle");
  EXPECT_EQ(renderer->SpriteName(), "t_idle_0");
  animator->SetFloat("Speed", 0.05f);  // not above the threshold
  Step(3, 0.01f);
  EXPECT_EQ(animator->CurrentStateName(), "Idle");
  animator->SetFloat("Speed", 1.0f);
  Step(1, 0.01f);
  EXPECT_EQ(animator->CurrentStateName(), "Walk");
  Step(1, 0.25f);
  EXPECT_EQ(renderer->SpriteName(), "t_walk_2");  // 0.26 s at 10 fps
  animator->SetFloat("Speed", 0.0f);
  Step(1, 0.01f);
  EXPECT_EQ(animator->CurrentStateName(), "Idle");
}

TEST_F(AnimatorTest, TriggerIsConsumedOnceAndExitTimeReturnsToIdle) {
  Step(1, 0.01f);
  animator->SetTrigger("Attack");
  Step(1, 0.01f);
  EXPECT_EQ(animator->CurrentStateName(), "Attack");
  EXPECT_FALSE(animator->GetBool("Attack"));  // consumed by the transition
  Step(1, 0.1f);
  EXPECT_EQ(animator->CurrentStateName(), "Attack");  // it did not re-enter itself
  Step(1, 0.35f);                                     // past the clip's 0.4 s length
  EXPECT_EQ(animator->CurrentStateName(), "Idle");
  Step(5, 0.1f);
  EXPECT_EQ(animator->CurrentStateName(), "Idle");  // the trigger fired only once
}

TEST_F(AnimatorTest, EventsFireAtTheirTimeEvenWhenAFrameSkipsOverThem) {
  int steps = 0, swings = 0, hits = 0;
  animator->RegisterOperation("Step", owner, [&] { ++steps; });
  animator->RegisterOperation("Swing", owner, [&] { ++swings; });
  animator->RegisterOperation("Hit", owner, [&] { ++hits; });
  animator->SetFloat("Speed", 1.0f);
  Step(1, 0.01f);  // enters Walk
  Step(2, 0.1f);   // 0.2 s: before the step at 0.25
  EXPECT_EQ(steps, 0);
  Step(1, 0.1f);  // 0.3 s: passes it
  EXPECT_EQ(steps, 1);
  animator->Advance(0.9f);  // a long frame across 0.65 and 1.05 (two more loops of 0.4 s)
  EXPECT_EQ(steps, 3);
  animator->SetTrigger("Attack");
  Step(1, 0.01f);
  EXPECT_EQ(swings, 1);  // at time 0, on entry
  animator->Advance(0.5f);  // skips from 0 straight past 0.35 and the end
  EXPECT_EQ(hits, 1);
  // Once the owner unregisters, the event is reported instead of called.
  animator->UnregisterOperations(owner);
  animator->SetTrigger("Attack");
  Step(2, 0.3f);
  EXPECT_EQ(hits, 1);
  EXPECT_TRUE(logs.Contains("animation.event_unhandled"));
}

TEST_F(AnimatorTest, SpeedZeroFreezesFramesTransitionsAndEvents) {
  int steps = 0;
  animator->RegisterOperation("Step", owner, [&] { ++steps; });
  animator->SetFloat("Speed", 1.0f);
  Step(1, 0.01f);
  Step(1, 0.1f);
  const std::string frame = renderer->SpriteName();
  const float time = animator->StateTime();
  animator->speed = 0.0f;
  animator->SetFloat("Speed", 0.0f);  // would go back to Idle if it were running
  Step(10, 0.1f);
  EXPECT_EQ(renderer->SpriteName(), frame);
  EXPECT_EQ(animator->StateTime(), time);
  EXPECT_EQ(animator->CurrentStateName(), "Walk");
  EXPECT_EQ(steps, 0);
  animator->speed = 2.0f;  // and double speed runs twice as fast
  animator->SetFloat("Speed", 1.0f);
  Step(1, 0.1f);
  EXPECT_NEAR(animator->StateTime(), time + 0.2f, 1e-5f);
}

TEST_F(AnimatorTest, DirectionalStatePicksTheNearestDirectionAndKeepsItWhenStill) {
  data.states[1].directionX = "MoveX";
  data.states[1].directionY = "MoveY";
  data.states[1].directions = {{"t_walk", 0, -1}, {"t_up", 0, 1}, {"t_left", -1, 0}};
  animator->SetFloat("Speed", 1.0f);
  struct Case {
    float x, y;
    const char* clip;
  };
  for (const Case& c : {Case{0.1f, 0.9f, "t_up"}, Case{-0.8f, 0.3f, "t_left"}, Case{0.2f, -0.7f, "t_walk"},
                        Case{0, 0, "t_walk"}}) {
    animator->SetFloat("MoveX", c.x);
    animator->SetFloat("MoveY", c.y);
    Step(1, 0.01f);
    ASSERT_NE(animator->CurrentClip(), nullptr);
    EXPECT_EQ(animator->CurrentClip()->name, c.clip) << c.x << "," << c.y;
  }
}

TEST_F(AnimatorTest, DampedFloatApproachesItsTargetAtAnyFrameRateWithoutOvershoot) {
  for (const float dt : {1.0f / 30.0f, 1.0f / 144.0f}) {
    animator->SetFloat("MoveX", 0.0f);
    float t = 0;
    float last = 0;
    while (t < 0.1f - 1e-6f) {
      animator->SetFloat("MoveX", 1.0f, 0.1f, dt);
      EXPECT_GE(animator->GetFloat("MoveX"), last);
      EXPECT_LE(animator->GetFloat("MoveX"), 1.0f);
      last = animator->GetFloat("MoveX");
      t += dt;
    }
    EXPECT_NEAR(animator->GetFloat("MoveX"), 0.95f, 0.02f) << dt;  // most of the way after dampTime
  }
  animator->SetFloat("MoveX", 0.3f, 0.0f, 0.016f);  // no damping: set at once
  EXPECT_FLOAT_EQ(animator->GetFloat("MoveX"), 0.3f);
}

TEST_F(AnimatorTest, MissingControllerAndUnknownStatesAreHarmless) {
  animator->controller = {};
  Step(3, 0.1f);
  EXPECT_EQ(animator->CurrentStateName(), "");
  EXPECT_FALSE(animator->Play("Walk"));
  animator->controller = Engine::AssetRef<Engine::AnimatorControllerData>("test", &data);
  Step(1, 0.01f);
  EXPECT_FALSE(animator->Play("Nowhere"));
  EXPECT_TRUE(animator->Play("Dead"));
  EXPECT_EQ(animator->CurrentStateName(), "Dead");
}

}  // namespace
}  // namespace Testing
