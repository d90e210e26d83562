/*
 * Connects each authored button to its language code and keeps the row's look in step with the
 * current language. Start subscribes to the clicks and OnDestroy removes those same handlers.
 * Select changes the language, refreshes the localized texts of the world and then redraws the
 * row.
 */
#include "game/services/localization/LanguageButtonsUI.h"

#include "engine/scene/World.h"
#include "game/services/audio/AudioManager.h"
#include "game/services/localization/LocalizationManager.h"
#include "game/services/localization/LocalizedText.h"

void LanguageButtonsUI::Start() {
  for (const LangButton& b : buttons) {
    Engine::UI::Button* button = b.button.Get();
    if (button == nullptr) continue;
    // The handler keeps its own copy of the code, as the loop's entry must not be referenced once
    // Start has returned.
    const int32_t language = b.language;
    subscriptions_.push_back({button, button->onClick.Add([this, language] { Select(language); })});
  }
  UpdateVisuals();
}

void LanguageButtonsUI::OnDestroy() {
  // The buttons may outlive this row (a shared window); they must not call into it.
  for (Subscription& s : subscriptions_) {
    if (Engine::UI::Button* button = s.button.Get()) button->onClick.Remove(s.handle);
  }
  subscriptions_.clear();
}

void LanguageButtonsUI::Select(int32_t language) {
  Engine::World* live = GetWorld();
  if (live == nullptr) return;  // not in a running scene: nothing to relabel
  Engine::World& world = *live;
  if (auto* audio = world.Services().Get<Brannoch::Audio::AudioManager>()) {
    audio->PlaySound(Brannoch::Audio::AudioManager::BUTTON_CLICK_HASH);
  }
  // Must come before the refresh below, since the texts look up their words in the manager's
  // current table.
  if (auto* localization = world.Services().Get<LocalizationManager>()) localization->SetLanguage(language);
  // Plain and typing texts alike show the new language at once.
  std::vector<LocalizedTextBase*> texts;
  world.FindObjectsOfType(texts);
  for (LocalizedTextBase* text : texts) text->Refresh();
  UpdateVisuals();
}

void LanguageButtonsUI::UpdateVisuals() {
  const Engine::World* world = GetWorld();
  const LocalizationManager* localization = world != nullptr ? world->Services().Get<LocalizationManager>() : nullptr;
  // Without a manager the row marks code 10 as current, the same code a button entry has by
  // default.
  const int32_t current = localization != nullptr ? localization->CurrentLanguage() : 10;
  for (const LangButton& b : buttons) {
    Engine::UI::Image* bg = b.bg.Get();
    if (bg == nullptr) continue;
    const std::string& sprite = b.language == current ? b.selectedSprite : b.normalSprite;
    if (!sprite.empty()) bg->sprite = sprite;
  }
}
