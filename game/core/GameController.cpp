#include "game/core/GameController.h"

#include "engine/scene/CurrentService.h"

namespace Brannoch {

GameController* GameController::Instance() { return Engine::FindCurrentService<GameController>(); }
Save::ISaveManager* GameController::SaveManager() { return nullptr; }
Save::CurrencySave* GameController::Gold() { return nullptr; }
Save::CurrencySave* GameController::TempGold() { return nullptr; }
void GameController::LoadStage() {}
void GameController::LoadMainMenu() {}
void GameController::ChangeMusic(std::string_view) {}

}  // namespace Brannoch
