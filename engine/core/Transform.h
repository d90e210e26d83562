#pragma once
// Position, rotation and scale of a GameObject, and its place in the object
// tree. Rotation is an angle in degrees about the screen normal (the game is
// 2D); world values are cached and recomputed only after something moved.
#include <vector>

#include "engine/core/Component.h"
#include "engine/math/Vector.h"

namespace Engine {

class Transform final : public Component {
  ENGINE_COMPONENT(Transform)

 public:
  Transform() = default;
  ~Transform() override;

  Vec3 LocalPosition() const { return localPosition_; }
  float LocalRotation() const { return localRotation_; }  // degrees
  Vec3 LocalScale() const { return localScale_; }
  void SetLocalPosition(Vec3 p);
  void SetLocalRotation(float degrees);
  void SetLocalScale(Vec3 s);

  Vec3 Position() const;
  float Rotation() const;    // degrees
  Vec3 LossyScale() const;   // ignores shear, like most engines
  void SetPosition(Vec3 p);
  void SetRotation(float degrees);
  void SetLocalPositionAndRotation(Vec3 p, float degrees);
  void ResetLocal();  // zero position, no rotation, unit scale

  Vec2 TransformPoint(Vec2 local) const;
  Vec2 InverseTransformPoint(Vec2 world) const;
  Vec2 TransformDirection(Vec2 local) const;  // rotation only
  Vec2 Right() const { return TransformDirection({1, 0}); }
  Vec2 Up() const { return TransformDirection({0, 1}); }

  Transform* Parent() const { return parent_; }
  // Keeps the world placement unless told otherwise. A null parent makes it a
  // root of its scene.
  void SetParent(Transform* parent, bool worldPositionStays = true);
  int ChildCount() const { return static_cast<int>(children_.size()); }
  Transform* GetChild(int index) const;  // null when out of range
  const std::vector<Transform*>& Children() const { return children_; }
  int SiblingIndex() const;
  void SetSiblingIndex(int index);
  bool IsChildOf(const Transform& ancestor) const;
  Transform* Find(std::string_view childName) const;  // direct children, by name

  void Fields(FieldVisitor& visitor) override;

 private:
  friend class GameObject;
  friend class World;
  void MarkDirty();
  void Recompute() const;

  Vec3 localPosition_;
  float localRotation_ = 0.0f;
  Vec3 localScale_{1, 1, 1};
  Transform* parent_ = nullptr;
  std::vector<Transform*> children_;

  mutable bool dirty_ = true;            // the local values changed since the last read
  mutable uint32_t worldVersion_ = 0;    // moves on each time the world placement is rebuilt
  mutable uint32_t parentVersionSeen_ = 0;
  mutable Vec3 worldPosition_;
  mutable float worldRotation_ = 0.0f;
  mutable Vec3 worldScale_{1, 1, 1};
  mutable float cos_ = 1.0f, sin_ = 0.0f;
};

}  // namespace Engine
