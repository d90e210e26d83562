/*
 * Shows and hides the boss fight parts of the game screen, reached by other code through the
 * IBossfightScreen service. Hiding the warning also fades the top bar out, and hiding the health
 * bar fades it back in. Each authored reference may be empty, in which case its step is skipped
 * and the others still run.
 */
#include "game/ui/BossfightScreenBehavior.h"

#include "engine/core/GameObject.h"
#include "engine/scene/World.h"
#include "game/services/easing/EasingManager.h"

namespace Brannoch::UI {

namespace {
constexpr float FADE_SECONDS = 0.3f;
}

void BossfightScreenBehavior::Fields(Engine::FieldVisitor& v) {
  v("bossfightWarning", bossfightWarning);
  v("topUI", topUI);
  v("bossHealthbar", bossHealthbar);
}

void BossfightScreenBehavior::Awake() {
  GetWorld()->Services().Register<Bossfight::IBossfightScreen>(*this);
}

void BossfightScreenBehavior::OnDestroy() {
  if (Engine::World* world = GetWorld()) world->Services().Unregister<Bossfight::IBossfightScreen>(*this);
}

void BossfightScreenBehavior::ShowBossfightWarning() {
  Engine::UI::CanvasGroup* warning = bossfightWarning.Get();
  if (warning == nullptr) return;
  // Stops a fade still in progress, such as an unfinished hide, so that two fades do not write the
  // same alpha.
  warningFade_.Stop();
  warning->GetGameObject().SetActive(true);
  warning->alpha = 0.0f;
  warningFade_ =
      Easing::EasingManager::DoFloat(*this, 0.0f, 1.0f, FADE_SECONDS, [warning](float a) { warning->alpha = a; });
}

void BossfightScreenBehavior::HideBossFightWarning() {
  if (Engine::UI::CanvasGroup* warning = bossfightWarning.Get()) {
    warningFade_.Stop();
    // Starts from the current alpha, so hiding a half-shown warning does not jump to full opacity
    // first. The object is deactivated only once the fade has finished.
    warningFade_ = Easing::EasingManager::DoFloat(*this, warning->alpha, 0.0f, FADE_SECONDS, [warning](float a) {
                     warning->alpha = a;
                   }).SetOnFinish([warning] { warning->GetGameObject().SetActive(false); });
  }
  FadeTop(0.0f);
}

void BossfightScreenBehavior::ShowBossHealthBar(const Bossfight::BossfightData& data) {
  if (Bossfight::BossfightHealthbarBehavior* bar = bossHealthbar.Get()) {
    // The bar receives its fight data before it becomes visible; the boss itself is linked by a
    // separate call.
    bar->Init(data);
    bar->Show();
  }
}

void BossfightScreenBehavior::LinkBossToHealthbar(Enemy::EnemyBehavior& boss) {
  if (Bossfight::BossfightHealthbarBehavior* bar = bossHealthbar.Get()) bar->SetBoss(boss);
}

void BossfightScreenBehavior::HideBossHealthbar() {
  if (Bossfight::BossfightHealthbarBehavior* bar = bossHealthbar.Get()) bar->Hide();
  FadeTop(1.0f);
}

void BossfightScreenBehavior::FadeTop(float to) {
  Engine::UI::CanvasGroup* top = topUI.Get();
  if (top == nullptr) return;
  topFade_.Stop();
  // Fading from the present alpha lets a reversal continue smoothly: turned back at 0.4, the bar
  // goes from 0.4 to 1 over the full 0.3 seconds.
  topFade_ = Easing::EasingManager::DoFloat(*this, top->alpha, to, FADE_SECONDS, [top](float a) { top->alpha = a; });
}

}  // namespace Brannoch::UI
