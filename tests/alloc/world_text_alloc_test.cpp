// Steady-state frames of a fight's damage numbers allocate nothing: this
// program counts every heap allocation (the benchmarks' counting operator
// new), warms hundreds of live numbers up until the pool has grown to fit
// them, then counts over frames that spawn, animate and retire numbers.
// Counting is not timing: the number asserted is 0 whatever the machine.
#include <gtest/gtest.h>

#include <array>
#include <string>

#include "bench/common/AllocationCounter.h"
#include "engine/content/AssetStore.h"
#include "engine/render/Camera.h"
#include "engine/ui/UIScreen.h"
#include "engine/ui/UISystem.h"
#include "game/ui/WorldSpaceTextManager.h"
#include "tests/fixtures/FixedWidthFont.h"
#include "tests/fixtures/WorldFixture.h"

namespace {

using Brannoch::UI::WorldSpaceTextManager;

class WorldTextAllocationTest : public Testing::WorldTest {
 protected:
  WorldTextAllocationTest() {
    world->SetContentRoot(BRANNOCH_CONTENT_DIR);
    Engine::UI::Fonts::SetResolver([this](std::string_view) -> Engine::UI::IFont* { return &font; });
    Engine::UI::Screen::Set({1280, 720});
    Engine::Camera::SetScreenSize(1280, 720);
  }
  ~WorldTextAllocationTest() override { Engine::UI::Fonts::SetResolver({}); }
  Testing::FixedWidthFont font;
};

TEST_F(WorldTextAllocationTest, HundredsOfLiveNumbersAllocateNothingFrameAfterFrame) {
  Engine::GameObject* cameraObject = Make("Main Camera");
  cameraObject->AddComponent<Engine::Camera>()->orthographicSize = 6.0f;
  Engine::GameObject* original = world->Assets().LoadTemplate("templates/ui/world_space_text.json");
  ASSERT_NE(original, nullptr);
  auto* manager = world->Instantiate(*original)->GetComponent<WorldSpaceTextManager>();
  ASSERT_NE(manager, nullptr);
  Step();

  // Of one length: a pooled text's first number then sizes its glyph lists for good.
  std::array<std::string, 100> numbers;
  for (size_t i = 0; i < numbers.size(); ++i) numbers[i] = std::to_string(100 + i * 37 % 900);
  // 13 a frame for a 0.8 s life at 60 frames a second keeps about 620 alive:
  // more than the pool starts with, so it grows during the warm-up.
  constexpr int PER_FRAME = 13;
  int spawned = 0;
  float phase = 0.0f;
  auto frame = [&] {
    for (int i = 0; i < PER_FRAME; ++i, ++spawned) {
      const float k = static_cast<float>(spawned % 997);
      manager->SpawnText({k * 0.02f - 10.0f + phase, static_cast<float>(spawned % 13) - 6.0f},
                         numbers[static_cast<size_t>(spawned) % numbers.size()]);
    }
    // The camera follows a moving hero, so the anchors change every frame.
    phase += 1.0f / 60.0f;
    cameraObject->GetTransform().SetPosition({phase, 0.5f * phase, 0.0f});
    Step();
  };
  for (int i = 0; i < 150; ++i) frame();
  ASSERT_GE(manager->ActiveCount(), 600u);

  const uint64_t before = Bench::Allocations();
  for (int i = 0; i < 90; ++i) frame();
  const uint64_t allocations = Bench::Allocations() - before;
  EXPECT_GE(manager->ActiveCount(), 600u);
  EXPECT_GT(manager->PoolCount(), 501u);
  EXPECT_EQ(allocations, 0u) << "over 90 frames of about 620 live numbers";
}

}  // namespace
