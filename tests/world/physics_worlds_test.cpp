// Each world has physics of its own: colliders of two worlds living at the
// same place never meet, queries and settings of one never see the other,
// and a world destroyed first leaves the other stepping.
#include <memory>
#include <string>
#include <vector>

#include "engine/physics/CircleCollider2D.h"
#include "engine/physics/Physics2D.h"
#include "engine/physics/PhysicsSystem.h"
#include "engine/physics/PhysicsWorld2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "tests/fixtures/WorldFixture.h"

namespace {

using Engine::Collider2D;
using Engine::GameObject;
using Engine::PhysicsWorld2D;
using Engine::World;

std::vector<std::string> g_contacts;

class WorldContactRecorder : public Engine::Behaviour {
  ENGINE_COMPONENT(WorldContactRecorder)
 public:
  void OnTriggerEnter2D(Collider2D& other) override {
    g_contacts.push_back(GetGameObject().Name() + " enter " + other.GetGameObject().Name());
  }
  void OnTriggerExit2D(Collider2D& other) override {
    g_contacts.push_back(GetGameObject().Name() + " exit " + other.GetGameObject().Name());
  }
};

constexpr float STEP = 0.02f;

class PhysicsWorldsTest : public Testing::WorldTest {
 protected:
  PhysicsWorldsTest() {
    g_contacts.clear();
    other = std::make_unique<World>();
    other->AddOwnedSystem(std::make_unique<Engine::PhysicsSystem>(*other));
  }
  ~PhysicsWorldsTest() override { other.reset(); }

  static GameObject* Circle(World& in, const std::string& name, float x) {
    GameObject* o = in.CreateGameObject(name);
    o->GetTransform().SetPosition({x, 0});
    o->AddComponent<Engine::CircleCollider2D>()->radius = 0.5f;
    o->AddComponent<WorldContactRecorder>();
    return o;
  }
  void FrameBoth() {
    world->Frame(STEP);
    other->Frame(STEP);
  }
  static std::vector<std::string> Take() {
    std::vector<std::string> out;
    out.swap(g_contacts);
    std::sort(out.begin(), out.end());
    return out;
  }

  std::unique_ptr<World> other;
};

TEST_F(PhysicsWorldsTest, CollidersOfTwoWorldsNeverMeet) {
  Circle(*world, "A1", 0.0f);
  Circle(*other, "B1", 0.2f);
  GameObject* a2 = Circle(*world, "A2", 5.0f);
  Circle(*other, "B2", 5.1f);
  FrameBoth();
  FrameBoth();
  EXPECT_TRUE(Take().empty()) << "each world holds one collider at each place";

  // Moving into the other world's collider's place meets only its own world's.
  a2->GetTransform().SetPosition({0.3f, 0});
  FrameBoth();
  EXPECT_EQ(Take(), (std::vector<std::string>{"A1 enter A2", "A2 enter A1"}));

  Collider2D* a1 = world->FindObjectOfType<Collider2D>();
  Collider2D* b1 = other->FindObjectOfType<Collider2D>();
  ASSERT_NE(a1, nullptr);
  ASSERT_NE(b1, nullptr);
  EXPECT_FALSE(a1->IsTouching(*b1)) << "proxy ids of two worlds may coincide; they never touch";
}

TEST_F(PhysicsWorldsTest, QueriesAndSettingsStayInTheirWorld) {
  Circle(*world, "A", 0.0f);
  Circle(*other, "B", 0.0f);
  FrameBoth();
  Collider2D* found[4] = {};
  ASSERT_EQ(PhysicsWorld2D::For(*world).OverlapCircle({0, 0}, 1.0f, found, Engine::ALL_LAYERS), 1);
  EXPECT_EQ(found[0]->GetGameObject().Name(), "A");
  ASSERT_EQ(PhysicsWorld2D::For(*other).OverlapCircle({0, 0}, 1.0f, found, Engine::ALL_LAYERS), 1);
  EXPECT_EQ(found[0]->GetGameObject().Name(), "B");
  // The static calls act on the current world: the newest live one outside any frame.
  ASSERT_NE(Engine::Physics2D::OverlapPoint({0, 0}), nullptr);
  EXPECT_EQ(Engine::Physics2D::OverlapPoint({0, 0})->GetGameObject().Name(), "B");

  PhysicsWorld2D::For(*other).SetLayerCollision(0, 0, false);
  EXPECT_FALSE(PhysicsWorld2D::For(*other).GetLayerCollision(0, 0));
  EXPECT_TRUE(PhysicsWorld2D::For(*world).GetLayerCollision(0, 0)) << "a matrix edit in one world leaks nowhere";
}

TEST_F(PhysicsWorldsTest, AWorldDestroyedFirstLeavesTheOtherStepping) {
  // The older world dies first; the newer one keeps its contacts.
  Circle(*world, "A", 0.0f);
  Circle(*other, "B1", 0.0f);
  GameObject* b2 = Circle(*other, "B2", 5.0f);
  b2->AddComponent<Engine::Rigidbody2D>()->velocity = {-50.0f, 0.0f};
  FrameBoth();
  world.reset();
  for (int i = 0; i < 10; ++i) other->Frame(STEP);
  const std::vector<std::string> calls = Take();
  EXPECT_NE(std::find(calls.begin(), calls.end(), "B1 enter B2"), calls.end());
  for (const std::string& call : calls) EXPECT_EQ(call.find('A'), std::string::npos) << call;
  world = std::make_unique<World>();  // the fixture's destructor expects one
}

// With no world alive the static calls have nothing to act on: they warn and
// leave nothing behind for the next world.
TEST(PhysicsWithoutAWorld, CallsWarnAndLeaveNothingBehind) {
  ASSERT_EQ(World::Current(), nullptr) << "the fixtures of earlier tests destroyed their worlds";
  Engine::LogCapture logs;
  Engine::Physics2D::SetLayerCollision(0, 0, false);
  EXPECT_TRUE(Engine::Physics2D::GetLayerCollision(0, 0));
  EXPECT_EQ(Engine::Physics2D::OverlapPoint({0, 0}), nullptr);
  Engine::Physics2D::Step(STEP);
  EXPECT_EQ(logs.Count("physics.no_world"), 4);

  World fresh;
  EXPECT_TRUE(PhysicsWorld2D::For(fresh).GetLayerCollision(0, 0));
  EXPECT_EQ(PhysicsWorld2D::For(fresh).NameToLayer("Default"), 0);
}

}  // namespace
