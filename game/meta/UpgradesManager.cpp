/*
 * Turns stored upgrade levels into the values a run uses, and sells the next rung. Reads and
 * writes of levels go through Record, which picks the save manager's record or this manager's own,
 * so a level stored by Purchase is the one GetUpgadeValue finds next. Awake has to look up the
 * save record before it applies the dev start levels, or they would land in the manager's own
 * record instead.
 */
#include "game/meta/UpgradesManager.h"

#include <algorithm>
#include <string>

#include "engine/log/Log.h"
#include "engine/scene/CurrentService.h"
#include "engine/scene/World.h"
#include "game/save/CurrencySave.h"
#include "game/save/SaveKeys.h"
#include "game/save/SaveManager.h"

namespace Brannoch::Upgrades {

namespace {
// A kind without a name still gets a readable label, such as "kind 9".
std::string KindName(UpgradeType type) {
  for (const auto& [name, value] : Engine::EnumNames<UpgradeType>::VALUES) {
    if (value == static_cast<int>(type)) return std::string(name);
  }
  return "kind " + std::to_string(static_cast<int>(type));
}
}  // namespace

UpgradesManager* UpgradesManager::Instance() {
  return Engine::FindCurrentService<UpgradesManager>();
}

void UpgradesManager::Awake() {
  Engine::World& world = *GetWorld();
  // Fails when another manager already serves this world. The copy leaves before it touches the
  // record, and registered_ stays false so that its OnDestroy does not unregister anything.
  if (!world.Services().RegisterSole(*this)) {
    duplicate_ = true;
    Engine::Destroy(this);
    return;
  }
  registered_ = true;
  world.Services().Register<IUpgradeValues>(*this);
  world.DontDestroyOnLoad(GetGameObject());
  if (auto* saves = world.Services().Get<Save::SaveManager>()) {
    save_ = saves->GetSave<Save::UpgradesSave>(Save::UPGRADES_SAVE_KEY);
    // Kept only together with a record: Record uses the raw save_ pointer only while this
    // reference is valid.
    if (save_ != nullptr) saves_ = saves;
  }
  // The record builds its level map on first use; building it again here
  // would drop levels another owner set and has not saved yet.
  ApplyDevStartLevels();
}

void UpgradesManager::OnDestroy() {
  if (!registered_) return;
  GetWorld()->Services().Unregister<IUpgradeValues>(*this);
  GetWorld()->Services().Unregister(*this);
  registered_ = false;
  save_ = nullptr;
}

Save::UpgradesSave& UpgradesManager::Record() const {
  // The record belongs to the save manager, which may go first when the world shuts down.
  if (save_ != nullptr && saves_.IsValid()) return *save_;
  // Levels stored here last no longer than this manager. The member is mutable so that const
  // readers can reach it too.
  return memory_;
}

void UpgradesManager::ApplyDevStartLevels() {
  const UpgradesDatabase* db = database.Get();
  if (db == nullptr) return;
  Save::UpgradesSave& record = Record();
  for (const UpgradeData& upgrade : db->upgrades) {
    // Only ever raises a level: a start level of 2 lifts a stored 0 to 2 and leaves a stored 4
    // alone. A start level of -1 still lifts an edited -5 to -1.
    if (record.GetUpgradeLevel(upgrade.upgradeType) < upgrade.devStartLevel)
      record.SetUpgradeLevel(upgrade.upgradeType, upgrade.devStartLevel);
  }
}

const UpgradeData* UpgradesManager::GetUpgradeData(UpgradeType type) const {
  const UpgradesDatabase* db = database.Get();
  return db != nullptr ? db->GetUpgrade(type) : nullptr;
}

int32_t UpgradesManager::GetUpgradeLevel(UpgradeType type) const {
  return Record().GetUpgradeLevel(type);
}

bool UpgradesManager::IsUpgradeAquired(UpgradeType type) const {
  return GetUpgradeLevel(type) >= 0;
}

// The level is checked first, so a kind that is not bought needs no database entry and causes no
// warning about one.
float UpgradesManager::GetUpgadeValue(UpgradeType type) const {
  const int32_t level = GetUpgradeLevel(type);
  if (level < 0) {
    if (level < -1)
      WarnOnce(type, Fault::BelowNone, "upgrades.level_below_none",
               "the stored level " + std::to_string(level) + " of " + KindName(type) +
                   " is below -1; it counts as not bought (value 0)");
    return 0.0f;
  }
  const UpgradeData* data = GetUpgradeData(type);
  if (data == nullptr) {
    WarnOnce(type, Fault::MissingEntry, "upgrades.missing_entry",
             KindName(type) + " is bought but not in the upgrades database; its value is 0");
    return 0.0f;
  }
  // Has to come before the check for a level past the ladder: with no rungs, level 0 would already
  // count as past it, and back() on an empty vector is undefined.
  if (data->LevelsCount() == 0) {
    WarnOnce(type, Fault::EmptyLadder, "upgrades.empty_ladder",
             KindName(type) + " is bought but its ladder is empty; its value is 0");
    return 0.0f;
  }
  // With 3 rungs the valid levels are 0 to 2, so a stored 5 gives the value of rung 2. The stored
  // level itself is not changed.
  if (level >= data->LevelsCount()) {
    WarnOnce(type, Fault::PastLadder, "upgrades.level_past_ladder",
             "the stored level " + std::to_string(level) + " of " + KindName(type) + " lies past its ladder of " +
                 std::to_string(data->LevelsCount()) + " rungs; the last rung's value is used");
    return data->levels.back().value;
  }
  return data->levels[static_cast<size_t>(level)].value;
}

int32_t UpgradesManager::NextLevelId(UpgradeType type) const {
  // An edited save may hold -5: the first rung is still the one on offer.
  return std::max(GetUpgradeLevel(type), -1) + 1;
}

// Checks neither the price nor the length of the ladder. Purchase does both before it calls this;
// any other caller has to do so itself.
int32_t UpgradesManager::IncrementUpgradeLevel(UpgradeType type) {
  const int32_t next = NextLevelId(type);
  Record().SetUpgradeLevel(type, next);
  return next;
}

bool UpgradesManager::Purchase(UpgradeType type, Save::CurrencySave* gold) {
  const UpgradeData* data = GetUpgradeData(type);
  if (data == nullptr || gold == nullptr) return false;
  const UpgradeLevel* rung = data->GetLevel(NextLevelId(type));
  if (rung == nullptr) return false;  // the ladder is complete
  // Repair already zeroes negative costs on load. The clamp covers a database filled some other
  // way: a cost of -50 is charged as 0.
  const int32_t cost = std::max(rung->cost, 0);
  if (!gold->CanAfford(cost)) return false;
  IncrementUpgradeLevel(type);
  gold->Withdraw(cost);
  return true;
}

void UpgradesManager::WarnOnce(UpgradeType type, Fault fault, const char* id, const std::string& text) const {
  // Leaves four slots per kind, one for each Fault value: kind 2 with fault 3 gives 11, kind 3
  // with fault 0 gives 12. A fifth fault would need a larger factor, or keys of neighbouring kinds
  // would collide.
  const int64_t key = static_cast<int64_t>(type) * 4 + static_cast<int64_t>(fault);
  if (std::find(warned_.begin(), warned_.end(), key) != warned_.end()) return;
  warned_.push_back(key);
  Engine::Log::Write(Engine::LogLevel::Warning, id, text);
}

}  // namespace Brannoch::Upgrades
