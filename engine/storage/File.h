#pragma once
// File operations for data the player must not lose. A write goes to a
// temporary file beside the target, is flushed to the disk, and replaces the
// target by a rename (then the folder is flushed too), so a crash or power
// loss leaves either the old file or the new one, never half of one.
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace Engine::Storage {

enum class ReadStatus { Ok, Missing, Failed };

// Reads the whole file. `error` says why on Failed.
ReadStatus ReadFile(const std::string& path, std::vector<uint8_t>& out, std::string& error);
ReadStatus ReadTextFile(const std::string& path, std::string& out, std::string& error);

// The temporary file a write of `path` uses: "<path>.tmp".
std::string TempPathFor(const std::string& path);

// Writes `bytes` to `path` through its temporary file. On failure (disk
// full, no permission) the previous file is kept, the temporary one is
// removed, and `error` names the step and the reason.
bool WriteFileAtomic(const std::string& path, const void* data, size_t size, std::string& error);
inline bool WriteFileAtomic(const std::string& path, const std::vector<uint8_t>& bytes, std::string& error) {
  return WriteFileAtomic(path, bytes.data(), bytes.size(), error);
}
inline bool WriteFileAtomic(const std::string& path, std::string_view text, std::string& error) {
  return WriteFileAtomic(path, text.data(), text.size(), error);
}

// Removes a temporary file a killed write may have left; true when one was there.
bool RemoveStaleTemp(const std::string& path);

// "YYYYMMDD-HHMMSS" in local time, for names of kept-aside data.
std::string TimestampNow();

// Renames a file that could not be read to "<path>.damaged-YYYYMMDD-HHMMSS"
// (local time; "-2", "-3"... when that name is taken) and returns the new
// path, or an empty string and `error` when the rename failed.
std::string MoveAside(const std::string& path, std::string& error);
// The same name for a copy, when the file itself must stay: it still loads,
// but one of its parts is about to be replaced. The copy is written safely
// (temporary file, flush, rename); empty and `error` when it failed.
std::string CopyAside(const std::string& path, std::string& error);

bool FileExists(const std::string& path);
// Deletes the file; a missing file is not an error.
bool DeleteFile(const std::string& path, std::string& error);

}  // namespace Engine::Storage
