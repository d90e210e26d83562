/*
 * Keeps each object's local placement as the truth and derives its world placement on demand.
 * Local setters write a value and raise a flag; world reads go through Recompute, which refreshes
 * the ancestors first. World setters convert their argument into the parent's space and store it
 * as local. SetParent moves a node between parents or the scene's root list, where parent_ and the
 * parent's children_ have to change as a pair.
 */
#include "engine/core/Transform.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Assert.h"
#include "engine/core/Fields.h"
#include "engine/core/GameObject.h"
#include "engine/scene/Scene.h"

namespace Engine {

Transform::~Transform() = default;

// The visitor may load new values into these fields without going through the setters, so the node
// is flagged afterwards.
void Transform::Fields(FieldVisitor& v) {
  v("position", localPosition_);
  v("rotation", localRotation_);
  v("scale", localScale_);
  MarkDirty();
}

// Changes are pulled, not pushed: a write only flags this node, and a read
// compares the parent's placement version with the one it last built on. A
// horde moving every frame then never touches its children's memory on write.
void Transform::MarkDirty() { dirty_ = true; }

// Climbs to the root on each read, even when nothing changed, because a moved ancestor leaves no
// mark on its descendants.
void Transform::Recompute() const {
  if (parent_ != nullptr) {
    parent_->Recompute();
    if (!dirty_ && parentVersionSeen_ == parent_->worldVersion_) return;
    parentVersionSeen_ = parent_->worldVersion_;
  } else if (!dirty_) {
    return;
  }
  if (parent_ == nullptr) {
    worldPosition_ = localPosition_;
    worldRotation_ = localRotation_;
    worldScale_ = localScale_;
  } else {
    // Scale, then turn, then shift. With the parent at (10, 0), turned 90 degrees and scaled by 2,
    // a local (1, 0) becomes (2, 0), then (0, 2), then (10, 2). Z is only added, neither scaled
    // nor turned.
    const Vec2 scaled{localPosition_.x * parent_->worldScale_.x, localPosition_.y * parent_->worldScale_.y};
    const Vec2 turned{scaled.x * parent_->cos_ - scaled.y * parent_->sin_, scaled.x * parent_->sin_ + scaled.y * parent_->cos_};
    worldPosition_ = {parent_->worldPosition_.x + turned.x, parent_->worldPosition_.y + turned.y,
                      parent_->worldPosition_.z + localPosition_.z};
    worldRotation_ = parent_->worldRotation_ + localRotation_;
    worldScale_ = Vec3::Scale(parent_->worldScale_, localScale_);
  }
  const float radians = worldRotation_ * Math::DEG_TO_RAD;
  cos_ = std::cos(radians);
  sin_ = std::sin(radians);
  dirty_ = false;
  ++worldVersion_;
}

void Transform::SetLocalPosition(Vec3 p) {
  localPosition_ = p;
  MarkDirty();
}
void Transform::SetLocalRotation(float degrees) {
  localRotation_ = degrees;
  MarkDirty();
}
void Transform::SetLocalScale(Vec3 s) {
  localScale_ = s;
  MarkDirty();
}
void Transform::SetLocalPositionAndRotation(Vec3 p, float degrees) {
  localPosition_ = p;
  localRotation_ = degrees;
  MarkDirty();
}
void Transform::ResetLocal() {
  localPosition_ = {};
  localRotation_ = 0.0f;
  localScale_ = {1, 1, 1};
  MarkDirty();
}

Vec3 Transform::Position() const {
  Recompute();
  return worldPosition_;
}
float Transform::Rotation() const {
  Recompute();
  return worldRotation_;
}
Vec3 Transform::LossyScale() const {
  Recompute();
  return worldScale_;
}

// Z skips the parent's scale, matching how Recompute adds it. On an axis where the parent's scale
// is zero the local value becomes 0.
void Transform::SetPosition(Vec3 p) {
  if (parent_ == nullptr) {
    SetLocalPosition(p);
    return;
  }
  const Vec2 local = parent_->InverseTransformPoint(p.XY());
  SetLocalPosition({local.x, local.y, p.z - parent_->Position().z});
}

// Angles add down the tree and are not wrapped: 30 degrees under a parent at 90 is stored as -60.
void Transform::SetRotation(float degrees) {
  SetLocalRotation(parent_ == nullptr ? degrees : degrees - parent_->Rotation());
}

Vec2 Transform::TransformPoint(Vec2 local) const {
  Recompute();
  const Vec2 scaled{local.x * worldScale_.x, local.y * worldScale_.y};
  return {worldPosition_.x + scaled.x * cos_ - scaled.y * sin_, worldPosition_.y + scaled.x * sin_ + scaled.y * cos_};
}

// Undoes TransformPoint in reverse order: shift, turn back, unscale. For a node at (10, 0), turned
// 90 degrees and scaled by 2, the point (10, 2) gives (0, 2), then (2, 0), then (1, 0).
Vec2 Transform::InverseTransformPoint(Vec2 world) const {
  Recompute();
  const Vec2 d{world.x - worldPosition_.x, world.y - worldPosition_.y};
  const Vec2 unturned{d.x * cos_ + d.y * sin_, -d.x * sin_ + d.y * cos_};
  // A zero scale collapses the space; keep the point at the origin instead of dividing by zero.
  return {worldScale_.x != 0.0f ? unturned.x / worldScale_.x : 0.0f,
          worldScale_.y != 0.0f ? unturned.y / worldScale_.y : 0.0f};
}

Vec2 Transform::TransformDirection(Vec2 local) const {
  Recompute();
  return {local.x * cos_ - local.y * sin_, local.x * sin_ + local.y * cos_};
}

Transform* Transform::GetChild(int index) const {
  if (index < 0 || index >= ChildCount()) return nullptr;
  return children_[static_cast<size_t>(index)];
}

int Transform::SiblingIndex() const {
  if (parent_ == nullptr) {
    const Scene* scene = GetGameObject().GetScene();
    if (scene == nullptr) return 0;
    const auto& roots = scene->Roots();
    return static_cast<int>(std::find(roots.begin(), roots.end(), &GetGameObject()) - roots.begin());
  }
  return static_cast<int>(std::find(parent_->children_.begin(), parent_->children_.end(), this) - parent_->children_.begin());
}

// Takes the node out before clamping, so the index counts among the remaining siblings: in A, B,
// C, moving A to 2 gives B, C, A, and so does 9. A root is left where it is.
void Transform::SetSiblingIndex(int index) {
  if (parent_ == nullptr) return;
  auto& siblings = parent_->children_;
  siblings.erase(std::find(siblings.begin(), siblings.end(), this));
  const int clamped = std::clamp(index, 0, static_cast<int>(siblings.size()));
  siblings.insert(siblings.begin() + clamped, this);
}

// A node counts as a child of itself, which lets SetParent refuse a node as its own parent with
// the same test.
bool Transform::IsChildOf(const Transform& ancestor) const {
  for (const Transform* t = this; t != nullptr; t = t->parent_) {
    if (t == &ancestor) return true;
  }
  return false;
}

Transform* Transform::Find(std::string_view childName) const {
  for (Transform* child : children_) {
    if (child->GetGameObject().Name() == childName) return child;
  }
  return nullptr;
}

void Transform::SetParent(Transform* parent, bool worldPositionStays) {
  if (parent == parent_) return;
  if (!ENGINE_ASSERT(parent == nullptr || !parent->IsChildOf(*this),
                     "SetParent would make an object its own ancestor; parent it to an object outside its subtree")) {
    return;  // the tree stays as it was
  }
  GameObject& self = GetGameObject();
  // Each world keeps its own lists of the behaviours it calls; an object that
  // changed worlds would be called, and destroyed, by the wrong one.
  if (parent != nullptr) {
    const World* mine = self.GetWorld();
    const World* theirs = parent->GetGameObject().GetWorld();
    if (!ENGINE_ASSERT(mine == nullptr || theirs == nullptr || mine == theirs,
                       "SetParent across worlds; Instantiate a copy in the other world instead")) {
      return;
    }
  }
  // Read before the node is detached, since afterwards these would be worked out against the new
  // parent.
  const Vec3 worldPosition = Position();
  const float worldRotation = Rotation();
  const Vec3 worldScale = LossyScale();

  if (parent_ != nullptr) {
    auto& siblings = parent_->children_;
    siblings.erase(std::find(siblings.begin(), siblings.end(), this));
  } else if (self.scene_ != nullptr) {
    self.scene_->RemoveRoot(&self);
  }
  parent_ = parent;
  Scene* newScene = parent != nullptr ? parent->GetGameObject().GetScene() : self.scene_;
  if (parent != nullptr) {
    parent->children_.push_back(this);
  } else if (newScene != nullptr) {
    newScene->AddRoot(&self);
  }
  self.SetSceneRecursive(newScene);
  // Needed even when the local values stay: the new parent's version may happen to equal the one
  // last seen, and the old placement would then be kept.
  MarkDirty();
  if (worldPositionStays) {
    SetPosition(worldPosition);
    SetRotation(worldRotation);
    const Vec3 parentScale = parent != nullptr ? parent->LossyScale() : Vec3{1, 1, 1};
    // World scale 4 under a parent scale of 2 gives local 2; under a zero parent scale the world
    // value is stored as it stands.
    auto divide = [](float a, float b) { return b != 0.0f ? a / b : a; };
    SetLocalScale({divide(worldScale.x, parentScale.x), divide(worldScale.y, parentScale.y),
                   divide(worldScale.z, parentScale.z)});
  }
  self.RefreshActiveInHierarchy();
}

}  // namespace Engine
