// Reparenting that would make a cycle (an object under itself or under one
// of its own descendants) or move an object into another world is refused
// with an assert, and the tree, the scene's roots and the world placement
// stay exactly as they were.
#include "engine/core/Assert.h"
#include "tests/fixtures/WorldFixture.h"

namespace {

// Tries moves in the transform tree and checks both the assert count and the tree afterwards. A
// refused move must raise exactly one assert and leave parents, child counts and positions alone,
// while a legal one raises none. The capture is opened only after the starting tree is built, so
// setup calls do not enter the count. The fixture's world holds the objects, and one test adds a
// second world to move towards.
class TransformParentTest : public Testing::WorldTest {};

TEST_F(TransformParentTest, AParentCycleIsRefusedAndTheTreeStaysAsItWas) {
  struct Case {
    const char* name;
    int newParent;  // index into root, child, grandchild
    int moved;
  };
  const Case cases[] = {
      {"an object under itself", 0, 0},
      {"a root under its child", 1, 0},
      {"a root under its grandchild", 2, 0},
      {"a child under its own child", 2, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Engine::GameObject* root = Make("root");
    Engine::GameObject* child = Make("child");
    Engine::GameObject* grandchild = Make("grandchild");
    child->GetTransform().SetParent(&root->GetTransform(), false);
    grandchild->GetTransform().SetParent(&child->GetTransform(), false);
    root->GetTransform().SetPosition({1, 2, 0});
    child->GetTransform().SetLocalPosition({3, 0, 0});
    Engine::GameObject* objects[] = {root, child, grandchild};
    // Read again for each case and compared later, so the check does not depend on what else the
    // scene holds.
    const int roots = world->ActiveScene()->RootCount();
    // The root stands at x = 1, and the child, 3 further along, at x = 4; a refused move must
    // leave that as it is.
    const Engine::Vec3 placed = objects[c.moved]->GetTransform().Position();
    // Null for the three cases that move the root, and the root itself when the child is moved.
    Engine::Transform* parentBefore = objects[c.moved]->GetTransform().Parent();

    Engine::AssertCapture asserts;
    objects[c.moved]->GetTransform().SetParent(&objects[c.newParent]->GetTransform());
    EXPECT_EQ(asserts.Count(), 1);
    EXPECT_EQ(objects[c.moved]->GetTransform().Parent(), parentBefore);
    EXPECT_EQ(world->ActiveScene()->RootCount(), roots);
    EXPECT_EQ(child->GetTransform().Parent(), &root->GetTransform());
    EXPECT_EQ(grandchild->GetTransform().Parent(), &child->GetTransform());
    EXPECT_EQ(root->GetTransform().ChildCount(), 1);
    EXPECT_EQ(objects[c.moved]->GetTransform().Position().x, placed.x);
    EXPECT_TRUE(grandchild->ActiveInHierarchy());
    world->Destroy(root);
    Step();
  }
}

TEST_F(TransformParentTest, AnObjectCannotBeParentedIntoAnotherWorld) {
  Engine::GameObject* here = Make("here");
  Engine::World other;
  Engine::GameObject* there = other.CreateGameObject("there");
  Engine::AssertCapture asserts;
  here->GetTransform().SetParent(&there->GetTransform());
  EXPECT_EQ(asserts.Count(), 1);
  EXPECT_EQ(here->GetTransform().Parent(), nullptr);
  EXPECT_EQ(here->GetWorld(), world.get());
  // Both ends are checked: a half-done move could leave the target listing a child that does not
  // point back to it.
  EXPECT_EQ(there->GetTransform().ChildCount(), 0);
}

TEST_F(TransformParentTest, AMoveOutsideTheSubtreeIsNoCycle) {
  Engine::GameObject* a = Make("a");
  Engine::GameObject* b = Make("b");
  Engine::GameObject* c = Make("c");
  b->GetTransform().SetParent(&a->GetTransform());
  Engine::AssertCapture asserts;
  c->GetTransform().SetParent(&b->GetTransform());  // deeper, but not its own subtree
  // Already a root, so this changes nothing and must not assert either.
  a->GetTransform().SetParent(nullptr);
  b->GetTransform().SetParent(nullptr);
  // With b detached, c moves from b to a, and the chain a, b, c ends as a over c with b on its
  // own.
  c->GetTransform().SetParent(&a->GetTransform());
  EXPECT_EQ(asserts.Count(), 0);
  EXPECT_EQ(c->GetTransform().Parent(), &a->GetTransform());
  EXPECT_EQ(b->GetTransform().Parent(), nullptr);
}

}  // namespace
