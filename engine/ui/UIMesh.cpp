#include "engine/ui/UIMesh.h"

namespace Engine::UI {

void UIMesh::Clear() {
  vertices_.clear();
  indices_.clear();
  commands_.clear();
}

void UIMesh::Begin(const Texture* texture, const Rect* clip) {
  const bool hasClip = clip != nullptr;
  if (!commands_.empty()) {
    UIDrawCommand& last = commands_.back();
    const bool sameClip = last.hasClip == hasClip && (!hasClip || last.clip == *clip);
    if (last.texture == texture && sameClip) return;
    if (last.indexCount == 0) {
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
  cmd.firstIndex = static_cast<uint32_t>(indices_.size());
  commands_.push_back(cmd);
}

uint32_t UIMesh::AddVertex(Vec2 position, Vec2 uv, Color color) {
  vertices_.push_back({position, uv, color});
  return static_cast<uint32_t>(vertices_.size() - 1);
}

void UIMesh::Triangle(uint32_t a, uint32_t b, uint32_t c) {
  if (commands_.empty()) Begin(nullptr, nullptr);
  indices_.push_back(a);
  indices_.push_back(b);
  indices_.push_back(c);
  commands_.back().indexCount += 3;
}

void UIMesh::Quad(const Vec2 p[4], const Vec2 uv[4], Color color) {
  const uint32_t base = static_cast<uint32_t>(vertices_.size());
  for (int i = 0; i < 4; ++i) vertices_.push_back({p[i], uv[i], color});
  Triangle(base, base + 1, base + 2);
  Triangle(base, base + 2, base + 3);
}

}  // namespace Engine::UI
