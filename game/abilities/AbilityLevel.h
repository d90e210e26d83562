#pragma once
// The base of every per-level record, and the one macro that writes a record
// from its field list. A record is plain authored numbers; what each number
// means is said by the behaviour that reads it. Each field carries a rule the
// loader checks, so a level the game cannot play (a cooldown of 0 fires every
// frame, a count of 0 fires nothing) is named by file and location:
//
//   #define MAGNET_LEVEL(X) X(float, radiusMultiplier, RadiusMultiplier, 1.0f, Any)
//   BRANNOCH_ABILITY_LEVEL(MagnetAbilityLevel, MAGNET_LEVEL)
//
// gives a record with the field `radiusMultiplier` (default 1), its
// read-only property `RadiusMultiplier()`, its Fields list and its checks.
#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/Fields.h"

namespace Brannoch::Abilities {

// What a level's number must be for the game to play it.
enum class LevelRule : uint8_t {
  Any,       // any number (angular speeds turn either way)
  Positive,  // above 0: cooldowns, rates, intervals, counts
  NonNegative,
};

// One reason a level cannot be played, at its JSON location inside the level.
struct LevelFault {
  std::string field;
  std::string message;
};

struct AbilityLevel {
  virtual ~AbilityLevel() = default;
  virtual void Fields(Engine::FieldVisitor& v) = 0;
  // Appends a fault for every field that breaks its rule.
  virtual void Check(std::vector<LevelFault>& faults) const = 0;
};

void CheckLevelValue(const char* field, float value, LevelRule rule, std::vector<LevelFault>& faults);
void CheckLevelValue(const char* field, int32_t value, LevelRule rule, std::vector<LevelFault>& faults);

}  // namespace Brannoch::Abilities

#define BRANNOCH_LEVEL_MEMBER_(type, name, Name, init, rule) type name = init;
#define BRANNOCH_LEVEL_GETTER_(type, name, Name, init, rule) \
  type Name() const {                                        \
    return name;                                             \
  }
#define BRANNOCH_LEVEL_VISIT_(type, name, Name, init, rule) v(#name, name);
#define BRANNOCH_LEVEL_CHECK_(type, name, Name, init, rule) \
  ::Brannoch::Abilities::CheckLevelValue(#name, name, ::Brannoch::Abilities::LevelRule::rule, faults);

#define BRANNOCH_ABILITY_LEVEL(Record, FIELDS)                                          \
  struct Record final : ::Brannoch::Abilities::AbilityLevel {                           \
    FIELDS(BRANNOCH_LEVEL_MEMBER_)                                                      \
    FIELDS(BRANNOCH_LEVEL_GETTER_)                                                      \
    void Fields(::Engine::FieldVisitor& v) override { FIELDS(BRANNOCH_LEVEL_VISIT_) }   \
    void Check(std::vector<::Brannoch::Abilities::LevelFault>& faults) const override { \
      FIELDS(BRANNOCH_LEVEL_CHECK_)                                                     \
    }                                                                                   \
  }
