#include "game/player/ExperienceManager.h"

#include "engine/scene/CurrentService.h"

namespace Brannoch {

ExperienceManager* ExperienceManager::Instance() { return Engine::FindCurrentService<ExperienceManager>(); }
void ExperienceManager::Init(const PresetData*) {}
void ExperienceManager::AddXP(float) {}

}  // namespace Brannoch
