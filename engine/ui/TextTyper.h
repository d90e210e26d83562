#pragma once
// Reveals the Text beside it a few characters at a time, on real time, so a
// dialog types itself out even while the game is stopped. A submit or tap
// usually calls Complete() to show the rest at once.
#include "engine/core/Behaviour.h"
#include "engine/core/Event.h"

namespace Engine::UI {

class TextTyper final : public Behaviour {
  ENGINE_COMPONENT(TextTyper)

 public:
  float charactersPerSecond = 40.0f;
  bool playOnEnable = true;
  Event<> onFinished;

  // Starts again from the first character (after SetText, say).
  void Restart();
  void Complete();
  bool IsTyping() const { return typing_; }

  void OnEnable() override;
  void Update() override;
  void Fields(FieldVisitor& v) override;

 private:
  void Show(int count);
  bool typing_ = false;
  double revealed_ = 0.0;
};

}  // namespace Engine::UI
