#pragma once
// How the game reaches its records: by key text (hashed) or hash, and type.
#include <cstdint>
#include <string_view>

#include "engine/core/StringHash.h"
#include "game/save/ISave.h"

namespace Brannoch::Save {

class ISaveManager {
 public:
  virtual ~ISaveManager() = default;

  // The live record of that kind under `hash`, or nullptr before the database is loaded.
  virtual ISave* GetSave(int32_t hash, const RecordKind& kind) = 0;
  // Writes the database; `multithreading` true defers the write until the file is free.
  virtual void Save(bool multithreading) = 0;

  template <class T>
  T* GetSave(std::string_view uniqueName) {
    return GetSave<T>(Engine::StringHash(uniqueName));
  }
  template <class T>
  T* GetSave(int32_t hash) {
    // The database only ever hands out a record of the kind asked for.
    return static_cast<T*>(GetSave(hash, RecordKindOf<T>()));
  }
};

}  // namespace Brannoch::Save
