#include "game/field/StageFieldManager.h"

#include "engine/scene/CurrentService.h"

namespace Brannoch {

StageFieldManager* StageFieldManager::Instance() { return Engine::FindCurrentService<StageFieldManager>(); }

void StageFieldManager::Init(const StageData&, Engine::PlayableDirector*) {}

bool StageFieldManager::ValidatePosition(Engine::Vec2, Engine::Vec2, bool) const { return true; }

}  // namespace Brannoch
