// Events mutated while they are raised.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Event.h"

namespace {

TEST(EventTest, HandlersRunInOrderAndCanBeRemoved) {
  Engine::Event<int> e;
  std::vector<std::string> calls;
  auto a = e.Add([&](int v) { calls.push_back("a" + std::to_string(v)); });
  e.Add([&](int v) { calls.push_back("b" + std::to_string(v)); });
  e.Raise(1);
  e.Remove(a);
  e.Remove(a);  // twice is harmless
  e.Raise(2);
  EXPECT_EQ(calls, (std::vector<std::string>{"a1", "b1", "b2"}));
}

TEST(EventTest, HandlerRemovedDuringRaiseIsNotCalled) {
  Engine::Event<> e;
  std::vector<std::string> calls;
  // Declared before the first handler, which captures it by reference and so sees the value
  // assigned after both are added.
  Engine::EventHandle second;
  e.Add([&] {
    calls.push_back("first");
    e.Remove(second);
  });
  second = e.Add([&] { calls.push_back("second"); });
  // The first handler removes the second before its turn, so "second" is missing from this raise
  // as well as from the next.
  e.Raise();
  e.Raise();
  EXPECT_EQ(calls, (std::vector<std::string>{"first", "first"}));
}

TEST(EventTest, HandlerAddedDuringRaiseWaitsForTheNextRaise) {
  Engine::Event<> e;
  int added = 0;
  bool once = false;
  e.Add([&] {
    if (!once) {
      once = true;
      // Many adds force the container to grow under the running handler.
      for (int i = 0; i < 100; ++i) e.Add([&] { ++added; });
    }
  });
  // The 100 handlers added during this raise must not run in it; the next raise calls each once,
  // and the flag stops further adds.
  e.Raise();
  EXPECT_EQ(added, 0);
  e.Raise();
  EXPECT_EQ(added, 100);
}

TEST(EventTest, HandlerRemovingItselfAndNestedRaise) {
  Engine::Event<int> e;
  std::vector<int> seen;
  Engine::EventHandle self;
  self = e.Add([&](int depth) {
    seen.push_back(depth);
    if (depth == 0) e.Raise(1);  // nested raise sees the handler still there
    e.Remove(self);
  });
  // The outer call records 0, then the nested one records 1 and removes the handler. Back in the
  // outer call Remove runs again on a spent handle and does nothing, so Raise(5) finds no handler.
  e.Raise(0);
  e.Raise(5);
  EXPECT_EQ(seen, (std::vector<int>{0, 1}));
  EXPECT_TRUE(e.Empty());
}

}  // namespace
