#pragma once
// A passive ability that sets one of the player's stats: each level applied
// (on acquisition and on every level-up) hands the player that level's
// complete value, and Clear hands it the neutral one. The player owns the
// formulas (PlayerBehavior's Recalculate* calls), so each stat is set from
// its base and never drifts.
#include "engine/log/Log.h"
#include "game/abilities/AbilityBehavior.h"
#include "game/player/PlayerBehavior.h"

namespace Brannoch {

template <class T, class K>
class StatAbilityBehavior : public AbilityBehavior<T, K> {
 public:
  void SetAbilityLevel(int32_t levelId) override {
    AbilityBehavior<T, K>::SetAbilityLevel(levelId);
    const K* level = this->AbilityLevel();
    PlayerBehavior* player = FindPlayer();
    if (level == nullptr || player == nullptr) return;
    Apply(*player, *level);
  }

  void Clear() override {
    // Only an ability that set its stat gives it back: one left without data
    // must not reset a stat it never held.
    if (this->Data() != nullptr) {
      if (PlayerBehavior* player = FindPlayer()) Reset(*player);
    }
    AbilityBehavior<T, K>::Clear();
  }

 protected:
  virtual void Apply(PlayerBehavior& player, const K& level) = 0;
  virtual void Reset(PlayerBehavior& player) = 0;

  PlayerBehavior* FindPlayer() {
    PlayerBehavior* player = PlayerBehavior::Player();
    if (player == nullptr && !warnedNoPlayer_) {
      warnedNoPlayer_ = true;
      Engine::Log::Write(Engine::LogLevel::Warning, "ability.no_player",
                         std::string(this->TypeName()) + " found no player; it changes nothing");
    }
    return player;
  }

 private:
  bool warnedNoPlayer_ = false;
};

}  // namespace Brannoch
