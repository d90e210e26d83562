#pragma once
// A main-menu button that opens one of the shop windows (upgrades or
// characters) and brings the player back to it when the window's back
// button is pressed. While the window is open the objects listed in
// `hideWhileOpen` (the lobby and the menu's own buttons) are hidden, so no
// control behind the window takes a key or the "Back" action.
//
// This is the whole of the menu's part in the shop windows; a main menu that
// drives its windows itself calls their Init, Open and Close instead.
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Event.h"
#include "engine/core/Fields.h"
#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "engine/ui/Button.h"
#include "game/meta/CharactersWindowBehavior.h"
#include "game/meta/UpgradesWindowBehavior.h"

namespace Brannoch::UI {

class MenuWindowLinkBehavior final : public Engine::Behaviour {
  ENGINE_COMPONENT(MenuWindowLinkBehavior)

 public:
  // Authored: the button, and one of the two windows.
  Engine::Ref<Engine::UI::Button> openButton;
  Engine::Ref<Upgrades::UI::UpgradesWindowBehavior> upgradesWindow;
  Engine::Ref<CharactersWindowBehavior> charactersWindow;
  std::vector<Engine::Ref<Engine::GameObject>> hideWhileOpen;
  bool openOnStart = false;  // the window's showcase scene opens it at once

  void Fields(Engine::FieldVisitor& v) override {
    v("openButton", openButton);
    v("upgradesWindow", upgradesWindow);
    v("charactersWindow", charactersWindow);
    v("hideWhileOpen", hideWhileOpen);
    v("openOnStart", openOnStart);
  }

  void OpenWindow();
  void CloseWindow();

  void Start() override;
  void OnDestroy() override;

 private:
  Engine::EventHandle clickHandle_{};
};

}  // namespace Brannoch::UI
