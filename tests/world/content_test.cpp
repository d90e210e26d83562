// Templates, instantiation and scenes loaded from content files.
#include "engine/content/AssetStore.h"
#include "engine/content/ContentCheck.h"
#include "engine/content/ObjectLoader.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneManager.h"
#include "tests/fixtures/TestComponents.h"
#include "tests/fixtures/WorldFixture.h"

namespace {

using Testing::Mover;

// These tests load templates and scenes through the world's own asset store, copy them into the
// world, and feed broken input to the readers and the content check. Most read files from the
// shared test data; a few parse JSON written inline where the exact value matters.
class ContentTest : public Testing::WorldTest {
 protected:
  // The component types must be registered before a test body loads content, because files name
  // them by type.
  ContentTest() { Testing::RegisterTestComponents(); }
  Engine::GameObject* Template(const char* path) { return world->Assets().LoadTemplate(path); }
};

TEST_F(ContentTest, TemplateFieldsAndReferencesLoad) {
  Engine::GameObject* pair = Template("templates/pair.json");
  ASSERT_NE(pair, nullptr);
  EXPECT_EQ(logs.CountLevel(Engine::LogLevel::Warning), 0);
  EXPECT_FALSE(pair->ActiveInHierarchy()) << "templates are never live";
  EXPECT_EQ(pair->Layer(), 7);
  Mover* m = pair->GetComponent<Mover>();
  ASSERT_NE(m, nullptr);
  EXPECT_FLOAT_EQ(m->speed, 2.5f);
  EXPECT_EQ(m->mode, Testing::MoverMode::Chase);
  EXPECT_EQ(m->path, (std::vector<Engine::Vec2>{{0, 1}, {2, 3}}));
  // A colour's alpha is stored as a fraction of 255, so a byte of 128 becomes about 0.502.
  EXPECT_NEAR(m->tint.a, 128.0f / 255.0f, 1e-6f);
  // References are compared by address: target must be the very child object built by this load,
  // and partner the Mover on it, not an equal copy.
  EXPECT_EQ(m->target.Get(), &pair->GetTransform().GetChild(0)->GetGameObject());
  EXPECT_EQ(m->partner.Get(), pair->GetTransform().GetChild(0)->GetGameObject().GetComponent<Mover>());
  // This reference leads out of the tree to another object, so it is checked for validity before
  // it is followed.
  ASSERT_TRUE(m->outside.IsValid());
  EXPECT_EQ(m->outside->Name(), "Lone");
}

TEST_F(ContentTest, InstantiateRemapsReferencesInsideTheTree) {
  Engine::GameObject* pair = Template("templates/pair.json");
  ASSERT_NE(pair, nullptr);
  Engine::GameObject* copy = world->Instantiate(*pair);
  ASSERT_NE(copy, pair);
  EXPECT_TRUE(copy->ActiveInHierarchy());
  Mover* m = copy->GetComponent<Mover>();
  // Taken from the copy, so the address comparisons below fail if a reference still points at the
  // template's child.
  Engine::GameObject& child = copy->GetTransform().GetChild(0)->GetGameObject();
  EXPECT_EQ(m->target.Get(), &child) << "inside the tree: points into the copy";
  EXPECT_EQ(m->partner.Get(), child.GetComponent<Mover>());
  // The child refers back to its parent, so remapping has to work upward as well as downward,
  // whichever object was copied first.
  EXPECT_EQ(child.GetComponent<Mover>()->partner.Get(), m);
  EXPECT_EQ(m->outside.Get(), pair->GetComponent<Mover>()->outside.Get()) << "outside the tree: same target";
  EXPECT_FLOAT_EQ(m->speed, 2.5f);
  EXPECT_NEAR(child.GetTransform().Position().x, 1.0f, 1e-6f);
  // Changing the copy leaves the template alone.
  m->speed = 7.0f;
  EXPECT_FLOAT_EQ(pair->GetComponent<Mover>()->speed, 2.5f);
}

TEST_F(ContentTest, InstantiateAtAPlaceUnderAParent) {
  Engine::GameObject* holder = Make("holder");
  holder->GetTransform().SetPosition({10, 0, 0});
  // The position is given in world space even with a parent. The holder stands at x 10 and the
  // copy is asked for at 3, so its local x must be 3 - 10 = -7.
  Engine::GameObject* copy =
      world->Instantiate(*Template("templates/lone.json"), {3, 4, 0}, 0.0f, &holder->GetTransform());
  EXPECT_EQ(copy->GetTransform().Parent(), &holder->GetTransform());
  EXPECT_NEAR(copy->GetTransform().Position().x, 3.0f, 1e-5f);
  EXPECT_NEAR(copy->GetTransform().LocalPosition().x, -7.0f, 1e-5f);
}

TEST_F(ContentTest, SceneLoadWaitsAtNinetyPercentUntilAllowed) {
  // Scenes are loaded by the name in this list, which leads to the file.
  world->Scenes().SetBuildList({{"Level", "scenes/level.json"}});
  world->Scenes().rootsPerStep = 1;  // one object per frame, to see the progress move
  auto op = world->Scenes().LoadSceneAsync("Level", Engine::LoadSceneMode::Additive);
  // Held before the first Step, so the load cannot go live during the loop below.
  op->allowSceneActivation = false;
  float last = 0.0f;
  // The scene has three roots and one is built per step, so ten steps finish the loading and leave
  // several in which progress must stay put.
  for (int i = 0; i < 10; ++i) {
    Step();
    EXPECT_GE(op->Progress(), last);
    last = op->Progress();
  }
  // Loading stops at 0.9; the last tenth stands for activation, which is still held back.
  EXPECT_FLOAT_EQ(op->Progress(), 0.9f);
  EXPECT_FALSE(op->IsDone());
  EXPECT_EQ(world->Scenes().GetSceneByName("Level"), nullptr) << "not live while held";
  // The movers are built by now, yet a search of the world must not find them before activation.
  EXPECT_EQ(world->FindObjectOfType<Mover>(), nullptr);
  bool completed = false;
  // Added before the release, so the handler is in place when the next Step completes the
  // operation.
  op->completed.Add([&](Engine::AsyncOperation&) { completed = true; });
  op->allowSceneActivation = true;
  Step();
  EXPECT_TRUE(op->IsDone());
  EXPECT_TRUE(completed);
  EXPECT_FLOAT_EQ(op->Progress(), 1.0f);
  Engine::Scene* scene = world->Scenes().GetSceneByName("Level");
  ASSERT_NE(scene, nullptr);
  EXPECT_EQ(scene->RootCount(), 3);
  std::vector<Mover*> movers;
  world->FindObjectsOfType(movers);
  // Asserted because the checks below index the list. They also rely on the search returning
  // movers in this order.
  ASSERT_EQ(movers.size(), 3u);  // Boss + its child + Watcher
  // The template instance's override applies to the copy only.
  EXPECT_FLOAT_EQ(movers[0]->speed, 9.0f);
  EXPECT_EQ(movers[2]->target->Name(), "Camera");
}

TEST_F(ContentTest, UnknownSceneFailsWithOneError) {
  // No Step follows: a name missing from the build list fails inside the call, and the operation
  // comes back already done.
  auto op = world->Scenes().LoadSceneAsync("Nowhere");
  EXPECT_TRUE(op->IsDone());
  EXPECT_TRUE(op->Failed());
  EXPECT_EQ(logs.Count("scene.unknown"), 1);
}

TEST_F(ContentTest, ProblemsNameTheFileAndTheJsonLocation) {
  const Engine::ContentCheckResult result = Engine::CheckContent(DataDir() + "/broken_content");
  // File and location must match exactly, while the message needs only a fragment, so its wording
  // can change around it.
  auto has = [&](const std::string& file, const std::string& location, const std::string& fragment) {
    for (const auto& p : result.problems) {
      if (p.file == file && p.location == location && p.message.find(fragment) != std::string::npos) return true;
    }
    return false;
  };
  EXPECT_TRUE(has("templates/enemy.json", "/object/components/0/type", "unknown component type"));
  EXPECT_TRUE(has("templates/enemy.json", "/object/children/0/position", "expected [x, y]"));
  EXPECT_TRUE(has("templates/enemy.json", "/object/layer", "outside 0..31"));
  EXPECT_TRUE(has("data/settings.json", "/gameSceneName", "expected a string"));
  EXPECT_TRUE(has("scenes/unknown_kind.json", "/kind", "unknown kind"));
  EXPECT_TRUE(has("player/empty_experience.json", "/levels", "no level"));
  EXPECT_TRUE(has("player/zero_experience.json", "/levels/0/xp", "must be above 0"));
  EXPECT_TRUE(has("stages/zero_zoom_timeline.json", "/tracks/0/clips/0/fields/targetCameraSize", "must be above 0"));
  EXPECT_TRUE(has("bosses/broken_bossfights.json", "/bossfights/0/fencePrefab", "linkDistance 0"));
  EXPECT_TRUE(has("stages/short_boss_timeline.json", "/tracks/0/clips/0/fields", "less than its warning"));
  EXPECT_TRUE(has("abilities/unlit_magnifier.json", "/levels/0/damageRate", "must be above 0"));
  // The experience tables, the zoom timeline, the boss fights and the unlit magnifier joined the folder.
  EXPECT_EQ(result.filesChecked, 11);
}

TEST_F(ContentTest, BadFieldValuesKeepTheirDefaults) {
  struct Case {
    const char* json;
    const char* expectedFragment;
  };
  // Each case breaks one field in one way, so exactly one problem is expected. 99999999999 is a
  // whole number but too large for a 32-bit int, which separates the range check from the type
  // check.
  const Case cases[] = {
      {R"({"speed": "fast"})", "expected a number"},
      {R"({"hits": 2.5})", "expected a whole number"},
      {R"({"hits": 99999999999})", "out of range"},
      {R"({"mode": "Dance"})", "unknown value"},
      {R"({"mode": 7})", "out of range"},
      {R"({"tint": "#12345"})", "expected a colour"},
      {R"({"path": [[0, 1], "x"]})", "expected [x, y]"},
      {R"({"target": {"ref": "nobody"}})", "unknown id"},
      {R"({"partner": 3})", "expected {\"ref\": id}"},
      {R"({"bogus": 1})", "unknown field"},
      // A double beyond the float's range would be undefined behaviour to convert.
      {R"({"speed": 1e300})", "out of range"},
      {R"({"path": [[0, -1e300]]})", "out of range"},
      {R"({"target": {"ref": "a", "template": "templates/lone.json"}})", "not both"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.json);
    // A new Mover for each case, so the defaults checked at the end cannot be left over from an
    // earlier one.
    Mover m;
    std::vector<Engine::ContentProblem> problems;
    Engine::ReadContext ctx("inline.json", &world->Assets(), &problems);
    const Engine::Json json = Engine::Json::parse(c.json);
    Engine::JsonReadVisitor reader(json, ctx);
    m.Fields(reader);
    // Runs after Fields, since a key such as bogus can be called unknown only once the component
    // has asked for the fields it has.
    reader.ReportUnknown();
    // References are looked up last, after the fields are read, and add their problems to the same
    // list.
    ctx.ResolveReferences();
    ASSERT_EQ(problems.size(), 1u);
    EXPECT_NE(problems[0].message.find(c.expectedFragment), std::string::npos) << problems[0].message;
    // The defaults are speed 1, hits 3 and mode Idle. All three are checked in every case, so a
    // bad value in one field must not disturb the others.
    EXPECT_FLOAT_EQ(m.speed, 1.0f);
    EXPECT_EQ(m.hits, 3);
    EXPECT_EQ(m.mode, Testing::MoverMode::Idle);
  }
}

TEST_F(ContentTest, PathsMayNotLeaveTheContentFolder) {
  EXPECT_FALSE(world->Assets().Resolve("../secrets.json").has_value());
  EXPECT_FALSE(world->Assets().Resolve("/etc/passwd").has_value());
  // The first .. only returns to the content folder and the second leaves it, so the path must be
  // judged as a whole and not by how it starts.
  EXPECT_FALSE(world->Assets().Resolve("templates/../../x.json").has_value());
  // A single dot stays in place, so this names the same file as templates/pair.json and is
  // allowed.
  EXPECT_TRUE(world->Assets().Resolve("templates/./pair.json").has_value());
  EXPECT_EQ(world->Assets().LoadTemplate("../outside.json"), nullptr);
}

TEST_F(ContentTest, ASliceToTheEndLoadsEveryRemainingRoot) {
  const Engine::Json file =
      Engine::Json::parse(R"({"kind": "Scene", "objects": [{"name": "A"}, {"name": "B"}, {"name": "C"}]})");
  Engine::Scene scratch("Slices", -1, false);
  Engine::ReadContext ctx("slices.json", &world->Assets(), nullptr);
  // "All the rest" as the largest count: first + count must not wrap to nothing.
  Engine::LoadSceneRoots(file, scratch, 1, SIZE_MAX, ctx, world->Assets());
  // The size is asserted first because the next lines index both roots.
  ASSERT_EQ(scratch.RootCount(), 2);
  EXPECT_EQ(scratch.Roots()[0]->Name(), "B");
  EXPECT_EQ(scratch.Roots()[1]->Name(), "C");
}

TEST_F(ContentTest, TemplateThatContainsItselfIsRefused) {
  // Only the inner use is refused: the outer object still loads and keeps its name, and the loop
  // is logged once instead of recursing without end.
  EXPECT_EQ(Template("templates/self.json")->Name(), "Self");
  EXPECT_EQ(logs.CountContaining("contains itself"), 1);
}

}  // namespace
