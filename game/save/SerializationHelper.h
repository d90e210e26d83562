#pragma once
// Files of the persistent data folder: the save database as a binary object
// graph, and JSON texts (optionally encrypted) for other callers. Writes are
// atomic and take the file's lock; a file that cannot be read is reported
// as damaged so that its owner can keep it aside before writing over it.
#include <chrono>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/storage/FileLock.h"
#include "game/save/SaveDatabase.h"

namespace Brannoch::Save {

enum class LoadState { Loaded, Missing, Damaged };
enum class WriteResult { Written, Locked, Failed };

struct LoadedDatabase {
  SaveDatabase database;  // empty when not Loaded
  LoadState state = LoadState::Missing;
  std::string error;  // for Damaged
  std::vector<std::string> warnings;  // for Loaded: what was accepted though not quite right, with the path
};

class SerializationHelper {
 public:
  // The platform's persistent data folder, ending in "/".
  static std::string PersistentDataPath();
  static std::string PathOf(std::string_view fileName) { return PersistentDataPath() + std::string(fileName); }

  static WriteResult SerializePersistent(const SaveDatabase& database, std::string_view fileName);
  // For a writer that must do more under the lock than the write (keep data
  // aside first): takes the lock of a file of the persistent data folder,
  // waiting up to `wait` for another writer. False when it is not held, and
  // `failure` says why: Locked (another writer kept it; when the caller
  // waited, an error line names that writer's lock file) or Failed (an error
  // line with the reason).
  static bool LockForWrite(std::string_view fileName, std::chrono::milliseconds wait, Engine::Storage::FileLock& lock,
                           WriteResult& failure);
  // SerializePersistent under a lock the caller holds (LockForWrite).
  static WriteResult SerializePersistentHeld(const SaveDatabase& database, std::string_view fileName);
  static LoadedDatabase DeserializePersistent(std::string_view fileName, bool useLogs);
  // Writes through a temporary file under the file's lock. Failed: an error
  // line with the reason was logged and the previous file is intact.
  static WriteResult BinarySerializeToPath(const SaveDatabase& database, const std::string& absolutePath);
  // Missing: no file (a warning when useLogs). Damaged: the file exists but is
  // not a save database; the reader's message is logged as an error. Loaded
  // with warnings (bytes after the message end): each is logged as a warning;
  // the next write produces a clean file.
  static LoadedDatabase BinaryDeserializeFromPath(const std::string& absolutePath, bool useLogs);

  // JSON texts; with a non-empty key the text is encrypted.
  static WriteResult JsonSerializeToPath(const Json& value, const std::string& absolutePath, std::string_view secureKey);
  // Nullopt when missing (an error line when useLogs) or when any step fails
  // (read, Base64, padding, key, UTF-16, JSON): the caller uses its default.
  static std::optional<Json> JsonDeserializeFromPath(const std::string& absolutePath, std::string_view encriptionKey,
                                                     bool useLogs);

  static void DeletePersistent(std::string_view fileName);
  static bool IsFileLocked(std::string_view fileName);

  static std::optional<std::string> Encrypt(std::string_view clearText, std::string_view encryptionKey);
  static std::optional<std::string> Decrypt(std::string_view cipherText, std::string_view encryptionKey);
};

}  // namespace Brannoch::Save
