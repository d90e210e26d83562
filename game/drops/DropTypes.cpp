/*
 * Makes the drop database and the drop components known to the content system, so authored files
 * can refer to them. Loading reads the fields first and then compares the entries with each other.
 * A repeated kind is reported but stays in the list, so DropManager still has to skip it when it
 * builds its pools.
 */
#include "game/drops/DropTypes.h"

#include <string>

#include "engine/content/TypeRegistry.h"
#include "engine/core/QualifiedTypeName.h"
#include "game/drops/BombDropBehavior.h"
#include "game/drops/ChestDropBehavior.h"
#include "game/drops/CoinDropBehavior.h"
#include "game/drops/DropData.h"
#include "game/drops/DropManager.h"
#include "game/drops/FoodDropBehavior.h"
#include "game/drops/GemBehavior.h"
#include "game/drops/MagnetDropBehavior.h"

namespace Brannoch {
namespace {

// The generic reader, then the rule the fields alone cannot say: one entry
// per kind (the manager uses the first and would silently ignore the rest).
std::shared_ptr<void> LoadDropDatabase(const Engine::Json& file, Engine::ReadContext& ctx) {
  auto database = std::make_shared<DropDatabase>();
  Engine::JsonReadVisitor reader(file, ctx);
  std::string kindField;  // read so it is not reported as unknown
  reader("kind", kindField);
  database->Fields(reader);
  // Must follow the reads above, since a field nobody has asked for by now counts as unknown.
  reader.ReportUnknown();
  for (size_t i = 0; i < database->gems.size(); ++i) {
    const DropType type = database->gems[i].dropType;
    // Each entry is compared with the earlier ones, and the break limits it to one report. Three
    // coins at 0, 1 and 2 give two problems, for 1 and 2, both naming 0 as the first.
    for (size_t j = 0; j < i; ++j) {
      if (database->gems[j].dropType != type) continue;
      ctx.ProblemAt("/gems/" + std::to_string(i) + "/dropType",
                    "a second entry for " + std::string(DropTypeName(type)) + " (the first is /gems/" +
                        std::to_string(j) + "); only the first is used");
      break;
    }
  }
  return database;
}

}  // namespace

void RegisterDropTypes(Engine::TypeRegistry& registry) {
  registry.RegisterAssetKind({.name = std::string(DropDatabase::KIND),
                              .load = LoadDropDatabase,
                              .owner = std::string(Engine::QualifiedTypeName<DropDatabase>())});
  registry.RegisterComponent<DropManager>();
  registry.RegisterComponent<GemBehavior>();
  registry.RegisterComponent<Drop::CoinDropBehavior>();
  registry.RegisterComponent<Drop::FoodDropBehavior>();
  registry.RegisterComponent<Drop::MagnetDropBehavior>();
  registry.RegisterComponent<Drop::BombDropBehavior>();
  registry.RegisterComponent<Drop::ChestDropBehavior>();
}

}  // namespace Brannoch
