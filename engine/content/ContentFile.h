#pragma once
// Reads one file of the content folder and nothing else. Content paths come
// from content, so each may be hostile: a path that climbs out, a link whose
// target lies outside (a folder linked to /etc), a device (/dev/zero never
// ends, /dev/urandom neither), a FIFO (a read blocks for ever), a link loop,
// a file far past any sane size. Each is refused with a reason instead.
#include <cstddef>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace Engine {

// The full path of a content path ("scenes/game.json"), or nothing and
// `why` when the path cannot name a file inside the folder. Only the text is
// looked at; the file system is not touched.
std::optional<std::filesystem::path> ContentPath(const std::filesystem::path& root, std::string_view relative,
                                                 std::string* why);

struct ContentFileText {
  bool ok = false;
  std::string text;   // the whole file when ok
  std::string error;  // why not, naming the path as authored
  bool missing = false;  // nothing is there, as opposed to something refused
};

// Reads a regular file inside `root` of at most `maxBytes` bytes. Links are
// followed only while they stay inside the folder.
ContentFileText ReadContentFile(const std::filesystem::path& root, std::string_view relative, size_t maxBytes);

// What an entry of the folder is, looked at before anything opens it.
enum class ContentEntryKind { File, Folder, Missing, BadPath, LinkOut, LinkLoop, Unresolvable, NotAFile };
struct ContentEntry {
  ContentEntryKind kind = ContentEntryKind::Missing;
  std::string why;  // empty for File and Folder
};
ContentEntry InspectContentEntry(const std::filesystem::path& root, std::string_view relative);

// Why the entry is not a plain readable file inside the folder ("... is a
// FIFO, not a file; refused"), or nothing when it is one.
std::optional<std::string> WhyNotAContentFile(const std::filesystem::path& root, std::string_view relative);

}  // namespace Engine
