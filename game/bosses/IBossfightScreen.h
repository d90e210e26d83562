#pragma once
// What a boss fight shows on the game screen: the warning before it, the
// boss's health bar during it (the top bar steps aside meanwhile). The game
// screen provides it in its world's services; a fight without one is fought
// without them.
namespace Brannoch::Enemy {
class EnemyBehavior;
}

namespace Brannoch::Bossfight {

struct BossfightData;

class IBossfightScreen {
 public:
  virtual ~IBossfightScreen() = default;
  virtual void ShowBossfightWarning() = 0;
  virtual void HideBossFightWarning() = 0;
  virtual void ShowBossHealthBar(const BossfightData& data) = 0;
  virtual void LinkBossToHealthbar(Enemy::EnemyBehavior& boss) = 0;
  virtual void HideBossHealthbar() = 0;
};

}  // namespace Brannoch::Bossfight
