/*
 * Connects the UI toolkit to the sprite library and the render device. The installed resolver
 * answers the toolkit's image paths with a texture, uv rectangle, size and borders. Drawing brings
 * the UI's screen size up to date, refreshes and builds the meshes, then takes the canvases in
 * sorted order: each one refills the batch, finishes it and is drawn with its own matrix. The
 * batch is only working storage here, and its earlier contents are cleared.
 */
#include "engine/render/UIDraw.h"

#include <algorithm>

#include "engine/render/Camera.h"
#include "engine/render/RenderDevice.h"
#include "engine/render/SpriteBatch.h"
#include "engine/render/SpriteLibrary.h"
#include "engine/ui/UIMesh.h"
#include "engine/ui/UIScreen.h"
#include "engine/ui/UISprite.h"
#include "engine/ui/UISystem.h"

namespace Engine {

void InstallUISpriteResolver() {
  UI::Sprites::SetResolver([](std::string_view path, UI::UISprite& out) {
    // The file stem, cut out of the view: images swap sprites often, and this allocates nothing.
    std::string_view name = path;
    if (const size_t slash = name.rfind('/'); slash != std::string_view::npos) name.remove_prefix(slash + 1);
    // Only the last extension goes: "ui/coin.png" becomes "coin" and "a.b.png" becomes "a.b". A
    // leading dot is kept, so the name never ends up empty here.
    if (const size_t dot = name.rfind('.'); dot != std::string_view::npos && dot > 0) name = name.substr(0, dot);
    const Sprite* s = SpriteLibrary::Instance().Find(name);
    if (s == nullptr || !s->texture) return false;
    out.texture = s->texture.get();
    const float tw = static_cast<float>(s->texture->Width()), th = static_cast<float>(s->texture->Height());
    // The UI's v grows upwards; the atlas rows go down: start at the region's bottom row, negative height.
    out.uv = {s->pixels.x / tw, s->pixels.YMax() / th, s->pixels.width / tw, -s->pixels.height / th};
    out.size = {s->pixels.width, s->pixels.height};
    out.borderLeft = s->border.left;
    out.borderBottom = s->border.bottom;
    out.borderRight = s->border.right;
    out.borderTop = s->border.top;
    return true;
  });
}

void DrawUICanvases(RenderDevice& device, SpriteBatch& batch, ScreenSize screen) {
  const Vec2 size{static_cast<float>(screen.width), static_cast<float>(screen.height)};
  if (!(UI::Screen::Get().size == size)) UI::Screen::Resize(size);
  UI::UISystem& ui = UI::UISystem::Instance();
  ui.Refresh();
  ui.BuildMeshes();
  const Camera* camera = Camera::Main();
  for (const UI::CanvasDraw* canvas : ui.SortedCanvases()) {
    // World canvases need the camera for their clips and matrix, so without one they are skipped;
    // the uses of camera below rely on this.
    if (canvas->worldSpace && camera == nullptr) continue;
    const UI::UIMesh& mesh = canvas->mesh;
    if (mesh.Commands().empty()) continue;
    batch.Clear();
    const auto& vertices = mesh.Vertices();
    int order = 0;
    for (const UI::UIDrawCommand& c : mesh.Commands()) {
      DrawState state;
      state.texture = c.texture;
      state.order = order++;  // keep the toolkit's drawing order
      if (c.hasClip) {
        // Scissor boxes are y-down screen pixels.
        Rect r = c.clip;
        if (canvas->worldSpace) {
          // The world's top-left and bottom-right corners become the screen box's start and end,
          // because y changes direction.
          const Vec2 a = camera->WorldToScreen({r.x, r.YMax()}), b = camera->WorldToScreen({r.XMax(), r.y});
          r = {a.x, a.y, b.x - a.x, b.y - a.y};
        } else {
          // On a screen 600 high, a clip at y 100 and 50 high starts at 600 - 150 = 450 from the
          // top.
          r = {r.x, size.y - r.YMax(), r.width, r.height};
        }
        state.clip = batch.PushClip(r);
      }
      // A command whose quads reach past the vertex list is left out whole.
      if (static_cast<size_t>(c.firstQuad + c.quadCount) * 4 > vertices.size()) continue;
      for (uint32_t q = 0; q < c.quadCount; ++q) {
        const UI::UIVertex* v = &vertices[static_cast<size_t>(c.firstQuad + q) * 4];
        // The toolkit's corners run bl, tl, tr, br; the batch takes bl, br, tr, tl.
        const Vec2 pos[4] = {v[0].position, v[3].position, v[2].position, v[1].position};
        const Vec2 uv[4] = {v[0].uv, v[3].uv, v[2].uv, v[1].uv};
        // The first corner's colour is used for the whole quad.
        batch.AddQuad(state, pos, uv, v[0].color);
      }
    }
    batch.Finish();
    float vp[16];
    if (canvas->worldSpace) {
      camera->ViewProjection(vp);
    } else {
      // Maps pixels with the origin at the bottom left to the -1 to 1 range: at width 800, x 0
      // gives -1, 400 gives 0 and 800 gives 1.
      const float m[16] = {2.0f / size.x, 0, 0, 0, 0, 2.0f / size.y, 0, 0, 0, 0, 1, 0, -1, -1, 0, 1};
      std::copy(m, m + 16, vp);
    }
    // Drawn inside the loop because the next canvas clears the batch.
    device.Draw(batch, vp);
  }
}

}  // namespace Engine
