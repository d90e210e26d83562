#pragma once
// A named node of a scene: a Transform, a list of components, an active flag,
// a layer and a tag. GameObjects are created through the World (or cloned from
// templates) and destroyed at the end of the frame with World::Destroy.
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Transform.h"

namespace Engine {

class Scene;
class World;

class GameObject final : public Object {
 public:
  ~GameObject() override;

  const std::string& Name() const { return name_; }
  void SetName(std::string name) { name_ = std::move(name); }
  const std::string& Tag() const { return tag_; }
  void SetTag(std::string tag) { tag_ = std::move(tag); }
  bool CompareTag(std::string_view tag) const { return tag_ == tag; }
  int Layer() const { return layer_; }
  void SetLayer(int layer);  // 0..31; out-of-range values are refused with a warning

  Transform& GetTransform() { return *transform_; }
  const Transform& GetTransform() const { return *transform_; }

  bool ActiveSelf() const { return activeSelf_; }
  // Active itself, every parent active, and in a live scene.
  bool ActiveInHierarchy() const { return activeInHierarchy_; }
  void SetActive(bool active);

  Scene* GetScene() const { return scene_; }
  // The world of its scene; null while it is in no world (a template, a clone being built).
  World* GetWorld() const;

  // Adds a component; on an active object it wakes and enables at once.
  template <class T>
  T* AddComponent() {
    return static_cast<T*>(AddComponent(ComponentTypeOf<T>(), std::make_unique<T>()));
  }
  Component* AddComponent(const ComponentType& type, std::unique_ptr<Component> component);
  Component* AddComponentOfType(const ComponentType& type);  // through the type's factory

  template <class T>
  T* GetComponent() const {
    for (const auto& c : components_) {
      if (auto* t = dynamic_cast<T*>(c.get())) return t;
    }
    return nullptr;
  }
  template <class T>
  void GetComponents(std::vector<T*>& out) const {
    for (const auto& c : components_) {
      if (auto* t = dynamic_cast<T*>(c.get())) out.push_back(t);
    }
  }
  // Depth first from this object; inactive children only when asked.
  template <class T>
  T* GetComponentInChildren(bool includeInactive = false) const;
  template <class T>
  void GetComponentsInChildren(std::vector<T*>& out, bool includeInactive = false) const;
  template <class T>
  T* GetComponentInParent() const;

  const std::vector<std::unique_ptr<Component>>& Components() const { return components_; }

  // ---- for loaders and cloning only: no lifecycle calls happen here; the
  // caller makes the finished tree live (World::RefreshActivation) ----
  static GameObject* CreateDetached(std::string name);  // in no scene, owned by the caller
  void PlaceForLoad(Scene& scene, Transform* parent);   // a root of `scene`, or a child of `parent`
  void SetActiveForLoad(bool active) { activeSelf_ = active; }

 private:
  friend class World;
  friend class Transform;
  friend class Scene;
  explicit GameObject(std::string name);

  void RefreshActiveInHierarchy();
  bool ParentActiveInHierarchy() const;
  void SetSceneRecursive(Scene* scene);
  void RemoveComponent(Component* component);

  std::string name_;
  std::string tag_ = "Untagged";
  int layer_ = 0;
  bool activeSelf_ = true;
  bool activeInHierarchy_ = false;
  Scene* scene_ = nullptr;
  std::vector<std::unique_ptr<Component>> components_;  // [0] is the Transform
  Transform* transform_ = nullptr;
};

template <class T>
T* Component::GetComponent() const {
  return gameObject_->GetComponent<T>();
}

template <class T>
T* GameObject::GetComponentInChildren(bool includeInactive) const {
  if (!includeInactive && !activeInHierarchy_) return nullptr;
  if (T* t = GetComponent<T>()) return t;
  for (Transform* child : transform_->Children()) {
    if (T* t = child->GetGameObject().GetComponentInChildren<T>(includeInactive)) return t;
  }
  return nullptr;
}

template <class T>
void GameObject::GetComponentsInChildren(std::vector<T*>& out, bool includeInactive) const {
  if (!includeInactive && !activeInHierarchy_) return;
  GetComponents<T>(out);
  for (Transform* child : transform_->Children()) {
    child->GetGameObject().GetComponentsInChildren<T>(out, includeInactive);
  }
}

template <class T>
T* GameObject::GetComponentInParent() const {
  for (const Transform* t = transform_; t != nullptr; t = t->Parent()) {
    if (T* c = t->GetGameObject().GetComponent<T>()) return c;
  }
  return nullptr;
}

}  // namespace Engine
