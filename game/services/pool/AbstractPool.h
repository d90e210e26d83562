#pragma once
// The root of the pool family: a pool knows the hash of its name (the key
// PoolsManager files it under) and the name itself for its log lines.
#include <cstdint>
#include <string>
#include <string_view>

namespace Brannoch::Pool {

class AbstractPool {
 public:
  explicit AbstractPool(std::string_view name) : hash(NameHash(name)), name_(name) {}
  virtual ~AbstractPool() = default;
  AbstractPool(const AbstractPool&) = delete;
  AbstractPool& operator=(const AbstractPool&) = delete;

  // 32-bit FNV-1a of the UTF-8 bytes; stable, and it never leaves the process.
  static int32_t NameHash(std::string_view name);

  const int32_t hash;
  const std::string& Name() const { return name_; }

 private:
  std::string name_;
};

}  // namespace Brannoch::Pool
