#include "game/ui/TextBindings.h"

#include <string>

#include "engine/core/GameObject.h"
#include "engine/log/Log.h"
#include "engine/ui/FontLibrary.h"
#include "engine/ui/Text.h"
#include "engine/ui/TextTyper.h"
#include "game/services/localization/LocalizedText.h"
#include "game/services/localization/LocalizedTextDisplay.h"

namespace Brannoch::UI {

namespace {

constexpr std::string_view FONT_ROOT = "/usr/share/fonts/";

// A language's face as a UI font name, registered on first use. The chosen
// face comes first, Latin and symbol faces after it for what it lacks. Files
// are relative to the system font folder; a full path inside it is taken too.
std::string FontNameFor(const FontChoice& choice) {
  std::string relative = choice.file;
  if (relative.starts_with(FONT_ROOT)) relative = relative.substr(FONT_ROOT.size());
  if (relative.empty() || relative.front() == '/' || relative.find("..") != std::string::npos) {
    Engine::Log::Write(Engine::LogLevel::Warning, "ui.font_outside_root",
                       "font '" + choice.file + "' is not under " + std::string(FONT_ROOT) + "; the default font is kept");
    return {};
  }
  const std::string name = "lang:" + relative + "#" + std::to_string(choice.face);
  static std::vector<std::string> registered;
  if (std::find(registered.begin(), registered.end(), name) == registered.end()) {
    if (!Engine::UI::FontLibrary::Instance().Register(
            name, {{relative, choice.face}, {"truetype/noto/NotoSans-Regular.ttf", 0}, {"truetype/dejavu/DejaVuSans.ttf", 0}})) {
      return {};
    }
    registered.push_back(name);
  }
  return name;
}

class TextElement final : public ITextElement {
 public:
  Engine::UI::Text* text = nullptr;
  void SetText(const std::string& value) override { text->SetText(value); }
  void SetFont(const FontChoice& font) override {
    const std::string name = FontNameFor(font);
    if (!name.empty()) text->font = name;
  }
  std::string FontName() const override { return text->font; }
  void SetFontName(const std::string& name) override { text->font = name; }
};

class TypingEffect final : public ITypingEffect {
 public:
  Engine::UI::Text* text = nullptr;
  Engine::UI::TextTyper* typer = nullptr;
  void SetFullText(const std::string& value) override {
    text->SetText(value);
    if (typer != nullptr) typer->Restart();
  }
};

}  // namespace

void InstallTextBindings() {
  // The finders' results are used at once by the caller, so one adapter each
  // serves every text. Captureless, so they convert to the plain function pointers.
  LocalizedText::findTextElement = [](Engine::GameObject& object) -> ITextElement* {
    static TextElement element;
    // Its own text, else the first one below it (inactive ones too: a
    // button's label may be hidden while the language changes).
    element.text = object.GetComponentInChildren<Engine::UI::Text>(true);
    return element.text != nullptr ? &element : nullptr;
  };
  LocalizedTextDisplay::findTypingEffect = [](Engine::GameObject& object) -> ITypingEffect* {
    static TypingEffect effect;
    effect.text = object.GetComponent<Engine::UI::Text>();
    effect.typer = object.GetComponent<Engine::UI::TextTyper>();
    return effect.text != nullptr ? &effect : nullptr;
  };
}

}  // namespace Brannoch::UI
