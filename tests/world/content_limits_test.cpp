// What one content load may cost: objects nested through templates, objects
// built by templates that use each other; and the built assets and fonts
// content names.
#include <fstream>

#include "engine/content/AssetStore.h"
#include "engine/content/ContentCheck.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "tests/fixtures/TempFolder.h"
#include "tests/fixtures/WorldFixture.h"

namespace {

// Each test writes small content files into its own folder, loads or checks them there, then
// judges both the objects built and the problems reported. The limits are set on a store local to
// the test, so small numbers such as 4 levels or 100 objects are enough to cross them with short
// template chains.
class ContentLimitsTest : public Testing::WorldTest {
 protected:
  void Write(const std::string& relative, const std::string& text) {
    const std::filesystem::path path = std::filesystem::path(folder.Path()) / relative;
    // An ofstream creates a file but not its folders, so a nested name such as
    // assets/audio/hit.wav needs them made first.
    std::filesystem::create_directories(path.parent_path());
    // The temporary stream closes at the end of this statement, so the text is written out before
    // a store opens the file.
    std::ofstream(path) << text;
  }
  // templates/t0.json .. t<last>.json; each uses the next `uses` times as children.
  void WriteTemplateChain(int last, int uses) {
    // The loop writes the templates that refer onward; the leaf comes after it and ends the chain.
    // A chain is therefore last + 1 levels deep: last 6 with one use gives seven levels, t0 to t6.
    for (int i = 0; i < last; ++i) {
      std::string children;
      for (int u = 0; u < uses; ++u) {
        children += (u > 0 ? ", " : "") + std::string("{\"template\": \"templates/t") + std::to_string(i + 1) + ".json\"}";
      }
      Write("templates/t" + std::to_string(i) + ".json",
            R"({"kind": "Template", "object": {"name": "T", "children": [)" + children + "]}}");
    }
    Write("templates/t" + std::to_string(last) + ".json", R"({"kind": "Template", "object": {"name": "Leaf"}})");
  }
  // Counts levels with the object itself included, so a childless object gives 1, the same way the
  // maxDepth limit is counted in these tests.
  static int Depth(const Engine::GameObject& object) {
    int deepest = 0;
    const Engine::Transform& t = object.GetTransform();
    for (int i = 0; i < t.ChildCount(); ++i) deepest = std::max(deepest, Depth(t.GetChild(i)->GetGameObject()));
    return deepest + 1;
  }
  // Counts the whole tree, root included, to compare with maxObjectsPerLoad.
  static size_t Count(const Engine::GameObject& object) {
    size_t count = 1;
    const Engine::Transform& t = object.GetTransform();
    for (int i = 0; i < t.ChildCount(); ++i) count += Count(t.GetChild(i)->GetGameObject());
    return count;
  }
  bool HasProblem(const Engine::AssetStore& store, const std::string& fragment) const {
    for (const auto& p : store.Problems()) {
      if (p.message.find(fragment) != std::string::npos) return true;
    }
    return false;
  }

  Testing::TempFolder folder;
};

TEST_F(ContentLimitsTest, ObjectsNestNoDeeperThanTheLimitThroughTemplates) {
  WriteTemplateChain(6, 1);
  Engine::AssetStore store(folder.Path());
  store.SetLimits({.maxDepth = 4});
  Engine::GameObject* root = store.LoadTemplate("templates/t0.json");
  ASSERT_NE(root, nullptr);
  // Going too deep cuts the tree instead of failing the load: t0 to t3 are built, t4 would be the
  // fifth level and is left out.
  EXPECT_EQ(Depth(*root), 4);
  EXPECT_TRUE(HasProblem(store, "objects nest deeper than 4 levels, templates included (templates/t0.json -> "));
}

TEST_F(ContentLimitsTest, ACachedTemplateStillCountsItsOwnDepth) {
  WriteTemplateChain(6, 1);
  Engine::AssetStore store(folder.Path());
  store.SetLimits({.maxDepth = 4});
  // t3 alone is three levels deep, within the limit; used three levels down it is not.
  ASSERT_NE(store.LoadTemplate("templates/t3.json"), nullptr);
  // The levels are t3, t4, t5 and t6, which just meets the limit of 4. Loading it first puts its
  // full tree in the store before t0 asks for it.
  EXPECT_EQ(store.TemplateDepth("templates/t3.json"), 4);
  Engine::GameObject* root = store.LoadTemplate("templates/t0.json");
  ASSERT_NE(root, nullptr);
  // From t0, t3 already sits on level 4 and its leaf would land on level 7. Only the upper bound
  // is checked, so the test does not fix where the tree is cut.
  EXPECT_LE(Depth(*root), 4);
  EXPECT_TRUE(HasProblem(store, "objects nest deeper than 4 levels"));
}

TEST_F(ContentLimitsTest, TemplatesFanningOutStopAtTheObjectBudget) {
  WriteTemplateChain(8, 2);  // 511 objects unbounded
  Engine::AssetStore store(folder.Path());
  store.SetLimits({.maxObjectsPerLoad = 100});
  Engine::GameObject* root = store.LoadTemplate("templates/t0.json");
  ASSERT_NE(root, nullptr);
  // Each level doubles the one before, 1 + 2 + 4 and so on up to 256. The budget covers the whole
  // load, not one template's own children.
  EXPECT_LE(Count(*root), 100u);
  int budgetProblems = 0;
  // Counted by hand because HasProblem would also pass if every refused branch added its own
  // report.
  for (const auto& p : store.Problems()) {
    if (p.message.find("would build more than 100 objects (templates: templates/t0.json -> templates/t1.json") !=
        std::string::npos) {
      ++budgetProblems;
    }
  }
  EXPECT_EQ(budgetProblems, 1) << "one load reports its budget once";
}

TEST_F(ContentLimitsTest, ContentCheckLooksUpNamedAssetsInTheBuiltAssets) {
  // Supplies one sprite, gem, and one clip, spin. The content below asks for these and for one
  // missing name of each kind.
  Write("assets/sprites.json", R"({"kind": "SpriteAtlas", "image": "sprites.png", "width": 64, "height": 64,
    "sprites": [{"name": "gem", "x": 0, "y": 0, "w": 8, "h": 8}], "clips": [{"name": "spin", "frames": ["gem"]}]})");
  // Content names this sound audio/hit, relative to the asset folder and without the extension.
  // The placeholder text is enough, since the check is expected to report nothing for it.
  Write("assets/audio/hit.wav", "RIFF");
  Write("fonts/a.ttf", "font");
  // Objects 0, 2 and 4 use names that exist; 1, 3 and 5 use names that do not. The locations
  // expected below are these zero-based positions.
  Write("content/scenes/a.json", R"({"kind": "Scene", "objects": [
    {"components": [{"type": "SpriteRenderer", "fields": {"sprite": "gem"}}]},
    {"components": [{"type": "SpriteRenderer", "fields": {"sprite": "jewel"}}]},
    {"components": [{"type": "AudioSource", "fields": {"clip": "audio/hit"}}]},
    {"components": [{"type": "AudioSource", "fields": {"clip": "audio/miss"}}]},
    {"components": [{"type": "Text", "fields": {"font": "ui"}}]},
    {"components": [{"type": "Text", "fields": {"font": "ui_heavy"}}]}]})");
  Write("content/animation/a.json", R"({"kind": "AnimatorController", "states": [
    {"name": "A", "clip": "spin"}, {"name": "B", "clip": "twirl"}]})");
  Write("content/ui/fonts.json", R"({"kind": "FontTable", "fonts": [
    {"name": "ui", "faces": [{"file": "a.ttf"}, {"file": "b.ttf"}]}]})");
  const Engine::ContentCheckResult result = Engine::CheckContent(Engine::ContentCheckDef{
      .contentFolder = folder.File("content"), .assetFolder = folder.File("assets"), .fontFolder = folder.File("fonts")});
  struct Expected {
    const char* file;
    const char* location;
    const char* fragment;
  };
  const Expected expected[] = {
      {"scenes/a.json", "/objects/1/components/0/fields/sprite", "no sprite \"jewel\" in the built atlas"},
      {"scenes/a.json", "/objects/3/components/0/fields/clip", "no sound \"audio/miss\""},
      {"animation/a.json", "/states/1/clip", "no animation clip \"twirl\""},
      {"ui/fonts.json", "/fonts/0/faces/1/file", "no font file \"b.ttf\""},
      {"scenes/a.json", "/objects/5/components/0/fields/font", "no font \"ui_heavy\" in the font table (ui/fonts.json)"},
  };
  for (const Expected& e : expected) {
    SCOPED_TRACE(e.fragment);
    int found = 0;
    for (const auto& p : result.problems) {
      // File, location and message must all match the same problem, so a right message at the
      // wrong place does not count.
      if (p.file == e.file && p.location == e.location && p.message.find(e.fragment) != std::string::npos) ++found;
    }
    EXPECT_EQ(found, 1);
  }
  // With each expected problem found once, an equal total proves that gem, audio/hit, ui, spin and
  // a.ttf raised nothing.
  EXPECT_EQ(result.problems.size(), std::size(expected)) << "the names that exist pass";
}

}  // namespace
