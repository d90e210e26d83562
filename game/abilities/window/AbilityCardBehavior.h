#pragma once
// One card of the level-up window: the ability's icon, title, description,
// a badge with the level it reaches ("LVL 4", "NEW!", "EVO") and, for an
// ability that evolves together with another, that other ability's icon.
// A shine stripe crosses the card when the window opens, and the card flips
// over (squashed to nothing and back) to show another ability after a
// reroll. Everything runs on real time: the game stands still meanwhile.
//
// Cards are pooled by the window: one going back to the pool (deactivated)
// stops its own shine and flip, so a card taken out again never finishes an
// old animation over its new ability.
#include <cstdint>
#include <functional>

#include "engine/core/Behaviour.h"
#include "engine/core/Event.h"
#include "engine/core/Fields.h"
#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "engine/math/Vector.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/services/easing/EasingManager.h"

namespace Brannoch::Abilities {
class AbilityData;
}

namespace Brannoch::UI {

class AbilityCardBehavior final : public Engine::Behaviour {
  ENGINE_COMPONENT(AbilityCardBehavior)

 public:
  static constexpr float SHINE_DURATION = 0.5f;       // real seconds across the card
  static constexpr float FLIP_HALF_DURATION = 0.15f;  // real seconds to squash, and again to open

  // ---- authored ----
  Engine::Ref<Engine::UI::Image> abilityIcon;
  Engine::Ref<Engine::UI::Text> titleText;
  Engine::Ref<Engine::UI::Text> descriptionText;
  Engine::Ref<Engine::UI::Text> levelText;
  Engine::Ref<Engine::UI::Image> levelBackgroundImage;
  Engine::Color levelBackgroundColor{0.18f, 0.56f, 0.62f, 1.0f};
  Engine::Color levelBackgroundNewColor{0.91f, 0.71f, 0.30f, 1.0f};
  Engine::Color levelBackgroundEvoColor{0.48f, 0.31f, 0.71f, 1.0f};
  Engine::Ref<Engine::GameObject> evolutionBlock;
  Engine::Ref<Engine::UI::Image> evolutionIcon;
  Engine::Ref<Engine::UI::Button> button;
  Engine::Ref<Engine::UI::RectTransform> shineRect;  // may be absent
  Engine::Ref<Engine::UI::Image> iconBackgroundImage;
  Engine::Color iconBackgroundColor{1.0f, 1.0f, 1.0f, 1.0f};
  Engine::Color iconBackgroundEvoColor{1.0f, 0.85f, 0.45f, 1.0f};

  void Fields(Engine::FieldVisitor& v) override;
  void Awake() override;
  void OnDisable() override;
  void OnDestroy() override;
  void LateUpdate() override;

  // The control the window's navigation links and focuses; null without a button.
  Engine::UI::Button* Selectable() const { return button.Get(); }
  Abilities::AbilityData* Data() const { return data_; }

  // What a click does: the window's choice, given this card's ability.
  void Init(std::function<void(Abilities::AbilityData*)> onAbilitySelected);
  // `level`: the held level index, -1 when not held. Null data shows nothing.
  void SetData(Abilities::AbilityData* abilityData, int32_t level);
  // Plays the shine after `delay` real seconds.
  void Show(float delay);
  // Squashes the card, calls `onMidFlip` when it is flat, opens it again and
  // then calls `onFlipped`. A card put away meanwhile calls neither again.
  void Flip(std::function<void()> onMidFlip, std::function<void()> onFlipped = {});
  bool IsFlipping() const { return flipping_; }
  // Whether a press reaches the window; the window locks its cards while it
  // closes and while they flip.
  void SetInteractable(bool interactable);

  // A click (or the run's card probe): the click sound, then the choice.
  void Click();

 private:
  void StopAnimations();
  void OnFlat();
  void SetFlipScale(float y);
  void OnSelected();
  void OnDeselected();

  Abilities::AbilityData* data_ = nullptr;
  std::function<void(Abilities::AbilityData*)> onSelected_;
  Engine::Vec2 shineStartPosition_;
  Easing::IEasingCoroutine shine_;
  Easing::IEasingCoroutine flip_;
  std::function<void()> onMidFlip_;
  std::function<void()> onFlipped_;
  bool flipping_ = false;
  bool highlighted_ = false;
  Engine::Vec3 highlightedAt_;
  Engine::EventHandle clickHandle_{};
  Engine::EventHandle selectHandle_{};
  Engine::EventHandle deselectHandle_{};
};

}  // namespace Brannoch::UI
