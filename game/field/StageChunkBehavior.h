#pragma once
// One background tile of the field: a tiled ground sprite whose drawn size is
// the chunk's size, centred on the chunk's position, with the props and
// border pieces placed on it. Chunks are pooled: Clear() gives the props and
// borders back to their pools and the chunk back to its own.
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Fields.h"
#include "engine/core/GameObject.h"
#include "engine/math/Vector.h"
#include "engine/render/SpriteRenderer.h"
#include "game/field/PropBehavior.h"

namespace Brannoch {

class BossFenceBehavior;

class StageChunkBehavior : public Engine::Behaviour {
  ENGINE_COMPONENT(StageChunkBehavior)

 public:
  // Authored: the ground sprite. None: the first sprite renderer on the chunk.
  Engine::Ref<Engine::SpriteRenderer> sprite;

  void Fields(Engine::FieldVisitor& v) override { v("sprite", sprite); }

  // The drawn size of the ground sprite in world units (the renderer's size
  // for tiled and sliced sprites, the sprite's own for simple ones, times the
  // scale); zeros without a sprite renderer.
  Engine::Vec2 Size() const;
  Engine::Vec2 Position() const;
  float LeftBound() const { return Position().x - Size().x * 0.5f; }
  float RightBound() const { return Position().x + Size().x * 0.5f; }
  float BottomBound() const { return Position().y - Size().y * 0.5f; }
  float TopBound() const { return Position().y + Size().y * 0.5f; }

  // Its sprite is drawn by a camera of its world this frame.
  bool IsVisible() const;
  // Gaps between this chunk's edge and the camera's view (the view reaches past it).
  bool HasEmptyTop() const;
  bool HasEmptyBottom() const;
  bool HasEmptyLeft() const;
  bool HasEmptyRight() const;

  // Places the prop at a uniform point of the chunk and keeps it with the chunk.
  void AddProp(PropBehavior& prop);
  void AddBorder(Engine::GameObject& border);
  // Room for `props` props, so a recycled chunk takes its props without allocating.
  void ReserveProps(size_t props) { prop_.reserve(props); }
  // Deactivates every border and prop (back to their pools), forgets them and deactivates the chunk.
  void Clear();
  // Dissolves each prop standing inside the arena and forgets it.
  void RemovePropFromBossFence(const BossFenceBehavior& fence);

  const std::vector<Engine::Ref<PropBehavior>>& Props() const { return prop_; }
  const std::vector<Engine::Ref<Engine::GameObject>>& Borders() const { return borders_; }

 private:
  Engine::SpriteRenderer* Renderer() const;

  std::vector<Engine::Ref<Engine::GameObject>> borders_;
  std::vector<Engine::Ref<PropBehavior>> prop_;
};

}  // namespace Brannoch
