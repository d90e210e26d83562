#include "engine/ui/UITypes.h"

#include "engine/content/TypeRegistry.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectMask.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/SafeArea.h"

namespace Engine::UI {

void RegisterUITypes(TypeRegistry& registry) {
  registry.RegisterComponent<RectTransform>();
  registry.RegisterComponent<Canvas>();
  registry.RegisterComponent<CanvasScaler>();
  registry.RegisterComponent<CanvasGroup>();
  registry.RegisterComponent<SafeArea>();
  registry.RegisterComponent<Image>();
  registry.RegisterComponent<RectMask>();
}

}  // namespace Engine::UI
