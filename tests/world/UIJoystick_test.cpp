// The touch stick fed by the event system: a finger down on the touch area
// brings the stick under it, a drag gives the value past the dead zone and
// moves the knob, lifting the finger puts it back.
#include <cmath>

#include "engine/content/AssetStore.h"
#include "engine/device/DeviceInfo.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/EventSystem.h"
#include "game/services/input/JoystickBehavior.h"
#include "tests/fixtures/UIKit.h"
#include "tests/fixtures/WorldFixture.h"

namespace {

using Brannoch::UI::JoystickBehavior;
using Engine::Vec2;
using namespace Engine::UI;

// Drives the stick through the event system with a scripted pointer instead of calling its
// handlers. The constructor builds a canvas, a touch area, a background and a knob, wires them
// into the stick and steps one frame so that its start-up has run before a test begins. From there
// Finger and Lift feed one pointer a frame at a time, and the tests read the results back from the
// stick's value, its rects and its alphas. A second fixture repeats the drag on the stick loaded
// from the content template, where the wiring comes from the file. Screen size and the touch
// override are global, so they are put back afterwards.
class UIJoystickTest : public Testing::WorldTest {
 protected:
  // The touch override comes first because a stick refuses to be enabled on a device without
  // touch, as the disabled-stick test shows. The screen is sized before the canvas is made, so
  // positions in the tests are pixels of a 1280 by 720 screen.
  UIJoystickTest() {
    Engine::Device::OverrideUsesTouchInterface(true);
    Screen::Set({1280, 720});
    canvas = Testing::MakeCanvas(*world);
    events = world->CreateGameObject("EventSystem")->AddComponent<EventSystem>();
    events->SetInput(&input);
    // The left half of the screen takes touches; the stick rests near its corner.
    Image* areaImage = Testing::MakeImage(*world, canvas, "TouchArea", {{0, 0}, {0.5f, 1}, {0.5f, 0.5f}, {0, 0}, {0, 0}});
    areaImage->color.a = 0.0f;
    Engine::GameObject* area = &areaImage->GetGameObject();
    // The group sits on the parent of background and knob, so its alpha covers both at once, apart
    // from the images' own colour alphas.
    group = area->AddComponent<CanvasGroup>();
    // Anchored 200, 200 from the corner of the area, which is the rest position the tests expect
    // back. The size of 240 gives a half size of 120 pixels, the distance at which the value
    // reaches 1.
    background = Testing::MakeImage(*world, area, "Background", {{0, 0}, {0, 0}, {0, 0}, {200, 200}, {240, 240}});
    handle = Testing::MakeImage(*world, &background->GetGameObject(), "Handle", {{0, 0}, {0, 0}, {0, 0}, {0, 0}, {100, 100}});
    stick = area->AddComponent<JoystickBehavior>();
    stick->deadZone = 0.2f;
    stick->canvasGroup = group;
    stick->backgroundImage = background;
    stick->handleImage = handle;
    stick->backgroundRectTransform = background->GetGameObject().GetComponent<RectTransform>();
    stick->handleRectTransform = handle->GetGameObject().GetComponent<RectTransform>();
    Step();  // Start: pivots fixed, rest position remembered
  }
  ~UIJoystickTest() override {
    Screen::Set({1280, 720});
    Engine::Device::OverrideUsesTouchInterface(std::nullopt);
  }
  // Reports a single pointer with a fixed id, so successive calls read as one finger moving, and
  // runs one frame for the event system to see it.
  void Finger(Vec2 at, bool down) {
    input.pointers.assign(1, PointerInput{1, at, down, true});
    Step();
  }
  // The release is reported where the finger last was, so it adds no movement of its own. A second
  // frame then runs with no pointer at all, so the next Finger call starts a new touch.
  void Lift() {
    Finger(input.pointers.empty() ? Vec2{} : input.pointers[0].position, false);
    input.pointers.clear();
    Step();
  }
  // Taken from the bounds rather than the anchored position, so the result does not depend on the
  // pivot, which start-up changes.
  Vec2 BackgroundCentre() {
    const Engine::Rect r = stick->backgroundRectTransform->WorldBounds();
    return {r.x + r.width / 2, r.y + r.height / 2};
  }
  static float Length(Vec2 v) { return std::sqrt(v.x * v.x + v.y * v.y); }

  ScriptedUIInput input;
  Engine::GameObject* canvas = nullptr;
  EventSystem* events = nullptr;
  CanvasGroup* group = nullptr;
  Image* background = nullptr;
  Image* handle = nullptr;
  JoystickBehavior* stick = nullptr;
};

TEST_F(UIJoystickTest, TheStickComesUpUnderTheFingerAndGoesBackWhenLifted) {
  const Vec2 rest = stick->DefaultAnchoredPosition();
  EXPECT_NEAR(rest.x, 200.0f, 1e-3f);
  EXPECT_NEAR(rest.y, 200.0f, 1e-3f);
  int used = 0;
  stick->OnBeingUsed.Add([&used] { ++used; });

  Finger({400, 300}, true);
  EXPECT_TRUE(stick->IsBeingUsed());
  EXPECT_EQ(used, 1);
  const Vec2 centre = BackgroundCentre();
  EXPECT_NEAR(centre.x, 400.0f, 0.01f);
  EXPECT_NEAR(centre.y, 300.0f, 0.01f);
  EXPECT_NEAR(Length(stick->Value()), 0.0f, 1e-5f);

  // 420 - 300 = 120 pixels, exactly the half size, so the value is 1 without any clamping.
  Finger({400, 420}, true);  // straight up to the rim
  EXPECT_NEAR(stick->Value().x, 0.0f, 1e-4f);
  EXPECT_NEAR(stick->Value().y, 1.0f, 1e-4f);
  // The knob's position counts from the middle of the background, so it equals the drag offset
  // here and is zero again after the lift.
  const Vec2 knob = stick->handleRectTransform->AnchoredPosition();
  EXPECT_NEAR(knob.x, 0.0f, 1e-3f);
  EXPECT_NEAR(knob.y, 120.0f, 1e-3f) << "the knob sits on the rim";

  Lift();
  EXPECT_FALSE(stick->IsBeingUsed());
  EXPECT_NEAR(Length(stick->Value()), 0.0f, 1e-5f);
  EXPECT_NEAR(stick->backgroundRectTransform->AnchoredPosition().x, 200.0f, 1e-3f);
  EXPECT_NEAR(stick->handleRectTransform->AnchoredPosition().y, 0.0f, 1e-3f);
}

TEST_F(UIJoystickTest, DragDistancesGiveTheDeadZoneAndTheScaledValue) {
  struct Case {
    const char* name;
    Vec2 offset;  // from where the finger went down, pixels (half size 120)
    // Expected length of the value: the distance over 120, less the dead zone of 0.2, stretched
    // over the remaining 0.8 and held between 0 and 1. For 72 pixels that is (0.6 - 0.2) / 0.8 =
    // 0.5.
    float length;
  };
  const Case cases[] = {
      {"inside the dead zone (10 %)", {12, 0}, 0.0f},
      {"halfway between dead zone and rim", {0, -72}, 0.5f},
      {"on the rim", {-120, 0}, 1.0f},
      {"far beyond the rim", {300, 300}, 1.0f},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Finger({400, 300}, true);
    // Past the drag threshold first, so the event system reports the drag.
    Finger({400 + 50, 300}, true);
    // The 50 pixel step before this one already gives a value of about 0.27, so the 12 pixel case
    // must bring it back to zero and cannot pass merely because no drag was reported.
    Finger({400 + c.offset.x, 300 + c.offset.y}, true);
    EXPECT_NEAR(Length(stick->Value()), c.length, 1e-4f);
    // A zero value has no direction, and dividing by its length would divide by zero.
    if (c.length > 0.0f) {
      const Vec2 v = stick->Value();
      const float o = Length(c.offset);
      EXPECT_NEAR(v.x / c.length, c.offset.x / o, 1e-4f) << "the value points where the finger went";
      EXPECT_NEAR(v.y / c.length, c.offset.y / o, 1e-4f);
    }
    Lift();
  }
}

TEST_F(UIJoystickTest, ADisabledStickIgnoresTouchesAndIsInvisible) {
  stick->Disable();
  EXPECT_FLOAT_EQ(group->alpha, 0.0f);
  Finger({400, 300}, true);
  Finger({400, 420}, true);
  EXPECT_FALSE(stick->IsBeingUsed());
  EXPECT_NEAR(Length(stick->Value()), 0.0f, 1e-5f);
  Lift();

  stick->Enable();
  EXPECT_FLOAT_EQ(group->alpha, 1.0f);
  // Hide and Show work on the colour alpha of the two images, while Disable and Enable work on the
  // alpha of the group.
  stick->Hide();
  EXPECT_FLOAT_EQ(background->color.a, 0.0f);
  EXPECT_FLOAT_EQ(handle->color.a, 0.0f);
  stick->Show();
  EXPECT_FLOAT_EQ(handle->color.a, 1.0f);

  // A desktop never brings the stick up, even when asked to.
  Engine::Device::OverrideUsesTouchInterface(false);
  stick->Enable();
  EXPECT_FALSE(stick->IsEnabled());
  Finger({400, 300}, true);
  EXPECT_FALSE(stick->IsBeingUsed());
  Lift();
}

TEST_F(UIJoystickTest, ATouchOutsideTheAreaLeavesTheStickAlone) {
  // The area ends at x = 640, half of 1280, so neither the press nor the 200 pixel move after it
  // starts on the stick.
  Finger({1000, 300}, true);  // the right half of the screen
  Finger({1000, 500}, true);
  EXPECT_FALSE(stick->IsBeingUsed());
  EXPECT_NEAR(stick->backgroundRectTransform->AnchoredPosition().x, 200.0f, 1e-3f);
  Lift();
}

}  // namespace

namespace {

class UIJoystickTemplateTest : public Testing::WorldTest {};

TEST_F(UIJoystickTemplateTest, TheAuthoredStickIsWiredAndFollowsAFinger) {
  Engine::Device::OverrideUsesTouchInterface(true);
  Screen::Set({1920, 1080});
  world->SetContentRoot(BRANNOCH_CONTENT_DIR);
  ScriptedUIInput input;
  world->CreateGameObject("EventSystem")->AddComponent<EventSystem>()->SetInput(&input);
  Engine::GameObject* original = world->Assets().LoadTemplate("templates/ui/joystick.json");
  ASSERT_NE(original, nullptr);
  world->Instantiate(*original);
  Step();
  // The stick registers itself as the instance, so the test needs no path into the template to
  // find it.
  JoystickBehavior* stick = JoystickBehavior::Instance;
  ASSERT_NE(stick, nullptr);
  ASSERT_NE(stick->canvasGroup.Get(), nullptr);
  ASSERT_NE(stick->backgroundRectTransform.Get(), nullptr);
  ASSERT_NE(stick->handleRectTransform.Get(), nullptr);
  EXPECT_EQ(stick->backgroundImage->sprite, "ui_stick_base");
  EXPECT_EQ(stick->handleImage->sprite, "ui_stick_knob");

  // Measured rather than written down, because the template and its canvas decide the size on this
  // screen.
  const float half = stick->backgroundRectTransform->WorldBounds().width / 2;
  // One frame each for the press, a short move of 30 pixels and a move of a whole stick width,
  // twice the distance to the rim, so the value has to be clamped to -1.
  for (Vec2 at : {Vec2{500, 400}, Vec2{500, 400 - 30}, Vec2{500, 400 - 2 * half}}) {
    input.pointers.assign(1, PointerInput{1, at, true, true});
    Step();
  }
  EXPECT_NEAR(stick->Value().x, 0.0f, 1e-4f);
  EXPECT_NEAR(stick->Value().y, -1.0f, 1e-4f) << "a drag down past the rim";
  input.pointers.assign(1, PointerInput{1, {500, 0}, false, true});
  Step();
  EXPECT_FALSE(stick->IsBeingUsed());
  Engine::Device::OverrideUsesTouchInterface(std::nullopt);
  Screen::Set({1280, 720});
}

}  // namespace
