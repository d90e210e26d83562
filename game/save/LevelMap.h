#pragma once
// A small map from a type (an upgrade, an ability) to its level that keeps
// the order in which keys were first added, which is the order the records
// write their arrays in. A handful of entries: a linear search is the fastest.
#include <cstdint>
#include <utility>
#include <vector>

namespace Brannoch::Save {

template <class K>
class LevelMap {
 public:
  // The level, or -1 when the key is not in the map (-1: not acquired; 0 is the first level).
  int32_t Get(K key) const {
    for (const auto& [k, level] : entries_) {
      if (k == key) return level;
    }
    return -1;
  }
  void Set(K key, int32_t level) {
    for (auto& [k, l] : entries_) {
      if (k == key) {
        l = level;
        return;
      }
    }
    entries_.emplace_back(key, level);
  }
  // Keeps the larger level of a key added twice.
  void Merge(K key, int32_t level) {
    for (auto& [k, l] : entries_) {
      if (k == key) {
        if (level > l) l = level;
        return;
      }
    }
    entries_.emplace_back(key, level);
  }
  void Remove(K key) {
    for (auto it = entries_.begin(); it != entries_.end(); ++it) {
      if (it->first == key) {
        entries_.erase(it);
        return;
      }
    }
  }
  void Clear() { entries_.clear(); }
  const std::vector<std::pair<K, int32_t>>& Entries() const { return entries_; }

 private:
  std::vector<std::pair<K, int32_t>> entries_;
};

}  // namespace Brannoch::Save
