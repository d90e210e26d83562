/*
 * Makes the camera manager known to the registry passed in, but the camera track and its clip to
 * the shared timeline registry.
 */
#include "game/core/CameraTypes.h"

#include "engine/content/TypeRegistry.h"
#include "engine/timeline/TimelineAsset.h"
#include "game/core/CameraManager.h"
#include "game/core/CameraTrack.h"

namespace Brannoch {

void RegisterCameraTypes(Engine::TypeRegistry& registry) {
  registry.RegisterComponent<CameraManager>();
  Engine::TimelineTypes::Instance().RegisterTrack<CameraTrack>();
  Engine::TimelineTypes::Instance().RegisterClip<CameraControl>();
}

}  // namespace Brannoch
