// A laid-out window that nothing changes allocates nothing frame after
// frame: the groups compare their inputs and place nothing, and the walk
// reuses its lists. Counting is not timing: the number asserted is 0.
#include <gtest/gtest.h>

#include <string>

#include "bench/common/AllocationCount.h"
#include "engine/ui/ContentSizeFitter.h"
#include "engine/ui/GridLayoutGroup.h"
#include "engine/ui/LayoutElement.h"
#include "engine/ui/LayoutPass.h"
#include "engine/ui/LinearLayoutGroup.h"
#include "engine/ui/Text.h"
#include "tests/fixtures/FixedWidthFont.h"
#include "tests/fixtures/UIKit.h"
#include "tests/fixtures/WorldFixture.h"

namespace {

using namespace Engine::UI;

class UILayoutAllocationTest : public Testing::WorldTest {
 protected:
  // The resolver captures `this` and hands out the address of the `font` member, so it is usable
  // only while this fixture lives.
  UILayoutAllocationTest() {
    Screen::Set({1280, 720});
    Fonts::SetResolver([this](std::string_view) -> IFont* { return &font; });
  }
  // Clears the resolver before `font` is destroyed; left in place, a later text lookup would call
  // through a dangling `this`.
  ~UILayoutAllocationTest() override { Fonts::SetResolver({}); }
  Testing::FixedWidthFont font;
};

TEST_F(UILayoutAllocationTest, ASettledWindowOfGroupsAllocatesNothing) {
  Engine::GameObject* canvas = Testing::MakeCanvas(*world);
  Engine::GameObject* list = Testing::MakeRect(*world, canvas, "Cards", {{0, 1}, {0, 1}, {0, 1}, {0, 0}, {600, 0}});
  auto* column = list->AddComponent<VerticalLayoutGroup>();
  column->spacing = 12;
  column->childForceExpandHeight = false;
  list->AddComponent<ContentSizeFitter>()->verticalFit = FitMode::PreferredSize;
  for (int i = 0; i < 3; ++i) {
    Engine::GameObject* card = Testing::MakeRect(*world, list, "Card");
    card->AddComponent<HorizontalLayoutGroup>()->spacing = 8;
    Engine::GameObject* icon = Testing::MakeRect(*world, card, "Icon");
    auto* element = icon->AddComponent<LayoutElement>();
    element->preferredWidth = element->preferredHeight = 96;
    element->flexibleWidth = 0;
    Text* text = Testing::MakeRect(*world, card, "Description")->AddComponent<Text>();
    // Each text is set once, here, so building these strings falls outside the counted frames.
    text->SetText("A long description that wraps over more than one line of the card " + std::to_string(i));
  }
  Engine::GameObject* slots = Testing::MakeRect(*world, canvas, "Slots", {{1, 1}, {1, 1}, {1, 1}, {0, 0}, {300, 0}});
  auto* grid = slots->AddComponent<GridLayoutGroup>();
  grid->constraint = GridConstraint::FixedColumnCount;
  grid->constraintCount = 6;
  grid->cellSize = {48, 48};
  slots->AddComponent<ContentSizeFitter>()->verticalFit = FitMode::PreferredSize;
  // Twelve slots in six fixed columns make two rows (12 / 6) for the fitter to size the grid's
  // height from.
  for (int i = 0; i < 12; ++i) Testing::MakeImage(*world, slots, "Slot");
  auto frame = [&] {
    Step();
    UISystem::Instance().Refresh();
    UISystem::Instance().BuildMeshes();
  };
  // These warm-up frames run the same steps as the counted ones, so first-time layout and list
  // growth are over before the baselines are read.
  for (int i = 0; i < 5; ++i) frame();

  // A layout pass that only reused its memory would also allocate nothing, so the pass count is
  // compared as well: it must not move over the 60 frames.
  const uint64_t passes = LayoutPassCount();
  const uint64_t before = Bench::Allocations();
  for (int i = 0; i < 60; ++i) frame();
  // The difference is taken before the expectations run, so whatever they allocate themselves
  // stays out of the count.
  const uint64_t allocations = Bench::Allocations() - before;
  EXPECT_EQ(LayoutPassCount(), passes);
  EXPECT_EQ(allocations, 0u) << "over 60 settled frames";
}

}  // namespace
