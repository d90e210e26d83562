/*
 * Each frame adds real time times speed to a running count and writes its whole part to the
 * sibling Text's maxVisibleCharacters. Restart begins a run from zero; the run ends through
 * Complete, which lifts the limit with -1 and raises onFinished.
 */
#include "engine/ui/TextTyper.h"
#include "engine/ui/Lookup.h"

#include <cmath>

#include "engine/core/Fields.h"
#include "engine/core/GameObject.h"
#include "engine/time/Time.h"
#include "engine/ui/Text.h"

namespace Engine::UI {

void TextTyper::Fields(FieldVisitor& v) {
  v("charactersPerSecond", charactersPerSecond);
  v("playOnEnable", playOnEnable);
}

void TextTyper::OnEnable() {
  if (playOnEnable) Restart();
}

void TextTyper::Show(int count) {
  if (Text* text = Find<Text>(GetGameObject())) text->maxVisibleCharacters = count;
}

void TextTyper::Restart() {
  revealed_ = 0.0;
  typing_ = true;
  Show(0);
}

void TextTyper::Complete() {
  if (!typing_) return;
  // Cleared before the event goes out, so a listener that calls Restart keeps its new run.
  typing_ = false;
  Show(-1);
  onFinished.Raise();
}

void TextTyper::Update() {
  if (!typing_) return;
  Text* text = Find<Text>(GetGameObject());
  if (text == nullptr) return;
  // A zero, negative or broken speed shows everything rather than nothing forever.
  if (!(charactersPerSecond > 0.0f) || !std::isfinite(charactersPerSecond)) {
    Complete();
    return;
  }
  // The fraction carries over between frames: at 40 per second and 0.016 s steps the count goes
  // 0.64, 1.28, 1.92, 2.56, showing 0, 1, 1, 2.
  revealed_ += static_cast<double>(charactersPerSecond) * Time::UnscaledDeltaTime();
  const int total = text->CharacterCount();
  if (revealed_ >= total) {
    Complete();
    return;
  }
  Show(static_cast<int>(revealed_));
}

}  // namespace Engine::UI
