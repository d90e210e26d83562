#include "engine/ui/WorldCanvasRenderer.h"

#include "engine/core/GameObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Lookup.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UISystem.h"

namespace Engine::UI {

Rect WorldCanvasRenderer::Bounds() const {
  RectTransform* rect = Find<RectTransform>(GetGameObject());
  return rect != nullptr ? rect->WorldBounds() : Rect{};
}

void WorldCanvasRenderer::Emit(SpriteBatch& batch) {
  Canvas* canvas = Find<Canvas>(GetGameObject());
  if (canvas == nullptr) return;
  // Normally the UI pass ran before the renderer this frame; without it, run it here.
  UISystem& ui = UISystem::Instance();
  if (!ui.IsCurrent()) {
    ui.Refresh();
    ui.BuildMeshes();
  }
  for (const CanvasDraw* draw : ui.SortedCanvases()) {
    if (draw->canvas != canvas || !draw->worldSpace) continue;
    const auto& vertices = draw->mesh.Vertices();
    for (const UIDrawCommand& cmd : draw->mesh.Commands()) {
      // NOTE: masks inside world canvases do not clip yet (the world batch clips in screen pixels).
      const DrawState state = MakeState(cmd.texture);
      for (uint32_t q = 0; q < cmd.quadCount; ++q) {
        const UIVertex* v = &vertices[(cmd.firstQuad + q) * 4];
        // Ours: bl, tl, tr, br. The batch: bl, br, tr, tl. Both y up in the world.
        const Vec2 pos[4] = {v[0].position, v[3].position, v[2].position, v[1].position};
        const Vec2 uv[4] = {v[0].uv, v[3].uv, v[2].uv, v[1].uv};
        batch.AddQuad(state, pos, uv, v[0].color);
      }
    }
  }
}

}  // namespace Engine::UI
