/*
 * Keeps enabled renderers in their world's list and turns each one's settings into the DrawState
 * its quads are batched under. Materials resolve lazily in two steps: SharedMaterial loads through
 * the path cache, and CurrentMaterial starts from that until SetMaterial or MaterialInstance
 * replaces it. Material files are read leniently, so a bad entry is reported and skipped while the
 * rest still loads.
 */
#include "engine/render/Renderer2D.h"

#include <unordered_map>

#include "engine/content/AssetStore.h"
#include "engine/content/TypeRegistry.h"
#include "engine/core/Fields.h"
#include "engine/core/JsonMembers.h"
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
  // Resolved on first use and then held, so the path is not looked up again for every draw.
  if (!shared_) shared_ = material.empty() ? Material::DefaultSprite() : LoadMaterial(material);
  return shared_;
}

const std::shared_ptr<Material>& Renderer2D::CurrentMaterial() {
  if (!current_) current_ = SharedMaterial();
  return current_;
}

void Renderer2D::SetMaterial(std::shared_ptr<Material> m) {
  // Null goes back to the shared material. Clearing ownInstance_ matters: without it the next
  // MaterialInstance would hand out the shared object, and edits would reach every other renderer
  // using it.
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

// The state borrows the material by raw pointer, so the renderer must keep that material alive
// until the batch has been drawn.
DrawState Renderer2D::MakeState(const Texture* texture) {
  const Material& m = *CurrentMaterial();
  DrawState s;
  s.material = &m;
  s.texture = texture;
  s.layer = sortingLayer;
  s.order = sortingOrder;
  s.overlay = m.Overlay();
  s.disolve = m.Disolve();
  // Steady per-object variation from the object's index: index 100 gives 100 % 97 = 3, then 3 *
  // 0.173 = 0.519. The largest value is 96 * 0.173 = 16.608.
  s.seed = static_cast<float>(GetObjectId().index % 97u) * 0.173f;
  // The transform is read only for y-sorted layers; elsewhere the height plays no part in the
  // order.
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

std::shared_ptr<Material> ReadMaterial(const Json& doc, ReadContext& ctx) {
  std::string shader = "sprite";
  ReadStringMember(doc, "shader", shader, ctx);
  auto m = std::make_shared<Material>(shader);
  if (const Json* colors = FindMember(doc, "colors")) {
    ctx.Push("colors");
    if (!colors->is_object()) ctx.Problem("\"colors\" must be an object of name: [r, g, b, a]");
    // The loop tests is_object again because a problem report does not stop the read; a block of
    // the wrong type simply sets nothing.
    for (auto it = colors->begin(); colors->is_object() && it != colors->end(); ++it) {
      const Json& value = it.value();
      float rgba[4] = {0, 0, 0, 0};
      bool ok = value.is_array() && value.size() == 4;
      for (size_t i = 0; ok && i < 4; ++i) ok = Detail::ToFloat(value[i], rgba[i]);
      if (ok) {
        m->SetColor(it.key(), {rgba[0], rgba[1], rgba[2], rgba[3]});
      } else {
        // The key is pushed only around the report, and each Push needs its Pop, or later problems
        // would be reported under the wrong entry.
        ctx.Push(it.key());
        ctx.Problem("a colour must be [r, g, b, a], got " + JsonTypeName(value));
        ctx.Pop();
      }
    }
    ctx.Pop();
  }
  if (const Json* floats = FindMember(doc, "floats")) {
    ctx.Push("floats");
    if (!floats->is_object()) ctx.Problem("\"floats\" must be an object of name: number");
    for (auto it = floats->begin(); floats->is_object() && it != floats->end(); ++it) {
      float value = 0.0f;
      if (Detail::ToFloat(it.value(), value)) {
        m->SetFloat(it.key(), value);
      } else {
        ctx.Push(it.key());
        ctx.Problem("expected a number, got " + JsonTypeName(it.value()));
        ctx.Pop();
      }
    }
    ctx.Pop();
  }
  return m;
}

void RegisterMaterialKind(TypeRegistry& registry) {
  registry.RegisterAssetKind(
      {.name = "Material",
       .load = [](const Json& file, ReadContext& ctx) -> std::shared_ptr<void> { return ReadMaterial(file, ctx); },
       .owner = std::string(QualifiedTypeName<Material>())});
}

std::shared_ptr<Material> LoadMaterial(const std::string& path) {
  static std::unordered_map<std::string, std::shared_ptr<Material>> cache;
  if (const auto it = cache.find(path); it != cache.end()) return it->second;
  std::shared_ptr<Material> m = Material::DefaultSprite();
  World* world = World::Current();
  std::optional<Json> doc = world != nullptr ? world->Assets().ReadJson(path) : std::nullopt;
  if (!doc || !IsKind(*doc, "Material")) {
    Log::Write(LogLevel::Warning, "render.material_missing", "material '" + path + "' is missing or not a Material; using the default");
  } else {
    // A document exists only when there was a world to read it from, so `world` cannot be null
    // here.
    ReadContext ctx(path, &world->Assets(), nullptr);
    m = ReadMaterial(*doc, ctx);
  }
  // The default is cached after a failure too, which is why a bad path warns only once. Everyone
  // asking for this path gets the same object.
  cache[path] = m;
  return m;
}

}  // namespace Engine
