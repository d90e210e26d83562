#pragma once
// A callable kept inside the object, never on the heap. Timed actions and
// jobs are started thousands of times a second; std::function would allocate
// for any capture beyond two pointers. A capture that does not fit is a
// compile error that says how big it is, so the fix (capture a Ref or a
// pointer instead of a copy) is made where the lambda is written.
#include <cstddef>
#include <new>
#include <type_traits>
#include <utility>

namespace Engine {

template <class Signature, size_t CAPACITY = 48>
class InplaceFunction;

template <class R, class... Args, size_t CAPACITY>
class InplaceFunction<R(Args...), CAPACITY> {
 public:
  InplaceFunction() = default;
  InplaceFunction(std::nullptr_t) {}  // NOLINT: empty, like std::function
  template <class F, class D = std::decay_t<F>,
            class = std::enable_if_t<!std::is_same_v<D, InplaceFunction> && std::is_invocable_r_v<R, D&, Args...>>>
  InplaceFunction(F&& f) {  // NOLINT: implicit like std::function
    static_assert(sizeof(D) <= CAPACITY, "capture too big for an in-place callback: capture a Ref or a pointer");
    static_assert(alignof(D) <= alignof(std::max_align_t), "over-aligned capture");
    static_assert(std::is_nothrow_move_constructible_v<D>, "captures must be nothrow movable");
    ::new (static_cast<void*>(storage_)) D(std::forward<F>(f));
    ops_ = &OpsFor<D>::ops;
  }
  InplaceFunction(InplaceFunction&& other) noexcept { MoveFrom(other); }
  InplaceFunction& operator=(InplaceFunction&& other) noexcept {
    if (this != &other) {
      Reset();
      MoveFrom(other);
    }
    return *this;
  }
  InplaceFunction(const InplaceFunction&) = delete;
  InplaceFunction& operator=(const InplaceFunction&) = delete;
  ~InplaceFunction() { Reset(); }

  explicit operator bool() const { return ops_ != nullptr; }
  R operator()(Args... args) const { return ops_->invoke(const_cast<unsigned char*>(storage_), std::forward<Args>(args)...); }
  void Reset() {
    if (ops_ != nullptr) {
      ops_->destroy(storage_);
      ops_ = nullptr;
    }
  }

 private:
  struct Ops {
    R (*invoke)(void*, Args&&...);
    void (*move)(void* from, void* to);
    void (*destroy)(void*);
  };
  template <class D>
  struct OpsFor {
    static R Invoke(void* p, Args&&... args) { return (*static_cast<D*>(p))(std::forward<Args>(args)...); }
    static void Move(void* from, void* to) {
      ::new (to) D(std::move(*static_cast<D*>(from)));
      static_cast<D*>(from)->~D();
    }
    static void Destroy(void* p) { static_cast<D*>(p)->~D(); }
    static constexpr Ops ops{&Invoke, &Move, &Destroy};
  };
  void MoveFrom(InplaceFunction& other) {
    if (other.ops_ != nullptr) {
      other.ops_->move(other.storage_, storage_);
      ops_ = other.ops_;
      other.ops_ = nullptr;
    }
  }

  alignas(std::max_align_t) unsigned char storage_[CAPACITY];
  const Ops* ops_ = nullptr;
};

}  // namespace Engine
