/*
 * Draws one frame in a fixed order. Every enabled camera refills the same world_ batch and draws
 * it before the next camera clears it, so only the last camera's quads remain afterwards. screen_
 * works the other way round: callers fill it before OnRender, which finishes, draws and only then
 * clears it.
 */
#include "engine/render/RenderSystem.h"

#include <chrono>

#include "engine/core/GameObject.h"
#include "engine/render/Camera.h"
#include "engine/render/Renderer2D.h"
#include "engine/render/UIDraw.h"

namespace Engine {

RenderSystem::RenderSystem(RenderDevice& device, const Platform* platform) : device_(device), platform_(platform) {
  InstallUISpriteResolver();
}

void RenderSystem::BuildWorldBatch(const Camera& camera, SpriteBatch& batch) {
  batch.Clear();
  // The y-sorted layers are static state that MakeState reads while renderers emit, so they must
  // be this camera's before the loop starts.
  Renderer2D::SetYSortedLayers(camera.ySortedLayers);
  const Rect view = camera.ViewRect();
  const std::vector<Renderer2D*>& all = Renderer2D::All();
  const size_t n = all.size();
  for (size_t i = 0; i < n; ++i) {
    // Renderers live all over the heap: ask for the next ones early so their loads overlap.
    if (i + 8 < n) __builtin_prefetch(all[i + 8]);
    Renderer2D* r = all[i];
    if (r->visible) r->EmitIfVisible(batch, view);
  }
  batch.Finish();
}

void RenderSystem::OnRender() {
  const ScreenSize size = platform_ != nullptr ? platform_->DrawableSize() : ScreenSize{};
  Camera::SetScreenSize(size.width, size.height);
  device_.ResetDrawCalls();
  device_.BeginFrame(size);
  stats_ = {};
  if (Camera::AllEnabled().empty()) device_.Clear(emptyColor);
  for (Camera* camera : Camera::AllEnabled()) {
    if (camera->clearColor) device_.Clear(camera->backgroundColor);
    const auto start = std::chrono::steady_clock::now();
    BuildWorldBatch(*camera, world_);
    stats_.batchMilliseconds += std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
    stats_.quads += world_.QuadCount();
    float vp[16];
    camera->ViewProjection(vp);
    device_.Draw(world_, vp);
  }
  DrawUICanvases(device_, ui_, size);
  screen_.Finish();
  const float w = static_cast<float>(size.width), h = static_cast<float>(size.height);
  // Column-major map from y-down pixels to clip space: at width 1280, x = 640 gives 640 * 2 / 1280
  // - 1 = 0, and y = 0 gives 1, the top edge.
  const float pixels[16] = {2.0f / w, 0, 0, 0, 0, -2.0f / h, 0, 0, 0, 0, 1, 0, -1, 1, 0, 1};
  device_.Draw(screen_, pixels);
  stats_.quads += screen_.QuadCount();
  screen_.Clear();
  stats_.drawCalls = device_.DrawCalls();
}

}  // namespace Engine
