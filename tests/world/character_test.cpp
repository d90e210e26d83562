// A character's visual: the facing kept when the hero stops, the hit flash
// that ignores a second hit while it runs, and footsteps from the walk clip's
// events, no closer together than the authored interval.
#include "engine/animation/AnimationClip.h"
#include "engine/render/Material.h"
#include "engine/render/SpriteLibrary.h"
#include "game/player/CharacterBehavior.h"
#include "tests/fixtures/PlayerKit.h"

namespace Testing {
namespace {

using Brannoch::CharacterBehavior;

// "c_idle" and "c_walk" (4 frames at 20 fps, a footstep on every frame: 20 a second).
void AddClips() {
  Engine::SpriteLibrary& lib = Engine::SpriteLibrary::Instance();
  auto texture = std::make_shared<Engine::Texture>(1, 1, std::vector<uint8_t>(4, 255));
  for (const char* name : {"c_idle", "c_walk"}) {
    Engine::AtlasClipEntry clip;
    clip.name = name;
    clip.fps = 20;
    for (int i = 0; i < 4; ++i) {
      Engine::Sprite s;
      s.name = std::string(name) + "_" + std::to_string(i);
      s.texture = texture;
      s.pixels = {0, 0, 1, 1};
      lib.Add(s);
      clip.frames.push_back(s.name);
      // Frame i asks for its footstep at i / 20 s, so the events fall at 0, 0.05, 0.1 and 0.15 s
      // of a 0.2 s clip. The idle clip gets no events, which is why standing still can be expected
      // to be silent.
      if (std::string(name) == "c_walk") clip.events.push_back({static_cast<float>(i) / 20.0f, "Footstep"});
    }
    lib.AddClip(clip);
  }
}

class CharacterTest : public PlayerWorldTest {
 protected:
  CharacterTest() {
    AddClips();
    using Engine::AnimatorConditionMode;
    using Engine::AnimatorParameterType;
    controller.parameters = {{"Speed", AnimatorParameterType::Float, 0},
                             {"MoveX", AnimatorParameterType::Float, 0},
                             {"MoveY", AnimatorParameterType::Float, -1},
                             {"Defeat", AnimatorParameterType::Trigger, 0},
                             {"Revive", AnimatorParameterType::Trigger, 0}};
    controller.defaultState = "Idle";
    controller.states = {{"Idle", "c_idle", 1, "", "", "", {}}, {"Walk", "c_walk", 1, "", "", "", {}}};
    // Speed 1 meets Greater 0.05 and starts the walk, and speed 0 meets Less 0.05 and ends it. A
    // speed of exactly 0.05 meets neither, so the current state stays.
    controller.transitions = {{"Idle", "Walk", {{"Speed", AnimatorConditionMode::Greater, 0.05f}}, false, 1},
                              {"Walk", "Idle", {{"Speed", AnimatorConditionMode::Less, 0.05f}}, false, 1}};
    Engine::GameObject* object = Make("Character");
    // The object is inactive while its references are filled in, so the components wake at
    // SetActive(true) with the controller, sprite and animator already set.
    object->SetActive(false);
    sprite = object->AddComponent<Engine::SpriteRenderer>();
    animator = object->AddComponent<Engine::Animator>();
    animator->controller = Engine::AssetRef<Engine::AnimatorControllerData>("test controller", &controller);
    character = object->AddComponent<CharacterBehavior>();
    character->playerSpriteRenderer = sprite;
    character->animator = animator;
    character->hitColor = {1, 0, 0, 0.8f};
    character->footstepMinInterval = 0.2f;
    object->SetActive(true);
  }
  // The alpha of this colour is the strength of the flash: 0 at rest, rising to a peak and falling
  // back.
  Engine::Color Overlay() { return sprite->MaterialInstance().GetColor("_Overlay"); }

  Engine::AnimatorControllerData controller;
  Engine::SpriteRenderer* sprite = nullptr;
  Engine::Animator* animator = nullptr;
  CharacterBehavior* character = nullptr;
};

TEST_F(CharacterTest, AZeroDirectionKeepsTheLastFacing) {
  character->SetDirection({0, 0});
  EXPECT_EQ(animator->GetFloat("MoveY"), -1.0f) << "a new character faces down";
  // An x of -3 reaches the animator as -1, so the length of the input does not matter, just where
  // it points.
  character->SetDirection({-3, 0});
  EXPECT_EQ(animator->GetFloat("MoveX"), -1.0f);
  character->SetDirection({0, 0});
  character->SetDirection({0.001f, 0.01f});  // too small to turn
  // Had the tiny input counted, its larger y would have moved MoveY away from 0. Both values still
  // hold the turn to the left.
  EXPECT_EQ(animator->GetFloat("MoveX"), -1.0f);
  EXPECT_EQ(animator->GetFloat("MoveY"), 0.0f);
}

TEST_F(CharacterTest, ASecondHitDuringAFlashIsDropped) {
  int finished = 0;
  character->FlashHit([&] { ++finished; });
  EXPECT_TRUE(character->IsFlashing());
  EXPECT_EQ(Overlay().a, 0.0f);
  Seconds(0.04f);  // nearly at the peak
  EXPECT_GT(Overlay().a, 0.5f);
  // The two callbacks add different amounts, so the total tells which ran: 1 is the first alone,
  // 101 would be both.
  character->FlashHit([&] { finished += 100; });
  Seconds(0.2f);
  EXPECT_FALSE(character->IsFlashing());
  EXPECT_EQ(finished, 1);
  EXPECT_NEAR(Overlay().a, 0.0f, 1e-5f);
  EXPECT_EQ(Overlay().r, 1.0f) << "the flash keeps its colour and fades out";
}

TEST_F(CharacterTest, WalkClipsPlayFootstepsNoCloserThanTheInterval) {
  character->SetSpeed(1.0f);
  // One second at an interval of 0.2 s gives about 5 footsteps. The bounds of 4 and 6 leave room
  // for where the frames happen to fall.
  Seconds(1.0f);
  // The clip asks 20 times; one a fifth of a second plays.
  EXPECT_GE(character->FootstepsPlayed(), 4);
  EXPECT_LE(character->FootstepsPlayed(), 6);
  // The clip's events found a handler, including those that came too soon to be heard.
  EXPECT_EQ(logs.Count("animation.event_unhandled"), 0);
  const int walked = character->FootstepsPlayed();
  character->SetSpeed(0.0f);
  Seconds(1.0f);
  EXPECT_EQ(character->FootstepsPlayed(), walked) << "standing still is silent";
}

}  // namespace
}  // namespace Testing
