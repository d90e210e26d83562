/*
 * Stores a shader name with small parameter lists searched by interned id, and keeps a batch key
 * that is renewed when a change would split a draw. The setters route the overlay and dissolve
 * values to their own fields, which leave the key alone, so copies that differ only there still
 * share it.
 */
#include "engine/render/Material.h"

#include <mutex>
#include <unordered_map>

#include "engine/render/Texture.h"

namespace Engine {

namespace {
struct PropertyNames {
  std::unordered_map<std::string, int> ids;
  std::mutex mutex;
};
// Built on first use, so initialisers of other statics can intern names whatever their order.
PropertyNames& Names() {
  static PropertyNames names;
  return names;
}
uint32_t NextBatchKey() {
  static uint32_t next = 0;
  return ++next;
}
}  // namespace

Material::Material(std::string shader) : shader_(std::move(shader)) { NewBatchKey(); }

// Textures are shared with the origin, not duplicated; the first key-changing setter on either
// side parts the two.
Material::Material(const Material& other)
    : shader_(other.shader_),
      colors_(other.colors_),
      floats_(other.floats_),
      textures_(other.textures_),
      overlay_(other.overlay_),
      disolve_(other.disolve_),
      batchKey_(other.batchKey_) {}

int Material::PropertyToID(std::string_view name) {
  PropertyNames& names = Names();
  std::lock_guard lock(names.mutex);
  // The size is read before the insertion, so new ids run 1, 2, 3; a known name keeps its first
  // id.
  auto [it, inserted] = names.ids.try_emplace(std::string(name), static_cast<int>(names.ids.size()) + 1);
  return it->second;
}

int Material::OverlayId() {
  // Cached, so later calls skip the lock and the string hash.
  static const int id = PropertyToID(OVERLAY);
  return id;
}

int Material::DisolveId() {
  static const int id = PropertyToID(DISOLVE);
  return id;
}

void Material::NewBatchKey() { batchKey_ = NextBatchKey(); }

void Material::SetShader(std::string shader) {
  if (shader == shader_) return;
  shader_ = std::move(shader);
  NewBatchKey();
}

void Material::SetColor(int id, Color value) {
  if (id == OverlayId()) {
    overlay_ = value;
    return;
  }
  for (ColorParam& p : colors_) {
    if (p.id == id) {
      // Writing the same value again keeps the key, so repeated sets do not break batching.
      if (!(p.value == value)) {
        p.value = value;
        NewBatchKey();
      }
      return;
    }
  }
  colors_.push_back({id, value});
  NewBatchKey();
}

Color Material::GetColor(int id) const {
  if (id == OverlayId()) return overlay_;
  for (const ColorParam& p : colors_) {
    if (p.id == id) return p.value;
  }
  return Color::Clear();
}

void Material::SetFloat(int id, float value) {
  if (id == DisolveId()) {
    disolve_ = value;
    return;
  }
  for (FloatParam& p : floats_) {
    if (p.id == id) {
      if (p.value != value) {
        p.value = value;
        NewBatchKey();
      }
      return;
    }
  }
  floats_.push_back({id, value});
  NewBatchKey();
}

float Material::GetFloat(int id) const {
  if (id == DisolveId()) return disolve_;
  for (const FloatParam& p : floats_) {
    if (p.id == id) return p.value;
  }
  return 0.0f;
}

void Material::SetTexture(int id, std::shared_ptr<Texture> texture) {
  for (TextureParam& p : textures_) {
    if (p.id == id) {
      p.value = std::move(texture);
      NewBatchKey();
      return;
    }
  }
  textures_.push_back({id, std::move(texture)});
  NewBatchKey();
}

Texture* Material::GetTexture(int id) const {
  for (const TextureParam& p : textures_) {
    if (p.id == id) return p.value.get();
  }
  return nullptr;
}

const std::shared_ptr<Material>& Material::DefaultSprite() {
  // One shared instance: a setter called on it affects every holder.
  static const std::shared_ptr<Material> material = std::make_shared<Material>("sprite");
  return material;
}

}  // namespace Engine
