/*
 * Appends quads to one vertex array and counts each in the newest command, so a command covers a
 * consecutive run and draw order is kept. Begin therefore has to come before the quads it applies
 * to; without it they go into a plain, unclipped command.
 */
#include "engine/ui/UIMesh.h"

namespace Engine::UI {

void UIMesh::Clear() {
  vertices_.clear();
  commands_.clear();
}

void UIMesh::Begin(const Texture* texture, const Rect* clip) {
  const bool hasClip = clip != nullptr;
  if (!commands_.empty()) {
    UIDrawCommand& last = commands_.back();
    const bool sameClip = last.hasClip == hasClip && (!hasClip || last.clip == *clip);
    if (last.texture == texture && sameClip) return;
    // A command with no quads yet can be retargeted in place: its firstQuad still holds, and no
    // empty command is left behind.
    if (last.quadCount == 0) {
      last.texture = texture;
      last.hasClip = hasClip;
      last.clip = hasClip ? *clip : Rect{};
      return;
    }
  }
  UIDrawCommand cmd;
  cmd.texture = texture;
  cmd.hasClip = hasClip;
  if (hasClip) cmd.clip = *clip;
  // With 12 vertices stored, the new command starts at quad 3.
  cmd.firstQuad = static_cast<uint32_t>(QuadCount());
  commands_.push_back(cmd);
}

void UIMesh::Quad(const Vec2 p[4], const Vec2 uv[4], Color color) {
  if (commands_.empty()) Begin(nullptr, nullptr);
  for (int i = 0; i < 4; ++i) vertices_.push_back({p[i], uv[i], color});
  ++commands_.back().quadCount;
}

void UIMesh::Triangle(const UIVertex& a, const UIVertex& b, const UIVertex& c) {
  if (commands_.empty()) Begin(nullptr, nullptr);
  vertices_.push_back(a);
  vertices_.push_back(b);
  vertices_.push_back(c);
  vertices_.push_back(c);
  ++commands_.back().quadCount;
}

}  // namespace Engine::UI
