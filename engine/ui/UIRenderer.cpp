#include "engine/ui/UIRenderer.h"

#include "engine/platform/Platform.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/SpriteLibrary.h"
#include "engine/ui/UIScreen.h"
#include "engine/ui/UISprite.h"
#include "engine/ui/UISystem.h"

namespace Engine::UI {

namespace {

bool ResolveFromLibrary(std::string_view name, UISprite& out) {
  const Sprite* sprite = SpriteLibrary::Instance().Find(name);
  if (sprite == nullptr || !sprite->texture) return false;
  out.texture = sprite->texture.get();
  const Vec2 bl = sprite->Uv(0, 0), tr = sprite->Uv(1, 1);
  // The atlas runs y down, so the rect's height is negative: interpolation still lands right.
  out.uv = {bl.x, bl.y, tr.x - bl.x, tr.y - bl.y};
  out.size = {sprite->pixels.width, sprite->pixels.height};
  out.borderLeft = sprite->border.left;
  out.borderBottom = sprite->border.bottom;
  out.borderRight = sprite->border.right;
  out.borderTop = sprite->border.top;
  return true;
}

}  // namespace

UIRenderer::UIRenderer(RenderSystem& renderer, const Platform* platform) : renderer_(renderer), platform_(platform) {
  Sprites::SetResolver(&ResolveFromLibrary);
}

UIRenderer::~UIRenderer() { Sprites::SetResolver({}); }

void UIRenderer::OnFrameBegin() {
  if (platform_ == nullptr) return;
  const ScreenSize size = platform_->DrawableSize();
  const Vec2 pixels{static_cast<float>(size.width), static_cast<float>(size.height)};
  const ScreenInfo& screen = Screen::Get();
  if (screen.size == pixels) return;
  // A resize keeps a safe area the platform set only when it still fits.
  Screen::Set(pixels, {});
}

void UIRenderer::OnRender() {
  UISystem& ui = UISystem::Instance();
  ui.Refresh();
  ui.BuildMeshes();
  SpriteBatch& batch = renderer_.Screen();
  const float height = Screen::Get().size.y;
  lastQuads_ = 0;
  int order = 0;
  for (const CanvasDraw* draw : ui.SortedCanvases()) {
    // NOTE: world-space canvases need the camera's transform; they are not drawn yet.
    if (draw->worldSpace) continue;
    const auto& vertices = draw->mesh.Vertices();
    for (const UIDrawCommand& cmd : draw->mesh.Commands()) {
      if (cmd.quadCount == 0) continue;
      DrawState state;
      state.texture = cmd.texture;
      state.layer = 0;
      state.order = order++;
      if (cmd.hasClip) {
        state.clip = batch.PushClip({cmd.clip.x, height - cmd.clip.YMax(), cmd.clip.width, cmd.clip.height});
      }
      for (uint32_t q = 0; q < cmd.quadCount; ++q) {
        const UIVertex* v = &vertices[(cmd.firstQuad + q) * 4];
        // Ours: bl, tl, tr, br with y up. The batch: bl, br, tr, tl with y down.
        const Vec2 pos[4] = {{v[0].position.x, height - v[0].position.y},
                             {v[3].position.x, height - v[3].position.y},
                             {v[2].position.x, height - v[2].position.y},
                             {v[1].position.x, height - v[1].position.y}};
        const Vec2 uv[4] = {v[0].uv, v[3].uv, v[2].uv, v[1].uv};
        // One colour per quad is all the batch takes; every UI quad has one.
        batch.AddQuad(state, pos, uv, v[0].color);
        ++lastQuads_;
      }
    }
  }
}

}  // namespace Engine::UI
