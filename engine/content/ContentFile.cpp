/*
 * Turns a path written in content into a checked entry or the text of a file, with a readable
 * reason when it is refused. ContentPath judges the text of the path alone; Locate then resolves
 * links on disk and compares the result with the resolved root. InspectContentEntry and
 * ReadContentFile both start from Locate, the first going on to stat the result, the second to
 * open and read it. Nothing is kept between calls, so a read repeats the path checks rather than
 * relying on an earlier inspection.
 */
#include "engine/content/ContentFile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

namespace Engine {
namespace fs = std::filesystem;
namespace {

// Compares whole path components rather than characters, so /data/content does not take
// /data/content2/a.json for its own. Both paths must be canonical, or a ".." or a link could make
// the match false. The root itself counts as inside.
bool IsInside(const fs::path& canonicalRoot, const fs::path& canonicalPath) {
  auto r = canonicalRoot.begin();
  auto p = canonicalPath.begin();
  for (; r != canonicalRoot.end(); ++r, ++p) {
    if (p == canonicalPath.end() || *r != *p) return false;
  }
  return true;
}

std::string Describe(mode_t mode) {
  if (S_ISDIR(mode)) return "a folder, not a file";
  if (S_ISFIFO(mode)) return "a FIFO, not a file";
  if (S_ISCHR(mode) || S_ISBLK(mode)) return "a device, not a file";
  if (S_ISSOCK(mode)) return "a socket, not a file";
  return "not a regular file";
}

std::string Quoted(std::string_view relative) { return "\"" + std::string(relative) + "\""; }

// The canonical path of an existing entry inside the folder, or nothing and
// what is wrong with it.
std::optional<fs::path> Locate(const fs::path& root, std::string_view relative, ContentEntry& entry) {
  const auto full = ContentPath(root, relative, &entry.why);
  if (!full) {
    entry.kind = ContentEntryKind::BadPath;
    return std::nullopt;
  }
  std::error_code ec;
  // The root is resolved too, because it may itself be reached through a link, and an unresolved
  // root would not match the resolved paths under it.
  const fs::path canonicalRoot = fs::canonical(root, ec);
  if (ec) {
    const bool missing = ec == std::errc::no_such_file_or_directory || ec == std::errc::not_a_directory;
    entry = {missing ? ContentEntryKind::Missing : ContentEntryKind::Unresolvable,
             "the folder " + root.string() + " of " + Quoted(relative) + " cannot be opened (" + ec.message() + ")"};
    return std::nullopt;
  }
  const fs::path canonical = fs::canonical(*full, ec);
  // not_a_directory counts as missing: when a.json is a file, nothing can exist at "a.json/b".
  if (ec == std::errc::no_such_file_or_directory || ec == std::errc::not_a_directory) {
    entry = {ContentEntryKind::Missing, "file " + Quoted(relative) + " not found"};
    return std::nullopt;
  }
  if (ec == std::errc::too_many_symbolic_link_levels) {
    entry = {ContentEntryKind::LinkLoop, Quoted(relative) + " is a loop of links; refused"};
    return std::nullopt;
  }
  if (ec) {
    entry = {ContentEntryKind::Unresolvable, Quoted(relative) + " cannot be resolved (" + ec.message() + "); refused"};
    return std::nullopt;
  }
  if (!IsInside(canonicalRoot, canonical)) {
    entry = {ContentEntryKind::LinkOut,
             Quoted(relative) + " is a link out of the content folder (to " + canonical.string() + "); refused"};
    return std::nullopt;
  }
  return canonical;
}

}  // namespace

std::optional<fs::path> ContentPath(const fs::path& root, std::string_view relative, std::string* why) {
  if (relative.find('\0') != std::string_view::npos) {
    *why = "path " + Quoted(relative.substr(0, relative.find('\0'))) + " holds a NUL byte; refused";
    return std::nullopt;
  }
  // Folding the dots first lets the first component decide: "a/../b.json" becomes "b.json" and
  // passes, while "a/../../b.json" becomes "../b.json" and is refused. The empty test must come
  // before the dereference of begin().
  const fs::path normal = fs::path(relative).lexically_normal();
  if (normal.empty() || normal.is_absolute() || normal.has_root_name() || *normal.begin() == "..") {
    *why = "path " + Quoted(relative) + " leaves the content folder; refused";
    return std::nullopt;
  }
  return root / normal;
}

ContentEntry InspectContentEntry(const fs::path& root, std::string_view relative) {
  ContentEntry entry;
  const auto canonical = Locate(root, relative, entry);
  if (!canonical) return entry;
  struct stat st {};
  if (::stat(canonical->c_str(), &st) != 0) {
    return {ContentEntryKind::Unresolvable, Quoted(relative) + " cannot be read (" + std::strerror(errno) + ")"};
  }
  if (S_ISREG(st.st_mode)) return {ContentEntryKind::File, {}};
  // A folder gets a why as well, since WhyNotAContentFile passes it on as the reason.
  if (S_ISDIR(st.st_mode)) return {ContentEntryKind::Folder, Quoted(relative) + " is " + Describe(st.st_mode)};
  return {ContentEntryKind::NotAFile, Quoted(relative) + " is " + Describe(st.st_mode) + "; refused"};
}

std::optional<std::string> WhyNotAContentFile(const fs::path& root, std::string_view relative) {
  ContentEntry entry = InspectContentEntry(root, relative);
  if (entry.kind == ContentEntryKind::File) return std::nullopt;
  return std::move(entry.why);
}

ContentFileText ReadContentFile(const fs::path& root, std::string_view relative, size_t maxBytes) {
  ContentFileText result;
  ContentEntry entry;
  const auto canonical = Locate(root, relative, entry);
  if (!canonical) {
    result.error = std::move(entry.why);
    result.missing = entry.kind == ContentEntryKind::Missing;
    return result;
  }
  // Non-blocking, so that a FIFO swapped in after the check cannot hang the open.
  const int fd = ::open(canonical->c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC | O_NOCTTY);
  if (fd < 0) {
    result.error = Quoted(relative) + " cannot be opened (" + std::strerror(errno) + ")";
    return result;
  }
  // Looks at the open descriptor, not the path, so the answer is about the very file read below
  // even if the path has come to name another.
  struct stat st {};
  if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
    result.error = Quoted(relative) + " is " + Describe(st.st_mode) + "; refused";
    ::close(fd);
    return result;
  }
  // Checked before the reserve, so an oversized file costs no memory. A file of exactly maxBytes
  // passes.
  if (static_cast<uintmax_t>(st.st_size) > maxBytes) {
    result.error = Quoted(relative) + " is " + std::to_string(st.st_size) + " bytes, over the limit of " +
                   std::to_string(maxBytes) + "; refused";
    ::close(fd);
    return result;
  }
  result.text.reserve(static_cast<size_t>(st.st_size));
  char buffer[16384];
  for (;;) {
    const ssize_t n = ::read(fd, buffer, sizeof buffer);
    if (n == 0) break;
    if (n < 0) {
      // A signal can interrupt a read before any byte arrives; that is no failure, so the read is
      // tried again.
      if (errno == EINTR) continue;
      result.error = Quoted(relative) + " cannot be read (" + std::strerror(errno) + ")";
      // Drops what was read so far, so a failed result never carries half a file.
      result.text.clear();
      ::close(fd);
      return result;
    }
    // The file may grow while it is read; the limit holds all the same.
    if (result.text.size() + static_cast<size_t>(n) > maxBytes) {
      result.error = Quoted(relative) + " grew past the limit of " + std::to_string(maxBytes) + " bytes; refused";
      result.text.clear();
      ::close(fd);
      return result;
    }
    result.text.append(buffer, static_cast<size_t>(n));
  }
  ::close(fd);
  result.ok = true;
  return result;
}

}  // namespace Engine
