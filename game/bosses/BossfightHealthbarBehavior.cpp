/*
 * Drives the boss bar from a boss's health events. Init sets the name and a full bar, Show fades
 * it in, SetBoss subscribes to one boss, and Hide drops the subscription and fades out.
 * SetProgress stores the health fraction and ApplyProgress turns it into the mask's right padding;
 * LateUpdate repeats that when the width changes.
 */
#include "game/bosses/BossfightHealthbarBehavior.h"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/ui/RectTransform.h"
#include "game/bosses/BossfightData.h"
#include "game/enemies/EnemyBehavior.h"
#include "game/services/easing/EasingManager.h"

namespace Brannoch::Bossfight {

namespace {
constexpr float FADE_SECONDS = 0.3f;
}

void BossfightHealthbarBehavior::Fields(Engine::FieldVisitor& v) {
  v("rectMask", rectMask);
  v("bossNameLabel", bossNameLabel);
  v("canvasGroup", canvasGroup);
}

void BossfightHealthbarBehavior::Init(const BossfightData& data) {
  if (Engine::UI::Text* label = bossNameLabel.Get()) label->SetText(data.displayName);
  SetProgress(1.0f);
}

void BossfightHealthbarBehavior::Show() {
  // A fade left over from Hide would go on lowering the alpha and then switch the bar off.
  fade_.Stop();
  GetGameObject().SetActive(true);
  Engine::UI::CanvasGroup* group = canvasGroup.Get();
  if (group == nullptr) return;
  group->alpha = 0.0f;
  fade_ = Easing::EasingManager::DoFloat(*this, 0.0f, 1.0f, FADE_SECONDS, [group](float a) { group->alpha = a; });
}

void BossfightHealthbarBehavior::Hide() {
  fade_.Stop();
  Unsubscribe();
  Engine::UI::CanvasGroup* group = canvasGroup.Get();
  // With nothing to fade, or nothing on screen, the object is switched off at once.
  if (group == nullptr || !GetGameObject().ActiveInHierarchy()) {
    GetGameObject().SetActive(false);
    return;
  }
  // Starts at the current alpha, so hiding at 0.4 during a fade-in causes no jump to 1.
  fade_ = Easing::EasingManager::DoFloat(*this, group->alpha, 0.0f, FADE_SECONDS, [group](float a) {
            group->alpha = a;
          }).SetOnFinish([this] { GetGameObject().SetActive(false); });
}

Enemy::EnemyBehavior* BossfightHealthbarBehavior::Boss() const {
  return boss_.Get();
}

void BossfightHealthbarBehavior::SetBoss(Enemy::EnemyBehavior& boss) {
  // Drops the previous boss first; otherwise its health changes would move this bar too.
  Unsubscribe();
  boss_ = &boss;
  diedHandle_ = boss.onEnemyDied.Add([this](Enemy::EnemyBehavior*) { Unsubscribe(); });
  healthHandle_ = boss.onHealthChanged.Add([this](float hp, float maxHP) { SetProgress(hp / maxHP); });
  // The event tells only of later changes, so the present health is set by hand.
  SetProgress(boss.MaxHP() > 0.0f ? boss.HP() / boss.MaxHP() : 0.0f);
}

void BossfightHealthbarBehavior::Unsubscribe() {
  // A boss already gone has nothing to remove; the handles are cleared either way.
  if (Enemy::EnemyBehavior* boss = boss_.Get()) {
    boss->onEnemyDied.Remove(diedHandle_);
    boss->onHealthChanged.Remove(healthHandle_);
  }
  diedHandle_ = {};
  healthHandle_ = {};
  boss_.Reset();
}

void BossfightHealthbarBehavior::OnDestroy() {
  Unsubscribe();
}

void BossfightHealthbarBehavior::SetProgress(float progress) {
  // The killing blow leaves the health below 0 and a boss of no health gives
  // 0 / 0: neither may turn the mask's inset inside out.
  progress_ = std::isfinite(progress) ? std::clamp(progress, 0.0f, 1.0f) : 0.0f;
  ApplyProgress();
}

void BossfightHealthbarBehavior::LateUpdate() {
  Engine::UI::RectMask* mask = rectMask.Get();
  // A negative width means no padding has been applied yet.
  if (mask == nullptr || appliedWidth_ < 0.0f) return;
  auto* rect = mask->GetGameObject().GetComponent<Engine::UI::RectTransform>();
  if (rect != nullptr && rect->GetRect().width != appliedWidth_) ApplyProgress();
}

void BossfightHealthbarBehavior::ApplyProgress() {
  Engine::UI::RectMask* mask = rectMask.Get();
  if (mask == nullptr) return;
  auto* rect = mask->GetGameObject().GetComponent<Engine::UI::RectTransform>();
  if (rect == nullptr) return;
  appliedWidth_ = rect->GetRect().width;
  // At progress 0.25 and width 400 the padding is 300, which leaves 100 visible.
  mask->padding.right = (1.0f - progress_) * appliedWidth_;
}

}  // namespace Brannoch::Bossfight
