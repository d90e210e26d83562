#pragma once
// A localized text revealed letter by letter: the looked-up text goes into
// the typing effect's full text, which then shows it.
#include <string>

#include "engine/core/Behaviour.h"
#include "game/services/localization/LocalizedText.h"

namespace Brannoch {

class ITypingEffect {
 public:
  virtual ~ITypingEffect() = default;
  virtual void SetFullText(const std::string& text) = 0;
};

class LocalizedTextDisplay final : public LocalizedTextBase {
  ENGINE_COMPONENT(LocalizedTextDisplay)

 public:
  static constexpr std::string_view PLAYER_PREFS_LANG_KEY = "language";
  // Finds the typing effect of an object; a fixed binding installed with the
  // game's types, process-wide for the same reason as findTextElement.
  using TypingEffectFinder = ITypingEffect* (*)(Engine::GameObject& object);
  static TypingEffectFinder findTypingEffect;

  void Refresh() override;
};

}  // namespace Brannoch
