/*
 * Draws sprite batches with GL ES 3.0. The constructor compiles every shader in the table,
 * collects its material parameters and records the vertex layout once; each Draw then uploads the
 * batch's vertices and indices and walks its draw batches, changing program and material only
 * where they differ from the previous one. Textures are uploaded on first use and again when their
 * version changes. The calls need a current GL context, and BeginFrame has to set the size first,
 * because clipping and ReadPixels depend on it.
 */
#include "engine/render/GlRenderDevice.h"

#include <GLES3/gl3.h>

#include <cstring>
#include <sstream>

#include "engine/log/Log.h"
#include "engine/render/Material.h"
#include "engine/render/SpriteBatch.h"
#include "engine/render/Texture.h"

namespace Engine {

namespace {

struct ShaderSource {
  const char* name;
  const char* vertex;
  const char* fragment;
};
const ShaderSource SHADERS[] = {
#include "engine/render/ShaderSources.inc"
};

// Returns 0 on failure, which GL never uses for a real shader, after logging the driver's message.
unsigned Compile(GLenum type, const char* source, const char* name) {
  const unsigned shader = glCreateShader(type);
  glShaderSource(shader, 1, &source, nullptr);
  glCompileShader(shader);
  GLint ok = 0;
  glGetShaderiv(shader, GL_COMPILE_STATUS, &ok);
  if (!ok) {
    char log[1024] = {};
    glGetShaderInfoLog(shader, sizeof log, nullptr, log);
    Log::Write(LogLevel::Error, "render.shader_compile", std::string("shader '") + name + "' does not compile: " + log);
    glDeleteShader(shader);
    return 0;
  }
  return shader;
}

void ReleaseTexture(uint32_t handle) {
  const GLuint h = handle;
  glDeleteTextures(1, &h);
}

}  // namespace

GlRenderDevice::GlRenderDevice() {
  for (const ShaderSource& src : SHADERS) {
    const unsigned vs = Compile(GL_VERTEX_SHADER, src.vertex, src.name);
    const unsigned fs = Compile(GL_FRAGMENT_SHADER, src.fragment, src.name);
    // A shader that fails is left out of the map, so materials that ask for it fall back to
    // 'sprite' in ProgramFor.
    if (vs == 0 || fs == 0) continue;
    Program p;
    p.handle = glCreateProgram();
    glAttachShader(p.handle, vs);
    glAttachShader(p.handle, fs);
    glLinkProgram(p.handle);
    // Only marks the shaders for deletion: GL keeps them while they are attached and frees them
    // with the program.
    glDeleteShader(vs);
    glDeleteShader(fs);
    GLint ok = 0;
    glGetProgramiv(p.handle, GL_LINK_STATUS, &ok);
    if (!ok) {
      char log[1024] = {};
      glGetProgramInfoLog(p.handle, sizeof log, nullptr, log);
      Log::Write(LogLevel::Error, "render.shader_link", std::string("shader '") + src.name + "' does not link: " + log);
      glDeleteProgram(p.handle);
      continue;
    }
    p.viewProjection = glGetUniformLocation(p.handle, "uViewProjection");
    p.mainTex = glGetUniformLocation(p.handle, "uMainTex");
    p.texSize = glGetUniformLocation(p.handle, "uTexSize");
    // Material parameters and their defaults come from "// default NAME v..." lines.
    std::istringstream lines(src.fragment);
    std::string line;
    while (std::getline(lines, line)) {
      std::istringstream words(line);
      std::string slashes, keyword, name;
      // The slashes have to stand as a word of their own, so "//default" is passed over like any
      // other line.
      if (!(words >> slashes >> keyword >> name) || slashes != "//" || keyword != "default") continue;
      Uniform u{glGetUniformLocation(p.handle, name.c_str()), Material::PropertyToID(name), false, {0, 0, 0, 0}};
      int count = 0;
      while (count < 4 && (words >> u.defaults[count])) ++count;
      // Four numbers make a colour, so "// default _Tint 1 1 1 1" is sent as a vec4 and "//
      // default _Amount 0.5" as a float. With fewer than four, only the first is used.
      u.isColor = count == 4;
      // The location is -1 when the linked program does not use the uniform, and such a parameter
      // is dropped.
      if (u.location >= 0) p.params.push_back(u);
    }
    programs_.emplace(src.name, std::move(p));
  }
  // 'sprite' stands in for every unknown shader, so without it the device gives up before making
  // any buffers.
  if (programs_.find("sprite") == programs_.end()) {
    programs_.clear();
    return;
  }
  glGenVertexArrays(1, &vao_);
  glGenBuffers(1, &vbo_);
  glGenBuffers(1, &ibo_);
  glBindVertexArray(vao_);
  glBindBuffer(GL_ARRAY_BUFFER, vbo_);
  // The vertex array remembers this binding and, through the attribute pointers below, the vertex
  // buffer too, so the vertex array has to be bound first.
  glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, ibo_);
  const GLsizei stride = sizeof(SpriteVertex);
  // Locations 0 to 4 are not assigned from here with glBindAttribLocation, so the shader sources
  // have to use the same numbers for the same fields.
  glEnableVertexAttribArray(0);
  glVertexAttribPointer(0, 2, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(offsetof(SpriteVertex, x)));
  glEnableVertexAttribArray(1);
  glVertexAttribPointer(1, 2, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(offsetof(SpriteVertex, u)));
  glEnableVertexAttribArray(2);
  // GL_TRUE scales the bytes to 0 to 1, so 255 reaches the shader as 1.0.
  glVertexAttribPointer(2, 4, GL_UNSIGNED_BYTE, GL_TRUE, stride, reinterpret_cast<void*>(offsetof(SpriteVertex, color)));
  glEnableVertexAttribArray(3);
  glVertexAttribPointer(3, 4, GL_UNSIGNED_BYTE, GL_TRUE, stride, reinterpret_cast<void*>(offsetof(SpriteVertex, overlay)));
  glEnableVertexAttribArray(4);
  glVertexAttribPointer(4, 2, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(offsetof(SpriteVertex, disolve)));
  // Unbound so that a later index buffer binding elsewhere cannot change what this vertex array
  // remembers.
  glBindVertexArray(0);
  // Lets Texture give back its GL handle through a function pointer; the context has to be current
  // when it is called.
  Texture::releaseHandle = &ReleaseTexture;
}

GlRenderDevice::~GlRenderDevice() {
  for (auto& [name, p] : programs_) glDeleteProgram(p.handle);
  if (vao_ != 0) glDeleteVertexArrays(1, &vao_);
  if (vbo_ != 0) glDeleteBuffers(1, &vbo_);
  if (ibo_ != 0) glDeleteBuffers(1, &ibo_);
}

void GlRenderDevice::BeginFrame(ScreenSize size) {
  size_ = size;
  glViewport(0, 0, size.width, size.height);
  glDisable(GL_SCISSOR_TEST);
}

void GlRenderDevice::Clear(Color c) {
  // glClear obeys the scissor, so a leftover clip would leave part of the screen uncleared.
  glDisable(GL_SCISSOR_TEST);
  glClearColor(c.r, c.g, c.b, c.a);
  glClear(GL_COLOR_BUFFER_BIT | GL_STENCIL_BUFFER_BIT);
}

const GlRenderDevice::Program& GlRenderDevice::ProgramFor(const std::string& shader) {
  const auto it = programs_.find(shader);
  if (it != programs_.end()) return it->second;
  // operator[] adds a false entry for a new name, so each unknown shader is reported once and not
  // for every batch.
  if (!reportedShaders_[shader]) {
    reportedShaders_[shader] = true;
    Log::Write(LogLevel::Warning, "render.shader_unknown", "no shader named '" + shader + "'; drawing with 'sprite'");
  }
  return programs_.at("sprite");
}

void GlRenderDevice::Bind(const Texture& texture) {
  Texture& t = const_cast<Texture&>(texture);  // device bookkeeping only
  if (t.deviceHandle == 0) {
    GLuint h = 0;
    glGenTextures(1, &h);
    t.deviceHandle = h;
    t.deviceVersion = 0;
  }
  glBindTexture(GL_TEXTURE_2D, t.deviceHandle);
  // A new handle starts at version 0, so any other version uploads here. Filter and pixels are
  // sent together, and only when the version differs.
  if (t.deviceVersion != t.Version()) {
    const GLint filter = t.Filter() == TextureFilter::Nearest ? GL_NEAREST : GL_LINEAR;
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, filter);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, filter);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, t.Width(), t.Height(), 0, GL_RGBA, GL_UNSIGNED_BYTE, t.Pixels().data());
    t.deviceVersion = t.Version();
  }
}

// Sets every parameter the program declares, using its default where the material has no value, so
// nothing remains from the material before. The program has to be in use already, as glUniform
// writes to the current one.
void GlRenderDevice::ApplyMaterial(const Program& program, const Material& material) {
  for (const Uniform& u : program.params) {
    if (u.isColor) {
      Color c{u.defaults[0], u.defaults[1], u.defaults[2], u.defaults[3]};
      for (const Material::ColorParam& p : material.Colors()) {
        if (p.id == u.paramId) c = p.value;
      }
      glUniform4f(u.location, c.r, c.g, c.b, c.a);
    } else {
      float f = u.defaults[0];
      for (const Material::FloatParam& p : material.Floats()) {
        if (p.id == u.paramId) f = p.value;
      }
      glUniform1f(u.location, f);
    }
  }
}

void GlRenderDevice::Draw(const SpriteBatch& batch, const float viewProjection[16]) {
  if (!IsReady() || batch.Batches().empty()) return;
  glBindVertexArray(vao_);
  const size_t vbytes = batch.Vertices().size() * sizeof(SpriteVertex);
  const size_t ibytes = batch.Indices().size() * sizeof(uint32_t);
  glBindBuffer(GL_ARRAY_BUFFER, vbo_);
  // Grows to twice the need, so 1000 bytes reserve 2000 and a later frame of 1800 reuses them.
  // glBufferSubData fails if the data does not fit, so this comes before the upload.
  if (vbytes > vboBytes_) {
    vboBytes_ = vbytes * 2;
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(vboBytes_), nullptr, GL_DYNAMIC_DRAW);
  }
  glBufferSubData(GL_ARRAY_BUFFER, 0, static_cast<GLsizeiptr>(vbytes), batch.Vertices().data());
  glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, ibo_);
  if (ibytes > iboBytes_) {
    iboBytes_ = ibytes * 2;
    glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(iboBytes_), nullptr, GL_DYNAMIC_DRAW);
  }
  glBufferSubData(GL_ELEMENT_ARRAY_BUFFER, 0, static_cast<GLsizeiptr>(ibytes), batch.Indices().data());
  glEnable(GL_BLEND);
  glActiveTexture(GL_TEXTURE0);
  static const int additiveId = Material::PropertyToID("_Additive");
  const Program* bound = nullptr;
  const Material* applied = nullptr;
  for (const DrawBatch& b : batch.Batches()) {
    const Program& p = ProgramFor(b.material->Shader());
    // Uniform values belong to a program, so a change of program sets the matrix and the sampler
    // again and forces the material to be reapplied. Two unknown shader names share the 'sprite'
    // program and cause no switch.
    if (&p != bound) {
      glUseProgram(p.handle);
      glUniformMatrix4fv(p.viewProjection, 1, GL_FALSE, viewProjection);
      glUniform1i(p.mainTex, 0);
      bound = &p;
      applied = nullptr;
    }
    if (b.material != applied) {
      ApplyMaterial(p, *b.material);
      applied = b.material;
    }
    if (b.material->GetFloat(additiveId) > 0.5f) {
      // Adds the shader's colour to what is there and ignores its alpha, which only brightens.
      glBlendFunc(GL_ONE, GL_ONE);
    } else {
      // The source is not multiplied by its alpha here, so the shader's colour has to arrive
      // already multiplied by it.
      glBlendFunc(GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    }
    Bind(*b.texture);
    glUniform2f(p.texSize, static_cast<float>(b.texture->Width()), static_cast<float>(b.texture->Height()));
    // An index outside the clip list, such as -1, means the batch is not clipped.
    if (b.clip >= 0 && b.clip < static_cast<int>(batch.Clips().size())) {
      const Rect& r = batch.Clips()[static_cast<size_t>(b.clip)];
      glEnable(GL_SCISSOR_TEST);
      // Clips count y down from the top, GL up from the bottom. On a screen 720 high, a clip at y
      // 100 with height 50 ends at 150, so its lower edge is 720 - 150 = 570.
      glScissor(static_cast<GLint>(r.x), static_cast<GLint>(static_cast<float>(size_.height) - r.YMax()),
                static_cast<GLsizei>(r.width), static_cast<GLsizei>(r.height));
    } else {
      glDisable(GL_SCISSOR_TEST);
    }
    // With an index buffer bound, the last argument is a byte offset: first index 6 starts at byte
    // 24.
    glDrawElements(GL_TRIANGLES, static_cast<GLsizei>(b.indexCount), GL_UNSIGNED_INT,
                   reinterpret_cast<void*>(static_cast<uintptr_t>(b.firstIndex) * sizeof(uint32_t)));
    ++drawCalls_;
  }
  glDisable(GL_SCISSOR_TEST);
  glBindVertexArray(0);
  if (const GLenum error = glGetError(); error != GL_NO_ERROR && !reportedGlError_) {
    reportedGlError_ = true;  // once: a driver that fails every frame must not flood the log
    Log::Write(LogLevel::Error, "render.gl_error", "GL error " + std::to_string(error) + " while drawing");
  }
}

bool GlRenderDevice::ReadPixels(std::vector<uint8_t>& rgba, int& width, int& height) {
  if (!IsReady()) return false;
  width = size_.width;
  height = size_.height;
  std::vector<uint8_t> raw(static_cast<size_t>(width) * height * 4);
  // Packs rows without padding, matching the row length used in the copy below.
  glPixelStorei(GL_PACK_ALIGNMENT, 1);
  glReadPixels(0, 0, width, height, GL_RGBA, GL_UNSIGNED_BYTE, raw.data());
  rgba.resize(raw.size());
  const size_t row = static_cast<size_t>(width) * 4;
  for (int y = 0; y < height; ++y) {
    // GL returns the bottom row first, so the rows are turned over: with height 3, output row 0
    // comes from raw row 2.
    std::memcpy(&rgba[static_cast<size_t>(y) * row], &raw[static_cast<size_t>(height - 1 - y) * row], row);
  }
  return true;
}

}  // namespace Engine
