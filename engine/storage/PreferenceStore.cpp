/*
 * Holds settings as one JSON object in memory and moves it between there and a file. Getters,
 * setters, deletes and Save all go through EnsureLoaded, which reads the file once, on first use.
 * Setters and deletes change memory only, so a change reaches the disk with the next successful
 * Save. A file that could not be read or parsed sets damaged_, and Save then moves that file out
 * of the way before it writes a new one.
 */
#include "engine/storage/PreferenceStore.h"

#include <cmath>
#include <limits>
#include <memory>

#include "engine/log/Log.h"
#include "engine/storage/DataFolder.h"
#include "engine/storage/File.h"

namespace Engine {
namespace {
std::unique_ptr<PreferenceStore> g_default;
}  // namespace

PreferenceStore& PreferenceStore::Default() {
  if (!g_default) {
    // Without a data folder the store lives in memory only (an empty path).
    const std::string& folder = Storage::PersistentDataPath();
    // The two parts are joined as they are, so the folder string has to bring its own trailing
    // separator.
    g_default = std::make_unique<PreferenceStore>(folder.empty() ? std::string() : folder + std::string(FILE_NAME));
  }
  return *g_default;
}

// Destroys the object: references obtained from Default() dangle afterwards, and unsaved changes
// are gone.
void PreferenceStore::ResetDefault() { g_default.reset(); }

PreferenceStore::PreferenceStore(std::string path) : path_(std::move(path)) {}

void PreferenceStore::EnsureLoaded() {
  if (loaded_) return;
  // Set before the read so that it is tried once; after a failure, later calls go on with the
  // empty object instead of reading and logging again.
  loaded_ = true;
  if (path_.empty()) return;
  Storage::RemoveStaleTemp(path_);
  std::string text, error;
  switch (Storage::ReadTextFile(path_, text, error)) {
    case Storage::ReadStatus::Missing: return;
    case Storage::ReadStatus::Failed:
      Log::Write(LogLevel::Error, "prefs.read_failed", "Preferences not read: " + error);
      damaged_ = true;
      return;
    case Storage::ReadStatus::Ok: break;
  }
  nlohmann::ordered_json parsed = nlohmann::ordered_json::parse(text, nullptr, false);
  // With exceptions turned off, bad syntax comes back as a discarded value. Valid JSON such as [1,
  // 2] is refused too, because the key lookups need an object.
  if (parsed.is_discarded() || !parsed.is_object()) {
    Log::Write(LogLevel::Error, "prefs.damaged", "Preferences file " + path_ + " is damaged; starting with none");
    damaged_ = true;
    return;
  }
  values_ = std::move(parsed);
}

bool PreferenceStore::HasKey(std::string_view key) {
  EnsureLoaded();
  return values_.contains(key);
}

std::string PreferenceStore::GetString(std::string_view key, std::string_view defaultValue) {
  EnsureLoaded();
  auto it = values_.find(key);
  if (it == values_.end() || !it->is_string()) return std::string(defaultValue);
  return it->get<std::string>();
}

int32_t PreferenceStore::GetInt(std::string_view key, int32_t defaultValue) {
  EnsureLoaded();
  auto it = values_.find(key);
  if (it == values_.end() || !it->is_number_integer()) return defaultValue;
  const int64_t v = it->get<int64_t>();
  return v >= INT32_MIN && v <= INT32_MAX ? static_cast<int32_t>(v) : defaultValue;
}

float PreferenceStore::GetFloat(std::string_view key, float defaultValue) {
  EnsureLoaded();
  auto it = values_.find(key);
  if (it == values_.end() || !it->is_number()) return defaultValue;
  const double v = it->get<double>();
  // Whole numbers pass the type test as well, so a stored 3 reads as 3.0f. A stored 1e39 is finite
  // as a double but beyond the float range and gives the default.
  return std::isfinite(v) && std::fabs(v) <= std::numeric_limits<float>::max() ? static_cast<float>(v) : defaultValue;
}

void PreferenceStore::SetString(std::string_view key, std::string_view value) {
  EnsureLoaded();
  values_[std::string(key)] = std::string(value);
}

void PreferenceStore::SetInt(std::string_view key, int32_t value) {
  EnsureLoaded();
  values_[std::string(key)] = value;
}

void PreferenceStore::SetFloat(std::string_view key, float value) {
  EnsureLoaded();
  values_[std::string(key)] = value;
}

std::optional<nlohmann::ordered_json> PreferenceStore::GetValue(std::string_view key) {
  EnsureLoaded();
  auto it = values_.find(key);
  if (it == values_.end()) return std::nullopt;
  return *it;
}

void PreferenceStore::SetValue(std::string_view key, nlohmann::ordered_json value) {
  EnsureLoaded();
  values_[std::string(key)] = std::move(value);
}

void PreferenceStore::DeleteKey(std::string_view key) {
  EnsureLoaded();
  values_.erase(std::string(key));
}

void PreferenceStore::DeleteAll() {
  // Without this load, the next getter would read the file and bring the deleted values back.
  EnsureLoaded();
  values_ = nlohmann::ordered_json::object();
}

bool PreferenceStore::Save() {
  // Loads even when nothing was used before, so that keys already in the file are carried into the
  // new one.
  EnsureLoaded();
  if (path_.empty()) {
    Log::Write(LogLevel::Error, "prefs.write_failed", "Preferences not written: no persistent data folder");
    return false;
  }
  if (damaged_ && Storage::FileExists(path_)) {
    std::string error;
    const std::string aside = Storage::MoveAside(path_, error);
    if (aside.empty()) {
      // Keep the damaged file rather than lose it to this write.
      Log::Write(LogLevel::Error, "prefs.write_failed", "Preferences not written: " + error);
      return false;
    }
    Log::Write(LogLevel::Warning, "prefs.moved_aside", "Damaged preferences file kept as " + aside);
  }
  // A failed move returns above with the flag still set, so the next Save tries the move again.
  damaged_ = false;
  std::string error;
  // Values came from the file or from our setters: both valid UTF-8, but replace rather than throw.
  const std::string text = values_.dump(2, ' ', false, nlohmann::ordered_json::error_handler_t::replace);
  if (!Storage::WriteFileAtomic(path_, text, error)) {
    Log::Write(LogLevel::Error, "prefs.write_failed", "Preferences not written: " + error);
    return false;
  }
  return true;
}

}  // namespace Engine
