#pragma once
// An array that a parallel job reads or writes while the main thread must
// leave it alone. The job works through a raw view taken before scheduling;
// every main-thread write goes through this class, which asserts in debug
// builds while a job holds the array (JobHandle::Hold), naming the mistake
// instead of leaving a data race for the sanitizers to maybe find.
#include <cstddef>
#include <vector>

#include "engine/core/Assert.h"
#include "engine/jobs/Jobs.h"

namespace Engine::Jobs {

class JobGuard {
 public:
  bool IsHeld() const { return holds_ > 0; }

 protected:
  // Release builds report the race once and let the write through: refusing
  // it would leave the arrays of one job out of step with each other.
  void CheckWrite() const {
    ENGINE_ASSERT(holds_ == 0, "a running job holds this array: change it only after the job handle's Complete()");
  }

 private:
  friend struct Detail::JobSlot;
  friend void Detail::Hold(Detail::JobSlot*, uint32_t, JobGuard&);
  friend void Detail::Complete(Detail::JobSlot*, uint32_t);
  int holds_ = 0;
};

template <class T>
class JobArray : public JobGuard {
 public:
  size_t size() const { return data_.size(); }
  size_t capacity() const { return data_.capacity(); }
  bool empty() const { return data_.empty(); }
  // Out of range: an assert, then a spare element instead of memory past the end.
  const T& operator[](size_t i) const {
    if (!ENGINE_ASSERT(i < data_.size(), "JobArray index past the end; size the array before indexing it")) {
      static const T spare{};
      return spare;
    }
    return data_[i];
  }
  T& operator[](size_t i) {
    CheckWrite();
    if (!ENGINE_ASSERT(i < data_.size(), "JobArray index past the end; size the array before indexing it")) {
      static T spare{};
      spare = T{};
      return spare;
    }
    return data_[i];
  }
  void push_back(const T& value) {
    CheckWrite();
    data_.push_back(value);
  }
  void reserve(size_t n) {
    CheckWrite();
    data_.reserve(n);
  }
  void resize(size_t n) {
    CheckWrite();
    data_.resize(n);
  }
  void clear() {
    CheckWrite();
    data_.clear();
  }
  // Frees the storage as well (the owner is going away).
  void Release() {
    CheckWrite();
    std::vector<T>().swap(data_);
  }

  // The views a job works through; take them before scheduling.
  T* JobData() { return data_.data(); }
  const T* JobData() const { return data_.data(); }

 private:
  std::vector<T> data_;
};

}  // namespace Engine::Jobs
