/*
 * Checks the enemy catalogue as it is loaded. The registered loader reads the JSON into a
 * database, lets Repair overwrite the numbers a run could not use, and passes each fault on to the
 * read context as a problem at its place in the file. Faults never stop the load: the database is
 * returned even when entries were mended or stay unusable.
 */
#include "game/enemies/EnemiesDatabase.h"

#include <cmath>
#include <cstdio>
#include <set>
#include <string>

#include "engine/content/TypeRegistry.h"
#include "engine/core/QualifiedTypeName.h"
#include "game/enemies/EnemyBehavior.h"

namespace Brannoch {

namespace {

std::string Number(float v) {
  // %g writes at most six significant digits, so 32 characters hold any float, "nan" and "inf"
  // included.
  char text[32];
  std::snprintf(text, sizeof text, "%g", static_cast<double>(v));
  return text;
}

// The finite test is what turns infinity away; NaN would already fail the comparison.
bool PositiveFinite(float v) {
  return std::isfinite(v) && v > 0.0f;
}

}  // namespace

std::vector<EnemiesDatabase::Fault> EnemiesDatabase::Repair() {
  std::vector<Fault> faults;
  std::set<EnemyType> seen;
  for (size_t i = 0; i < enemies.size(); ++i) {
    EnemyData& data = enemies[i];
    const std::string at = "/enemies/" + std::to_string(i);
    const std::string name(EnemyTypeName(data.type));
    // The duplicate is reported but stays in the list, and its numbers are still mended below;
    // lookups by type stop at the first entry.
    if (!seen.insert(data.type).second) {
      faults.push_back({at + "/type", "a second entry of '" + name + "'; the first one is used"});
    }
    const Engine::GameObject* prefab = data.Prefab();
    if (prefab == nullptr) {
      faults.push_back({at + "/prefab", "'" + name + "' has no template; its spawns will be skipped"});
    } else if (prefab->GetComponent<Enemy::EnemyBehavior>() == nullptr) {
      faults.push_back({at + "/prefab",
                        "the template of '" + name + "' has no EnemyBehavior on its root; its spawns will be skipped"});
    }
    // An HP of 0 is an enemy dead at birth; a size of 0 an enemy nothing can see or hit.
    for (auto [field, value] : {std::pair{"hp", &data.hp}, {"size", &data.size}, {"shadowScale", &data.shadowScale}}) {
      if (PositiveFinite(*value)) continue;
      faults.push_back({at + "/" + field, std::string(field) + " " + Number(*value) + " must be above 0; using 1"});
      *value = 1.0f;
    }
    // Unlike HP and size, a speed of 0 is accepted, and the negated test also catches NaN.
    if (!(std::isfinite(data.speed) && data.speed >= 0.0f)) {
      faults.push_back({at + "/speed", "speed " + Number(data.speed) + " must be 0 or more; using 1"});
      data.speed = 1.0f;
    }
    for (size_t d = 0; d < data.enemyDrop.size(); ++d) {
      float& chance = data.enemyDrop[d].chance;
      if (std::isfinite(chance) && chance >= 0.0f && chance <= 100.0f) continue;
      // 150 becomes 100 and -5 becomes 0. NaN and either infinity become 0 too, because only a
      // finite excess is cut to the top.
      const float kept = std::isfinite(chance) && chance > 100.0f ? 100.0f : 0.0f;
      faults.push_back({at + "/enemyDrop/" + std::to_string(d) + "/chance",
                        "chance " + Number(chance) + " is a percentage, 0 to 100; using " + Number(kept)});
      chance = kept;
    }
  }
  return faults;
}

void RegisterEnemiesDatabase(Engine::TypeRegistry& registry) {
  registry.RegisterAssetKind({.name = std::string(EnemiesDatabase::KIND),
                              .load = [](const Engine::Json& file, Engine::ReadContext& ctx) -> std::shared_ptr<void> {
                                auto database = std::make_shared<EnemiesDatabase>();
                                Engine::JsonReadVisitor reader(file, ctx);
                                std::string kindField;  // read so it is not reported as unknown
                                reader("kind", kindField);
                                database->Fields(reader);
                                reader.ReportUnknown();
                                // Repair works on the filled entries, so it has to follow Fields.
                                // Its locations read like "/enemies/3/hp", counted from 0.
                                for (const EnemiesDatabase::Fault& fault : database->Repair())
                                  ctx.ProblemAt(fault.location, fault.message);
                                return database;
                              },
                              .owner = std::string(Engine::QualifiedTypeName<EnemiesDatabase>())});
}

}  // namespace Brannoch
