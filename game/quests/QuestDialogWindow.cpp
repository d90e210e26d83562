/*
 * Shows the quest's text over a stopped game and reports an acceptance through a callback.
 * OverrideText only stores the strings; Show puts them on screen, so it has to come after. isOpen_
 * guards the buttons and the skip, and the time-scale hold, keyed by this object, is taken in Show
 * and given back in Close or OnDestroy. The accept callback lives from Show until a button
 * consumes or drops it.
 */
#include "game/quests/QuestDialogWindow.h"

#include "engine/log/Log.h"
#include "engine/scene/World.h"
#include "engine/ui/EventSystem.h"
#include "game/core/TimeScaleHolds.h"
#include "game/menus/MenuKit.h"

namespace Game::Quests {

void QuestDialogWindow::Fields(Engine::FieldVisitor& v) {
  v("root", root);
  v("titleText", titleText);
  v("bodyText", bodyText);
  v("bodyTyper", bodyTyper);
  v("charDelay", charDelay);
  v("acceptButton", acceptButton);
  v("closeButton", closeButton);
  v("skipArea", skipArea);
  v("firstSelected", firstSelected);
}

// Offers the dialog as the world's service, keeps each button's handle so OnDestroy can remove
// exactly that listener, and hides the panel until Show.
void QuestDialogWindow::Awake() {
  registered_ = GetWorld()->Services().RegisterSole<IQuestDialog>(*this);
  if (Engine::UI::Button* b = acceptButton.Get()) acceptHandle_ = b->onClick.Add([this] { OnAcceptButton(); });
  if (Engine::UI::Button* b = closeButton.Get()) closeHandle_ = b->onClick.Add([this] { OnCloseButton(); });
  if (Engine::UI::Button* b = skipArea.Get()) skipHandle_ = b->onClick.Add([this] { SkipToFullText(); });
  if (Engine::GameObject* panel = root.Get()) panel->SetActive(false);
}

void QuestDialogWindow::OnDestroy() {
  if (Engine::UI::Button* b = acceptButton.Get()) b->onClick.Remove(acceptHandle_);
  if (Engine::UI::Button* b = closeButton.Get()) b->onClick.Remove(closeHandle_);
  if (Engine::UI::Button* b = skipArea.Get()) b->onClick.Remove(skipHandle_);
  // Only the instance that won the registration withdraws it.
  if (registered_) GetWorld()->Services().Unregister<IQuestDialog>(*this);
  // A run left with the dialog open must not leave the game stopped.
  Brannoch::TimeScaleHolds::Release(this);
}

void QuestDialogWindow::OverrideText(const std::string& title, const std::string& body) {
  titleString_ = title;
  bodyString_ = body;
}

// A missing root returns before the callback is stored or time is held, so the game is never
// stopped behind a panel that cannot appear. A second Show replaces the earlier callback.
void QuestDialogWindow::Show(std::function<void()> onAccept) {
  Engine::GameObject* panel = root.Get();
  if (panel == nullptr) {
    Engine::Log::Write(Engine::LogLevel::Warning, "quest.no_dialog_root", "QuestDialogWindow: root == null");
    return;
  }
  onAccept_ = std::move(onAccept);
  isOpen_ = true;
  Brannoch::TimeScaleHolds::Take(this);
  if (Engine::UI::Text* title = titleText.Get()) title->SetText(titleString_);
  if (Engine::UI::Text* body = bodyText.Get()) body->SetText(bodyString_);
  panel->SetActive(true);
  // A delay of 0.03 gives about 33 characters per second; a delay of zero or less avoids the
  // division.
  if (Engine::UI::TextTyper* typer = bodyTyper.Get()) {
    // Typed by characters, never by bytes: a letter of several bytes shows whole.
    typer->charactersPerSecond = charDelay > 0.0f ? 1.0f / charDelay : 0.0f;
    typer->Restart();
  }
  // The old selection is dropped before the focus moves, so a control behind the panel does not
  // stay selected.
  if (Engine::UI::EventSystem* events = Engine::UI::EventSystem::Current()) events->SetSelected(nullptr);
  Brannoch::UI::FocusControl(firstSelected.Get());
}

bool QuestDialogWindow::IsTyping() const {
  const Engine::UI::TextTyper* typer = bodyTyper.Get();
  return typer != nullptr && typer->IsTyping();
}

void QuestDialogWindow::SkipToFullText() {
  if (!isOpen_) return;
  if (Engine::UI::TextTyper* typer = bodyTyper.Get()) typer->Complete();
}

// Does nothing when already closed, so it can be called repeatedly. It leaves onAccept_ alone: the
// buttons take or clear it themselves, and isOpen_ keeps a leftover one from running.
void QuestDialogWindow::Close() {
  if (!isOpen_) return;
  isOpen_ = false;
  if (Engine::UI::TextTyper* typer = bodyTyper.Get()) typer->Complete();
  if (Engine::GameObject* panel = root.Get()) panel->SetActive(false);
  if (Engine::UI::EventSystem* events = Engine::UI::EventSystem::Current()) events->SetSelected(nullptr);
  Brannoch::TimeScaleHolds::Release(this);
}

void QuestDialogWindow::OnAcceptButton() {
  // Only an open dialog accepts, and it accepts once.
  if (!isOpen_) return;
  Brannoch::UI::PlayButtonClick();
  // The callback is moved to a local and run after Close, so it starts with the hold released, and
  // it may call Show again without its new callback being wiped here.
  std::function<void()> accept = std::move(onAccept_);
  onAccept_ = nullptr;
  Close();
  if (accept) accept();
}

void QuestDialogWindow::OnCloseButton() {
  if (!isOpen_) return;
  Brannoch::UI::PlayButtonClick();
  // Dropping the callback is what makes Close a refusal: the quest never hears of an acceptance.
  onAccept_ = nullptr;
  Close();
}

}  // namespace Game::Quests
