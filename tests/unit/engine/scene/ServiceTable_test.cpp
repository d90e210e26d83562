// The service table on its own: lookups of what is missing, the provider
// registered last serving and the one before it coming back, the refusal of
// a duplicate, and object providers that die without unregistering.
#include "engine/scene/ServiceTable.h"

#include <gtest/gtest.h>

#include <memory>

#include "engine/core/Object.h"

namespace {

struct Plain {
  int id = 0;
};
struct Interface {
  virtual ~Interface() = default;
};
class Managed final : public Engine::Object, public Interface {};
struct Owned {
  static int alive;
  Owned() { ++alive; }
  ~Owned() { --alive; }
};
int Owned::alive = 0;

TEST(ServiceTableTest, AMissingServiceIsNullAndTypesDoNotMix) {
  Engine::ServiceTable table;
  EXPECT_EQ(table.Get<Plain>(), nullptr);
  Plain plain;
  table.Register(plain);
  EXPECT_EQ(table.Get<Plain>(), &plain);
  EXPECT_EQ(table.Get<Managed>(), nullptr);
  EXPECT_EQ(table.Get<const Plain>(), nullptr) << "a type is looked up as it was registered";
  table.Unregister(plain);
  EXPECT_EQ(table.Get<Plain>(), nullptr);
  table.Unregister(plain);  // twice: nothing
}

TEST(ServiceTableTest, TheLastRegisteredServesAndTheOneBeforeReturns) {
  Engine::ServiceTable table;
  Plain providers[] = {{1}, {2}, {3}};
  struct Step {
    const char* what;
    bool registers;  // else unregisters
    int provider;    // id, 1..3
    int serving;     // id of the provider Get returns, 0 for none
  };
  const Step steps[] = {
      {"1", true, 1, 1},
      {"2 over 1", true, 2, 2},
      {"3 over 2", true, 3, 3},
      {"2 leaves from the middle", false, 2, 3},
      {"1 again goes on top", true, 1, 1},
      {"1 leaves", false, 1, 3},
      {"3 leaves", false, 3, 0},
  };
  for (const Step& s : steps) {
    SCOPED_TRACE(s.what);
    Plain& p = providers[s.provider - 1];
    if (s.registers) {
      table.Register(p);
    } else {
      table.Unregister(p);
    }
    const Plain* serving = table.Get<Plain>();
    EXPECT_EQ(serving != nullptr ? serving->id : 0, s.serving);
  }
}

TEST(ServiceTableTest, RegisterSoleRefusesASecondLiveProvider) {
  Engine::ServiceTable table;
  Managed first, second;
  EXPECT_TRUE(table.RegisterSole(first));
  EXPECT_TRUE(table.RegisterSole(first)) << "the serving one may register again";
  EXPECT_FALSE(table.RegisterSole(second));
  EXPECT_EQ(table.Get<Managed>(), &first);
  table.Unregister(first);
  EXPECT_TRUE(table.RegisterSole(second));
  EXPECT_EQ(table.Get<Managed>(), &second);
}

TEST(ServiceTableTest, AnObjectDestroyedWithoutUnregisteringReadsAsAbsent) {
  Engine::ServiceTable table;
  Managed survivor;
  table.Register(survivor);
  auto doomed = std::make_unique<Managed>();
  table.Register(*doomed);
  table.Register<Interface>(*doomed);  // by an interface, still tracked as the object
  ASSERT_EQ(table.Get<Managed>(), doomed.get());
  doomed.reset();  // never unregistered
  EXPECT_EQ(table.Get<Managed>(), &survivor);
  EXPECT_EQ(table.Get<Interface>(), nullptr);
  // A new object, even one placed in the freed memory, is not taken for the old one.
  auto reborn = std::make_unique<Managed>();
  EXPECT_EQ(table.Get<Managed>(), &survivor);
  EXPECT_FALSE(table.RegisterSole(*reborn));
}

TEST(ServiceTableTest, OwnedServicesAreMadeOnceAndEndWithTheTable) {
  {
    Engine::ServiceTable table;
    Owned& made = table.GetOrAdd<Owned>();
    EXPECT_EQ(&table.GetOrAdd<Owned>(), &made);
    EXPECT_EQ(table.Get<Owned>(), &made);
    EXPECT_EQ(Owned::alive, 1);
  }
  EXPECT_EQ(Owned::alive, 0);
}

}  // namespace
