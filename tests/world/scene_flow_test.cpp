// Replacing and additive scene loads, unloads, and what survives them.
#include "engine/scene/SceneManager.h"
#include "tests/fixtures/TestComponents.h"
#include "tests/fixtures/WorldFixture.h"

namespace {

// Runs the world's scene manager through replacing and additive loads, an unload and a build list
// read from content. The constructor gives it a two-entry list, so a test can load "Level" or
// "Empty" by name at once. Loads and unloads are requested first and take effect in a later frame,
// so the tests step the world between a request and its checks.
class SceneFlowTest : public Testing::WorldTest {
 protected:
  SceneFlowTest() {
    Testing::RegisterTestComponents();
    world->Scenes().SetBuildList({{"Level", "scenes/level.json"}, {"Empty", "scenes/empty.json"}});
  }
  Engine::SceneManager& scenes() { return world->Scenes(); }
};

TEST_F(SceneFlowTest, SingleLoadReplacesEveryOtherScene) {
  scenes().LoadScene("Level");
  Step();
  ASSERT_NE(scenes().GetSceneByName("Level"), nullptr);
  EXPECT_EQ(scenes().ActiveScene()->Name(), "Level");
  scenes().LoadScene("Empty", Engine::LoadSceneMode::Additive);
  Step();
  EXPECT_EQ(scenes().LoadedSceneCount(), 2);
  EXPECT_EQ(scenes().ActiveScene()->Name(), "Level") << "additive loads keep the active scene";
  // No mode is given, so this load replaces: two scenes were loaded, and one is left after the
  // step.
  scenes().LoadScene("Empty");
  Step();
  EXPECT_EQ(scenes().LoadedSceneCount(), 1);
  EXPECT_EQ(scenes().GetSceneByName("Level"), nullptr);
  EXPECT_EQ(world->FindObjectOfType<Testing::Mover>(), nullptr);
}

TEST_F(SceneFlowTest, UnloadByNameDestroysItsObjects) {
  scenes().LoadScene("Level", Engine::LoadSceneMode::Additive);
  Step();
  // Held as a Ref because the check after the unload asks whether the object still lives, which a
  // raw pointer cannot tell.
  Engine::Ref<Testing::Mover> mover(world->FindObjectOfType<Testing::Mover>());
  ASSERT_TRUE(mover.IsValid());
  std::string unloaded;
  scenes().sceneUnloaded.Add([&](const std::string& name) { unloaded = name; });
  auto op = scenes().UnloadSceneAsync("Level");
  EXPECT_FALSE(op->IsDone());
  Step();
  EXPECT_TRUE(op->IsDone());
  EXPECT_EQ(unloaded, "Level");
  EXPECT_FALSE(mover.IsValid());
  // Unloading a name that is no longer loaded still hands back an operation, one that reports
  // failure.
  EXPECT_TRUE(scenes().UnloadSceneAsync("Level")->Failed());
}

TEST_F(SceneFlowTest, BuildListFromContent) {
  world->SetContentRoot(BRANNOCH_CONTENT_DIR);
  ASSERT_TRUE(scenes().LoadBuildList("scenes/build.json"));
  EXPECT_GE(scenes().BuildIndexOf("Main Menu"), 0);
  EXPECT_GE(scenes().BuildIndexOf("Game"), 0);
  EXPECT_GE(scenes().BuildIndexOf("Loading Screen"), 0);
  EXPECT_GE(scenes().BuildIndexOf("Narrative_Stage1"), 0) << "stage 0's intro";
}

TEST_F(SceneFlowTest, ObjectsMadeWhileASceneLoadsGoToTheActiveScene) {
  auto op = scenes().LoadSceneAsync("Level", Engine::LoadSceneMode::Additive);
  // Made after the load is requested and before any step, so the object comes into being while the
  // load is pending.
  Engine::GameObject* made = Make("made");
  Step(3);
  EXPECT_TRUE(op->IsDone());
  EXPECT_EQ(made->GetScene(), scenes().ActiveScene());
}

}  // namespace
