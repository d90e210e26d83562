#pragma once
// The window that offers cards: up to three abilities after a level-up, or
// up to three weapons at the start of a run for a hero without one. The game
// stands still while it is open (a hold on the time scale from Show until
// the panel has slid away). With the permanent reroll upgrade the player may
// draw a new offer up to three times per run; the cards flip over to show it.
//
// One press counts once: the first card chosen locks every button of the
// window until it is shown again, so a second click (or a click during the
// closing slide) grants nothing more, and Hide while closing or closed does
// nothing. A reroll locks the buttons until its cards have flipped.
//
// While it is open and ready (from the frame after Show until a card is
// chosen) it is its world's card probe, so the headless bot chooses through
// the same click a player makes.
#include <cstdint>
#include <memory>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Event.h"
#include "engine/core/Fields.h"
#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "engine/math/Vector.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/abilities/window/AbilityCardBehavior.h"
#include "game/core/RunProbes.h"
#include "game/services/easing/EasingManager.h"
#include "game/services/pool/PoolComponent.h"

namespace Brannoch::UI {

class AbilitiesWindowBehavior final : public Engine::Behaviour, public ICardOffer {
  ENGINE_COMPONENT(AbilitiesWindowBehavior)

 public:
  static constexpr int32_t MAX_REFRESH = 3;            // rerolls per run
  static constexpr int32_t CARD_POOL_SIZE = 3;         // cards made at Init
  static constexpr float PANEL_SLIDE_DURATION = 0.3f;  // real seconds
  static constexpr float SHINE_FIRST_DELAY = 0.15f;    // real seconds after Show, then one card after another
  static constexpr float SHINE_CARD_DELAY = 0.1f;

  enum class State { Closed, Open, Closing };

  // ---- authored ----
  Engine::Ref<Engine::GameObject> levelUpTextObject;       // heading of a level-up
  Engine::Ref<Engine::GameObject> weaponSelectTextObject;  // heading of the weapon choice
  Engine::Ref<Engine::UI::RectTransform> panelRect;
  Engine::Vec2 panelHiddenPosition{0.0f, 2000.0f};  // canvas units
  Engine::Ref<Engine::GameObject> abilityCardPrefab;
  Engine::Ref<Engine::UI::RectTransform> abilitiesHolder;  // a vertical layout group places the cards
  Engine::Ref<Engine::UI::Button> rerollButton;
  Engine::Ref<Engine::UI::Text> rerollCounterText;

  void Fields(Engine::FieldVisitor& v) override;
  void OnDestroy() override;

  // Once, by the game screen when it starts; a second call does nothing.
  void Init();
  // One card per entry, in order (at most three are used).
  void SetData(const std::vector<Abilities::AbilityData*>& abilities);
  // Opens the window; `isLevelUp` false is the weapon choice.
  void Show(bool isLevelUp);
  // Closes it; nothing unless it is open.
  void Hide();
  void OnRerollClicked();

  // Closing has begun (the game screen hides its indicator rows and tint).
  Engine::Event<> onPanelStartedClosing;
  // The window is gone and the game runs again.
  Engine::Event<> onPanelClosed;

  State CurrentState() const { return state_; }
  bool IsLevelUp() const { return isLevelUp_; }
  int32_t RefreshCount() const { return refreshCount_; }
  // The cards shown, in order.
  std::vector<AbilityCardBehavior*> Cards() const;

  // ICardOffer: the cards, while they can be pressed.
  int32_t OfferedCardCount() const override;
  CardKind OfferedCardKind(int32_t index) const override;
  void ChooseCard(int32_t index) override;

 private:
  void OnAbilitySelected(Abilities::AbilityData* data);
  void SetButtonsInteractable(bool interactable);
  bool RerollOffered() const;
  void ShowReroll(bool shown);
  void UpdateCounter();
  void BuildNavigation();
  void FocusFirstCard();
  void ReleaseCards();
  void OnRerollFlipped();
  void FinishClosing();
  void RegisterOffer(bool registered);
  void ListenToInputChanges(bool listen);

  std::unique_ptr<Pool::PoolComponent<AbilityCardBehavior>> cardPool_;
  std::vector<Engine::Ref<AbilityCardBehavior>> cards_;
  Engine::Vec2 panelPosition_;
  State state_ = State::Closed;
  bool initialized_ = false;
  bool isLevelUp_ = true;
  bool locked_ = true;  // buttons refuse presses
  bool ready_ = false;  // navigation built: the offer is open
  bool offerRegistered_ = false;
  int32_t refreshCount_ = 0;
  int32_t pendingFlips_ = 0;
  size_t rerollCardCount_ = 0;  // cards the current reroll fills
  Easing::IEasingCoroutine panelMove_;
  Easing::IEasingCoroutine nextFrame_;
  Engine::EventHandle rerollClick_{};
  Engine::EventHandle inputChanged_{};
  bool listeningToInput_ = false;
};

}  // namespace Brannoch::UI
