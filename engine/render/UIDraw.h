#pragma once
// Draws the UI toolkit's canvases with the renderer: overlay canvases in
// screen pixels (origin bottom-left) after the world, world-space canvases
// through the main camera. Also lets UI files name sprites of the atlases
// ("sprites/ui_panel.png", "ui_panel": the file stem is the sprite name).
#include "engine/platform/Platform.h"

namespace Engine {

class RenderDevice;
class SpriteBatch;

void InstallUISpriteResolver();
// Lays out, meshes and draws every canvas; `scratch` is reused between frames.
void DrawUICanvases(RenderDevice& device, SpriteBatch& scratch, ScreenSize screen);

}  // namespace Engine
