/*
 * Builds, places, activates and tears down one node of a scene tree. The constructor puts a
 * Transform in components_[0], and the links between Transforms form the tree that destruction,
 * scene changes and the parent activity check follow. The object owns its components, and its
 * destructor deletes its children too. Changing the active flag here only records it; the World is
 * then asked to apply it.
 */
#include "engine/core/GameObject.h"

#include <algorithm>

#include "engine/core/Assert.h"
#include "engine/core/Behaviour.h"
#include "engine/log/Log.h"
#include "engine/scene/Scene.h"
#include "engine/scene/World.h"

namespace Engine {

GameObject::GameObject(std::string name) : name_(std::move(name)) {
  // The Transform's back pointers are set by hand, since it does not come through AddComponent.
  auto transform = std::make_unique<Transform>();
  transform->gameObject_ = this;
  transform->transform_ = transform.get();
  transform_ = transform.get();
  components_.push_back(std::move(transform));
}

GameObject::~GameObject() {
  // Children go first; each child's destructor detaches nothing, its parent is going too.
  auto children = transform_->children_;
  transform_->children_.clear();
  // Iterates over the copy, as children_ is already empty; each delete runs this destructor again,
  // so the whole subtree goes.
  for (Transform* child : children) {
    child->parent_ = nullptr;
    delete &child->GetGameObject();
  }
  // Components in reverse order of addition, the Transform last.
  while (components_.size() > 1) components_.pop_back();
  components_.clear();
}

GameObject* GameObject::CreateDetached(std::string name) { return new GameObject(std::move(name)); }

void GameObject::PlaceForLoad(Scene& scene, Transform* parent) {
  if (parent != nullptr) {
    transform_->parent_ = parent;
    parent->children_.push_back(transform_);
    // The parent's scene wins over the scene argument, and is null under a detached parent.
    SetSceneRecursive(parent->GetGameObject().GetScene());
  } else {
    scene.AddRoot(this);
    SetSceneRecursive(&scene);
  }
  transform_->MarkDirty();
}

World* GameObject::GetWorld() const { return scene_ != nullptr ? scene_->GetWorld() : nullptr; }

void GameObject::SetLayer(int layer) {
  if (layer < 0 || layer > 31) {
    Log::Write(LogLevel::Warning, "object.bad_layer",
               "layer " + std::to_string(layer) + " of '" + name_ + "' is outside 0..31; kept " + std::to_string(layer_));
    return;
  }
  layer_ = layer;
}

bool GameObject::ParentActiveInHierarchy() const {
  const Transform* parent = transform_->Parent();
  // A root has no parent to ask, so a live scene stands in for an active one.
  if (parent == nullptr) return scene_ != nullptr && scene_->IsLive();
  return parent->GetGameObject().activeInHierarchy_;
}

void GameObject::SetActive(bool active) {
  if (activeSelf_ == active) return;
  activeSelf_ = active;
  RefreshActiveInHierarchy();
}

void GameObject::RefreshActiveInHierarchy() {
  // An object moved out of every world (under a template, say) still has its
  // behaviours disabled by the world it can still be reached from.
  World* world = GetWorld();
  if (world == nullptr) world = World::Current();
  if (world != nullptr) world->RefreshActivation(*this);
}

void GameObject::SetSceneRecursive(Scene* scene) {
  scene_ = scene;
  for (Transform* child : transform_->children_) child->GetGameObject().SetSceneRecursive(scene);
}

Component* GameObject::AddComponent(const ComponentType& type, std::unique_ptr<Component> component) {
  if (!ENGINE_ASSERT(component != nullptr, "AddComponent needs an instance; pass std::make_unique<T>()")) return nullptr;
  (void)type;
  component->gameObject_ = this;
  component->transform_ = transform_;
  // Taken before the move below, which leaves component null.
  Component* raw = component.get();
  components_.push_back(std::move(component));
  // The component is already stored and linked, so code run by its activation can reach the
  // object. On an inactive object it is only stored.
  if (auto* behaviour = dynamic_cast<Behaviour*>(raw); behaviour != nullptr && activeInHierarchy_) {
    if (World* world = GetWorld()) world->ActivateBehaviour(*behaviour);
  }
  return raw;
}

Component* GameObject::AddComponentOfType(const ComponentType& type) {
  if (type.create == nullptr) {
    Log::Write(LogLevel::Error, "object.abstract_component",
               std::string("component type ") + std::string(type.name) + " cannot be created");
    return nullptr;
  }
  return AddComponent(type, std::unique_ptr<Component>(type.create()));
}

void GameObject::RemoveComponent(Component* component) {
  auto it = std::find_if(components_.begin(), components_.end(), [component](const auto& c) { return c.get() == component; });
  // Erasing destroys the component. An unknown pointer is ignored, and so is the Transform at
  // index 0, because transform_ points to it.
  if (it != components_.end() && it != components_.begin()) components_.erase(it);
}

}  // namespace Engine
