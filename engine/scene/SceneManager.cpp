/*
 * Turns requests to load and unload scenes by name into work done at the end of a frame.
 * LoadSceneAsync, LoadScene and UnloadSceneAsync check the name and queue a record; EndOfFrame
 * later drains the unloads, then takes the load at the front through Step (parse, then build roots
 * in slices) and Activate (hand the scene to the world and raise the events). Each queued record
 * shares an AsyncOperation with the caller, who can poll it or hold activation back. The asset
 * store and the build list must be set before a load can be queued.
 */
#include "engine/scene/SceneManager.h"

#include <algorithm>

#include "engine/content/AssetStore.h"
#include "engine/content/ObjectLoader.h"
#include "engine/core/GameObject.h"
#include "engine/core/JsonMembers.h"
#include "engine/log/Log.h"
#include "engine/scene/Scene.h"
#include "engine/scene/World.h"

namespace Engine {

SceneManager::SceneManager(World& world) : world_(world) {}
// Defined here because the header only forward-declares Scene, and destroying a pending Load needs
// the complete type.
SceneManager::~SceneManager() = default;

bool SceneManager::LoadBuildList(std::string_view contentPath) {
  if (assets_ == nullptr) return false;
  auto json = assets_->ReadJson(contentPath);
  if (!json) return false;
  ReadContext ctx(std::string(contentPath), assets_, &problems_);
  const Json* listMember = FindMember(*json, "scenes");
  if (!IsKind(*json, "BuildSettings") || listMember == nullptr || !listMember->is_array()) {
    ctx.Problem("a build list is {\"kind\": \"BuildSettings\", \"scenes\": [{\"name\": ..., \"file\": ...}]}");
    return false;
  }
  // Collected aside and moved into build_ at the end, so a file that fails the checks above leaves
  // the previous list in force. A skipped entry leaves no gap: when the second of three is
  // malformed, the third scene gets build index 1.
  std::vector<BuildScene> scenes;
  const Json& list = *listMember;
  ctx.Push("scenes");
  for (size_t i = 0; i < list.size(); ++i) {
    ctx.Push(i);
    const Json& entry = list[i];
    // is_object comes first because value() works on objects only; a missing key then yields a
    // null Json, which fails is_string just as a wrong type does.
    if (!entry.is_object() || !entry.value("name", Json()).is_string() || !entry.value("file", Json()).is_string()) {
      ctx.Problem("each scene needs a name and a file; skipped");
    } else {
      scenes.push_back({entry["name"].get<std::string>(), entry["file"].get<std::string>()});
    }
    ctx.Pop();
  }
  ctx.Pop();
  build_ = std::move(scenes);
  return true;
}

int SceneManager::BuildIndexOf(std::string_view name) const {
  for (size_t i = 0; i < build_.size(); ++i) {
    if (build_[i].name == name) return static_cast<int>(i);
  }
  return -1;
}

// An unknown name or a missing asset store queues nothing: the operation comes back already done
// and failed, so a caller that polls it does not wait.
std::shared_ptr<AsyncOperation> SceneManager::LoadSceneAsync(const std::string& name, LoadSceneMode mode) {
  auto load = std::make_unique<Load>();
  load->operation = std::make_shared<AsyncOperation>();
  load->name = name;
  load->mode = mode;
  auto operation = load->operation;
  const int index = BuildIndexOf(name);
  if (index < 0 || assets_ == nullptr) {
    Log::Write(LogLevel::Error, "scene.unknown", "scene \"" + name + "\" is not in the build list; not loaded");
    operation->failed_ = true;
    operation->done_ = true;
    operation->progress_ = 1.0f;
    return operation;
  }
  load->file = build_[static_cast<size_t>(index)].file;
  load->scene = std::make_unique<Scene>(name, index, false);
  load->scene->world_ = &world_;  // not live yet: its objects wake when it is activated
  loads_.push_back(std::move(load));
  return operation;
}

std::shared_ptr<AsyncOperation> SceneManager::LoadScene(const std::string& name, LoadSceneMode mode) {
  auto operation = LoadSceneAsync(name, mode);
  // A failed request queues nothing, and the last entry then belongs to an earlier call; comparing
  // the operations keeps that one from being made immediate.
  if (!loads_.empty() && loads_.back()->operation == operation) loads_.back()->immediate = true;
  return operation;
}

std::shared_ptr<AsyncOperation> SceneManager::UnloadSceneAsync(const std::string& name) {
  auto operation = std::make_shared<AsyncOperation>();
  if (GetSceneByName(name) == nullptr) {
    Log::Write(LogLevel::Warning, "scene.not_loaded", "scene \"" + name + "\" is not loaded; nothing to unload");
    operation->failed_ = true;
    operation->done_ = true;
    operation->progress_ = 1.0f;
    return operation;
  }
  unloads_.push_back({operation, name});
  return operation;
}

// Searches oldest first, so of two loaded scenes with the same name the earlier one is found. A
// scene still loading is not in the world's list yet.
Scene* SceneManager::GetSceneByName(std::string_view name) const {
  for (const auto& scene : world_.LoadedScenes()) {
    if (scene->Name() == name && scene.get() != &world_.DontDestroyOnLoadScene()) return scene.get();
  }
  return nullptr;
}

Scene* SceneManager::ActiveScene() const { return world_.ActiveScene(); }

// The persistent scene is taken off: a fresh world holds it and "Untitled", which gives 1.
int SceneManager::LoadedSceneCount() const { return static_cast<int>(world_.LoadedScenes().size()) - 1; }

void SceneManager::Fail(Load& load, const std::string& message) {
  Log::Write(LogLevel::Error, "scene.load_failed", "scene \"" + load.name + "\": " + message);
  load.operation->failed_ = true;
  load.operation->done_ = true;
  load.operation->progress_ = 1.0f;
}

// Advances one load by one stage: the first call parses, later calls build up to `count` roots.
// With 100 roots and 32 per step, progress reads 0.1, 0.356, 0.612, 0.868 and, on the fifth call,
// 0.9.
void SceneManager::Step(Load& load) {
  if (!load.parsed) {
    load.parsed = true;
    load.ctx = std::make_unique<ReadContext>(load.file, assets_, &problems_);
    auto json = assets_->ReadJson(load.file, load.ctx.get());
    if (!json || !IsKind(*json, "Scene")) {
      if (json) load.ctx->Problem("a scene file is {\"kind\": \"Scene\", \"objects\": [...]}");
      // A broken file still gives an empty scene, so the game goes on.
      load.json = std::make_unique<Json>(Json::object());
    } else {
      load.json = std::make_unique<Json>(std::move(*json));
    }
    // Looked up, not copied: a conditional with a temporary would copy the whole list.
    const Json* objects = FindMember(*load.json, "objects");
    load.rootCount = objects != nullptr && objects->is_array() ? objects->size() : 0;
    load.operation->progress_ = 0.1f;
    return;
  }
  if (!load.built) {
    // At least one root per step, or a rootsPerStep of 0 would never finish; an immediate load
    // takes all its roots at once.
    const size_t count = load.immediate ? load.rootCount : std::max<size_t>(1, rootsPerStep);
    LoadSceneRoots(*load.json, *load.scene, load.nextRoot, count, *load.ctx, *assets_);
    load.nextRoot = std::min(load.rootCount, load.nextRoot + count);
    if (load.nextRoot >= load.rootCount) {
      load.ctx->ResolveReferences();
      load.built = true;
      load.operation->progress_ = 0.9f;
    } else {
      load.operation->progress_ = 0.1f + 0.8f * static_cast<float>(load.nextRoot) / static_cast<float>(load.rootCount);
    }
  }
}

void SceneManager::Activate(Load& load) {
  if (load.mode == LoadSceneMode::Single) {
    // Gathered first because UnloadScene erases from the list being walked.
    std::vector<Scene*> old;
    for (const auto& scene : world_.LoadedScenes()) {
      if (scene.get() != &world_.DontDestroyOnLoadScene()) old.push_back(scene.get());
    }
    for (Scene* scene : old) {
      // Copied, because the scene and its name are gone when the event is raised.
      const std::string name = scene->Name();
      world_.UnloadScene(*scene);
      sceneUnloaded.Raise(name);
    }
  }
  Scene* scene = world_.AddScene(std::move(load.scene), load.mode == LoadSceneMode::Single);
  // The placeholder scene made when the last one went away is not needed any more.
  if (load.mode == LoadSceneMode::Single) {
    for (const auto& s : world_.LoadedScenes()) {
      if (s.get() != scene && s.get() != &world_.DontDestroyOnLoadScene() && s->BuildIndex() < 0 && s->RootCount() == 0) {
        world_.UnloadScene(*s);
        // UnloadScene has just changed the list under this loop, so the walk must stop here.
        break;
      }
    }
  }
  load.operation->progress_ = 1.0f;
  load.operation->done_ = true;
  Log::Write(LogLevel::Info, "scene.loaded", "scene \"" + load.name + "\" loaded");
  sceneLoaded.Raise(*scene, load.mode);
  load.operation->completed.Raise(*load.operation);
}

void SceneManager::EndOfFrame() {
  // Unloads first, so a replacing load never sees a scene that is going away.
  auto unloads = std::move(unloads_);
  unloads_.clear();
  // Unloads requested by the handlers below land in the emptied unloads_ and wait for the next
  // frame.
  for (Unload& u : unloads) {
    if (Scene* scene = GetSceneByName(u.name)) world_.UnloadScene(*scene);
    u.operation->progress_ = 1.0f;
    u.operation->done_ = true;
    sceneUnloaded.Raise(u.name);
    u.operation->completed.Raise(*u.operation);
  }
  // Loads run one after another, like the engines we know: only the first advances.
  while (!loads_.empty()) {
    Load& load = *loads_.front();
    if (load.operation->done_) {
      loads_.erase(loads_.begin());
      continue;
    }
    Step(load);
    if (load.immediate) {
      while (!load.built) Step(load);
    }
    if (load.built && (load.operation->allowSceneActivation || load.immediate)) {
      // Held locally so the Load outlives its queue entry: handlers run by Activate see a queue
      // without it and may add new loads.
      auto owner = std::move(loads_.front());
      loads_.erase(loads_.begin());
      Activate(*owner);
      // After an immediate load the next in line gets its step in this same frame; after a
      // background load it waits for the next one.
      if (owner->immediate) continue;
    }
    break;
  }
}

}  // namespace Engine
