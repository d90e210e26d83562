// A clone made inactive wakes only when it is activated, once.
#include "tests/fixtures/WorldFixture.h"

namespace {

// Counts each wake-up callback separately, so a test can tell a callback that never came from one
// that came twice.
class Wakes : public Engine::Behaviour {
  ENGINE_COMPONENT(Wakes)
 public:
  int awakes = 0;
  int enables = 0;
  int starts = 0;
  void Awake() override { ++awakes; }
  void OnEnable() override { ++enables; }
  void Start() override { ++starts; }
};

class InstantiateInactiveTest : public Testing::WorldTest {};

TEST_F(InstantiateInactiveTest, TheCloneSleepsUntilActivatedAndThenWakesOnce) {
  Engine::GameObject* original = Make("Original");
  original->AddComponent<Wakes>();
  Engine::GameObject* child = Make("Child");
  // The child carries a counter as well and is attached before the cloning, so the copy has two
  // levels to wake.
  child->AddComponent<Wakes>();
  child->GetTransform().SetParent(&original->GetTransform());
  Engine::GameObject* parent = Make("Parent");

  Engine::GameObject* clone = world->InstantiateInactive(*original, &parent->GetTransform());
  auto* root = clone->GetComponent<Wakes>();
  ASSERT_NE(root, nullptr);
  EXPECT_FALSE(clone->ActiveSelf());
  EXPECT_FALSE(clone->ActiveInHierarchy());
  EXPECT_EQ(&clone->GetTransform().Parent()->GetGameObject(), parent);
  Step(2);
  // The counts never go down, so a sum of 0 means that none of the three callbacks ran during the
  // two frames.
  EXPECT_EQ(root->awakes + root->enables + root->starts, 0);
  clone->SetActive(true);
  // Start comes with a frame and not with the activation itself, hence the step before the counts
  // are read.
  Step();
  EXPECT_EQ(root->awakes, 1);
  EXPECT_EQ(root->enables, 1);
  EXPECT_EQ(root->starts, 1);
  // Activating the clone's root has to wake its child too, also just once.
  auto* innerClone = clone->GetTransform().GetChild(0)->GetGameObject().GetComponent<Wakes>();
  EXPECT_EQ(innerClone->awakes, 1);
  EXPECT_TRUE(original->ActiveSelf()) << "the original is untouched";
}

}  // namespace
