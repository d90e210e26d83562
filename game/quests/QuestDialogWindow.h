#pragma once
// The quest's story, shown when the scroll is picked up: the game stands
// still (a hold on the time scale, like every window that stops the run),
// the story types itself out on real time, a tap on the panel shows the
// rest at once, Accept starts the rescue and Close leaves it for good.
#include <functional>
#include <string>

#include "engine/core/Behaviour.h"
#include "engine/core/Event.h"
#include "engine/core/Fields.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"
#include "engine/ui/TextTyper.h"
#include "game/quests/IQuestWidgets.h"

namespace Game::Quests {

class QuestDialogWindow final : public Engine::Behaviour, public IQuestDialog {
  ENGINE_COMPONENT(QuestDialogWindow)

 public:
  // Authored.
  Engine::Ref<Engine::GameObject> root;  // the panel, shown while open
  Engine::Ref<Engine::UI::Text> titleText;
  Engine::Ref<Engine::UI::Text> bodyText;
  Engine::Ref<Engine::UI::TextTyper> bodyTyper;
  float charDelay = 0.03f;  // real seconds per character
  Engine::Ref<Engine::UI::Button> acceptButton;
  Engine::Ref<Engine::UI::Button> closeButton;
  Engine::Ref<Engine::UI::Button> skipArea;  // the panel itself: a tap completes the text
  Engine::Ref<Engine::UI::Selectable> firstSelected;

  void Fields(Engine::FieldVisitor& v) override;
  void Awake() override;
  void OnDestroy() override;

  // IQuestDialog
  void OverrideText(const std::string& title, const std::string& body) override;
  void Show(std::function<void()> onAccept) override;
  bool IsOpen() const override { return isOpen_; }
  void Accept() override { OnAcceptButton(); }

  void Close();
  void SkipToFullText();
  void OnAcceptButton();
  void OnCloseButton();
  bool IsTyping() const;

 private:
  std::string titleString_;
  std::string bodyString_;
  std::function<void()> onAccept_;
  bool isOpen_ = false;
  bool registered_ = false;
  Engine::EventHandle acceptHandle_{}, closeHandle_{}, skipHandle_{};
};

}  // namespace Game::Quests
