/*
 * Runs a stage's intro on timers: Start shows the first panel and schedules the later panels, the
 * boss and the automatic end, all counted from the same moment. The last timer and the skip button
 * meet in FinishIntro, where finished_ lets only the first caller go on to load the stage. Awake
 * registers the controller as a service, which is how the skip overlay finds it through Instance.
 */
#include "game/menus/NarrativeSceneController.h"

#include "engine/core/GameObject.h"
#include "engine/log/Log.h"
#include "engine/scene/CurrentService.h"
#include "engine/scene/World.h"
#include "engine/ui/CanvasGroup.h"
#include "game/core/GameController.h"
#include "game/menus/MainMenuScreenBehavior.h"
#include "game/menus/MenuKit.h"
#include "game/meta/LobbyWindowBehavior.h"
#include "game/services/easing/EasingExtensions.h"
#include "game/services/easing/EasingManager.h"
#include "game/services/input/HighlightsParentBehavior.h"
#include "game/services/input/IInputManager.h"
#include "game/ui/UIBossIntroBehavior.h"

namespace Brannoch {

namespace {
// A skip runs this twice, from Skip and again from FinishIntro; the automatic end runs it once.
void HideNavigationArrows() {
  if (Input::IInputManager* input = GameController::InputManager()) {
    if (Input::HighlightsParentBehavior* arrows = input->Highlights()) arrows->DisableArrows();
  }
}
}  // namespace

NarrativeSceneController* NarrativeSceneController::Instance() {
  return Engine::FindCurrentService<NarrativeSceneController>();
}

void NarrativeSceneController::Awake() {
  GetWorld()->Services().Register(*this);
  // Whatever the scene left active is hidden here, ahead of Start, which turns the first panel on.
  for (const auto& panel : panels) {
    if (Engine::GameObject* p = panel.Get()) p->SetActive(false);
  }
  if (Engine::GameObject* boss = bossIntro.Get()) boss->SetActive(false);
}

void NarrativeSceneController::OnDestroy() {
  GetWorld()->Services().Unregister(*this);
}

void NarrativeSceneController::Start() {
  // The menu underneath stops drawing and listening; the stage load removes it.
  if (UI::MainMenuScreenBehavior* menu = UI::MainMenuScreenBehavior::Instance()) {
    menu->GetGameObject().SetActive(false);
  } else if (UI::LobbyWindowBehavior* lobby = UI::LobbyWindowBehavior::Instance()) {
    lobby->GetGameObject().SetActive(false);
  }
  // Either part of introMusic's clip being set is enough for it to win over introMusicName; with
  // neither source set, the music is left alone.
  if (introMusic.audioClip.clip != nullptr || !introMusic.audioClip.audioClip.empty()) {
    GameController::ChangeMusic(introMusic);
  } else if (!introMusicName.empty()) {
    GameController::ChangeMusic(introMusicName);
  }
  if (!panels.empty()) ShowPanel(0);
  panelCalls_.reserve(panels.size());
  for (size_t i = 1; i < panels.size(); ++i) {
    // Delays count from Start, not from the previous panel: at the default 2.5 s, panel 1 comes at
    // 2.5 and panel 2 at 5.0. A panel 3 would be due at 7.5, after the default end at 7.0, and
    // would not be shown.
    panelCalls_.push_back(
        Easing::EasingManager::DoAfter(*this, panelDuration * static_cast<float>(i), [this, i] { ShowPanel(i); }));
  }
  bossCall_ = Easing::EasingManager::DoAfter(*this, bossAppearDelay, [this] { ShowBoss(); });
  finishCall_ = Easing::EasingManager::DoAfter(*this, autoContinueTime, [this] { FinishIntro(); });
}

void NarrativeSceneController::ShowPanel(size_t index) {
  if (finished_ || index >= panels.size()) return;
  Engine::GameObject* panel = panels[index].Get();
  // An empty reference leaves its turn blank and is not counted in shownPanels_.
  if (panel == nullptr) return;
  panel->SetActive(true);
  ++shownPanels_;
  if (auto* group = panel->GetComponent<Engine::UI::CanvasGroup>()) {
    group->alpha = 0.0f;
    // The fade runs on real time while the timer that triggers it runs on game time, so a slowed
    // game delays the panels but not their fades.
    Easing::EasingExtensions::DoAlpha(*group, 1.0f, panelFadeDuration).SetUnscaledTime(true);
  }
}

void NarrativeSceneController::ShowBoss() {
  if (finished_) return;
  if (Engine::GameObject* boss = bossIntro.Get()) {
    boss->SetActive(true);
    if (auto* group = boss->GetComponent<Engine::UI::CanvasGroup>()) {
      group->alpha = 0.0f;
      Easing::EasingExtensions::DoAlpha(*group, 1.0f, panelFadeDuration).SetUnscaledTime(true);
    }
    // The portraits come in on their own once the panel is there.
    portraits_.clear();
    boss->GetComponentsInChildren(portraits_, true);
    for (UIBossIntroBehavior* portrait : portraits_) portrait->PlayIntro();
  }
}

void NarrativeSceneController::Skip() {
  // Checked here as well as in FinishIntro, so that a second press makes no click sound.
  if (finished_) return;
  HideNavigationArrows();
  UI::PlayButtonClick();
  FinishIntro();
}

void NarrativeSceneController::FinishIntro() {
  if (finished_) return;
  // Set before the calls below, so ShowPanel, ShowBoss and a repeated FinishIntro return early
  // from here on.
  finished_ = true;
  bossCall_.Stop();
  finishCall_.Stop();
  for (Easing::IEasingCoroutine& call : panelCalls_) call.Stop();
  HideNavigationArrows();
  Engine::Log::Write(Engine::LogLevel::Info, "menu.narrative_finished",
                     "Narrative: the intro is over; the stage loads");
  GameController::LoadStage();
}

}  // namespace Brannoch
