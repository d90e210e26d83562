#pragma once
// The experience table: what each level costs. Only the first requirement
// and the growth multipliers are authored; the loader derives the rest, so
// the curve is geometric by segments and a designer retunes it by changing
// a multiplier instead of retyping every later level.
//
//   {"kind": "ExperienceData",
//    "levels": [{"multiplier": 1.5, "xp": 5}, {"multiplier": 0}, {"multiplier": 1.2}]}
//
// gives the requirements 5, 7.5 (1.5 carried on), 9. Levels count from 0;
// beyond the table the last requirement repeats.
//
// A table the game cannot play (no level, a requirement of 0, below 0 or
// not a finite number) is reported by the loader, so content check fails on
// it, and the experience manager plays the usable part of it instead
// (Usable()), after an error line.
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Fields.h"

namespace Engine {
class TypeRegistry;
}

namespace Brannoch {

struct ExperienceDataLevel {
  // Growth over the level before. 0 or below: the last multiplier above 0
  // met before it carries on (the first level's when none was). Typical 1.1 to 1.5.
  float multiplier = 0.0f;
  // Experience from this level to the next. Authored for the first level
  // only; the loader writes the others.
  float xp = 0.0f;

  void Fields(Engine::FieldVisitor& v) {
    v("multiplier", multiplier);
    v("xp", xp);
  }
};

struct ExperienceData {
  static constexpr std::string_view KIND = "ExperienceData";
  // The one level of the table played in place of one that has no usable
  // first level. Experience points; a handful of gems.
  static constexpr float SAFE_LEVEL_XP = 10.0f;

  std::vector<ExperienceDataLevel> levels;  // index = level, from 0

  void Fields(Engine::FieldVisitor& v) { v("levels", levels); }

  // The requirement of `levelId`: the last entry's beyond the table, the
  // first one's below 0, SAFE_LEVEL_XP for an empty table.
  float GetXP(int32_t levelId) const;

  // Derives every requirement after the first from the multipliers.
  void ApplyAuthoringRule();

  // Why the game cannot play this table as it stands, one line per fault,
  // with its JSON location ("/levels/3/xp"); empty when it can.
  struct Fault {
    std::string location;
    std::string message;
  };
  std::vector<Fault> Faults() const;
  // The levels up to the first faulty one (the last good requirement then
  // repeats, as beyond the table's end), or one level of SAFE_LEVEL_XP when
  // even the first is faulty.
  ExperienceData Usable() const;

  // A requirement the game can play: a finite number above 0.
  static bool IsPlayable(float xp);
};

// The "ExperienceData" kind, read with the authoring rule applied and the
// faults reported.
void RegisterExperienceData(Engine::TypeRegistry& registry);

}  // namespace Brannoch
