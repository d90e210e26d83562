/*
 * Mends a list of upgrades and teaches the type registry how to load one. The loader reads the
 * JSON into a new database, reports unknown keys, then runs Repair and hands its faults to the
 * read context, each at its own location. Repair works in place, so the database the loader
 * returns already holds the mended values.
 */
#include "game/meta/UpgradesDatabase.h"

#include <cmath>
#include <memory>
#include <string>

#include "engine/content/TypeRegistry.h"
#include "engine/core/Fields.h"
#include "engine/core/QualifiedTypeName.h"

namespace Brannoch::Upgrades {

namespace {
std::string At(size_t upgrade) {
  return "/upgrades/" + std::to_string(upgrade);
}
// Locations follow the layout of the JSON: the cost of the first upgrade's second rung is
// "/upgrades/0/levels/1/cost".
std::string At(size_t upgrade, size_t level, const char* field) {
  return At(upgrade) + "/levels/" + std::to_string(level) + "/" + field;
}
}  // namespace

std::vector<UpgradesDatabase::Fault> UpgradesDatabase::Repair() {
  std::vector<Fault> faults;
  for (size_t i = 0; i < upgrades.size(); ++i) {
    UpgradeData& upgrade = upgrades[i];
    // Looks only at earlier entries and stops at the first match: a kind listed at 0, 2 and 5
    // gives two faults, both pointing at 0. The repeated entry stays in the list and is still
    // mended below.
    for (size_t k = 0; k < i; ++k) {
      if (upgrades[k].upgradeType == upgrade.upgradeType) {
        faults.push_back({At(i) + "/upgradeType", "a second entry of kind " +
                                                      std::to_string(static_cast<int>(upgrade.upgradeType)) +
                                                      "; the game reads the first (" + At(k) + ")"});
        break;
      }
    }
    if (upgrade.levels.empty())
      faults.push_back({At(i) + "/levels", "the ladder is empty: the upgrade can never be bought"});
    if (upgrade.devStartLevel < -1) {
      faults.push_back(
          {At(i) + "/devStartLevel", std::to_string(upgrade.devStartLevel) + " is below -1 (none); using -1"});
      upgrade.devStartLevel = -1;
    }
    for (size_t l = 0; l < upgrade.levels.size(); ++l) {
      UpgradeLevel& level = upgrade.levels[l];
      if (level.cost < 0) {
        faults.push_back({At(i, l, "cost"), std::to_string(level.cost) + " gold is below 0; using 0"});
        level.cost = 0;
      }
      // Catches infinities as well as NaN, which a plain range test would let through because NaN
      // compares false with everything.
      if (!std::isfinite(level.value)) {
        faults.push_back({At(i, l, "value"), "the value is not a finite number; using 0"});
        level.value = 0.0f;
      }
    }
  }
  return faults;
}

void RegisterUpgradesDatabase(Engine::TypeRegistry& registry) {
  registry.RegisterAssetKind({.name = std::string(UpgradesDatabase::KIND),
                              .load = [](const Engine::Json& file, Engine::ReadContext& ctx) -> std::shared_ptr<void> {
                                auto database = std::make_shared<UpgradesDatabase>();
                                Engine::JsonReadVisitor reader(file, ctx);
                                std::string kindField;  // read so it is not reported as unknown
                                reader("kind", kindField);
                                database->Fields(reader);
                                // Has to follow both reads, or it would name keys that were simply
                                // not read yet.
                                reader.ReportUnknown();
                                for (const UpgradesDatabase::Fault& fault : database->Repair())
                                  ctx.ProblemAt(fault.location, fault.message);
                                return database;
                              },
                              .owner = std::string(Engine::QualifiedTypeName<UpgradesDatabase>())});
}

}  // namespace Brannoch::Upgrades
