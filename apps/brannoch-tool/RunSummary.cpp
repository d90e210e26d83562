/*
 * Turns a finished summary into one line of JSON by appending text in a fixed order, which keeps
 * the fields where readers expect them. Nested objects and lists are built as text first and then
 * inserted raw into the outer line. The boss, bosses and quest keys are left out when the run has
 * nothing for them.
 */
#include "apps/brannoch-tool/RunSummary.h"

#include <cmath>
#include <nlohmann/json.hpp>

namespace Tool {

namespace {

// 12.34567 becomes 12.346. Infinity and NaN have no JSON number, so they are written as 0.
double Thousandths(double value) {
  return std::isfinite(value) ? std::round(value * 1000.0) / 1000.0 : 0.0;
}

// The issue's own spacing ("key": value, "key": value) on one line; the
// values are written by the JSON library, so text is escaped and a whole
// float keeps its ".0".
class Line {
 public:
  template <class T>
  Line& Add(std::string_view key, const T& value) {
    text_ += text_.empty() ? "{" : ", ";
    text_ += nlohmann::json(std::string(key)).dump();
    text_ += ": ";
    text_ += nlohmann::json(value).dump();
    return *this;
  }
  // The text goes in as it stands and must already be valid JSON; Add would quote it as a string.
  Line& AddRaw(std::string_view key, const std::string& json) {
    text_ += text_.empty() ? "{" : ", ";
    text_ += nlohmann::json(std::string(key)).dump();
    text_ += ": ";
    text_ += json;
    return *this;
  }
  // The opening brace is written by the first field, so an object without fields needs both braces
  // here.
  std::string Close() { return text_.empty() ? "{}" : text_ + "}"; }

 private:
  std::string text_;
};

}  // namespace

std::string SummaryLine(const RunSummary& summary) {
  std::string abilities = "[";
  for (const AbilitySummary& ability : summary.abilities) {
    // The text starts as "[", so a size above 1 means an ability is already in the list.
    if (abilities.size() > 1) abilities += ", ";
    abilities +=
        Line().Add("type", ability.type).Add("level", ability.level).Add("damage", Thousandths(ability.damage)).Close();
  }
  abilities += "]";
  Line line;
  line.Add("result", std::string(summary.result))
      .Add("stage", summary.stage)
      .Add("time", Thousandths(summary.time))
      .Add("level", summary.level)
      .Add("kills", summary.kills)
      .Add("gold", summary.gold)
      .AddRaw("abilities", abilities);
  if (summary.boss) {
    line.AddRaw("boss", Line()
                            .Add("type", summary.boss->type)
                            .Add("killed", summary.boss->killed)
                            .Add("time", Thousandths(summary.boss->time))
                            .Close());
  }
  if (!summary.bosses.empty()) {
    std::string list = "[";
    for (size_t i = 0; i < summary.bosses.size(); ++i) {
      const BossSummary& fight = summary.bosses[i];
      if (i > 0) list += ", ";
      list += Line().Add("type", fight.type).Add("killed", fight.killed).Add("time", Thousandths(fight.time)).Close();
    }
    line.AddRaw("bosses", list + "]");
  }
  if (summary.quest) {
    line.AddRaw("quest",
                Line().Add("completed", summary.quest->completed).Add("targets", summary.quest->targets).Close());
  }
  return line.Close();
}

}  // namespace Tool
