#include "game/core/CameraManager.h"

#include "engine/scene/CurrentService.h"

namespace Brannoch {

CameraManager* CameraManager::Instance() { return Engine::FindCurrentService<CameraManager>(); }
void CameraManager::Init(const StageData&) {}
void CameraManager::SetSize(float) {}
float CameraManager::HalfHeight() { return 0.0f; }
float CameraManager::HalfWidth() { return 0.0f; }
Engine::Vec2 CameraManager::Position() { return {}; }
Engine::Vec2 CameraManager::GetPointInsideCamera(float) { return {}; }
Engine::Vec2 CameraManager::GetRandomPointOutsideCamera(float) { return {}; }

}  // namespace Brannoch
