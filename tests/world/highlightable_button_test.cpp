// The selection arrows follow the focus from button to button, stay with
// the focused one when another goes away, and move with a button that moves.
#include "engine/ui/Button.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UIScreen.h"
#include "game/services/input/HighlightsParentBehavior.h"
#include "game/services/input/IInputManager.h"
#include "game/ui/HighlightableButtonUI.h"
#include "tests/fixtures/UIKit.h"
#include "tests/fixtures/WorldFixture.h"

namespace {

using Brannoch::Input::HighlightsParentBehavior;
using Brannoch::UI::HighlightableButtonUI;

// The input service as far as the arrows need it.
class InputStandIn final : public Brannoch::Input::IInputManager {
 public:
  // Filled in by the test fixture once the arrows exist, and handed out through Highlights().
  HighlightsParentBehavior* highlights = nullptr;
  Brannoch::Input::InputType ActiveInput() const override { return Brannoch::Input::InputType::Keyboard; }
  Engine::InputActionAsset* InputAsset() const override { return nullptr; }
  Engine::Vec2 MovementValue() const override { return {}; }
  HighlightsParentBehavior* Highlights() const override { return highlights; }
  // The callback is dropped and an empty handle returned, so a change of input device is never
  // reported to anyone.
  Engine::EventHandle AddOnInputChanged(
      std::function<void(Brannoch::Input::InputType, Brannoch::Input::InputType)>) override {
    return {};
  }
  void RemoveOnInputChanged(Engine::EventHandle) override {}
  void RegisterJoystick(Brannoch::UI::JoystickBehavior*) override {}
  void RemoveJoystick() override {}
};

// A canvas with the arrows on it, an event system and the input service through which the buttons
// reach the arrows. Tests move the focus with Select and read from the arrows which button they
// are on.
class HighlightableButtonTest : public Testing::WorldTest {
 protected:
  HighlightableButtonTest() {
    // The default input is shared by the whole process and points at a member of this fixture. It
    // is set before the event system is made and cleared in the destructor, so the next test does
    // not find a dead pointer.
    Engine::UI::EventSystem::SetDefaultInput(&uiInput);
    Make("EventSystem")->AddComponent<Engine::UI::EventSystem>();
    Engine::UI::Screen::Set({1280, 720});
    canvas = Testing::MakeCanvas(*world, "Canvas");
    input.highlights = Testing::MakeRect(*world, canvas, "Arrows", {})->AddComponent<HighlightsParentBehavior>();
    world->Services().Register<Brannoch::Input::IInputManager>(input);
  }
  ~HighlightableButtonTest() override { Engine::UI::EventSystem::SetDefaultInput(nullptr); }
  // Returns the Button and not the highlight component, since the tests steer everything through
  // it: focus, position and being switched on or off.
  Engine::UI::Button* MakeButton(const std::string& name, Engine::Vec2 at) {
    Engine::GameObject* object = Testing::MakeRect(*world, canvas, name, {.position = at, .size = {200, 80}});
    auto* button = object->AddComponent<Engine::UI::Button>();
    object->AddComponent<HighlightableButtonUI>();
    return button;
  }
  Engine::GameObject* Highlighted() const { return input.highlights->HighlightedButton(); }

  Engine::UI::ScriptedUIInput uiInput;
  InputStandIn input;
  Engine::GameObject* canvas = nullptr;
};

TEST_F(HighlightableButtonTest, TheArrowsFollowTheFocusAndTheButtonTheyAreOn) {
  Engine::UI::Button* first = MakeButton("First", {0, 100});
  Engine::UI::Button* second = MakeButton("Second", {0, -100});
  // Gives the new buttons a frame to start before the first one is focused.
  Step();
  first->Select();
  EXPECT_EQ(Highlighted(), &first->GetGameObject());
  second->Select();
  EXPECT_EQ(Highlighted(), &second->GetGameObject());
  // Losing the focus has to clear the first button's own flag too, not just move the arrows.
  EXPECT_FALSE(first->GetGameObject().GetComponent<HighlightableButtonUI>()->IsHighlighted());

  first->GetGameObject().SetActive(false);  // another button going away leaves the arrows be
  EXPECT_EQ(Highlighted(), &second->GetGameObject());

  Step();
  // World position, taken after a step so that the arrows have settled on the second button.
  const Engine::Vec3 before = input.highlights->LeftArrow()->GetTransform().Position();
  // The button drops by 200, from -100 to -300. The check asks for more than 100, well clear of
  // any small shift of the arrows.
  second->Rect()->SetAnchoredPosition({0, -300});  // a sliding window
  Step(2);
  const Engine::Vec3 after = input.highlights->LeftArrow()->GetTransform().Position();
  EXPECT_LT(after.y, before.y - 100.0f) << "the arrows moved with their button";

  // Only the Button component is switched off and its object stays active, so this is a different
  // way out than the SetActive(false) above.
  second->SetEnabled(false);
  EXPECT_EQ(Highlighted(), nullptr) << "a switched-off button gives its arrows back";
}

}  // namespace
