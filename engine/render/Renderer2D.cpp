#include "engine/render/Renderer2D.h"

#include <unordered_map>

#include "engine/content/AssetStore.h"
#include "engine/content/TypeRegistry.h"
#include "engine/core/Fields.h"
#include "engine/log/Log.h"
#include "engine/render/Camera.h"
#include "engine/render/SpriteMask.h"
#include "engine/scene/World.h"
#include "engine/scene/WorldComponents.h"

namespace Engine {

const std::vector<Renderer2D*>& Renderer2D::All() { return WorldComponents<Renderer2D>::OfCurrentWorld(); }
std::vector<int> Renderer2D::ySortedLayers_;

bool Renderer2D::IsYSorted(int layer) {
  for (const int l : ySortedLayers_) {
    if (l == layer) return true;
  }
  return false;
}

void Renderer2D::Fields(FieldVisitor& v) {
  v("sortingLayer", sortingLayer);
  v("sortingOrder", sortingOrder);
  v("visible", visible);
  v("material", material);
  v("mask", mask);
}

void Renderer2D::OnEnable() {
  WorldComponents<Renderer2D>::Add(*this, list_, registryIndex_);
}

void Renderer2D::OnDisable() {
  WorldComponents<Renderer2D>::Remove(*this, list_, registryIndex_, [](Renderer2D& m) -> size_t& { return m.registryIndex_; });
}

void Renderer2D::OnDestroy() { OnDisable(); }

bool Renderer2D::IsVisible() const { return visible && Camera::IsVisibleByAny(Bounds()); }

const std::shared_ptr<Material>& Renderer2D::SharedMaterial() {
  if (!shared_) shared_ = material.empty() ? Material::DefaultSprite() : LoadMaterial(material);
  return shared_;
}

const std::shared_ptr<Material>& Renderer2D::CurrentMaterial() {
  if (!current_) current_ = SharedMaterial();
  return current_;
}

void Renderer2D::SetMaterial(std::shared_ptr<Material> m) {
  current_ = m ? std::move(m) : SharedMaterial();
  ownInstance_ = false;
}

Material& Renderer2D::MaterialInstance() {
  if (!ownInstance_) {
    current_ = std::make_shared<Material>(*CurrentMaterial());
    ownInstance_ = true;
  }
  return *current_;
}

DrawState Renderer2D::MakeState(const Texture* texture) {
  const Material& m = *CurrentMaterial();
  DrawState s;
  s.material = &m;
  s.texture = texture;
  s.layer = sortingLayer;
  s.order = sortingOrder;
  s.overlay = m.Overlay();
  s.disolve = m.Disolve();
  s.seed = static_cast<float>(GetObjectId().index % 97u) * 0.173f;
  if (!ySortedLayers_.empty() && IsYSorted(sortingLayer)) {
    s.sortByY = true;
    s.sortY = GetTransform().Position().y;
  }
  if (const SpriteMask* clip = mask.Get()) {
    s.masked = true;
    s.maskRect = clip->WorldRect();
  }
  return s;
}

std::shared_ptr<Material> ReadMaterial(const Json& doc, ReadContext* ctx) {
  auto m = std::make_shared<Material>(doc.value("shader", std::string("sprite")));
  static const Json EMPTY = Json::object();
  auto problem = [&](const std::string& text) {
    if (ctx != nullptr) ctx->Problem(text);
  };
  if (const auto c = doc.find("colors"); c != doc.end()) {
    if (!c->is_object()) problem("\"colors\" must be an object of name: [r, g, b, a]");
    for (const auto& [name, value] : (c->is_object() ? *c : EMPTY).items()) {
      if (value.is_array() && value.size() == 4 && value[0].is_number() && value[1].is_number() &&
          value[2].is_number() && value[3].is_number()) {
        m->SetColor(name, {value[0].get<float>(), value[1].get<float>(), value[2].get<float>(), value[3].get<float>()});
      } else {
        problem("colour '" + name + "' must be [r, g, b, a]");
      }
    }
  }
  if (const auto f = doc.find("floats"); f != doc.end()) {
    if (!f->is_object()) problem("\"floats\" must be an object of name: number");
    for (const auto& [name, value] : (f->is_object() ? *f : EMPTY).items()) {
      if (value.is_number()) {
        m->SetFloat(name, value.get<float>());
      } else {
        problem("float '" + name + "' must be a number");
      }
    }
  }
  return m;
}

void RegisterMaterialKind(TypeRegistry& registry) {
  registry.RegisterAssetKind(
      {.name = "Material",
       .load = [](const Json& file, ReadContext& ctx) -> std::shared_ptr<void> { return ReadMaterial(file, &ctx); },
       .owner = std::string(QualifiedTypeName<Material>())});
}

std::shared_ptr<Material> LoadMaterial(const std::string& path) {
  static std::unordered_map<std::string, std::shared_ptr<Material>> cache;
  if (const auto it = cache.find(path); it != cache.end()) return it->second;
  std::shared_ptr<Material> m = Material::DefaultSprite();
  World* world = World::Current();
  std::optional<Json> doc = world != nullptr ? world->Assets().ReadJson(path) : std::nullopt;
  if (!doc || !doc->is_object() || doc->value("kind", std::string()) != "Material") {
    Log::Write(LogLevel::Warning, "render.material_missing", "material '" + path + "' is missing or not a Material; using the default");
  } else {
    m = ReadMaterial(*doc, nullptr);
  }
  cache[path] = m;
  return m;
}

}  // namespace Engine
