/*
 * Moves one record between stored JSON text and a live object. Reconstruct builds the object,
 * falling back to the kind's default. Flush goes the other way and overwrites the text.
 */
#include "game/save/SaveCell.h"

#include "engine/log/Log.h"

namespace Brannoch::Save {

SaveCell::SaveCell(int32_t hashValue, std::unique_ptr<ISave> save)
    : hash(hashValue), IsReassembled(true), save_(std::move(save)) {}

void SaveCell::Flush() {
  if (save_) save_->Flush();
  // A cell not yet reassembled keeps its stored text, which Reconstruct still has to read.
  if (IsReassembled && save_) json = save_->ToJsonText();
}

void SaveCell::Reconstruct(const RecordKind& kind) {
  std::unique_ptr<ISave> record = kind.create();
  const std::string text = json.value_or(std::string());
  if (text.empty()) {
    // A null or empty text holds no record: the default one stands in.
  } else {
    Json parsed = Json::parse(text, nullptr, false);
    if (parsed.is_discarded()) {
      damagedText_ = true;
      Engine::Log::Write(Engine::LogLevel::Error, "save.cell_unreadable",
                         "Save cell " + std::to_string(hash) + ": its JSON does not parse; a default " +
                             std::string(kind.name) + " is used");
    } else {
      std::string problems;
      record->FromJson(parsed, problems);
      if (!problems.empty()) {
        damagedText_ = true;
        Engine::Log::Write(Engine::LogLevel::Warning, "save.cell_member_ignored",
                           "Save cell " + std::to_string(hash) + " (" + std::string(kind.name) + "): " + problems);
      }
    }
  }
  // Replacing the record destroys the previous one, so a pointer taken earlier from Save() dangles
  // after this.
  save_ = std::move(record);
  IsReassembled = true;
}

}  // namespace Brannoch::Save
