#pragma once
// The base of everything the world draws: sprites, text, lines, trails and
// particles. An enabled renderer on an active object is in the draw list; the
// render system culls it against each camera by Bounds() and asks it to Emit
// quads into the batch.
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Fields.h"
#include "engine/render/Material.h"
#include "engine/render/SpriteBatch.h"

namespace Engine {

class SpriteMask;

class Renderer2D : public Behaviour {
 public:
  int sortingLayer = 0;
  int sortingOrder = 0;
  bool visible = true;        // hidden renderers stay enabled but draw nothing
  std::string material;       // content path of a material file; empty: the default sprite material
  Ref<SpriteMask> mask;       // drawn only inside this mask's rectangle; none: unmasked

  void Fields(FieldVisitor& v) override;
  void OnEnable() override;
  void OnDisable() override;
  void OnDestroy() override;

  // World-space bounds of what it draws this frame (as of the last transform change).
  virtual Rect Bounds() const = 0;
  virtual void Emit(SpriteBatch& batch) = 0;
  // Emits when the bounds touch `view`; renderers that can do both in one pass override it.
  virtual void EmitIfVisible(SpriteBatch& batch, const Rect& view) {
    if (view.Overlaps(Bounds())) Emit(batch);
  }
  // Seen by any enabled camera (false while hidden).
  bool IsVisible() const;

  // The material drawn with: the private instance when one was made, else the shared one.
  const std::shared_ptr<Material>& CurrentMaterial();
  const std::shared_ptr<Material>& SharedMaterial();
  // Draws with `material` from now on (shared with whoever else holds it).
  void SetMaterial(std::shared_ptr<Material> material);
  // This renderer's own copy, made from the current material on first call.
  Material& MaterialInstance();

  // The enabled ones of the current world.
  static const std::vector<Renderer2D*>& All();
  // Layers whose renderers of equal order draw by height (lower on screen in front); the
  // render system sets them from the camera it draws for.
  static void SetYSortedLayers(const std::vector<int>& layers) { ySortedLayers_ = layers; }
  static bool IsYSorted(int layer);

 protected:
  DrawState MakeState(const Texture* texture);

 private:
  std::shared_ptr<Material> shared_;
  std::shared_ptr<Material> current_;
  bool ownInstance_ = false;
  size_t registryIndex_ = SIZE_MAX;
  std::vector<Renderer2D*>* list_ = nullptr;  // its world's list, once enabled
  static std::vector<int> ySortedLayers_;
};

// Material files: {"kind": "Material", "shader": "sprite", "colors": {"_EdgeColor": [1, 0.5, 0.1, 1]},
// "floats": {"_EdgeWidth": 0.08}}. Cached by path; a missing file logs once and gives the default.
std::shared_ptr<Material> LoadMaterial(const std::string& path);
// Reads a material document; problems go to `ctx`.
std::shared_ptr<Material> ReadMaterial(const Json& doc, ReadContext& ctx);
// Lets content checks read material files.
class TypeRegistry;
void RegisterMaterialKind(TypeRegistry& registry);

}  // namespace Engine
