#pragma once
// The permanent upgrades the player has bought: the level of every kind,
// kept in the "Upgrades Save" record, and what a run reads of them (whether
// a kind is bought and its value), through IUpgradeValues. It lives on the
// loading screen's persistent objects; the first of a world serves for the
// world's life and a later copy destroys itself.
//
// The stored level is the index of the highest rung bought: -1 (or no entry)
// means not bought. Stored levels come from a file a player may have edited
// and from ladders that may have been shortened since, so every read is
// bounded: below 0 is not bought, past the ladder is its last rung.
#include <cstdint>
#include <vector>

#include "engine/content/AssetRef.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Fields.h"
#include "engine/core/Object.h"
#include "game/meta/IUpgradeValues.h"
#include "game/meta/UpgradesDatabase.h"
#include "game/save/UpgradesSave.h"

namespace Brannoch::Save {
class CurrencySave;
class SaveManager;
}  // namespace Brannoch::Save

namespace Brannoch::Upgrades {

class UpgradesManager final : public Engine::Behaviour, public IUpgradeValues {
  ENGINE_COMPONENT(UpgradesManager)

 public:
  Engine::AssetRef<UpgradesDatabase> database;

  void Fields(Engine::FieldVisitor& v) override { v("database", database); }

  // The current world's serving manager, or null.
  static UpgradesManager* Instance();

  // The stored level as it stands (-1: not bought; other values below -1
  // may come from an edited save).
  int32_t GetUpgradeLevel(UpgradeType type) const;
  // A stored level of 0 or more.
  bool IsUpgradeAquired(UpgradeType type) const override;
  // The value of the stored rung: 0 when not bought, when the kind is not in
  // the database or its ladder is empty; the last rung's when the level lies
  // past the ladder. Each of those faults logs one warning per kind.
  float GetUpgadeValue(UpgradeType type) const override;
  // The database entry, or null.
  const UpgradeData* GetUpgradeData(UpgradeType type) const;
  // The rung on offer: stored level + 1, counting any level below -1 as -1.
  int32_t NextLevelId(UpgradeType type) const;
  // Stores the next level (NextLevelId) and returns it.
  int32_t IncrementUpgradeLevel(UpgradeType type);
  // Buys the rung on offer with `gold`: only when that rung exists and the
  // gold can afford it; then the level rises before the gold is withdrawn,
  // so whatever redraws on the gold's change sees the new level. False, and
  // nothing changes, otherwise. Not saved here: the next save writes it.
  bool Purchase(UpgradeType type, Save::CurrencySave* gold);

  // The record the levels live in: the save manager's, or this manager's
  // own when its world has none (a bare test world).
  Save::UpgradesSave& Record() const;

  bool IsDuplicate() const { return duplicate_; }

  void Awake() override;
  void OnDestroy() override;

 private:
  enum class Fault : int32_t { BelowNone = 0, PastLadder = 1, MissingEntry = 2, EmptyLadder = 3 };
  void WarnOnce(UpgradeType type, Fault fault, const char* id, const std::string& text) const;
  void ApplyDevStartLevels();

  Engine::Ref<Save::SaveManager> saves_;
  Save::UpgradesSave* save_ = nullptr;
  mutable Save::UpgradesSave memory_;
  mutable std::vector<int64_t> warned_;  // kind x 4 + fault, once each
  bool registered_ = false;
  bool duplicate_ = false;
};

}  // namespace Brannoch::Upgrades
