// Trigger contacts as the game sees them: enter and exit always come in
// pairs, whatever happens to a collider in the middle of a contact.
#include <functional>
#include <string>
#include <vector>

#include "engine/physics/BoxCollider2D.h"
#include "engine/physics/CircleCollider2D.h"
#include "engine/physics/Physics2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "tests/fixtures/WorldFixture.h"

namespace {

using Engine::CircleCollider2D;
using Engine::Collider2D;
using Engine::GameObject;
using Engine::Physics2D;
using Engine::Vec3;

// Shared by the recorders of all objects in the running test. The fixture clears it, the callbacks
// append to it, and Take() drains it.
std::vector<std::string> g_calls;

// Writes "<self> enter <other>" / "<self> exit <other>"; optional reactions
// run inside the callback.
class ContactRecorder : public Engine::Behaviour {
  ENGINE_COMPONENT(ContactRecorder)
 public:
  // Runs after the call has been recorded, so the log keeps the enter even when the reaction
  // destroys or disables the objects involved. Left empty, the recorder just records.
  std::function<void(Collider2D&)> onEnter;
  void OnTriggerEnter2D(Collider2D& other) override {
    g_calls.push_back(GetGameObject().Name() + " enter " + other.GetGameObject().Name());
    if (onEnter) onEnter(other);
  }
  void OnTriggerExit2D(Collider2D& other) override {
    g_calls.push_back(GetGameObject().Name() + " exit " + other.GetGameObject().Name());
  }
};

constexpr float STEP = 0.02f;  // one frame, one fixed step

class PhysicsTriggerTest : public Testing::WorldTest {
 protected:
  // The log is a global and outlives each fixture, so calls left by an earlier test have to go
  // before this one starts.
  PhysicsTriggerTest() { g_calls.clear(); }

  // Builds a circle that is ready to report. Its collider acts as a trigger unless a test calls
  // SetTrigger(false). No Rigidbody2D is added, and contacts are still expected without one. With
  // the default radius, two circles touch when their centres are less than 1.0 apart.
  GameObject* Circle(const std::string& name, float x, float radius = 0.5f, int layer = 0) {
    GameObject* o = Make(name);
    o->SetLayer(layer);
    o->GetTransform().SetPosition({x, 0});
    o->AddComponent<CircleCollider2D>()->radius = radius;
    o->AddComponent<ContactRecorder>();
    return o;
  }
  // The calls so far, sorted: the order inside one dispatch follows internal ids.
  std::vector<std::string> Take() {
    // Swapping empties the log, so a second Take() returns just the calls made since the first.
    // That is how the tests check one frame at a time.
    std::vector<std::string> out;
    out.swap(g_calls);
    std::sort(out.begin(), out.end());
    return out;
  }
  void Frame() { Step(1, STEP); }
};

using Calls = std::vector<std::string>;

// A and B start touching; the action runs; the calls of the next frame are checked,
// then the calls after B comes back (when the case brings it back).
struct MidContactCase {
  const char* name;
  std::function<void(GameObject& b, Engine::World& world)> action;
  // Must be written in sorted order, because it is compared directly with what Take() returns.
  Calls afterAction;
  std::function<void(GameObject& b)> restore;  // may be empty
  Calls afterRestore;
};

TEST_F(PhysicsTriggerTest, ContactsEndOnceWhateverEndsThem) {
  // The expected exits depend on whether B can still receive calls. With its collider disabled or
  // destroyed, or its body switched off, B's recorder is still active and both sides report. With
  // the whole object deactivated or destroyed, only A hears the exit. Coming back counts as a new
  // contact, so both sides enter again.
  const MidContactCase cases[] = {
      {"moved apart", [](GameObject& b, Engine::World&) { b.GetTransform().SetPosition({5, 0}); },
       {"A exit B", "B exit A"}, [](GameObject& b) { b.GetTransform().SetPosition({0.5f, 0}); },
       {"A enter B", "B enter A"}},
      {"collider disabled", [](GameObject& b, Engine::World&) { b.GetComponent<Collider2D>()->SetEnabled(false); },
       {"A exit B", "B exit A"}, [](GameObject& b) { b.GetComponent<Collider2D>()->SetEnabled(true); },
       {"A enter B", "B enter A"}},
      {"object deactivated", [](GameObject& b, Engine::World&) { b.SetActive(false); }, {"A exit B"},
       [](GameObject& b) { b.SetActive(true); }, {"A enter B", "B enter A"}},
      {"body switched off",
       [](GameObject& b, Engine::World&) { b.GetComponent<Engine::Rigidbody2D>()->SetSimulated(false); },
       {"A exit B", "B exit A"}, [](GameObject& b) { b.GetComponent<Engine::Rigidbody2D>()->SetSimulated(true); },
       {"A enter B", "B enter A"}},
      {"object destroyed", [](GameObject& b, Engine::World& world) { world.Destroy(&b); }, {"A exit B"}, nullptr, {}},
      {"collider destroyed", [](GameObject& b, Engine::World& world) { world.Destroy(b.GetComponent<Collider2D>()); },
       {"A exit B", "B exit A"}, nullptr, {}},
  };
  for (const MidContactCase& c : cases) {
    SCOPED_TRACE(c.name);
    Circle("A", 0);
    GameObject* b = Circle("B", 0.5f);
    // Needed by the case that switches the body off. Kinematic keeps forces from moving B, so the
    // 0.5 between the centres changes only through the case's own action.
    b->AddComponent<Engine::Rigidbody2D>()->bodyType = Engine::RigidbodyType2D::Kinematic;
    Frame();
    EXPECT_EQ(Take(), (Calls{"A enter B", "B enter A"}));

    // After the two destroying cases b no longer points to a usable object or collider. Those
    // cases leave restore empty, so b is not touched again.
    c.action(*b, *world);
    Frame();
    EXPECT_EQ(Take(), c.afterAction);
    // Nothing changes before this frame, so an exit showing up here would be a repeat of the one
    // already taken.
    Frame();
    EXPECT_EQ(Take(), Calls{}) << "an exit is reported once";
    if (c.restore) {
      c.restore(*b);
      Frame();
      EXPECT_EQ(Take(), c.afterRestore);
    }
    // Next case starts from an empty world.
    std::vector<GameObject*> roots = world->ActiveScene()->Roots();
    // Walks a copy of the root list, so destroying objects cannot disturb the iteration.
    for (GameObject* root : roots) world->Destroy(root);
    Frame();
    // Throws away whatever the clean-up reported. Otherwise those calls would land in the next
    // case's first expectation.
    Take();
  }
}

TEST_F(PhysicsTriggerTest, TeleportAcrossInOneStepTouchesNothing) {
  Circle("A", 0);
  GameObject* b = Circle("B", -5);
  Frame();
  // B jumps from x = -5 to x = 5, straight over A. Both ends are 5 from A while the radii add up
  // to 1, and contacts come from where colliders stand at the step, not from the path between.
  b->GetTransform().SetPosition({5, 0});
  Frame();
  EXPECT_EQ(Take(), Calls{});
  // Landing inside is a contact, leaving again ends it.
  b->GetTransform().SetPosition({0.2f, 0});
  Frame();
  EXPECT_EQ(Take(), (Calls{"A enter B", "B enter A"}));
  b->GetTransform().SetPosition({-5, 0});
  Frame();
  EXPECT_EQ(Take(), (Calls{"A exit B", "B exit A"}));
}

TEST_F(PhysicsTriggerTest, ColliderEnabledInsideAnOverlapEnters) {
  Circle("A", 0);
  GameObject* b = Circle("B", 0.3f);
  b->GetComponent<Collider2D>()->SetEnabled(false);
  Frame();
  EXPECT_EQ(Take(), Calls{});
  // B has not moved since the empty frame above, so enabling alone has to make the existing
  // overlap count as a new contact.
  b->GetComponent<Collider2D>()->SetEnabled(true);
  Frame();
  EXPECT_EQ(Take(), (Calls{"A enter B", "B enter A"}));
}

TEST_F(PhysicsTriggerTest, GrowingAColliderAtRunTimeStartsAContact) {
  Circle("A", 0, 0.2f);
  GameObject* b = Circle("B", 1.0f, 0.2f);
  Frame();
  // The radii go from 0.2 + 0.2 = 0.4 to 0.2 + 0.9 = 1.1 while the centres stay 1.0 apart, so the
  // circles now overlap without either object moving.
  b->GetComponent<CircleCollider2D>()->SetRadius(0.9f);
  Frame();
  EXPECT_EQ(Take(), (Calls{"A enter B", "B enter A"}));
  // The object's scale multiplies the radius: 0.9 * 0.5 = 0.45, and 0.45 + 0.2 = 0.65 is less than
  // the distance of 1.0.
  b->GetTransform().SetLocalScale({0.5f, 0.5f, 1});  // world radius 0.45: apart again
  Frame();
  EXPECT_EQ(Take(), (Calls{"A exit B", "B exit A"}));
}

TEST_F(PhysicsTriggerTest, ChildColliderFollowsItsParent) {
  GameObject* parent = Make("Parent");
  GameObject* child = Circle("Child", 0);
  child->GetTransform().SetParent(&parent->GetTransform());
  // Set after parenting, so it is relative to the parent and lifts the child to y = 10, out of A's
  // reach before the first frame runs.
  child->GetTransform().SetLocalPosition({0, 10});
  Circle("A", 0);
  Frame();
  EXPECT_EQ(Take(), Calls{});
  // Only the parent's transform is written. The child's world position becomes -10 + 10 = 0, right
  // on A, and its collider has to follow.
  parent->GetTransform().SetPosition({0, -10});
  Frame();
  EXPECT_EQ(Take(), (Calls{"A enter Child", "Child enter A"}));
}

TEST_F(PhysicsTriggerTest, LayerMatrixDecidesWhoMeets) {
  Physics2D::SetLayerCollision(7, 7, false);  // enemies ignore enemies
  Physics2D::SetLayerCollision(7, 9, false);
  Circle("Player", 0, 0.5f, 6);
  Circle("Enemy1", 0.2f, 0.5f, 7);
  Circle("Enemy2", -0.2f, 0.5f, 7);
  Circle("Ghost", 0.1f, 0.5f, 9);
  Frame();
  Calls calls = Take();
  // All four circles overlap, which makes six pairs. The matrix removes Enemy1-Enemy2 and both
  // Enemy-Ghost pairs, and the three pairs with the player remain, with two calls each.
  EXPECT_EQ(calls, (Calls{"Enemy1 enter Player", "Enemy2 enter Player", "Ghost enter Player", "Player enter Enemy1",
                          "Player enter Enemy2", "Player enter Ghost"}));
}

TEST_F(PhysicsTriggerTest, TwoSolidCollidersAreNotReported) {
  GameObject* a = Circle("A", 0);
  GameObject* b = Circle("B", 0.1f);
  a->GetComponent<Collider2D>()->SetTrigger(false);
  b->GetComponent<Collider2D>()->SetTrigger(false);
  // T stays a trigger. One trigger in a pair is enough for both sides to be told, so the solid A
  // and B each meet T while their own overlap goes unreported.
  Circle("T", -0.1f);
  Frame();
  Calls calls = Take();
  EXPECT_EQ(calls, (Calls{"A enter T", "B enter T", "T enter A", "T enter B"}));
}

TEST_F(PhysicsTriggerTest, CallbacksMayDestroyAndDisableThings) {
  GameObject* a = Circle("A", 0);
  GameObject* b = Circle("B", 0.3f);
  GameObject* c = Circle("C", -0.3f);
  Physics2D::SetLayerCollision(0, 0, true);
  // A destroys B and switches C's collider off on its first contact.
  a->GetComponent<ContactRecorder>()->onEnter = [&](Collider2D&) {
    world->Destroy(b);
    c->GetComponent<Collider2D>()->SetEnabled(false);
    a->GetComponent<ContactRecorder>()->onEnter = nullptr;
  };
  Frame();
  Frame();
  Calls calls = Take();
  // Every enter A and C saw has its exit; B, destroyed, may have seen an enter but nothing after.
  for (const std::string name : {"A", "C"}) {
    // The list also pairs a name with itself. Those counts are both zero, so they pass without a
    // special case.
    for (const std::string other : {"A", "B", "C"}) {
      const auto count = [&](const std::string& what) {
        return std::count(calls.begin(), calls.end(), name + " " + what + " " + other);
      };
      EXPECT_EQ(count("enter"), count("exit")) << name << " / " << other;
    }
  }
  EXPECT_EQ(std::count(calls.begin(), calls.end(), "A enter B"), 1);
  EXPECT_EQ(std::count(calls.begin(), calls.end(), "A exit B"), 1);
  EXPECT_EQ(std::count(calls.begin(), calls.end(), "B exit A"), 0) << "no call reaches a destroyed object";
  Frame();
  EXPECT_EQ(Take(), Calls{});
}

TEST_F(PhysicsTriggerTest, ACallbackThatDestroysItsOwnObjectGetsNoMoreCalls) {
  GameObject* a = Circle("A", 0);
  a->GetComponent<ContactRecorder>()->onEnter = [&](Collider2D&) { world->Destroy(a); };
  Circle("B", 0.3f);
  Circle("C", -0.3f);
  Physics2D::SetLayerCollision(0, 0, false);  // B and C meet only A... so no layer 0 pairs at all
  Physics2D::SetLayerCollision(0, 0, true);
  Frame();
  Calls calls = Take();
  // A saw its first contact (maybe both, it is destroyed at the end of the frame),
  // B and C got their exits from A.
  EXPECT_EQ(std::count(calls.begin(), calls.end(), "B exit A"), 1);
  EXPECT_EQ(std::count(calls.begin(), calls.end(), "C exit A"), 1);
  EXPECT_EQ(std::count(calls.begin(), calls.end(), "A exit B"), 0);
  Frame();
  EXPECT_EQ(Take(), Calls{});
}

TEST_F(PhysicsTriggerTest, OverlapQueriesFilterByLayerMask) {
  Circle("E1", 1.0f, 0.3f, 7);
  Circle("E2", -1.5f, 0.3f, 7);
  Circle("E3", 2.5f, 0.3f, 7);   // 2.5 - 0.3 > 2: outside a radius-2 query
  Circle("P", 0.5f, 0.3f, 6);
  GameObject* box = Make("Box");
  box->SetLayer(7);
  box->GetTransform().SetPosition({0, 2.2f});
  box->GetTransform().SetRotation(45);
  // Half the diagonal is 0.25 * 1.414 = 0.354, and 2.2 - 0.354 = 1.846, which lies within the
  // query radius of 2.
  box->AddComponent<Engine::BoxCollider2D>()->size = {0.5f, 0.5f};  // corner reaches y = 1.846
  Frame();

  // Layer n is bit n of the mask, so several layers are combined with a bitwise or.
  const uint32_t enemies = 1u << 7;
  std::vector<Collider2D*> all;
  Physics2D::OverlapCircleAll({0, 0}, 2.0f, all, enemies);
  std::vector<std::string> names;
  for (Collider2D* c : all) names.push_back(c->GetGameObject().Name());
  std::sort(names.begin(), names.end());
  EXPECT_EQ(names, (std::vector<std::string>{"Box", "E1", "E2"}));

  // The vector still holds the three earlier results. A size of 4 shows that the query replaces
  // its contents: Box, E1 and E2 again, plus P from layer 6.
  Physics2D::OverlapCircleAll({0, 0}, 2.0f, all, enemies | (1u << 6));
  EXPECT_EQ(all.size(), 4u);

  // The caller's buffer bounds the answer.
  Collider2D* two[2] = {};
  // Three colliders match but the array has two slots. The result is the number written, not the
  // number of matches.
  EXPECT_EQ(Physics2D::OverlapCircle({0, 0}, 2.0f, two, enemies), 2);
  EXPECT_NE(two[0], two[1]);

  EXPECT_EQ(Physics2D::OverlapCircle({10, 10}, 1.0f, enemies), nullptr);
  // An ASSERT, because the next line dereferences the result. The point is about 0.14 from E1's
  // centre, well inside its radius of 0.3.
  ASSERT_NE(Physics2D::OverlapPoint({1.1f, 0.1f}, enemies), nullptr);
  EXPECT_EQ(Physics2D::OverlapPoint({1.1f, 0.1f}, enemies)->GetGameObject().Name(), "E1");
  EXPECT_EQ(Physics2D::OverlapPoint({0.5f, 0.0f}, enemies), nullptr) << "P is on layer 6";

  Collider2D* found[8] = {};
  // The two corners may come in any order; here the larger x is first. The area spans x 0.8 to 3
  // and y -1 to 1, so E1 counts although its centre is near the edge, while Box starts above y =
  // 1.8.
  EXPECT_EQ(Physics2D::OverlapArea({3, 1}, {0.8f, -1}, found, enemies), 2);  // E1 and E3
  // A negative radius finds nothing, even around a point where other queries have matches.
  EXPECT_EQ(Physics2D::OverlapCircle({0, 0}, -1.0f, found, enemies), 0);
}

TEST_F(PhysicsTriggerTest, QueriesSeeCollidersEnabledSinceTheLastStep) {
  Frame();
  Circle("New", 0.0f, 0.3f, 7);
  // No frame has run since the collider was added, yet the query finds it. Moving an existing
  // collider is different, as the next lines show.
  EXPECT_NE(Physics2D::OverlapCircle({0, 0}, 0.5f, 1u << 7), nullptr);
  GameObject* moved = Circle("Moved", 5.0f, 0.3f, 7);
  Frame();
  moved->GetTransform().SetPosition({-5, 0});
  EXPECT_EQ(Physics2D::OverlapCircle({-5, 0}, 0.5f, 1u << 7), nullptr) << "queries see the last step";
  // Brings the moved transform into physics without running a step, so the same query now
  // succeeds.
  Physics2D::SyncTransforms();
  EXPECT_NE(Physics2D::OverlapCircle({-5, 0}, 0.5f, 1u << 7), nullptr);
}

// Walks straight at the origin, as enemies walk at the player.
class Chaser : public Engine::Behaviour {
  ENGINE_COMPONENT(Chaser)
 public:
  void Update() override {
    Engine::Transform& t = GetTransform();
    const Engine::Vec2 p = t.Position().XY();
    const Engine::Vec2 step = (-p).Normalized() * (1.0f * Engine::Time::DeltaTime());
    // Compares squared lengths to avoid a square root. When the rest of the way is no longer than
    // one step, it lands on the origin instead of overshooting and jittering. At the origin itself
    // the comparison fails, so the position stays zero.
    t.SetPosition(p.SqrMagnitude() > step.SqrMagnitude() ? p + step : Engine::Vec2{});
  }
};

TEST_F(PhysicsTriggerTest, ChasingCrowdsSurroundTheirTargetInsteadOfStacking) {
  // Separation pushes members of layer 7 apart even though the next line switches off their
  // trigger contacts with each other.
  Physics2D::SetSeparation(7, true);
  Physics2D::SetLayerCollision(7, 7, false);
  std::vector<GameObject*> crowd;
  for (int i = 0; i < 40; ++i) {
    GameObject* e = Circle("E" + std::to_string(i), 3.0f + 0.01f * static_cast<float>(i), 0.3f, 7);
    // Replaces the position given to Circle(). Forty steps of 9 degrees spread the crowd evenly
    // over a full ring of radius 3.
    e->GetTransform().SetPosition(Engine::Vec2{3.0f, 0.0f}.Rotated(9.0f * static_cast<float>(i)));
    e->AddComponent<Chaser>();
    crowd.push_back(e);
  }
  // 200 steps of 0.02 are 4 seconds. At 1 unit per second that is more than the 3 units to the
  // origin, so without separation all of them would end up stacked there.
  Step(200, STEP);
  float closest = 1e9f;
  for (size_t i = 0; i < crowd.size(); ++i) {
    // Starting at i + 1 visits each pair once and keeps an enemy from being compared with itself,
    // which would give a distance of 0.
    for (size_t j = i + 1; j < crowd.size(); ++j) {
      const Engine::Vec2 d = crowd[i]->GetTransform().Position().XY() - crowd[j]->GetTransform().Position().XY();
      closest = std::min(closest, d.Magnitude());
    }
  }
  // Touching circles would be 0.6 apart. The bound of 0.2 allows some overlap in a tight crowd but
  // rules out stacking.
  EXPECT_GT(closest, 0.2f) << "the crowd spread out (colliders of radius 0.3)";
  for (GameObject* e : crowd) EXPECT_LT(e->GetTransform().Position().XY().Magnitude(), 2.5f) << "but gathered round";
}

TEST_F(PhysicsTriggerTest, BodiesMoveByVelocityAndImpulse) {
  GameObject* o = Make("Dagger");
  auto* body = o->AddComponent<Engine::Rigidbody2D>();
  body->mass = 2.0f;
  // An impulse changes velocity at once by force divided by mass: 4 / 2 = 2.
  body->AddForce({4, 0}, Engine::ForceMode2D::Impulse);  // 2 units/s
  Step(50, STEP);                                         // one second
  EXPECT_NEAR(o->GetTransform().Position().x, 2.0f, 1e-3f);
  body->SetSimulated(false);
  Step(50, STEP);
  // The body was moving at 2 units per second when it was switched off. Had it kept going, this
  // second would have taken it to x = 4.
  EXPECT_NEAR(o->GetTransform().Position().x, 2.0f, 1e-3f) << "a body switched off does not move";

  body->bodyType = Engine::RigidbodyType2D::Kinematic;
  // Clears the speed left from the first part, so a nonzero value below could come only from the
  // new impulse.
  body->velocity = {};
  body->AddForce({100, 0}, Engine::ForceMode2D::Impulse);
  EXPECT_EQ(body->velocity.x, 0.0f) << "forces move only dynamic bodies";
}

}  // namespace
