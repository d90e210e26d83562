// Several worlds at once, made and destroyed in any order: the current world
// is never a destroyed one, a world's objects see their own world while it
// destroys them, components reach their world through their scene, and the
// free functions are safe once every world is gone. Run under ASan, a stale
// pointer to a freed world would stop these tests.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Assert.h"
#include "engine/input/InputSystem.h"
#include "engine/log/Log.h"
#include "engine/scene/World.h"
#include "engine/time/Time.h"
#include "engine/ui/EventSystem.h"
#include "game/services/audio/AudioManager.h"

namespace {

// What a behaviour saw as the current world in each of its callbacks.
struct Sightings {
  std::vector<std::string> lines;
};
Sightings* g_sightings = nullptr;
std::vector<const Engine::World*> g_names;  // index = the world's name in the lines

std::string NameOf(const Engine::World* world) {
  const auto it = std::find(g_names.begin(), g_names.end(), world);
  return it == g_names.end() ? "?" : std::string(1, static_cast<char>('A' + (it - g_names.begin())));
}

class WorldWitness : public Engine::Behaviour {
  ENGINE_COMPONENT(WorldWitness)
 public:
  void Awake() override { Note("Awake"); }
  void OnDisable() override { Note("OnDisable"); }
  void OnDestroy() override { Note("OnDestroy"); }

 private:
  void Note(const char* what) {
    if (g_sightings == nullptr) return;
    // Its own world as it is reached through the scene, and the one the free functions act on.
    g_sightings->lines.push_back(NameOf(GetWorld()) + "." + what + " sees " + NameOf(Engine::World::Current()));
  }
};

class WorldOrderTest : public ::testing::Test {
 protected:
  WorldOrderTest() {
    Engine::Log::SetStderrEnabled(false);
    g_sightings = &sightings;
  }
  ~WorldOrderTest() override {
    g_sightings = nullptr;
    g_names.clear();
    Engine::Log::SetStderrEnabled(true);
  }
  Engine::LogCapture logs;
  Sightings sightings;
};

TEST_F(WorldOrderTest, WorldsDestroyedInAnyOrderLeaveTheNewestLiveOneCurrent) {
  struct Case {
    const char* order;  // the worlds A, B, C in the order they are destroyed
  };
  const Case cases[] = {{"CBA"}, {"ABC"}, {"BAC"}, {"ACB"}, {"BCA"}, {"CAB"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.order);
    sightings.lines.clear();
    std::unique_ptr<Engine::World> worlds[3];
    g_names.clear();
    for (auto& w : worlds) {
      w = std::make_unique<Engine::World>();
      g_names.push_back(w.get());
      w->CreateGameObject("witness")->AddComponent<WorldWitness>();
    }
    EXPECT_EQ(Engine::World::Current(), worlds[2].get());
    sightings.lines.clear();
    for (const char* name = c.order; *name != '\0'; ++name) {
      const int index = *name - 'A';
      worlds[index].reset();
      // The newest world still alive, or none.
      Engine::World* expected = nullptr;
      for (auto& w : worlds) {
        if (w) expected = w.get();
      }
      EXPECT_EQ(Engine::World::Current(), expected) << "after destroying " << *name;
      if (Engine::World* current = Engine::World::Current()) current->Frame(1.0f / 60.0f);
    }
    // Each world's objects saw that world, and only it, while it destroyed them.
    std::vector<std::string> expected;
    for (const char* name = c.order; *name != '\0'; ++name) {
      const std::string n(1, *name);
      expected.push_back(n + ".OnDisable sees " + n);
      expected.push_back(n + ".OnDestroy sees " + n);
    }
    EXPECT_EQ(sightings.lines, expected);
    EXPECT_EQ(Engine::World::Current(), nullptr);
  }
}

TEST_F(WorldOrderTest, AWorldReplacedByAnotherIsGoneOnceTheNewOneIsAssigned) {
  auto world = std::make_unique<Engine::World>();
  g_names = {world.get()};
  world->CreateGameObject("witness")->AddComponent<WorldWitness>();
  const Engine::World* old = world.get();
  sightings.lines.clear();
  // The new world is made before the old one dies: the order tests and tools use.
  world = std::make_unique<Engine::World>();
  g_names.push_back(world.get());
  EXPECT_EQ(sightings.lines, (std::vector<std::string>{"A.OnDisable sees A", "A.OnDestroy sees A"}));
  EXPECT_EQ(Engine::World::Current(), world.get());
  EXPECT_NE(Engine::World::Current(), old);
  world->Frame(0.1f);
  EXPECT_FLOAT_EQ(Engine::Time::UnscaledDeltaTime(), 0.1f);
  world.reset();
  EXPECT_EQ(Engine::World::Current(), nullptr) << "no world is left, not the freed first one";
}

TEST_F(WorldOrderTest, ComponentsReachTheirOwnWorldWhicheverIsNewest) {
  Engine::World a;
  Engine::World b;
  g_names = {&a, &b};
  // Made in the older world while the newer one is current.
  Engine::GameObject* object = a.CreateGameObject("witness");
  auto* witness = object->AddComponent<WorldWitness>();
  Engine::GameObject* child = a.CreateGameObject("child");
  child->GetTransform().SetParent(&object->GetTransform());
  EXPECT_EQ(witness->GetWorld(), &a);
  EXPECT_EQ(child->GetWorld(), &a);
  EXPECT_EQ(sightings.lines, (std::vector<std::string>{"A.Awake sees A"}));

  // Destroy through the free function goes to the object's world, not the current one.
  Engine::Destroy(object);
  b.Frame(0.02f);
  EXPECT_TRUE(object->IsDestroying());
  EXPECT_EQ(a.ActiveScene()->RootCount(), 1) << "the other world's frame does not touch it";
  const Engine::Ref<Engine::GameObject> ref = object;
  a.Frame(0.02f);
  EXPECT_FALSE(ref.IsValid());

  // A clone's whole tree is in the clone's scene, so its children reach the world too.
  Engine::GameObject* original = a.CreateGameObject("original");
  a.CreateGameObject("kid")->GetTransform().SetParent(&original->GetTransform());
  Engine::GameObject* clone = a.Instantiate(*original);
  ASSERT_EQ(clone->GetTransform().ChildCount(), 1);
  EXPECT_EQ(clone->GetTransform().GetChild(0)->GetGameObject().GetScene(), clone->GetScene());
  EXPECT_EQ(clone->GetTransform().GetChild(0)->GetGameObject().GetWorld(), &a);
}

class Ticker : public Engine::Behaviour {
  ENGINE_COMPONENT(Ticker)
 public:
  int ticks = 0;
  Engine::Routine Loop() {
    for (;;) {
      co_await Engine::NextFrame{};
      ++ticks;
    }
  }
};

TEST_F(WorldOrderTest, RoutinesAndEnablingGoToTheBehavioursOwnWorld) {
  Engine::World older;
  Engine::World newer;
  auto* ticker = older.CreateGameObject("ticker")->AddComponent<Ticker>();
  ticker->StartRoutine(ticker->Loop());  // from outside any frame, while the newer world is current
  newer.Frame(0.02f);
  EXPECT_EQ(ticker->ticks, 0) << "the newer world does not run the older world's routines";
  older.Frame(0.02f);
  older.Frame(0.02f);
  EXPECT_EQ(ticker->ticks, 2);
  ticker->SetEnabled(false);  // stops its routines in its own world
  older.Frame(0.02f);
  EXPECT_EQ(ticker->ticks, 2);
}

TEST_F(WorldOrderTest, WithEveryWorldGoneTheFreeFunctionsAndAccessorsReadEmpty) {
  {
    Engine::World world;
    world.GetTime().timeScale = 0.5f;
    world.Frame(0.1f);
    Engine::UI::EventSystem::SetDefaultInput(nullptr);
  }
  EXPECT_EQ(Engine::World::Current(), nullptr);
  EXPECT_EQ(Engine::Time::DeltaTime(), 0.0f);
  EXPECT_EQ(Engine::Time::TimeScale(), 1.0f);
  EXPECT_EQ(Engine::Time::FrameCount(), 0u);
  Engine::Time::SetTimeScale(2.0f);  // nothing to set: no effect, no crash
  EXPECT_EQ(Engine::UI::EventSystem::Current(), nullptr);
  EXPECT_EQ(Engine::InputSystem::Current(), nullptr);
  EXPECT_EQ(Brannoch::Audio::AudioManager::instance, nullptr);
  EXPECT_EQ(Engine::UI::Selectable::All().size(), 0u);
  Engine::Destroy(nullptr);
}

TEST_F(WorldOrderTest, ASystemAndAWorldMayDieInEitherOrder) {
  {
    Engine::InputSystem input;
    Engine::World world;
    world.AddSystem(&input);
    EXPECT_EQ(Engine::InputSystem::Current(), &input);
  }  // the world dies first and detaches the system
  {
    Engine::World world;
    {
      Engine::InputSystem input;
      world.AddSystem(&input);
    }  // the system dies first and leaves the world
    EXPECT_EQ(Engine::InputSystem::Current(), nullptr);
    world.Frame(0.02f);  // would call the freed system
  }
}

// Steps another world from inside its own Update.
class NestedStepper : public Engine::Behaviour {
  ENGINE_COMPONENT(NestedStepper)
 public:
  Engine::World* other = nullptr;
  void Update() override {
    if (other != nullptr) other->Frame(0.02f);
  }
};

TEST_F(WorldOrderTest, AFrameInsideAnotherWorldsFrameIsRefused) {
  Engine::World outer;
  Engine::World inner;
  auto* stepper = outer.CreateGameObject("stepper")->AddComponent<NestedStepper>();
  stepper->other = &inner;
  Engine::AssertCapture asserts;
  outer.Frame(0.02f);  // Start runs; Update steps the inner world
  EXPECT_EQ(asserts.Count(), 1);
  EXPECT_NE(asserts.LastMessage().find("one after another"), std::string::npos);
  EXPECT_EQ(inner.GetTime().frameCount, 0u) << "the nested frame did not run";
  stepper->other = nullptr;
  inner.Frame(0.02f);
  EXPECT_EQ(inner.GetTime().frameCount, 1u) << "after the outer frame it steps normally";
  EXPECT_EQ(asserts.Count(), 1);
}

}  // namespace
