#pragma once
// The boss's health bar at the top of the screen: its name and a fill that
// a mask cuts from the right as the boss loses health.
#include "engine/core/Behaviour.h"
#include "engine/core/Event.h"
#include "engine/core/Fields.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/RectMask.h"
#include "engine/ui/Text.h"
#include "game/enemies/EnemyBehavior.h"
#include "game/services/easing/EasingManager.h"
#include "game/services/easing/IEasingCoroutine.h"

namespace Brannoch::Bossfight {

struct BossfightData;

class BossfightHealthbarBehavior : public Engine::Behaviour {
  ENGINE_COMPONENT(BossfightHealthbarBehavior)

 public:
  // Authored.
  Engine::Ref<Engine::UI::RectMask> rectMask;
  Engine::Ref<Engine::UI::Text> bossNameLabel;
  Engine::Ref<Engine::UI::CanvasGroup> canvasGroup;

  void Fields(Engine::FieldVisitor& v) override;
  void LateUpdate() override;
  void OnDestroy() override;

  void Init(const BossfightData& data);
  void Show();
  void Hide();
  // Follows `boss`'s health until it dies.
  void SetBoss(Enemy::EnemyBehavior& boss);
  // Clamped to 0..1; anything not a number (a boss of no health) shows empty.
  void SetProgress(float progress);

  float Progress() const { return progress_; }
  Enemy::EnemyBehavior* Boss() const;

 private:
  void ApplyProgress();
  void Unsubscribe();

  float progress_ = 1.0f;
  float appliedWidth_ = -1.0f;
  Engine::Ref<Enemy::EnemyBehavior> boss_;
  Engine::EventHandle diedHandle_;
  Engine::EventHandle healthHandle_;
  Easing::IEasingCoroutine fade_;
};

}  // namespace Brannoch::Bossfight
