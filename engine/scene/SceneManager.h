#pragma once
// Scenes by name: the build list, loads that replace or add, in the
// background over several frames, with their activation held at 90 percent
// until allowed, and unloads.
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Event.h"
#include "engine/core/Fields.h"

namespace Engine {

class AssetStore;
class Scene;
class World;

enum class LoadSceneMode { Single, Additive };

// Progress of a background load or unload.
class AsyncOperation {
 public:
  float Progress() const { return progress_; }  // 0..0.9 while loading, 1 when done
  bool IsDone() const { return done_; }
  bool Failed() const { return failed_; }
  // While false a finished load waits at 0.9 and its scene stays inactive.
  bool allowSceneActivation = true;
  Event<AsyncOperation&> completed;

 private:
  friend class SceneManager;
  float progress_ = 0.0f;
  bool done_ = false;
  bool failed_ = false;
};

struct BuildScene {
  std::string name;  // "Main Menu"
  std::string file;  // content path, "scenes/main_menu.json"
};

class SceneManager {
 public:
  explicit SceneManager(World& world);
  ~SceneManager();

  void SetAssets(AssetStore* assets) { assets_ = assets; }
  // Reads {"kind": "BuildSettings", "scenes": [{"name": ..., "file": ...}]}.
  bool LoadBuildList(std::string_view contentPath);
  void SetBuildList(std::vector<BuildScene> scenes) { build_ = std::move(scenes); }
  const std::vector<BuildScene>& BuildList() const { return build_; }
  int BuildIndexOf(std::string_view name) const;  // -1 when absent

  std::shared_ptr<AsyncOperation> LoadSceneAsync(const std::string& name, LoadSceneMode mode = LoadSceneMode::Single);
  // Takes effect at the end of this frame.
  std::shared_ptr<AsyncOperation> LoadScene(const std::string& name, LoadSceneMode mode = LoadSceneMode::Single);
  std::shared_ptr<AsyncOperation> UnloadSceneAsync(const std::string& name);

  Scene* GetSceneByName(std::string_view name) const;
  Scene* ActiveScene() const;
  int LoadedSceneCount() const;  // without the persistent scene
  bool IsLoading() const { return !loads_.empty(); }

  Event<Scene&, LoadSceneMode> sceneLoaded;
  Event<const std::string&> sceneUnloaded;

  // Objects of a scene file loaded per frame while a load runs in the background.
  size_t rootsPerStep = 32;

  void EndOfFrame();  // called by the world

 private:
  struct Load {
    std::shared_ptr<AsyncOperation> operation;
    std::string name;
    std::string file;
    LoadSceneMode mode;
    bool immediate = false;
    std::unique_ptr<Scene> scene;
    std::unique_ptr<Json> json;
    std::unique_ptr<ReadContext> ctx;
    size_t nextRoot = 0;
    size_t rootCount = 0;
    bool parsed = false;
    bool built = false;
  };
  struct Unload {
    std::shared_ptr<AsyncOperation> operation;
    std::string name;
  };
  void Step(Load& load);
  void Activate(Load& load);
  void Fail(Load& load, const std::string& message);

  World& world_;
  AssetStore* assets_ = nullptr;
  std::vector<BuildScene> build_;
  std::vector<std::unique_ptr<Load>> loads_;
  std::vector<Unload> unloads_;
  std::vector<ContentProblem> problems_;
};

}  // namespace Engine
