/*
 * Shared helpers for the menu windows; each looks up its service at the moment of the call and
 * does nothing, or returns false, when it is absent. A window marks its gate when it shows and
 * asks the gate from Update, and the frame check comes before the input asset is searched.
 */
#include "game/menus/MenuKit.h"

#include "engine/core/GameObject.h"
#include "engine/input/InputActions.h"
#include "engine/scene/World.h"
#include "engine/time/Time.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Selectable.h"
#include "game/services/audio/AudioManager.h"
#include "game/services/input/InputManager.h"

namespace Brannoch::UI {

void PlayButtonClick() {
  if (Audio::AudioManager* audio = Audio::AudioManager::instance)
    audio->PlaySound(Audio::AudioManager::BUTTON_CLICK_HASH);
}

void FocusControl(Engine::UI::Selectable* selectable) {
  if (selectable == nullptr || !selectable->GetGameObject().ActiveInHierarchy()) return;
  if (Engine::UI::EventSystem* events = Engine::UI::EventSystem::Current()) events->SetSelected(selectable);
}

bool UIActionPerformed(const Engine::World& world, std::string_view actionPath) {
  const auto* input = world.Services().Get<Input::InputManager>();
  if (input == nullptr || input->InputAsset() == nullptr) return false;
  const Engine::InputAction* action = input->InputAsset()->FindAction(actionPath);
  return action != nullptr && action->WasPerformedThisFrame();
}

void MenuActionGate::Opened() {
  openedFrame_ = Engine::Time::FrameCount();
}

bool MenuActionGate::Performed(const Engine::World& world, std::string_view actionPath) const {
  // A gate opened in frame 120 refuses the whole of frame 120 and passes actions from 121. One
  // never opened still holds UINT64_MAX, so it blocks nothing.
  if (Engine::Time::FrameCount() == openedFrame_) return false;
  return UIActionPerformed(world, actionPath);
}

}  // namespace Brannoch::UI
