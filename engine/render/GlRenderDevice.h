#pragma once
// The GL ES 3.0 device. Needs a current context (the SDL platform makes one);
// IsReady() is false, after a log line, when the shaders do not compile.
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/render/RenderDevice.h"

namespace Engine {

class Material;
class Texture;

class GlRenderDevice final : public RenderDevice {
 public:
  GlRenderDevice();
  ~GlRenderDevice() override;
  GlRenderDevice(const GlRenderDevice&) = delete;
  GlRenderDevice& operator=(const GlRenderDevice&) = delete;

  bool IsReady() const { return !programs_.empty(); }
  void BeginFrame(ScreenSize size) override;
  void Clear(Color color) override;
  void Draw(const SpriteBatch& batch, const float viewProjection[16]) override;
  bool ReadPixels(std::vector<uint8_t>& rgba, int& width, int& height) override;

 private:
  struct Uniform {
    int location;
    int paramId;
    bool isColor;
    float defaults[4];
  };
  struct Program {
    unsigned handle = 0;
    int viewProjection = -1;
    int mainTex = -1;
    int texSize = -1;
    std::vector<Uniform> params;
  };
  const Program& ProgramFor(const std::string& shader);
  void Bind(const Texture& texture);
  void ApplyMaterial(const Program& program, const Material& material);

  std::unordered_map<std::string, Program> programs_;
  std::unordered_map<std::string, bool> reportedShaders_;
  unsigned vao_ = 0, vbo_ = 0, ibo_ = 0;
  size_t vboBytes_ = 0, iboBytes_ = 0;
  ScreenSize size_;
  bool reportedGlError_ = false;
};

}  // namespace Engine
