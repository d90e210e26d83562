/*
 * Owns the scenes and drives their objects through life: creation, activation, the phases of a
 * frame, and destruction. New objects pass through RefreshActivation, which calls Awake and
 * OnEnable and queues Start; Awake also enters a behaviour in the per-callback lists that Frame
 * walks. Destroy only marks and queues, and Frame carries the queue out after rendering, around
 * the scene changes. Game callbacks can create or destroy objects at nearly every step, so the
 * code holds ids across them and resolves each id again before use. Entry points that run
 * callbacks open an EnteredScope, so that World::Current() names this world meanwhile.
 */
#include "engine/scene/World.h"

#include <algorithm>
#include <cmath>

#include "engine/content/AssetStore.h"
#include "engine/core/Assert.h"
#include "engine/core/Clone.h"
#include "engine/log/Log.h"
#include "engine/scene/CurrentWorld_internal.h"
#include "engine/scene/SceneManager.h"

namespace Engine {
namespace {
// Short lists (the usual pooled object) use an insertion sort, which unlike
// std::stable_sort never allocates.
template <class Before>
void StableSort(std::vector<Behaviour*>& list, Before before) {
  if (list.size() > 64) {
    std::stable_sort(list.begin(), list.end(), before);
    return;
  }
  for (size_t i = 1; i < list.size(); ++i) {
    Behaviour* item = list[i];
    size_t j = i;
    // Moves only past items that must strictly come later, so equal items keep their order, as
    // with std::stable_sort.
    while (j > 0 && before(item, list[j - 1])) {
      list[j] = list[j - 1];
      --j;
    }
    list[j] = item;
  }
}

// Ties keep the order of collection, which puts a parent's behaviours before those of its
// children.
void StableSortByOrder(std::vector<Behaviour*>& list) {
  StableSort(list, [](const Behaviour* a, const Behaviour* b) {
    return a->GetType().executionOrder < b->GetType().executionOrder;
  });
}
}  // namespace

World::World() {
  // First of all, so that anything built below already finds this world through World::Current().
  CurrentWorld::Add(*this);
  EnteredScope entered(*this);
  assets_ = std::make_unique<AssetStore>("content");
  sceneManager_ = std::make_unique<SceneManager>(*this);
  sceneManager_->SetAssets(assets_.get());
  auto dontDestroy = std::make_unique<Scene>("DontDestroyOnLoad", -1, true);
  dontDestroy->world_ = this;
  dontDestroyScene_ = dontDestroy.get();
  // The persistent scene goes in first and UnloadScene refuses it, so it stays at the front and
  // the destructor, which works from the back, ends it last.
  scenes_.push_back(std::move(dontDestroy));
  activeScene_ = AddScene(std::make_unique<Scene>("Untitled", -1, true), true);
}

// Tears down in order of dependence: objects while systems and services still work, then routines,
// systems, the scene manager and the asset store.
World::~World() {
  // There is no safe way out of a destructor: the caller's frame goes on on a dead world.
  ENGINE_ASSERT(!stepping_, "a world was destroyed inside its own Frame; destroy it after Frame returns");
  {
    EnteredScope entered(*this);
    // Scenes end in reverse order of loading, the persistent scene last.
    while (!scenes_.empty()) {
      Scene& scene = *scenes_.back();
      while (!scene.roots_.empty()) DestroyNow(scene.roots_.back());
      scenes_.pop_back();
    }
    routines_.StopEverything();
    // Systems that outlive the world (the program's own) must not keep it.
    while (!systems_.empty()) {
      FrameSystem* system = systems_.back();
      // Taken off the list before OnDetach, so a system that calls RemoveSystem from there is not
      // detached twice.
      systems_.pop_back();
      system->OnDetach(*this);
    }
    // Goes before the assets, since it keeps a raw pointer to the store.
    sceneManager_.reset();
    assets_.reset();
  }
  // Only now does the world leave the list of live ones; the callbacks above could still reach it.
  CurrentWorld::Remove(*this);
}

void World::SetContentRoot(const std::string& contentRoot) {
  assets_ = std::make_unique<AssetStore>(contentRoot);
  // The manager holds a raw pointer to the store just replaced, so it is repointed at once.
  sceneManager_->SetAssets(assets_.get());
}

// ---------------------------------------------------------------- objects

GameObject* World::CreateGameObject(std::string name, Scene* scene) {
  Scene* target = scene != nullptr ? scene : activeScene_;
  auto* object = new GameObject(std::move(name));
  object->scene_ = target;
  target->AddRoot(object);
  RefreshActivation(*object);
  return object;
}

// Clones the tree into the parent's scene, or the active scene without a parent. Activation comes
// last, so Awake and OnEnable find the clone in its scene and under its parent.
GameObject* World::Instantiate(const GameObject& original, Transform* parent, bool worldPositionStays) {
  GameObject* clone = CloneObjectTree(original);
  Scene* scene = parent != nullptr ? parent->GetGameObject().GetScene() : activeScene_;
  clone->SetSceneRecursive(scene);  // the whole tree: its components reach the world through it
  scene->AddRoot(clone);
  if (parent != nullptr) clone->GetTransform().SetParent(parent, worldPositionStays);
  RefreshActivation(*clone);
  return clone;
}

GameObject* World::Instantiate(const GameObject& original, Vec3 position, float rotation, Transform* parent) {
  GameObject* clone = CloneObjectTree(original);
  Scene* scene = parent != nullptr ? parent->GetGameObject().GetScene() : activeScene_;
  clone->SetSceneRecursive(scene);  // the whole tree: its components reach the world through it
  scene->AddRoot(clone);
  if (parent != nullptr) clone->GetTransform().SetParent(parent, false);
  // Set before activation, so Awake and OnEnable already see the final place.
  clone->GetTransform().SetPosition(position);
  clone->GetTransform().SetRotation(rotation);
  RefreshActivation(*clone);
  return clone;
}

GameObject* World::InstantiateInactive(const GameObject& original, Transform* parent) {
  GameObject* clone = CloneObjectTree(original);
  // Switched off before the clone joins a scene, so no Awake runs and the caller can finish
  // setting it up before activating it.
  clone->SetActiveForLoad(false);
  Scene* scene = parent != nullptr ? parent->GetGameObject().GetScene() : activeScene_;
  clone->SetSceneRecursive(scene);  // the whole tree: its components reach the world through it
  scene->AddRoot(clone);
  if (parent != nullptr) clone->GetTransform().SetParent(parent, false);
  RefreshActivation(*clone);  // settles the hierarchy flags; nothing wakes
  return clone;
}

// Deferred: the object is flagged now and deleted by ProcessDestroys. The flag also makes a second
// call for the same object do nothing.
void World::Destroy(Object* object) {
  if (object == nullptr || object->destroying_) return;
  if (dynamic_cast<Transform*>(object) != nullptr) {
    Log::Write(LogLevel::Warning, "object.destroy_transform", "a Transform cannot be destroyed; destroy its GameObject");
    return;
  }
  object->destroying_ = true;
  // The whole tree stops updating now; it goes away at the end of the frame.
  if (auto* go = dynamic_cast<GameObject*>(object)) {
    // Descendants are flagged so that ForEachCallable skips their behaviours, but only the root is
    // queued, as deleting it takes the tree along.
    std::vector<Transform*> stack(go->GetTransform().Children().begin(), go->GetTransform().Children().end());
    while (!stack.empty()) {
      Transform* t = stack.back();
      stack.pop_back();
      t->GetGameObject().destroying_ = true;
      stack.insert(stack.end(), t->Children().begin(), t->Children().end());
    }
  }
  // Queued by id, because a scene unload or DestroyImmediate may delete the object before the
  // queue is processed.
  pendingDestroys_.push_back(object->GetObjectId());
}

// Only roots belong to a scene's list, so the call moves the whole tree the object sits in,
// starting from its topmost ancestor.
void World::DontDestroyOnLoad(GameObject& object) {
  GameObject* root = &object;
  while (root->GetTransform().Parent() != nullptr) root = &root->GetTransform().Parent()->GetGameObject();
  if (root->scene_ == dontDestroyScene_) return;
  if (root->scene_ != nullptr) root->scene_->RemoveRoot(root);
  dontDestroyScene_->AddRoot(root);
  root->SetSceneRecursive(dontDestroyScene_);
}

void World::SetActiveScene(Scene* scene) {
  // The persistent scene is refused because new objects go to the active scene and would then
  // survive every load.
  if (scene != nullptr && scene != dontDestroyScene_) activeScene_ = scene;
}

// ---------------------------------------------------------------- activation

void World::CollectActivation(GameObject& object, std::vector<Behaviour*>& toEnable, std::vector<Behaviour*>& toDisable) {
  // Reads the parent's flag, which the recursion has already brought up to date because parents
  // are visited before their children.
  const bool active = object.activeSelf_ && !object.destroying_ && object.ParentActiveInHierarchy();
  if (active != object.activeInHierarchy_) {
    // The flags of the whole tree are settled before any callback runs, so a callback never sees
    // it half switched.
    object.activeInHierarchy_ = active;
    for (const auto& component : object.components_) {
      auto* behaviour = dynamic_cast<Behaviour*>(component.get());
      if (behaviour == nullptr) continue;
      if (active) {
        // Disabled behaviours are listed too: they still get Awake when their object first becomes
        // active, and ActivateNow withholds OnEnable.
        toEnable.push_back(behaviour);
      } else if (behaviour->enableCalled_) {
        // Only a behaviour that has had OnEnable is owed an OnDisable.
        toDisable.push_back(behaviour);
      }
    }
  }
  for (Transform* child : object.transform_->children_) CollectActivation(child->GetGameObject(), toEnable, toDisable);
}

// Hands out one scratch per nesting level. An Awake that instantiates something re-enters
// RefreshActivation and gets scratch_[1] while the outer call still walks scratch_[0]. The
// unique_ptrs keep the outer reference valid when scratch_ grows, and the caller lowers
// scratchDepth_ when finished.
World::ActivationScratch& World::AcquireScratch() {
  if (scratchDepth_ == scratch_.size()) scratch_.push_back(std::make_unique<ActivationScratch>());
  ActivationScratch& scratch = *scratch_[scratchDepth_++];
  scratch.toEnable.clear();
  scratch.toDisable.clear();
  scratch.ids.clear();
  return scratch;
}

void World::RefreshActivation(GameObject& root) {
  EnteredScope entered(*this);
  ActivationScratch& scratch = AcquireScratch();
  CollectActivation(root, scratch.toEnable, scratch.toDisable);
  RunActivation(scratch);
  --scratchDepth_;
}

// Takes several roots in one pass, so execution order holds across a whole scene and not just
// within each root's tree.
void World::RefreshActivation(const std::vector<GameObject*>& roots) {
  EnteredScope entered(*this);
  ActivationScratch& scratch = AcquireScratch();
  for (GameObject* root : roots) CollectActivation(*root, scratch.toEnable, scratch.toDisable);
  RunActivation(scratch);
  --scratchDepth_;
}

void World::RunActivation(ActivationScratch& scratch) {
  if (scratch.toEnable.empty() && scratch.toDisable.empty()) return;
  // Callbacks may destroy objects at once (scene unloads), so go through ids.
  for (Behaviour* b : scratch.toDisable) scratch.ids.push_back(b->GetObjectId());
  for (ObjectId id : scratch.ids) {
    auto* b = static_cast<Behaviour*>(ObjectRegistry::Resolve(id));
    // Checked again, as an earlier callback in this batch may have switched the behaviour back on
    // or disabled it already.
    if (b != nullptr && b->enableCalled_ && !b->IsActiveAndEnabled()) DeactivateNow(*b);
  }
  scratch.ids.clear();
  StableSortByOrder(scratch.toEnable);
  for (Behaviour* b : scratch.toEnable) scratch.ids.push_back(b->GetObjectId());
  for (ObjectId id : scratch.ids) {
    auto* b = static_cast<Behaviour*>(ObjectRegistry::Resolve(id));
    // ActivateNow makes its own checks, so one that an earlier callback switched off or marked for
    // destruction is passed over.
    if (b != nullptr) ActivateNow(*b);
  }
}

void World::ActivateBehaviour(Behaviour& b) {
  EnteredScope entered(*this);
  ActivateNow(b);
}

void World::DeactivateBehaviour(Behaviour& b) {
  EnteredScope entered(*this);
  DeactivateNow(b);
}

// Awake runs once in a behaviour's life, when its object is first active, even if the behaviour
// itself is disabled. OnEnable follows only when it is enabled and has not been called since the
// last OnDisable.
void World::ActivateNow(Behaviour& b) {
  if (b.destroying_ || !b.GetGameObject().ActiveInHierarchy()) return;
  if (!b.awoken_) {
    // Set before the call, so activation re-entered from inside Awake does not run it twice.
    b.awoken_ = true;
    Register(b);
    const ObjectId id = b.GetObjectId();
    b.Awake();
    // Awake may have destroyed the behaviour, and `b` would then dangle.
    if (ObjectRegistry::Resolve(id) == nullptr) return;
  }
  // The active state is read again because Awake may have switched its own object off.
  if (b.enabled_ && !b.enableCalled_ && b.GetGameObject().ActiveInHierarchy()) {
    b.enableCalled_ = true;
    b.OnEnable();
    if (!b.started_) QueueStart(b);
  }
}

void World::DeactivateNow(Behaviour& b) {
  if (!b.enableCalled_) return;
  // Cleared before OnDisable, so a nested deactivation from inside it returns at the top.
  b.enableCalled_ = false;
  routines_.StopAll(b);
  b.OnDisable();
}

// Switching a behaviour off and on before its Start leaves a single entry in the queue.
void World::QueueStart(Behaviour& b) {
  if (b.startQueued_) return;
  b.startQueued_ = true;
  pendingStarts_.push_back(b.GetObjectId());
}

namespace {
// The per-frame lists a callback bit puts a behaviour in.
constexpr uint32_t LIST_CALLBACKS[] = {CALLBACK_FIXED_UPDATE, CALLBACK_UPDATE, CALLBACK_LATE_UPDATE, CALLBACK_APPLICATION};
// An index into this table also selects the entry of lists_ and of bucketSlot_, so the sizes must
// agree.
static_assert(std::size(LIST_CALLBACKS) == Behaviour::CALLBACK_LIST_COUNT);

size_t ListOf(uint32_t callback) {
  for (size_t i = 0; i < std::size(LIST_CALLBACKS); ++i) {
    if (LIST_CALLBACKS[i] == callback) return i;
  }
  ENGINE_ASSERT(false, "only the fixed update, update, late update and application callbacks have lists");
  return 0;
}
}  // namespace

// A behaviour joins only the lists of the hooks its class overrides, so a
// horde of colliders and renderers costs the update passes nothing.
void World::Register(Behaviour& b) {
  if (b.registered_) return;
  // Numbers behaviours in the order they wake; RunStarts uses it to break ties.
  b.sequence_ = NextSequence();
  b.callbackMask_ = b.GetType().callbacks;
  // The bucket is remembered here, so Unregister searches the very one the behaviour was put in.
  b.bucketOrder_ = b.GetType().executionOrder;
  for (size_t list = 0; list < std::size(LIST_CALLBACKS); ++list) {
    if ((b.callbackMask_ & LIST_CALLBACKS[list]) == 0) continue;
    std::vector<Behaviour*>& members = lists_[list][b.bucketOrder_];
    // Remembering the slot lets Unregister clear it without searching the list. CompactBuckets
    // must renew it whenever members move.
    b.bucketSlot_[list] = static_cast<uint32_t>(members.size());
    members.push_back(&b);
  }
  b.registered_ = true;
}

void World::Unregister(Behaviour& b) {
  if (!b.registered_) return;
  for (size_t list = 0; list < std::size(LIST_CALLBACKS); ++list) {
    if ((b.callbackMask_ & LIST_CALLBACKS[list]) == 0) continue;
    auto it = lists_[list].find(b.bucketOrder_);
    if (it == lists_[list].end()) continue;
    const uint32_t slot = b.bucketSlot_[list];
    if (slot < it->second.size() && it->second[slot] == &b) {
      // Emptied, not erased: a pass may be walking this list, and erasing would shift members
      // under its index. The gap stays until CompactBuckets.
      it->second[slot] = nullptr;
      bucketsDirty_ = true;
    }
  }
  b.registered_ = false;
}

// Closes the gaps left by Unregister and renumbers the slots: A, gap, C becomes A, C, and C's slot
// goes from 2 to 1. Must not run during a ForEachCallable pass.
void World::CompactBuckets() {
  if (!bucketsDirty_) return;
  for (size_t list = 0; list < std::size(LIST_CALLBACKS); ++list) {
    for (auto& [order, members] : lists_[list]) {
      members.erase(std::remove(members.begin(), members.end(), nullptr), members.end());
      for (uint32_t i = 0; i < members.size(); ++i) members[i]->bucketSlot_[list] = i;
    }
  }
  bucketsDirty_ = false;
}

template <class Fn>
void World::ForEachCallable(uint32_t callback, Fn&& fn, bool includeUnstarted) {
  // A map keeps its nodes in place when a callback adds a new execution
  // order, so the walk neither skips nor repeats a bucket.
  for (auto& [order, members] : lists_[ListOf(callback)]) {
    // Members appended during the pass are left for the next one: the count
    // is taken first, as a member that has not started may be reached too.
    const size_t count = members.size();
    for (size_t i = 0; i < count && i < members.size(); ++i) {
      Behaviour* b = members[i];
      // Skips gaps, disabled behaviours and those marked for destruction earlier in this same
      // pass. One not yet started is skipped too unless the caller asks for it, so no Update comes
      // before Start.
      if (b == nullptr || (!b->started_ && !includeUnstarted) || !b->enableCalled_ || b->destroying_ ||
          b->gameObjectPtr()->IsDestroying()) {
        continue;
      }
      fn(*b);
    }
  }
}

// ---------------------------------------------------------------- frame

void World::AddSystem(FrameSystem* system) {
  // A null or already registered system is ignored, so OnAttach runs once per registration.
  if (system != nullptr && std::find(systems_.begin(), systems_.end(), system) == systems_.end()) {
    systems_.push_back(system);
    system->OnAttach(*this);
  }
}

FrameSystem* World::AddOwnedSystem(std::unique_ptr<FrameSystem> system) {
  FrameSystem* raw = system.get();
  if (raw == nullptr) return nullptr;
  // Ownership stays here until the world goes: RemoveSystem detaches an owned system but does not
  // free it.
  ownedSystems_.push_back(std::move(system));
  AddSystem(raw);
  return raw;
}

void World::RemoveSystem(FrameSystem* system) {
  const auto it = std::find(systems_.begin(), systems_.end(), system);
  if (it == systems_.end()) return;
  systems_.erase(it);
  system->OnDetach(*this);
}

void World::RunStarts() {
  // Repeats until the queue is empty: a Start that enables further behaviours gets them started
  // within this same call.
  while (!pendingStarts_.empty()) {
    startBatch_.clear();
    startBatch_.swap(pendingStarts_);  // both keep their capacity: a pool cycling objects allocates nothing
    startOrder_.clear();
    for (ObjectId id : startBatch_) {
      if (auto* b = static_cast<Behaviour*>(ObjectRegistry::Resolve(id))) {
        // Out of the queue now, so a behaviour skipped below can be queued again by its next
        // OnEnable.
        b->startQueued_ = false;
        startOrder_.push_back(b);
      }
    }
    // Lower execution order first, then the order of waking: order -10 with sequence 7 starts
    // before order 0 with sequence 3, which starts before order 0 with sequence 5.
    StableSort(startOrder_, [](const Behaviour* a, const Behaviour* b) {
      if (a->GetType().executionOrder != b->GetType().executionOrder) {
        return a->GetType().executionOrder < b->GetType().executionOrder;
      }
      return a->sequence_ < b->sequence_;
    });
    startBatch_.clear();
    // Back to ids in sorted order, since one Start may destroy a behaviour further along.
    for (Behaviour* b : startOrder_) startBatch_.push_back(b->GetObjectId());
    for (ObjectId id : startBatch_) {
      auto* b = static_cast<Behaviour*>(ObjectRegistry::Resolve(id));
      // Disabled again before its first frame: it starts when next enabled.
      if (b == nullptr || b->started_ || b->destroying_ || !b->enableCalled_) continue;
      b->started_ = true;
      b->Start();
    }
  }
}

// Spends the frame's time in whole steps and carries the rest over. With 0.005 left from before, a
// delta of 0.05 and a step of 0.02, two steps run and 0.015 remains for the next frame.
void World::RunFixedSteps() {
  time_.fixedAccumulator += time_.deltaTime;
  const double step = time_.fixedDeltaTime > 0.0f ? time_.fixedDeltaTime : 0.02;
  // The frame's delta is already bounded by maximumDeltaTime, so this loop is too;
  // the guard only protects against a tiny fixed step set by mistake.
  int guard = 0;
  // The small tolerance keeps rounding from putting off a step when the accumulator falls a hair
  // short of it.
  while (time_.fixedAccumulator + 1e-9 >= step && guard++ < 64) {
    time_.fixedAccumulator -= step;
    time_.fixedTime += step;
    time_.inFixedStep = true;
    ForEachCallable(CALLBACK_FIXED_UPDATE, [](Behaviour& b) { b.FixedUpdate(); });
    // By index, because a callback may add a system and make the vector reallocate; the loops in
    // Frame do the same.
    for (size_t i = 0; i < systems_.size(); ++i) systems_[i]->OnFixedStep(static_cast<float>(step));
    time_.inFixedStep = false;
    routines_.ResumeAfterFixedStep(++fixedStepCount_);
  }
  // Drops the backlog once the limit is reached, so it does not pile up frame after frame.
  if (guard >= 64) time_.fixedAccumulator = 0.0;
}

void World::Frame(float unscaledDeltaSeconds) {
  // One check covers all worlds, since the stepping world is shared state: a callback can step
  // neither its own world nor another.
  if (!ENGINE_ASSERT(CurrentWorld::Stepping() == nullptr,
                     "Frame was called while a world is inside its Frame; step worlds one after another")) {
    return;
  }
  CurrentWorld::SetStepping(this);
  stepping_ = true;
  EnteredScope entered(*this);
  // A negative, infinite or NaN delta counts as 0; the frame still runs, but time stands still.
  const float dt = (std::isfinite(unscaledDeltaSeconds) && unscaledDeltaSeconds > 0.0f) ? unscaledDeltaSeconds : 0.0f;
  ++time_.frameCount;
  time_.unscaledDeltaTime = dt;
  // Clamped first, then scaled: 0.5 with a maximum of 0.1 and a scale of 2 gives 0.2. The unscaled
  // delta is not clamped.
  time_.deltaTime = std::min(dt, time_.maximumDeltaTime) * time_.timeScale;
  time_.time += time_.deltaTime;
  time_.unscaledTime += dt;
  routines_.BeginFrame(time_.frameCount, time_.time, time_.unscaledTime);

  for (size_t i = 0; i < systems_.size(); ++i) systems_[i]->OnFrameBegin();
  RunStarts();
  RunFixedSteps();
  // Again, so behaviours enabled during the fixed steps have had Start before the Update pass.
  RunStarts();
  ForEachCallable(CALLBACK_UPDATE, [](Behaviour& b) { b.Update(); });
  routines_.ResumeFrame();
  for (size_t i = 0; i < systems_.size(); ++i) systems_[i]->OnAfterRoutines();
  for (size_t i = 0; i < systems_.size(); ++i) systems_[i]->OnLateUpdate();
  ForEachCallable(CALLBACK_LATE_UPDATE, [](Behaviour& b) { b.LateUpdate(); });
  for (size_t i = 0; i < systems_.size(); ++i) systems_[i]->OnAfterLateUpdate();
  for (size_t i = 0; i < systems_.size(); ++i) systems_[i]->OnRender();

  // Before the scene changes, so that objects destroyed this frame are gone first. The second call
  // takes what the scene callbacks queued.
  ProcessDestroys();
  sceneManager_->EndOfFrame();
  ProcessDestroys();
  // No pass over the lists is under way at this point, so members may move.
  CompactBuckets();
  for (size_t i = 0; i < systems_.size(); ++i) systems_[i]->OnFrameEnd();
  stepping_ = false;
  CurrentWorld::SetStepping(nullptr);
}

// ---------------------------------------------------------------- destruction

void World::ProcessDestroys() {
  // An OnDestroy may queue more objects; the loop deletes those in the same call.
  while (!pendingDestroys_.empty()) {
    destroyBatch_.clear();
    destroyBatch_.swap(pendingDestroys_);  // both keep their capacity
    for (ObjectId id : destroyBatch_) {
      Object* object = ObjectRegistry::Resolve(id);
      // Already gone, for instance a child queued on its own whose parent came earlier in the
      // batch.
      if (object == nullptr) continue;
      if (auto* go = dynamic_cast<GameObject*>(object)) {
        DestroyNow(go);
      } else if (auto* component = dynamic_cast<Component*>(object)) {
        DestroyComponentNow(component);
      }
    }
  }
}

namespace {
// Collects the behaviours of a tree, each object's own before its children's, so OnDestroy reaches
// parents first.
void MarkDestroying(GameObject& object, std::vector<Behaviour*>& awoken) {
  for (const auto& c : object.Components()) {
    if (auto* b = dynamic_cast<Behaviour*>(c.get())) awoken.push_back(b);
  }
  for (Transform* child : object.GetTransform().Children()) MarkDestroying(child->GetGameObject(), awoken);
}
}  // namespace

// Deletes a tree at once, in stages: OnDisable, then OnDestroy, then unlinking and freeing. Each
// round of callbacks may itself delete the object, hence the repeated lookups by id.
void World::DestroyNow(GameObject* object) {
  const ObjectId id = object->GetObjectId();
  object->destroying_ = true;
  RefreshActivation(*object);  // OnDisable down the tree
  object = static_cast<GameObject*>(ObjectRegistry::Resolve(id));
  if (object == nullptr) return;  // a callback destroyed it already

  std::vector<Behaviour*> behaviours;
  MarkDestroying(*object, behaviours);
  std::vector<ObjectId> ids;
  ids.reserve(behaviours.size());
  for (Behaviour* b : behaviours) ids.push_back(b->GetObjectId());
  for (ObjectId bid : ids) {
    auto* b = static_cast<Behaviour*>(ObjectRegistry::Resolve(bid));
    if (b == nullptr) continue;
    // Needed although DeactivateNow did it, as OnDisable may have started new routines.
    routines_.StopAll(*b);
    Unregister(*b);
    // A behaviour that never woke gets no OnDestroy.
    if (b->awoken_) {
      b->awoken_ = false;  // OnDestroy once
      b->OnDestroy();
    }
  }
  object = static_cast<GameObject*>(ObjectRegistry::Resolve(id));
  if (object == nullptr) return;
  if (Transform* parent = object->GetTransform().Parent()) {
    auto& siblings = parent->children_;
    // Unlinked before the delete, so neither the parent nor the scene keeps a pointer to freed
    // memory.
    siblings.erase(std::remove(siblings.begin(), siblings.end(), &object->GetTransform()), siblings.end());
    object->GetTransform().parent_ = nullptr;
  } else if (object->scene_ != nullptr) {
    object->scene_->RemoveRoot(object);
  }
  delete object;
}

void World::DestroyImmediate(GameObject* object) {
  if (object == nullptr) return;
  EnteredScope entered(*this);
  DestroyNow(object);
}

void World::DestroyComponentNow(Component* component) {
  GameObject& owner = component->GetGameObject();
  if (auto* b = dynamic_cast<Behaviour*>(component)) {
    const ObjectId id = b->GetObjectId();
    // Makes OnDisable come before OnDestroy, as for whole objects, and does nothing if the
    // behaviour was not enabled.
    DeactivateNow(*b);
    if (ObjectRegistry::Resolve(id) == nullptr) return;
    routines_.StopAll(*b);
    Unregister(*b);
    if (b->awoken_) {
      b->awoken_ = false;
      b->OnDestroy();
    }
    if (ObjectRegistry::Resolve(id) == nullptr) return;
  }
  owner.RemoveComponent(component);
}

// ---------------------------------------------------------------- scenes

Scene* World::AddScene(std::unique_ptr<Scene> scene, bool makeActive) {
  EnteredScope entered(*this);
  Scene* raw = scene.get();
  raw->live_ = true;
  raw->world_ = this;
  scenes_.push_back(std::move(scene));
  if (makeActive) activeScene_ = raw;
  // A copy, because callbacks during activation may add or remove roots of this scene.
  std::vector<GameObject*> roots = raw->roots_;
  for (GameObject* root : roots) root->SetSceneRecursive(raw);
  RefreshActivation(roots);
  return raw;
}

void World::UnloadScene(Scene& scene) {
  if (&scene == dontDestroyScene_) return;
  EnteredScope entered(*this);
  while (!scene.roots_.empty()) DestroyNow(scene.roots_.back());
  auto it = std::find_if(scenes_.begin(), scenes_.end(), [&scene](const auto& s) { return s.get() == &scene; });
  // Read before the erase below, which frees the scene that `scene` refers to.
  const bool wasActive = activeScene_ == &scene;
  if (it != scenes_.end()) scenes_.erase(it);
  if (wasActive) {
    activeScene_ = nullptr;
    for (auto& s : scenes_) {
      // No break on purpose: the last match wins, so the most recently added remaining scene
      // becomes active.
      if (s.get() != dontDestroyScene_) activeScene_ = s.get();
    }
    // There is always a scene to create objects in.
    if (activeScene_ == nullptr) activeScene_ = AddScene(std::make_unique<Scene>("Untitled", -1, true), true);
  }
}

// ---------------------------------------------------------------- application events

// Focus and pause may come before the first frame (a window that opens in
// the background, a phone locked during the load): behaviours awake and
// enabled but not yet started hear them, or the save manager would miss the
// last chance to write.
void World::SendApplicationFocus(bool hasFocus) {
  EnteredScope entered(*this);
  ForEachCallable(CALLBACK_APPLICATION, [hasFocus](Behaviour& b) { b.OnApplicationFocus(hasFocus); }, true);
}
void World::SendApplicationPause(bool paused) {
  EnteredScope entered(*this);
  ForEachCallable(CALLBACK_APPLICATION, [paused](Behaviour& b) { b.OnApplicationPause(paused); }, true);
}
void World::SendApplicationQuit() {
  EnteredScope entered(*this);
  // Unlike focus and pause, quit reaches only behaviours that have started.
  ForEachCallable(CALLBACK_APPLICATION, [](Behaviour& b) { b.OnApplicationQuit(); });
}

// ---------------------------------------------------------------- statics

void Destroy(Object* object) {
  if (object == nullptr) return;
  // Acts in the object's own world, which need not be the current one when several live.
  if (World* w = WorldOf(*object)) w->Destroy(object);
}
GameObject* Instantiate(const GameObject& original, Transform* parent) {
  // The parent's world decides, so the clone joins the tree it is put under; without a parent the
  // current world does. Gives null when there is no world.
  World* w = parent != nullptr ? WorldOf(*parent) : World::Current();
  return w != nullptr ? w->Instantiate(original, parent) : nullptr;
}
GameObject* Instantiate(const GameObject& original, Vec3 position, float rotation, Transform* parent) {
  World* w = parent != nullptr ? WorldOf(*parent) : World::Current();
  return w != nullptr ? w->Instantiate(original, position, rotation, parent) : nullptr;
}

}  // namespace Engine
