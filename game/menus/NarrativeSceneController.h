#pragma once
// A stage's narrative intro ("Narrative_Stage{n}", loaded over the main menu
// by the lobby's Play): a few illustrated panels, each with its line typed
// out, then the boss shown, then the stage. It continues by itself after
// `autoContinueTime`, or at once on skip.
//
// Finishing is done once: a skip in the same moment as the automatic
// continue (or a second skip) does nothing more, and the game controller
// ignores a second load while one runs, so the stage loads one time.
#include <string>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Fields.h"
#include "engine/core/Object.h"
#include "game/services/audio/AudioDatabase.h"
#include "game/services/easing/EasingManager.h"
#include "game/services/easing/IEasingCoroutine.h"

namespace Brannoch {

class UIBossIntroBehavior;

class NarrativeSceneController final : public Engine::Behaviour {
  ENGINE_COMPONENT(NarrativeSceneController)

 public:
  // Authored.
  Engine::Ref<Engine::GameObject> bossIntro;            // shown at bossAppearDelay; may be absent
  float bossAppearDelay = 3.0f;                         // seconds of game time
  float autoContinueTime = 7.0f;                        // seconds of game time
  std::string introMusicName;                           // music of the audio database; "" keeps the menu's
  Audio::SoundContainer introMusic;                     // music of this scene's own; used when its clip is set
  std::vector<Engine::Ref<Engine::GameObject>> panels;  // shown one after another, the first at once
  float panelDuration = 2.5f;                           // seconds of game time each panel stays the newest
  float panelFadeDuration = 0.35f;                      // seconds of real time a panel takes to appear

  void Fields(Engine::FieldVisitor& v) override {
    v("bossIntro", bossIntro);
    v("bossAppearDelay", bossAppearDelay);
    v("autoContinueTime", autoContinueTime);
    v("introMusicName", introMusicName);
    v("introMusic", introMusic);
    v("panels", panels);
    v("panelDuration", panelDuration);
    v("panelFadeDuration", panelFadeDuration);
  }

  // The narrative of the current world, or null.
  static NarrativeSceneController* Instance();

  // The skip button: ends the intro now.
  void Skip();
  void ShowBoss();
  // Loads the stage, once.
  void FinishIntro();
  bool IsFinished() const { return finished_; }
  int ShownPanels() const { return shownPanels_; }

  void Awake() override;
  void Start() override;
  void OnDestroy() override;

 private:
  std::vector<UIBossIntroBehavior*> portraits_;  // scratch for ShowBoss
  void ShowPanel(size_t index);

  Easing::IEasingCoroutine bossCall_, finishCall_;
  std::vector<Easing::IEasingCoroutine> panelCalls_;
  int shownPanels_ = 0;
  bool finished_ = false;
};

}  // namespace Brannoch
