#pragma once
// The persistent root of the game: where process-wide services and the two
// gold records are found, and the flow between the loading screen, the main
// menu and the game scene.
#include <string_view>

#include "engine/core/Behaviour.h"
#include "engine/core/Fields.h"

namespace Brannoch {

namespace Save {
class ISaveManager;
class CurrencySave;
class StageSave;
}  // namespace Save

class GameController : public Engine::Behaviour {
  ENGINE_COMPONENT(GameController)

 public:
  static constexpr std::string_view MAIN_MENU_MUSIC_NAME = "Main Menu Music";

  // The surviving controller of the current world, or null.
  static GameController* Instance();

  void Fields(Engine::FieldVisitor&) override {}

  static Save::ISaveManager* SaveManager();
  static Save::CurrencySave* Gold();      // banked, "gold"
  static Save::CurrencySave* TempGold();  // this run's, "temp_gold"

  // Main menu -> game scene, through the loading screen.
  static void LoadStage();
  // Game scene -> main menu: banks this run's gold and saves at once.
  static void LoadMainMenu();
  static void ChangeMusic(std::string_view musicName);
};

}  // namespace Brannoch
