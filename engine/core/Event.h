#pragma once
// A multicast event. Handlers run in the order they were added. A handler
// removed while the event is being raised is not called any more; one added
// while it is being raised waits for the next raise. Raising from inside a
// handler is allowed.
#include <cstdint>
#include <deque>
#include <functional>
#include <utility>
#include <vector>

namespace Engine {

struct EventHandle {
  uint64_t id = 0;
  bool IsNull() const { return id == 0; }
  bool operator==(const EventHandle&) const = default;
};

template <class... Args>
class Event {
 public:
  using Handler = std::function<void(Args...)>;

  EventHandle Add(Handler handler) {
    if (!handler) return {};
    const EventHandle h{++nextId_};
    handlers_.push_back({h.id, std::move(handler), true});
    return h;
  }
  // Removing an unknown or already removed handle does nothing.
  void Remove(EventHandle handle) {
    for (Entry& e : handlers_) {
      if (e.id == handle.id && e.alive) {
        e.alive = false;
        dirty_ = true;
      }
    }
    Compact();
  }
  void Clear() {
    for (Entry& e : handlers_) e.alive = false;
    dirty_ = true;
    Compact();
  }
  size_t Count() const {
    size_t n = 0;
    for (const Entry& e : handlers_) n += e.alive ? 1 : 0;
    return n;
  }
  bool Empty() const { return Count() == 0; }

  void Raise(Args... args) {
    ++depth_;
    const size_t count = handlers_.size();  // handlers added during the raise wait
    for (size_t i = 0; i < count; ++i) {
      if (!handlers_[i].alive) continue;
      // A deque keeps the running handler in place when a nested Add grows it.
      handlers_[i].handler(args...);
    }
    --depth_;
    Compact();
  }
  void operator()(Args... args) { Raise(std::forward<Args>(args)...); }

 private:
  struct Entry {
    uint64_t id;
    Handler handler;
    bool alive;
  };
  void Compact() {
    if (depth_ > 0 || !dirty_) return;
    std::erase_if(handlers_, [](const Entry& e) { return !e.alive; });
    dirty_ = false;
  }
  std::deque<Entry> handlers_;
  uint64_t nextId_ = 0;
  int depth_ = 0;
  bool dirty_ = false;
};

}  // namespace Engine
