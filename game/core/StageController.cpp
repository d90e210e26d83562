#include "game/core/StageController.h"

#include "engine/scene/CurrentService.h"

namespace Brannoch {

StageController* StageController::Instance() { return Engine::FindCurrentService<StageController>(); }
const StageData* StageController::Stage() { return nullptr; }
int32_t StageController::CurrentStageId() { return 0; }
ExperienceManager* StageController::Experience() { return nullptr; }
StageFieldManager* StageController::FieldManager() { return nullptr; }
CameraManager* StageController::CameraController() { return nullptr; }
Engine::PlayableDirector* StageController::Director() { return nullptr; }
void StageController::ResurrectPlayer() {}
void StageController::ReturnToMainMenu() {}

}  // namespace Brannoch
