/*
 * Turns a level table read from JSON into requirements the game can play. The loader reads the
 * fields, derives each xp after the first from the multipliers, and only then compares typed
 * values and collects faults, because both checks need the derived numbers. Faults and Usable
 * judge a level by the same IsPlayable and both stop at the first bad one, so the level named in
 * the report is where the played part ends.
 */
#include "game/player/ExperienceData.h"

#include <algorithm>
#include <cmath>
#include <memory>

#include "engine/content/TypeRegistry.h"
#include "engine/core/JsonMembers.h"
#include "engine/core/QualifiedTypeName.h"

namespace Brannoch {

namespace {

// std::to_string writes six decimals, so 9.000000 loses its zeros and then the bare point and
// reads 9.
std::string Number(float v) {
  if (std::isnan(v)) return "not a number";
  if (std::isinf(v)) return v > 0 ? "beyond any number" : "below any number";
  std::string text = std::to_string(v);
  // 7.500000 -> 7.5
  if (text.find('.') != std::string::npos) {
    text.erase(text.find_last_not_of('0') + 1);
    if (text.back() == '.') text.pop_back();
  }
  return text;
}

// An authored value the rule replaces is told apart from one it merely
// repeats, so a file that lists the derived numbers (written back by a
// tool, or copied from a spreadsheet) still passes.
bool SameRequirement(float a, float b) { return std::fabs(a - b) <= 1e-4f * std::max(1.0f, std::fabs(b)); }

}  // namespace

bool ExperienceData::IsPlayable(float xp) { return std::isfinite(xp) && xp > 0.0f; }

float ExperienceData::GetXP(int32_t levelId) const {
  if (levels.empty()) return SAFE_LEVEL_XP;
  const size_t last = levels.size() - 1;
  // Ids of 0 and below are settled before the cast, since a negative id turned into size_t would
  // be huge and pick the last level.
  const size_t index = levelId <= 0 ? 0 : std::min(static_cast<size_t>(levelId), last);
  return levels[index].xp;
}

void ExperienceData::ApplyAuthoringRule() {
  if (levels.empty()) return;
  float growth = levels[0].multiplier;
  // Runs in level order because each requirement is built on the one before. A first xp of 10 with
  // multipliers 2, 0, 3 gives 10, 20, 60: the 0 leaves the growth at 2.
  for (size_t i = 1; i < levels.size(); ++i) {
    if (levels[i].multiplier > 0.0f) growth = levels[i].multiplier;
    levels[i].xp = levels[i - 1].xp * growth;
  }
}

std::vector<ExperienceData::Fault> ExperienceData::Faults() const {
  std::vector<Fault> faults;
  if (levels.empty()) {
    faults.push_back({"/levels", "the table has no level; it needs at least one, with the experience of the first"});
    return faults;
  }
  if (!IsPlayable(levels[0].xp)) {
    faults.push_back({"/levels/0/xp", "the first level needs " + Number(levels[0].xp) +
                                          " experience; a requirement must be above 0, or the level rises forever"});
    return faults;  // every later requirement grows from this one
  }
  for (size_t i = 1; i < levels.size(); ++i) {
    if (IsPlayable(levels[i].xp)) continue;
    faults.push_back({"/levels/" + std::to_string(i) + "/xp",
                      "level " + std::to_string(i) + " comes out at " + Number(levels[i].xp) +
                          " experience from the multipliers; a requirement must be a finite number above 0 (give it, "
                          "or a level before it, a multiplier above 0 that keeps the numbers in range)"});
    break;  // the ones after follow from it
  }
  return faults;
}

ExperienceData ExperienceData::Usable() const {
  ExperienceData usable;
  for (const ExperienceDataLevel& level : levels) {
    // Stops rather than skips, since leaving out a middle level would shift the index, and so the
    // cost, of those after it.
    if (!IsPlayable(level.xp)) break;
    usable.levels.push_back(level);
  }
  if (usable.levels.empty()) usable.levels.push_back({.multiplier = 1.0f, .xp = SAFE_LEVEL_XP});
  return usable;
}

void RegisterExperienceData(Engine::TypeRegistry& registry) {
  registry.RegisterAssetKind(
      {.name = std::string(ExperienceData::KIND),
       .load = [](const Engine::Json& file, Engine::ReadContext& ctx) -> std::shared_ptr<void> {
         auto data = std::make_shared<ExperienceData>();
         Engine::JsonReadVisitor reader(file, ctx);
         std::string kindField;  // read so it is not reported as unknown
         reader("kind", kindField);
         data->Fields(reader);
         reader.ReportUnknown();
         data->ApplyAuthoringRule();
         // A later requirement typed in and then replaced would be a silent surprise.
         const Engine::Json* authored = Engine::FindMember(file, "levels");
         // With equal sizes, index i means the same level in the file and in the table.
         if (authored != nullptr && authored->is_array() && authored->size() == data->levels.size()) {
           for (size_t i = 1; i < data->levels.size(); ++i) {
             const Engine::Json* xp = Engine::FindMember((*authored)[i], "xp");
             float typed = 0.0f;
             if (xp == nullptr || !Engine::Detail::ToFloat(*xp, typed)) continue;
             // The slack is 0.0001 of the derived value and at least 0.0001: against 200, a typed
             // 200.01 passes and 200.5 is reported.
             if (SameRequirement(typed, data->levels[i].xp)) continue;
             ctx.ProblemAt("/levels/" + std::to_string(i) + "/xp",
                           "only the first level's xp is authored; the multipliers make this one " +
                               Number(data->levels[i].xp) + ", not " + Number(typed) + " (leave it out)");
           }
         }
         // Faults don't stop the load: the table is still returned, and the manager can play its
         // usable part.
         for (const ExperienceData::Fault& fault : data->Faults()) ctx.ProblemAt(fault.location, fault.message);
         return data;
       },
       .owner = std::string(Engine::QualifiedTypeName<ExperienceData>())});
}

}  // namespace Brannoch
