/*
 * Turns the save database into bytes and writes them atomically under the file's lock, and reads
 * them back with a state that tells a missing file from a damaged one. A database write goes one
 * of two ways: SerializePersistent takes the lock itself, while LockForWrite followed by
 * SerializePersistentHeld lets the caller keep the lock across further steps. JSON files share the
 * locked write, with optional encryption between the text and the disk. Failures are reported
 * through results, and a busy lock has its own result so that a caller can try again.
 */
#include "game/save/SerializationHelper.h"

#include "engine/log/Log.h"
#include "engine/serial/Cipher.h"
#include "engine/storage/DataFolder.h"
#include "engine/storage/File.h"
#include "engine/storage/FileLock.h"
#include "game/save/SaveFile.h"

namespace Brannoch::Save {

using Engine::LogLevel;
namespace Log = Engine::Log;
namespace Storage = Engine::Storage;

std::string SerializationHelper::PersistentDataPath() { return Storage::PersistentDataPath(); }

WriteResult SerializationHelper::SerializePersistent(const SaveDatabase& database, std::string_view fileName) {
  if (PersistentDataPath().empty()) {
    // Never a file relative to wherever the game was started from.
    Log::Write(LogLevel::Error, "save.write_failed", "File " + std::string(fileName) + " is not written: no persistent data folder");
    return WriteResult::Failed;
  }
  return BinarySerializeToPath(database, PathOf(fileName));
}

LoadedDatabase SerializationHelper::DeserializePersistent(std::string_view fileName, bool useLogs) {
  // The default result has the state Missing, not Damaged, so the caller sees nothing that would
  // need keeping aside.
  if (PersistentDataPath().empty()) return {};  // nothing to read: the game starts empty
  return BinaryDeserializeFromPath(PathOf(fileName), useLogs);
}

// Sets `failure` only when it returns false. On success the lock stays held for as long as the
// caller's `lock` object keeps it, so that object must live until SerializePersistentHeld has
// returned.
bool SerializationHelper::LockForWrite(std::string_view fileName, std::chrono::milliseconds wait,
                                       Storage::FileLock& lock, WriteResult& failure) {
  if (PersistentDataPath().empty()) {
    Log::Write(LogLevel::Error, "save.write_failed", "File " + std::string(fileName) + " is not written: no persistent data folder");
    failure = WriteResult::Failed;
    return false;
  }
  const std::string path = PathOf(fileName);
  lock = Storage::FileLock(path, wait);
  if (lock.IsHeld()) return true;
  if (lock.IsBusy()) {
    // With a wait of 0 a busy lock is an expected outcome and stays out of the log, so a caller
    // that polls does not fill it with errors.
    if (wait.count() > 0) {
      Log::Write(LogLevel::Error, "save.lock_timeout",
                 "File " + path + " is not written: " + lock.Error() + " (waited " + std::to_string(wait.count()) + " ms)");
    }
    failure = WriteResult::Locked;
    return false;
  }
  Log::Write(LogLevel::Error, "save.write_failed", "File " + path + " is not written: " + lock.Error());
  failure = WriteResult::Failed;
  return false;
}

namespace {
// Takes no lock itself: the caller must already hold the one for `path`.
WriteResult WriteHeld(const std::string& path, const void* data, size_t size) {
  std::string error;
  if (!Storage::WriteFileAtomic(path, data, size, error)) {
    Log::Write(LogLevel::Error, "save.write_failed", "File " + path + " is not written: " + error);
    return WriteResult::Failed;
  }
  return WriteResult::Written;
}

// The lock is a local object, so it covers the whole write and is released on return. A busy lock
// gives Locked without a log line; other lock errors are logged and give Failed.
WriteResult WriteLocked(const std::string& path, const void* data, size_t size) {
  Storage::FileLock lock(path);
  if (!lock.IsHeld()) {
    if (lock.IsBusy()) return WriteResult::Locked;
    Log::Write(LogLevel::Error, "save.write_failed", "File " + path + " is not written: " + lock.Error());
    return WriteResult::Failed;
  }
  return WriteHeld(path, data, size);
}
}  // namespace

// Does not test for a missing data folder, because LockForWrite already refuses in that case. Call
// it only after LockForWrite returned true for the same file name.
WriteResult SerializationHelper::SerializePersistentHeld(const SaveDatabase& database, std::string_view fileName) {
  const std::vector<uint8_t> bytes = EncodeSaveFile(database);
  return WriteHeld(PathOf(fileName), bytes.data(), bytes.size());
}

WriteResult SerializationHelper::BinarySerializeToPath(const SaveDatabase& database, const std::string& absolutePath) {
  // Encoding comes before the lock is taken, so other writers are kept out only for the write
  // itself.
  const std::vector<uint8_t> bytes = EncodeSaveFile(database);
  return WriteLocked(absolutePath, bytes.data(), bytes.size());
}

LoadedDatabase SerializationHelper::BinaryDeserializeFromPath(const std::string& absolutePath, bool useLogs) {
  LoadedDatabase out;
  std::vector<uint8_t> bytes;
  std::string error;
  switch (Storage::ReadFile(absolutePath, bytes, error)) {
    case Storage::ReadStatus::Missing:
      if (useLogs) Log::Warning("File '" + absolutePath + "' does not exist.");
      out.state = LoadState::Missing;
      return out;
    case Storage::ReadStatus::Failed:
      // A file that exists but cannot be read counts as Damaged, like one that does not decode.
      // Reporting it as Missing would let the owner take it for a first start and write over it.
      out.state = LoadState::Damaged;
      out.error = error;
      Log::Write(LogLevel::Error, "save.read_failed", error);
      return out;
    case Storage::ReadStatus::Ok: break;
  }
  DecodedSave decoded = DecodeSaveFile(bytes.data(), bytes.size());
  if (!decoded.database) {
    out.state = LoadState::Damaged;
    out.error = "Save file " + absolutePath + " cannot be read: " + decoded.error;
    Log::Write(LogLevel::Error, "save.read_failed", out.error);
    return out;
  }
  out.database = std::move(*decoded.database);
  out.state = LoadState::Loaded;
  // Warnings do not change the Loaded state: the database is used, and each message gets the path
  // in front both in the log and in the result.
  for (const std::string& warning : decoded.warnings) {
    out.warnings.push_back("Save file " + absolutePath + ": " + warning);
    Log::Write(LogLevel::Warning, "save.read_warning", out.warnings.back());
  }
  return out;
}

WriteResult SerializationHelper::JsonSerializeToPath(const Json& value, const std::string& absolutePath,
                                                     std::string_view secureKey) {
  // An indent of -1 gives compact text on one line. The replace handler puts U+FFFD in place of
  // invalid UTF-8; the default handler would throw, and nothing here catches that.
  std::string text = value.dump(-1, ' ', false, Json::error_handler_t::replace);
  // An empty key means plain text. The reader has to be given the same key, since nothing written
  // here marks a file as encrypted.
  if (!secureKey.empty()) {
    std::optional<std::string> cipher = Encrypt(text, secureKey);
    if (!cipher) return WriteResult::Failed;  // Encrypt logged why
    text = std::move(*cipher);
  }
  return WriteLocked(absolutePath, text.data(), text.size());
}

std::optional<Json> SerializationHelper::JsonDeserializeFromPath(const std::string& absolutePath,
                                                                 std::string_view encriptionKey, bool useLogs) {
  std::string text, error;
  switch (Storage::ReadTextFile(absolutePath, text, error)) {
    case Storage::ReadStatus::Missing:
      if (useLogs) Log::Error("File at path : \"" + absolutePath + "\" does not exist.");
      return std::nullopt;
    case Storage::ReadStatus::Failed:
      Log::Write(LogLevel::Error, "save.read_failed", error);
      return std::nullopt;
    case Storage::ReadStatus::Ok: break;
  }
  if (!encriptionKey.empty()) {
    std::optional<std::string> clear = Decrypt(text, encriptionKey);
    if (!clear) return std::nullopt;  // Decrypt logged the step that failed
    text = std::move(*clear);
  }
  // Json::parse throws on malformed or cut-off text. Catching it here turns bad content into the
  // same nullopt as a missing file.
  try {
    return Json::parse(text);
  } catch (const Json::exception& e) {
    Log::Write(LogLevel::Error, "save.json_failed", e.what());
    return std::nullopt;
  }
}

void SerializationHelper::DeletePersistent(std::string_view fileName) {
  std::string error;
  if (!Storage::DeleteFile(PathOf(fileName), error)) Log::Write(LogLevel::Error, "save.delete_failed", error);
}

bool SerializationHelper::IsFileLocked(std::string_view fileName) { return Storage::IsFileLocked(PathOf(fileName)); }

std::optional<std::string> SerializationHelper::Encrypt(std::string_view clearText, std::string_view encryptionKey) {
  return Engine::Cipher::Encrypt(clearText, encryptionKey);
}

std::optional<std::string> SerializationHelper::Decrypt(std::string_view cipherText, std::string_view encryptionKey) {
  return Engine::Cipher::Decrypt(cipherText, encryptionKey);
}

}  // namespace Brannoch::Save
