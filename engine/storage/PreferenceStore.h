#pragma once
// The key-value preference store: small settings ("language") and, when the
// game is set to keep its save there, the save database's JSON under "save".
// One JSON object in a file of the persistent data folder, written
// atomically by Save(); values live in memory until then.
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <string_view>

namespace Engine {

class PreferenceStore {
 public:
  static constexpr std::string_view FILE_NAME = "preferences.json";

  // The store in the persistent data folder, loaded on first use.
  static PreferenceStore& Default();
  // Forgets the default store's memory so that the next use reloads (tests,
  // and after the data folder was changed).
  static void ResetDefault();

  // An empty path keeps the values in memory only; Save then fails with an error line.
  explicit PreferenceStore(std::string path);

  bool HasKey(std::string_view key);
  std::string GetString(std::string_view key, std::string_view defaultValue = {});
  int32_t GetInt(std::string_view key, int32_t defaultValue = 0);
  float GetFloat(std::string_view key, float defaultValue = 0.0f);
  void SetString(std::string_view key, std::string_view value);
  void SetInt(std::string_view key, int32_t value);
  void SetFloat(std::string_view key, float value);
  // The value as stored, whatever its JSON type; nullopt when absent. For
  // keeping aside a value that is not what its reader expected.
  std::optional<nlohmann::ordered_json> GetValue(std::string_view key);
  void SetValue(std::string_view key, nlohmann::ordered_json value);
  void DeleteKey(std::string_view key);
  void DeleteAll();
  // Writes the file; false (and an error line with the reason) when the
  // write failed, the previous file then stays as it was.
  bool Save();

  const std::string& Path() const { return path_; }

 private:
  void EnsureLoaded();
  std::string path_;
  nlohmann::ordered_json values_ = nlohmann::ordered_json::object();
  bool loaded_ = false;
  bool damaged_ = false;  // the file did not load: moved aside before the first write
};

}  // namespace Engine
