/*
 * Enters the UI's font table as an asset type and its components as component types in the
 * registry the caller passes in. Nothing here keeps state.
 */
#include "engine/ui/UITypes.h"

#include "engine/content/TypeRegistry.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/ContentSizeFitter.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/FontTable.h"
#include "engine/ui/GridLayoutGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/LayoutElement.h"
#include "engine/ui/LinearLayoutGroup.h"
#include "engine/ui/RectMask.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/SafeArea.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/SizeLimit.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "engine/ui/TextTyper.h"
#include "engine/ui/Toggle.h"
#include "engine/ui/UIParticleSystem.h"

namespace Engine::UI {

// Each class is named as a template argument, so its header has to be included above; a new
// component needs both the include and a line here. The horizontal and vertical layout groups are
// two registrations that share the linear layout header. FontTable goes through RegisterAsset
// because it is an asset and not a component that sits on an object.
void RegisterUITypes(TypeRegistry& registry) {
  registry.RegisterAsset<FontTable>();
  registry.RegisterComponent<RectTransform>();
  registry.RegisterComponent<Canvas>();
  registry.RegisterComponent<CanvasScaler>();
  registry.RegisterComponent<CanvasGroup>();
  registry.RegisterComponent<SafeArea>();
  registry.RegisterComponent<SizeLimit>();
  registry.RegisterComponent<Image>();
  registry.RegisterComponent<RectMask>();
  registry.RegisterComponent<UIParticleSystem>();
  registry.RegisterComponent<Text>();
  registry.RegisterComponent<TextTyper>();
  registry.RegisterComponent<EventSystem>();
  registry.RegisterComponent<Button>();
  registry.RegisterComponent<Toggle>();
  registry.RegisterComponent<Slider>();
  registry.RegisterComponent<ScrollRect>();
  registry.RegisterComponent<HorizontalLayoutGroup>();
  registry.RegisterComponent<VerticalLayoutGroup>();
  registry.RegisterComponent<GridLayoutGroup>();
  registry.RegisterComponent<LayoutElement>();
  registry.RegisterComponent<ContentSizeFitter>();
}

}  // namespace Engine::UI
