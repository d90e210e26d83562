// Lifecycle calls in the order the game relies on: creation, enable, first
// run, updates, disable, destroy — including objects created, disabled or
// destroyed from inside another object's callbacks.
#include <functional>
#include <string>
#include <vector>

#include "engine/scene/SceneManager.h"
#include "tests/fixtures/WorldFixture.h"

namespace {

// Behaviours append "label.callback" strings to one shared log, and the tests compare whole
// sequences of it with what they expect. A test builds objects, drives the world with Step, then
// drains the log with Take, so each comparison covers only the calls since the previous drain.
// Work done between steps counts too: Awake and OnEnable are logged during the setup calls
// themselves, Start and the updates during Step. The later tests look at handles, scene
// replacement and transforms directly, and the last one uses a counter in place of the log.
std::vector<std::string> g_calls;
std::string g_nextLabel = "?";  // Awake runs inside AddComponent, before a label could be set

class Recorder : public Engine::Behaviour {
  ENGINE_COMPONENT(Recorder)
 public:
  // Copied from the global while the component is constructed, so a recorder keeps its label when
  // g_nextLabel changes for the next one.
  std::string label = g_nextLabel;
  std::function<void(Recorder&)> onAwake, onStart, onUpdate;

  void Awake() override {
    Note("Awake");
    if (onAwake) onAwake(*this);
  }
  void OnEnable() override { Note("OnEnable"); }
  void Start() override {
    Note("Start");
    if (onStart) onStart(*this);
  }
  void Update() override {
    Note("Update");
    if (onUpdate) onUpdate(*this);
  }
  void LateUpdate() override { Note("LateUpdate"); }
  void OnDisable() override { Note("OnDisable"); }
  void OnDestroy() override { Note("OnDestroy"); }

 private:
  void Note(const char* what) { g_calls.push_back(label + "." + what); }
};

class Early : public Engine::Behaviour {
  ENGINE_COMPONENT(Early)
 public:
  static constexpr int EXECUTION_ORDER = -100;
  void Awake() override { g_calls.push_back("early.Awake"); }
  void Update() override { g_calls.push_back("early.Update"); }
};

class Middle : public Engine::Behaviour {
  ENGINE_COMPONENT(Middle)
 public:
  static constexpr int EXECUTION_ORDER = -10;
  void Awake() override { g_calls.push_back("middle.Awake"); }
  void Update() override { g_calls.push_back("middle.Update"); }
};

class Late : public Engine::Behaviour {
  // Declares no EXECUTION_ORDER; the ordering test relies on the default coming after Middle's
  // -10.
  ENGINE_COMPONENT(Late)
 public:
  void Awake() override { g_calls.push_back("late.Awake"); }
  void Update() override { g_calls.push_back("late.Update"); }
};

// Only Start is overridden: the world must not call an Update it does not have.
class StartOnly : public Engine::Behaviour {
  ENGINE_COMPONENT(StartOnly)
};

using Calls = std::vector<std::string>;

class LifecycleTest : public Testing::WorldTest {
 public:
  // The log is a global and outlives each fixture, so entries of an earlier test have to be
  // dropped here.
  LifecycleTest() { g_calls.clear(); }
  Recorder* Add(Engine::GameObject* object, const std::string& label) {
    // Must come before AddComponent: on an active object Awake logs inside that call and would
    // carry the previous label.
    g_nextLabel = label;
    return object->AddComponent<Recorder>();
  }
  Calls Take() {
    Calls out;
    // Swapping with an empty vector hands over the entries and leaves the log empty in one step.
    out.swap(g_calls);
    return out;
  }
};

struct LifecycleCase {
  const char* name;
  std::function<void(LifecycleTest&, Engine::World&)> act;
  // Covers the calls made by act itself plus those of the one Step after it, not the first frame.
  Calls expected;
};

TEST_F(LifecycleTest, OrderOfCallsAcrossTheLifeOfAnObject) {
  // Each case starts with one recorder "a" that has run one frame.
  const std::vector<LifecycleCase> cases = {
      {"disable then enable", [](LifecycleTest&, Engine::World& w) {
         auto* a = w.FindObjectOfType<Recorder>();
         a->SetEnabled(false);
         // Enabling again brings OnEnable but no second Start, since "a" already started in its
         // first frame.
         a->SetEnabled(true);
       }, {"a.OnDisable", "a.OnEnable", "a.Update", "a.LateUpdate"}},
      {"deactivate the object: no updates until reactivated", [](LifecycleTest&, Engine::World& w) {
         w.FindObjectOfType<Recorder>()->GetGameObject().SetActive(false);
       }, {"a.OnDisable"}},
      {"destroy: still updates this frame? no: marked, gone at the end", [](LifecycleTest&, Engine::World& w) {
         w.Destroy(&w.FindObjectOfType<Recorder>()->GetGameObject());
       }, {"a.OnDisable", "a.OnDestroy"}},
      {"object created inside another's Update starts next frame", [](LifecycleTest& t, Engine::World& w) {
         auto* a = w.FindObjectOfType<Recorder>();
         a->onUpdate = [&t, &w](Recorder& self) {
           self.onUpdate = nullptr;
           // Awake and OnEnable of "b" run inside this call, hence their place between a.Update
           // and a.LateUpdate. Start is absent from the expected list because it waits for the
           // next frame.
           t.Add(w.CreateGameObject("b"), "b");
         };
       }, {"a.Update", "b.Awake", "b.OnEnable", "a.LateUpdate"}},
      {"object destroyed by another during Update gets no LateUpdate", [](LifecycleTest& t, Engine::World& w) {
         // Looked up before "b" exists, while "a" is the only Recorder the search can return.
         auto* a = w.FindObjectOfType<Recorder>();
         Engine::GameObject* b = w.CreateGameObject("b");
         // Added between frames, so "b" gets its Start in the coming Step, ahead of a.Update. Its
         // own Update would follow that of "a", which destroys it first; no b.Update is expected
         // either.
         t.Add(b, "b");
         a->onUpdate = [&w, b](Recorder& self) {
           self.onUpdate = nullptr;
           w.Destroy(b);
         };
       }, {"b.Awake", "b.OnEnable", "b.Start", "a.Update", "a.LateUpdate", "b.OnDisable", "b.OnDestroy"}},
      {"object disabled by another before its first frame never starts", [](LifecycleTest& t, Engine::World& w) {
         Engine::GameObject* b = w.CreateGameObject("b");
         Recorder* rb = t.Add(b, "b");
         rb->SetEnabled(false);
       }, {"b.Awake", "b.OnEnable", "b.OnDisable", "a.Update", "a.LateUpdate"}},
  };
  for (const LifecycleCase& c : cases) {
    SCOPED_TRACE(c.name);
    world = std::make_unique<Engine::World>();
    // Has to follow the replacement of the world, so that anything the old world's recorders log
    // while being torn down is discarded as well.
    g_calls.clear();
    Add(Make("a"), "a");
    Step();
    // Besides checking the first frame, this empties the log; without it those five calls would
    // show up in front of c.expected.
    EXPECT_EQ(Take(), (Calls{"a.Awake", "a.OnEnable", "a.Start", "a.Update", "a.LateUpdate"}));
    c.act(*this, *world);
    Step();
    EXPECT_EQ(Take(), c.expected);
  }
}

TEST_F(LifecycleTest, InactiveObjectWakesOnlyWhenActivated) {
  Engine::GameObject* parent = Make("parent");
  parent->SetActive(false);
  Engine::GameObject* child = Make("child");
  child->GetTransform().SetParent(&parent->GetTransform());
  // The recorder is added only after the child hangs under the inactive parent. Added earlier,
  // while the child was still active, it would have logged Awake at once.
  Add(child, "c");
  Step();
  EXPECT_TRUE(Take().empty());
  EXPECT_FALSE(child->ActiveInHierarchy());
  parent->SetActive(true);
  // No Step lies between the activation and this check: waking happens inside SetActive, while
  // Start is left to the next frame.
  EXPECT_EQ(Take(), (Calls{"c.Awake", "c.OnEnable"}));
  Step();
  EXPECT_EQ(Take(), (Calls{"c.Start", "c.Update", "c.LateUpdate"}));
}

TEST_F(LifecycleTest, ExecutionOrderRulesAwakeAndUpdate) {
  // Added in reverse of their order; making the scene live sorts them.
  Engine::GameObject* object = Engine::GameObject::CreateDetached("o");
  // The object is detached, so adding components wakes none of them yet. On a live object each
  // Awake would run as its component is added, giving late, middle, early.
  object->AddComponent<Late>();
  object->AddComponent<Middle>();
  object->AddComponent<Early>();
  auto scene = std::make_unique<Engine::Scene>("ordered", -1, false);
  // Needs the scene by reference, so it has to come before the move below, which leaves the
  // pointer null.
  object->PlaceForLoad(*scene, nullptr);
  world->AddScene(std::move(scene), false);
  EXPECT_EQ(Take(), (Calls{"early.Awake", "middle.Awake", "late.Awake"}));
  Step();
  EXPECT_EQ(Take(), (Calls{"early.Update", "middle.Update", "late.Update"}));
}

TEST_F(LifecycleTest, CallbacksNotOverriddenAreNotCalled) {
  // StartOnly overrides no callback, so its mask has no bit set at all.
  EXPECT_EQ(Engine::ComponentTypeOf<StartOnly>().callbacks, 0u);
  EXPECT_NE(Engine::ComponentTypeOf<Recorder>().callbacks & Engine::CALLBACK_UPDATE, 0u);
  EXPECT_EQ(Engine::ComponentTypeOf<Early>().executionOrder, -100);
}

TEST_F(LifecycleTest, RefReadsNullOnceTheObjectIsGone) {
  Engine::GameObject* object = Make("doomed");
  Recorder* r = Add(object, "d");
  Engine::Ref<Engine::GameObject> objectRef(object);
  Engine::Ref<Recorder> componentRef(r);
  world->Destroy(object);
  EXPECT_TRUE(objectRef.IsValid()) << "destruction waits for the end of the frame";
  EXPECT_TRUE(object->IsDestroying());
  // The raw pointers object and r are usable up to here; afterwards only the handles may be asked.
  Step();
  EXPECT_FALSE(objectRef.IsValid());
  EXPECT_FALSE(componentRef.IsValid());
  // A new object may reuse the slot; the old handle must stay null.
  Engine::GameObject* other = Make("other");
  EXPECT_FALSE(objectRef.IsValid());
  EXPECT_TRUE(Engine::Ref<Engine::GameObject>(other).IsValid());
}

TEST_F(LifecycleTest, DestroyingAParentTakesItsChildrenAlong) {
  Engine::GameObject* parent = Make("parent");
  Engine::GameObject* child = Make("child");
  child->GetTransform().SetParent(&parent->GetTransform());
  Add(child, "c");
  Step();
  // Throws away the child's creation and first frame, so the later comparison sees the destruction
  // alone.
  Take();
  Engine::Ref<Engine::GameObject> childRef(child);
  world->Destroy(parent);
  Step();
  // The parent carries no Recorder, so only the child's entries appear, though Destroy was given
  // the parent.
  EXPECT_EQ(Take(), (Calls{"c.OnDisable", "c.OnDestroy"})) << "no updates once destruction is asked for";
  EXPECT_FALSE(childRef.IsValid());
}

TEST_F(LifecycleTest, DontDestroyOnLoadSurvivesSceneReplacement) {
  world->Scenes().SetBuildList({{"Empty", "scenes/empty.json"}});
  Engine::GameObject* keeper = Make("keeper");
  Add(keeper, "k");
  // Called before the load, so that the keeper is already exempt when its scene is replaced; the
  // loser differs only in lacking this call.
  world->DontDestroyOnLoad(*keeper);
  Engine::GameObject* loser = Make("loser");
  Add(loser, "l");
  Engine::Ref<Engine::GameObject> keeperRef(keeper), loserRef(loser);
  Step();
  world->Scenes().LoadScene("Empty");
  Step();
  EXPECT_TRUE(keeperRef.IsValid());
  EXPECT_FALSE(loserRef.IsValid());
  EXPECT_NE(world->Scenes().GetSceneByName("Empty"), nullptr);
}

TEST_F(LifecycleTest, TransformHierarchyComposesPlacement) {
  Engine::GameObject* parent = Make("parent");
  Engine::GameObject* child = Make("child");
  parent->GetTransform().SetPosition({10, 0, 0});
  parent->GetTransform().SetRotation(90);
  parent->GetTransform().SetLocalScale({2, 2, 1});
  child->GetTransform().SetParent(&parent->GetTransform(), false);
  child->GetTransform().SetLocalPosition({1, 0, 0});
  // The local point (1, 0) is scaled by 2 to (2, 0), turned by 90 degrees to (0, 2), then shifted
  // by the parent's position to (10, 2).
  const Engine::Vec3 p = child->GetTransform().Position();
  EXPECT_NEAR(p.x, 10.0f, 1e-4f);
  EXPECT_NEAR(p.y, 2.0f, 1e-4f);
  // Keeping the world placement when the parent changes.
  child->GetTransform().SetParent(nullptr, true);
  // Had the local values been kept instead, y would be 0 and the rotation 0; the world values
  // become the child's own.
  EXPECT_NEAR(child->GetTransform().Position().y, 2.0f, 1e-4f);
  EXPECT_NEAR(child->GetTransform().Rotation(), 90.0f, 1e-4f);
  // Moving a parent moves its children.
  child->GetTransform().SetParent(&parent->GetTransform(), true);
  // The parent moves by -10 along x and keeps its rotation and scale, so the child goes from (10,
  // 2) to (0, 2).
  parent->GetTransform().SetPosition({0, 0, 0});
  EXPECT_NEAR(child->GetTransform().Position().x, 0.0f, 1e-4f);
  EXPECT_NEAR(child->GetTransform().Position().y, 2.0f, 1e-4f);
}

}  // namespace

namespace {

// Counts updates of Spawner, not of the objects it creates.
int g_counterUpdates = 0;

class VeryEarly : public Engine::Behaviour {
  ENGINE_COMPONENT(VeryEarly)
 public:
  // Lower than Spawner's default order, so the newcomer belongs ahead of the behaviour whose
  // Update is creating it.
  static constexpr int EXECUTION_ORDER = -500;
  // Empty but still an override, which is what makes the type take part in the update pass.
  void Update() override {}
};

class Spawner : public Engine::Behaviour {
  ENGINE_COMPONENT(Spawner)
 public:
  void Update() override {
    ++g_counterUpdates;
    // A behaviour of an execution order no one used yet joins in the middle of the pass.
    Engine::World::Current()->CreateGameObject("new order")->AddComponent<VeryEarly>();
  }
};

TEST_F(LifecycleTest, ANewExecutionOrderDuringAPassRunsNobodyTwice) {
  Make("spawner")->AddComponent<Spawner>();
  Step();
  g_counterUpdates = 0;
  Step();
  // A Spawner visited a second time within the same Step would make this 2.
  EXPECT_EQ(g_counterUpdates, 1);
}

}  // namespace
