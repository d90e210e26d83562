// Each world has a UI of its own: two worlds with a button at the same place
// each take only their own clicks, and one world destroyed leaves the
// other's UI working.
#include <algorithm>
#include <memory>

#include "engine/content/AssetStore.h"
#include "engine/ui/Button.h"
#include "engine/ui/EventSystem.h"
#include "tests/fixtures/UIKit.h"
#include "tests/fixtures/WorldFixture.h"

namespace {

using Engine::Vec2;
using Engine::World;
using namespace Engine::UI;

// One world's UI: a full-screen canvas, an event system on its own scripted
// input, and a button whose clicks are counted.
struct ClickableUI {
  explicit ClickableUI(World& world) : world(world) {
    GameObject* canvas = Testing::MakeCanvas(world);
    Image* image = Testing::MakeImage(world, canvas, "Button", {{0, 0}, {0, 0}, {0, 0}, BUTTON_AT, {100, 40}});
    button = image->GetGameObject().AddComponent<Button>();
    button->targetGraphic = image;
    button->onClick.Add([this] { ++clicks; });
    events = world.CreateGameObject("EventSystem")->AddComponent<EventSystem>();
    events->SetInput(&input);
  }
  // Destroyed before its world, while the event system still reads the input.
  ~ClickableUI() { events->SetInput(nullptr); }
  ClickableUI(const ClickableUI&) = delete;
  ClickableUI& operator=(const ClickableUI&) = delete;
  using GameObject = Engine::GameObject;
  static constexpr Vec2 BUTTON_AT{200, 300};
  static constexpr Vec2 INSIDE{250, 320};

  World& world;
  ScriptedUIInput input;
  Button* button = nullptr;
  EventSystem* events = nullptr;
  int clicks = 0;
};

class UIWorldsTest : public Testing::WorldTest {
 protected:
  UIWorldsTest() { Screen::Set({1280, 720}); }
  // Fresh worlds, each with its UI; the fixture's world is the older one.
  void MakeWorlds() {
    mine.reset();
    theirs.reset();
    world = std::make_unique<World>();
    other = std::make_unique<World>();
    mine = std::make_unique<ClickableUI>(*world);
    theirs = std::make_unique<ClickableUI>(*other);
  }
  ~UIWorldsTest() override {
    mine.reset();
    theirs.reset();
    other.reset();
  }
  void FrameBoth() {
    if (world) world->Frame(1.0f / 60.0f);
    if (other) other->Frame(1.0f / 60.0f);
  }
  // A press and release through `ui`'s input, both worlds stepping each frame.
  void Click(ClickableUI& ui) {
    ui.input.Mouse(ClickableUI::INSIDE, true);
    FrameBoth();
    ui.input.Mouse(ClickableUI::INSIDE, false);
    FrameBoth();
  }

  std::unique_ptr<World> other;
  std::unique_ptr<ClickableUI> mine;
  std::unique_ptr<ClickableUI> theirs;
};

TEST_F(UIWorldsTest, AClickReachesOnlyItsOwnWorld) {
  MakeWorlds();
  FrameBoth();
  // The other world's canvas was enabled last and would be hit first if the
  // two UIs were one list.
  Click(*mine);
  EXPECT_EQ(mine->clicks, 1);
  EXPECT_EQ(theirs->clicks, 0);
  Click(*theirs);
  EXPECT_EQ(mine->clicks, 1);
  EXPECT_EQ(theirs->clicks, 1);

  EXPECT_EQ(UISystem::For(*world).Canvases().size(), 1u);
  EXPECT_EQ(UISystem::For(*other).Canvases().size(), 1u);
  UISystem::For(*world).Refresh();
  ASSERT_EQ(UISystem::For(*world).SortedCanvases().size(), 1u);
  EXPECT_EQ(UISystem::For(*world).SortedCanvases()[0]->canvas->GetWorld(), world.get());
}

TEST_F(UIWorldsTest, DestroyingOneWorldLeavesTheOthersUIWorking) {
  struct Case {
    const char* name;
    bool destroyOlder;
  };
  for (const Case c : {Case{"the older world dies", true}, Case{"the newer world dies", false}}) {
    SCOPED_TRACE(c.name);
    MakeWorlds();
    FrameBoth();
    std::unique_ptr<ClickableUI>& survivor = c.destroyOlder ? theirs : mine;
    if (c.destroyOlder) {
      mine.reset();
      world.reset();
    } else {
      theirs.reset();
      other.reset();
    }
    FrameBoth();
    Click(*survivor);
    EXPECT_EQ(survivor->clicks, 1);
    std::vector<RaycastHit> hits;
    ASSERT_EQ(UISystem::For(survivor->world).Raycast(ClickableUI::INSIDE, hits), 1u);
    EXPECT_EQ(hits[0].gameObject, &survivor->button->GetGameObject());
    survivor.reset();
  }
  world = std::make_unique<World>();  // the fixture's destructor expects one
}

}  // namespace

namespace {

// A live button moved under a template leaves every world's scene; disabling
// it then must still take it off the list of the world it joined, not read a
// world it no longer has.
TEST_F(UIWorldsTest, AButtonMovedOutOfItsWorldLeavesTheListItJoined) {
  ClickableUI ui(*world);
  Engine::GameObject* original = world->Assets().LoadTemplate("templates/lone.json");
  ASSERT_NE(original, nullptr);
  ASSERT_NE(std::find(Selectable::AllIn(*world).begin(), Selectable::AllIn(*world).end(), ui.button),
            Selectable::AllIn(*world).end());
  Engine::GameObject& moved = ui.button->GetGameObject();
  moved.GetTransform().SetParent(&original->GetTransform());
  ui.button->SetEnabled(false);
  const auto& listed = Selectable::AllIn(*world);
  EXPECT_EQ(std::find(listed.begin(), listed.end(), ui.button), listed.end());
  ui.events->SetEnabled(false);
  EXPECT_NE(world->Services().Get<EventSystem>(), ui.events);
}

}  // namespace
