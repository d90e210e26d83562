#pragma once
// The row of language buttons in the settings: choosing one switches the
// language, relabels every localized text in the loaded scenes and marks the
// chosen button. The UI layer calls Select from each button's click.
#include <string>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Fields.h"

class LanguageButtonsUI final : public Engine::Behaviour {
  ENGINE_COMPONENT(LanguageButtonsUI)

 public:
  struct LangButton {
    int32_t language = 10;
    std::string normalSprite;    // sprite paths; empty leaves the image unchanged
    std::string selectedSprite;
    std::string shownSprite;     // what the button's background shows now
    void Fields(Engine::FieldVisitor& v) {
      v("language", language);
      v("normalSprite", normalSprite);
      v("selectedSprite", selectedSprite);
    }
  };

  void Fields(Engine::FieldVisitor& v) override { v("buttons", buttons); }
  std::vector<LangButton> buttons;

  void Start() override { UpdateVisuals(); }
  void Select(int32_t language);
  void UpdateVisuals();
};
