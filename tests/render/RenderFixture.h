#pragma once
// A small hidden window on SDL's offscreen driver with the GL device and the
// render system, plus sprites made from solid-colour textures.
#include <memory>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/platform/sdl/SdlPlatform.h"
#include "engine/render/Camera.h"
#include "engine/render/GlRenderDevice.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/SpriteLibrary.h"
#include "engine/render/SpriteRenderer.h"
#include "tests/fixtures/WorldFixture.h"

namespace Testing {

struct Rgba {
  int r, g, b, a;
};

class RenderTest : public WorldTest {
 protected:
  static constexpr int SIZE = 128;  // window pixels; camera size 2 gives 32 pixels per unit

  RenderTest() {
    // One window and device for the whole program: a GL context per test
    // would cost more than most of the tests themselves.
    static Engine::SdlPlatform* sharedPlatform =
        new Engine::SdlPlatform(Engine::SdlPlatformDef{"render test", SIZE, SIZE, true});
    static Engine::GlRenderDevice* sharedDevice = sharedPlatform->IsReady() ? new Engine::GlRenderDevice() : nullptr;
    platform = sharedPlatform;
    device = sharedDevice;
    if (device == nullptr) return;
    system = std::make_unique<Engine::RenderSystem>(*device, platform);
    // The game world's null renderer makes way: one render pass per frame, on GL.
    world->RemoveSystem(&game->Renderer());
    world->AddSystem(system.get());
    cameraObject = Make("Camera");
    camera = cameraObject->AddComponent<Engine::Camera>();
    camera->orthographicSize = 2.0f;
    camera->backgroundColor = {0, 0, 0, 1};
  }
  ~RenderTest() override {
    if (system) world->RemoveSystem(system.get());
  }
  bool Ready() const { return platform->IsReady() && device != nullptr && device->IsReady(); }

  // A 16x16 sprite of one colour, one world unit across.
  static const Engine::Sprite* Solid(const std::string& name, Engine::Color c) {
    std::vector<uint8_t> px(16 * 16 * 4);
    for (size_t i = 0; i < px.size(); i += 4) {
      px[i] = static_cast<uint8_t>(c.r * 255);
      px[i + 1] = static_cast<uint8_t>(c.g * 255);
      px[i + 2] = static_cast<uint8_t>(c.b * 255);
      px[i + 3] = static_cast<uint8_t>(c.a * 255 + 0.5f);
    }
    Engine::Sprite s;
    s.name = name;
    s.texture = std::make_shared<Engine::Texture>(16, 16, std::move(px), Engine::TextureFilter::Nearest);
    s.pixels = {0, 0, 16, 16};
    s.pixelsPerUnit = 16;
    return Engine::SpriteLibrary::Instance().Add(std::move(s));
  }

  Engine::SpriteRenderer* Place(const Engine::Sprite* sprite, Engine::Vec2 at, int layer = 0, int order = 0) {
    Engine::GameObject* go = Make(sprite->name);
    go->GetTransform().SetPosition({at.x, at.y, 0});
    auto* r = go->AddComponent<Engine::SpriteRenderer>();
    r->SetSprite(sprite);
    r->sortingLayer = layer;
    r->sortingOrder = order;
    return r;
  }

  // Renders one frame and reads it back.
  void Render() {
    Step();
    int w = 0, h = 0;
    ASSERT_TRUE(device->ReadPixels(pixels, w, h));
    ASSERT_EQ(w, SIZE);
  }
  Rgba At(Engine::Vec2 screen) const {
    const int x = static_cast<int>(screen.x), y = static_cast<int>(screen.y);
    if (x < 0 || y < 0 || x >= SIZE || y >= SIZE) return {-1, -1, -1, -1};
    const size_t i = (static_cast<size_t>(y) * SIZE + x) * 4;
    return {pixels[i], pixels[i + 1], pixels[i + 2], pixels[i + 3]};
  }
  Rgba AtWorld(Engine::Vec2 world) const { return At(camera->WorldToScreen(world)); }

  Engine::SdlPlatform* platform = nullptr;
  Engine::GlRenderDevice* device = nullptr;
  std::unique_ptr<Engine::RenderSystem> system;
  Engine::GameObject* cameraObject = nullptr;
  Engine::Camera* camera = nullptr;
  std::vector<uint8_t> pixels;
};

inline bool Near(Rgba p, Rgba q, int tolerance = 6) {
  return std::abs(p.r - q.r) <= tolerance && std::abs(p.g - q.g) <= tolerance && std::abs(p.b - q.b) <= tolerance;
}

}  // namespace Testing
