#pragma once
// The key-value preference store as the localization needs it. The world
// builder registers the store of its data folder in each world it builds; a
// test registers a MemoryPreferences of its own, and a world with neither
// keeps one in memory for as long as it lives.
#include <map>
#include <string>
#include <string_view>

#include "engine/storage/PreferenceStore.h"

class IPreferences {
 public:
  virtual ~IPreferences() = default;
  virtual bool HasKey(std::string_view key) const = 0;
  virtual int GetInt(std::string_view key, int fallback) const = 0;
  virtual void SetInt(std::string_view key, int value) = 0;
  virtual void Save() = 0;
};

class MemoryPreferences final : public IPreferences {
 public:
  bool HasKey(std::string_view key) const override { return values.find(std::string(key)) != values.end(); }
  int GetInt(std::string_view key, int fallback) const override {
    auto it = values.find(std::string(key));
    return it != values.end() ? it->second : fallback;
  }
  void SetInt(std::string_view key, int value) override { values[std::string(key)] = value; }
  void Save() override { ++saves; }

  std::map<std::string, int> values;
  int saves = 0;
};

// The preference store of the persistent data folder, as the localization reads it.
class StorePreferences final : public IPreferences {
 public:
  explicit StorePreferences(Engine::PreferenceStore& store) : store_(&store) {}
  // The process's default store, looked up on every use: a later world with
  // another data folder replaces that store, and a held one would dangle.
  StorePreferences() = default;
  bool HasKey(std::string_view key) const override { return Store().HasKey(key); }
  int GetInt(std::string_view key, int fallback) const override { return Store().GetInt(key, fallback); }
  void SetInt(std::string_view key, int value) override { Store().SetInt(key, value); }
  void Save() override { Store().Save(); }

 private:
  Engine::PreferenceStore& Store() const { return store_ != nullptr ? *store_ : Engine::PreferenceStore::Default(); }
  Engine::PreferenceStore* store_ = nullptr;
};
