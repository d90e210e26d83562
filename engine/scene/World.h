#pragma once
// The running game: its scenes, objects, behaviours, time, routines,
// services and the frame loop.
//
// Components reach their world through their scene (GetWorld()). The free
// functions that have no object to ask (Time, the static Instantiate, the
// managers' static accessors) use World::Current(): the world whose frame or
// callback is running, else the newest world still alive. A world leaves
// that list when it is destroyed, in whatever order worlds are destroyed, so
// Current() never returns a freed world; while a world destroys its objects
// it is the current one, so their OnDisable and OnDestroy never see another.
// Worlds step one at a time: a Frame inside another world's Frame is refused.
//
// One frame, in order:
//   1. systems: frame begin (events, input)
//   2. Start of behaviours enabled since the last frame
//   3. fixed steps, as many as the scaled time asks (bounded):
//        FixedUpdate, systems' fixed step (physics, trigger callbacks), fixed-step waits
//   4. Update
//   5. routines (next frame, scaled and real waits, conditions)
//   6. systems: after routines (timeline)
//   7. systems: late update (jobs complete), then LateUpdate
//   8. systems: after late update (animation), render
//   9. end of frame: destroys, scene loads and activation, systems' frame end
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/math/Vector.h"
#include "engine/scene/FrameSystem.h"
#include "engine/scene/Scene.h"
#include "engine/scene/ServiceTable.h"
#include "engine/time/RoutineScheduler.h"
#include "engine/time/Time.h"

namespace Engine {

class SceneManager;
class AssetStore;

class World {
 public:
  World();
  ~World();
  World(const World&) = delete;
  World& operator=(const World&) = delete;

  // The world whose frame or callback is running, else the newest live one;
  // null when no world exists. Never a destroyed world.
  static World* Current();

  // The managers and engine services of this world, by type.
  ServiceTable& Services() { return services_; }
  const ServiceTable& Services() const { return services_; }

  // ---- objects ----
  // A new active root object in `scene` (the active scene when null).
  GameObject* CreateGameObject(std::string name, Scene* scene = nullptr);
  // Deep copy of a template or scene object: objects, components and authored
  // fields; references inside the copied tree point into the copy.
  GameObject* Instantiate(const GameObject& original, Transform* parent = nullptr, bool worldPositionStays = false);
  GameObject* Instantiate(const GameObject& original, Vec3 position, float rotation, Transform* parent = nullptr);
  // Like Instantiate, but the clone's root is inactive from the start, so no
  // Awake or OnEnable runs until someone activates it (pools pre-create so).
  GameObject* InstantiateInactive(const GameObject& original, Transform* parent = nullptr);
  // Deferred to the end of the frame. A GameObject takes its children along.
  void Destroy(Object* object);
  void DontDestroyOnLoad(GameObject& object);

  template <class T>
  T* FindObjectOfType(bool includeInactive = false) const;
  template <class T>
  void FindObjectsOfType(std::vector<T*>& out, bool includeInactive = false) const;

  // ---- time and frame ----
  TimeState& GetTime() { return time_; }
  const TimeState& GetTime() const { return time_; }
  // One frame; refused (after an assert) while any world is inside Frame.
  void Frame(float unscaledDeltaSeconds);
  bool IsStepping() const { return stepping_; }
  // Not owned: the system is told (OnAttach) and must be removed before it
  // dies; a world that dies first detaches it.
  void AddSystem(FrameSystem* system);
  // Owned: lives as long as the world and outlives its objects (physics, timeline).
  FrameSystem* AddOwnedSystem(std::unique_ptr<FrameSystem> system);
  void RemoveSystem(FrameSystem* system);
  RoutineScheduler& Routines() { return routines_; }

  // ---- content and scenes ----
  // Where content files live; templates and assets load from there.
  void SetContentRoot(const std::string& contentRoot);
  AssetStore& Assets() { return *assets_; }
  SceneManager& Scenes() { return *sceneManager_; }
  Scene* ActiveScene() const { return activeScene_; }
  void SetActiveScene(Scene* scene);
  const std::vector<std::unique_ptr<Scene>>& LoadedScenes() const { return scenes_; }
  Scene& DontDestroyOnLoadScene() { return *dontDestroyScene_; }

  // ---- application events, sent by the platform loop ----
  // Focus and pause reach every enabled behaviour, started or not: a focus
  // loss before the first frame still lets the save manager write.
  void SendApplicationFocus(bool hasFocus);
  void SendApplicationPause(bool paused);
  // Reaches the behaviours that have started.
  void SendApplicationQuit();

  // ---- quitting ----
  // Game code asks the program to end (a settings window's exit button); the
  // application loop stops after the frame in progress and sends
  // OnApplicationQuit. Stays set: a world that asked to quit is done.
  void RequestQuit() { quitRequested_ = true; }
  bool IsQuitRequested() const { return quitRequested_; }

  // ---- used by GameObject, Behaviour and the scene manager ----
  // Recomputes active-in-hierarchy below `root` and runs the Awake, OnEnable
  // and OnDisable calls that follow, Awake/OnEnable in execution order.
  void RefreshActivation(GameObject& root);
  void RefreshActivation(const std::vector<GameObject*>& roots);
  void ActivateBehaviour(Behaviour& behaviour);    // enabled, or added to an active object
  void DeactivateBehaviour(Behaviour& behaviour);  // disabled while its object is active
  // Destroys at once, with OnDisable and OnDestroy; for scene unloads and shutdown.
  void DestroyImmediate(GameObject* object);
  Scene* AddScene(std::unique_ptr<Scene> scene, bool makeActive);
  void UnloadScene(Scene& scene);
  uint64_t NextSequence() { return ++sequence_; }

 private:
  // Makes this world the current one for its lifetime (nestable); every entry
  // point that may run behaviour code holds one.
  class EnteredScope {
   public:
    explicit EnteredScope(World& world);
    ~EnteredScope();
    EnteredScope(const EnteredScope&) = delete;
    EnteredScope& operator=(const EnteredScope&) = delete;

   private:
    World& world_;
    bool pushed_ = false;  // false: the world was innermost already
  };

  // The calls behind Activate/DeactivateBehaviour for callers that hold an EnteredScope already.
  void ActivateNow(Behaviour& behaviour);
  void DeactivateNow(Behaviour& behaviour);
  void CollectActivation(GameObject& object, std::vector<Behaviour*>& toEnable, std::vector<Behaviour*>& toDisable);
  void QueueStart(Behaviour& behaviour);
  void Register(Behaviour& behaviour);
  void Unregister(Behaviour& behaviour);
  void RunStarts();
  void RunFixedSteps();
  template <class Fn>
  void ForEachCallable(uint32_t callback, Fn&& fn, bool includeUnstarted = false);
  void ProcessDestroys();
  void CompactBuckets();
  void DestroyNow(GameObject* object);
  void DestroyComponentNow(Component* component);

  ServiceTable services_;  // first member: outlives everything the world destroys
  TimeState time_;
  RoutineScheduler routines_;
  std::unique_ptr<AssetStore> assets_;
  std::unique_ptr<SceneManager> sceneManager_;
  std::vector<std::unique_ptr<Scene>> scenes_;
  Scene* activeScene_ = nullptr;
  std::unique_ptr<Scene> dontDestroySceneOwner_;
  Scene* dontDestroyScene_ = nullptr;
  std::vector<FrameSystem*> systems_;
  std::vector<std::unique_ptr<FrameSystem>> ownedSystems_;  // destroyed after the scenes
  // Per-frame lists (fixed update, update, late update, application events),
  // each a map from execution order to behaviours in awake order.
  std::map<int, std::vector<Behaviour*>> lists_[Behaviour::CALLBACK_LIST_COUNT];
  std::vector<ObjectId> pendingStarts_;
  // Activation is re-entrant (an OnEnable may activate more objects), so each
  // depth keeps its own lists; reusing them keeps pooled SetActive calls free
  // of allocations.
  struct ActivationScratch {
    std::vector<Behaviour*> toEnable;
    std::vector<Behaviour*> toDisable;
    std::vector<ObjectId> ids;
  };
  ActivationScratch& AcquireScratch();
  void RunActivation(ActivationScratch& scratch);
  std::vector<std::unique_ptr<ActivationScratch>> scratch_;
  size_t scratchDepth_ = 0;
  std::vector<ObjectId> destroyBatch_;
  std::vector<ObjectId> startBatch_;
  std::vector<Behaviour*> startOrder_;
  std::vector<ObjectId> pendingDestroys_;
  bool bucketsDirty_ = false;
  uint64_t sequence_ = 0;
  uint64_t fixedStepCount_ = 0;
  bool stepping_ = false;
  bool quitRequested_ = false;
};

// The world `object` lives in (a component's or game object's scene's
// world), else World::Current() for objects in no world yet.
World* WorldOf(const Object& object);

template <class T>
T* World::FindObjectOfType(bool includeInactive) const {
  for (const auto& scene : scenes_) {
    for (GameObject* root : scene->Roots()) {
      if (T* t = root->GetComponentInChildren<T>(includeInactive)) return t;
    }
  }
  return nullptr;
}

template <class T>
void World::FindObjectsOfType(std::vector<T*>& out, bool includeInactive) const {
  for (const auto& scene : scenes_) {
    for (GameObject* root : scene->Roots()) root->GetComponentsInChildren<T>(out, includeInactive);
  }
}

// Static helpers, for game code that reads like the engines it was designed
// for. Destroy acts on the object's own world; Instantiate on the parent's,
// else the current one.
void Destroy(Object* object);
GameObject* Instantiate(const GameObject& original, Transform* parent = nullptr);
GameObject* Instantiate(const GameObject& original, Vec3 position, float rotation, Transform* parent = nullptr);

}  // namespace Engine
