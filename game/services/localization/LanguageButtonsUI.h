#pragma once
// The row of language buttons in the settings: clicking one switches the
// language, relabels every localized text in the loaded scenes and shows the
// chosen button's background as selected.
#include <string>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Event.h"
#include "engine/core/Fields.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"

class LanguageButtonsUI final : public Engine::Behaviour {
  ENGINE_COMPONENT(LanguageButtonsUI)

 public:
  struct LangButton {
    int32_t language = 10;
    Engine::Ref<Engine::UI::Button> button;
    Engine::Ref<Engine::UI::Image> bg;  // background; none: no visuals
    std::string normalSprite;           // sprite names; empty leaves the image unchanged
    std::string selectedSprite;
    void Fields(Engine::FieldVisitor& v) {
      v("language", language);
      v("button", button);
      v("bg", bg);
      v("normalSprite", normalSprite, Engine::AssetNameKind::Sprite);
      v("selectedSprite", selectedSprite, Engine::AssetNameKind::Sprite);
    }
  };

  void Fields(Engine::FieldVisitor& v) override { v("buttons", buttons); }
  std::vector<LangButton> buttons;

  void Start() override;
  void OnDestroy() override;
  void Select(int32_t language);
  void UpdateVisuals();

 private:
  struct Subscription {
    Engine::Ref<Engine::UI::Button> button;
    Engine::EventHandle handle;
  };
  std::vector<Subscription> subscriptions_;
};
