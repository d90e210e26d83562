#pragma once
// The game screen's part in a boss fight: the warning banner, the boss's
// health bar, and the top bar (clock, kills) that steps aside for them. The
// warning and the top bar fade on game time.
#include "engine/core/Behaviour.h"
#include "engine/core/Fields.h"
#include "engine/ui/CanvasGroup.h"
#include "game/bosses/BossfightHealthbarBehavior.h"
#include "game/bosses/IBossfightScreen.h"
#include "game/services/easing/EasingManager.h"
#include "game/services/easing/IEasingCoroutine.h"

namespace Brannoch::UI {

class BossfightScreenBehavior : public Engine::Behaviour, public Bossfight::IBossfightScreen {
  ENGINE_COMPONENT(BossfightScreenBehavior)

 public:
  // Authored.
  Engine::Ref<Engine::UI::CanvasGroup> bossfightWarning;
  Engine::Ref<Engine::UI::CanvasGroup> topUI;
  Engine::Ref<Bossfight::BossfightHealthbarBehavior> bossHealthbar;

  void Fields(Engine::FieldVisitor& v) override;
  void Awake() override;
  void OnDestroy() override;

  void ShowBossfightWarning() override;
  void HideBossFightWarning() override;
  void ShowBossHealthBar(const Bossfight::BossfightData& data) override;
  void LinkBossToHealthbar(Enemy::EnemyBehavior& boss) override;
  void HideBossHealthbar() override;

 private:
  void FadeTop(float to);

  Easing::IEasingCoroutine warningFade_;
  Easing::IEasingCoroutine topFade_;
};

}  // namespace Brannoch::UI
