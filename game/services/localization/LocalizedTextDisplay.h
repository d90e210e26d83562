#pragma once
// A localized text revealed letter by letter: the looked-up text goes into
// the typing effect's full text, which then shows it.
#include <functional>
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
  static std::function<ITypingEffect*(Engine::GameObject&)> findTypingEffect;

  void Refresh() override;
};

}  // namespace Brannoch
