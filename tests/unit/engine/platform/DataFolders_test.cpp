// An installed program reads the data installed beside it; one run from its
// build tree (nothing installed beside it) keeps the folders it was built with.
#include "engine/platform/DataFolders.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>

namespace {

// Builds a scratch folder tree for each process and asks FindDataFolders which data a program in
// its bin folder should use. Install writes the scene list, content/scenes/build.json, whose
// presence makes the share folder count as an install. Without it the lookup returns the folders
// passed in as built, so a test that wants an install must call Install first.
class DataFoldersTest : public ::testing::Test {
 protected:
  DataFoldersTest() {
    root = std::filesystem::temp_directory_path() / ("brannoch_data_folders_" + std::to_string(getpid()));
    // A tree left behind by an earlier process with the same id could hold a scene list and look
    // like an install.
    std::filesystem::remove_all(root);
    std::filesystem::create_directories(root / "bin");
  }
  ~DataFoldersTest() override { std::filesystem::remove_all(root); }
  void Install() {
    std::filesystem::create_directories(root / "share/brannoch/content/scenes");
    // The temporary stream closes at the end of the statement, so the file is complete before any
    // lookup.
    std::ofstream(root / "share/brannoch/content/scenes/build.json") << "{}";
  }

  std::filesystem::path root;
  const Engine::DataFolders built{.content = "/src/content", .assets = "/build/assets"};
};

TEST_F(DataFoldersTest, TheBuildTreeKeepsItsFolders) {
  const Engine::DataFolders found = Engine::FindDataFolders(root / "bin", "../share/brannoch", built);
  EXPECT_FALSE(found.installed);
  EXPECT_EQ(found.content, "/src/content");
  EXPECT_EQ(found.assets, "/build/assets");
}

TEST_F(DataFoldersTest, AnInstallIsFoundBesideTheProgramWhereverItWasMoved) {
  Install();
  const Engine::DataFolders found = Engine::FindDataFolders(root / "bin", "../share/brannoch", built);
  EXPECT_TRUE(found.installed);
  EXPECT_EQ(found.content, (root / "share/brannoch/content").string());
  // Install never creates this folder: the scene list alone decides, and the assets path follows
  // from it.
  EXPECT_EQ(found.assets, (root / "share/brannoch/assets").string());
}

TEST_F(DataFoldersTest, AShareFolderWithoutTheSceneListIsNotAnInstall) {
  std::filesystem::create_directories(root / "share/brannoch/content");
  EXPECT_FALSE(Engine::FindDataFolders(root / "bin", "../share/brannoch", built).installed);
  // An empty program folder gives no install either.
  EXPECT_FALSE(Engine::FindDataFolders({}, "../share/brannoch", built).installed);
}

TEST(ExecutableFolderTest, IsTheFolderOfThisTestProgram) {
  const std::filesystem::path folder = Engine::ExecutableFolder();
  ASSERT_FALSE(folder.empty());
  EXPECT_TRUE(std::filesystem::is_directory(folder));
}

}  // namespace
