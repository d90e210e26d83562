#pragma once
// Anything a canvas draws: images and texts. A graphic has a colour, a tint
// that controls (buttons) apply on top without touching the authored colour,
// and says whether pointers hit it. The canvas walks its tree in drawing
// order and asks each graphic for its triangles.
#include "engine/core/Behaviour.h"
#include "engine/core/Fields.h"
#include "engine/ui/UIMesh.h"

namespace Engine::UI {

class RectTransform;

// What the tree above a graphic adds when it is drawn.
struct DrawState {
  float alpha = 1.0f;          // canvas groups multiplied
  const Rect* clip = nullptr;  // world-space clip of the masks above, or none
};

class Graphic : public Behaviour {
 public:
  Color color = Color::White();
  bool raycastTarget = true;

  // Multiplies the colour; controls set it for their looks.
  Color Tint() const { return tint_; }
  void SetTint(Color tint) { tint_ = tint; }
  // colour x tint x group alpha.
  Color FinalColor(float groupAlpha) const;

  RectTransform* Rect() const;
  // Appends this graphic's triangles; nothing when its rect is empty.
  virtual void PopulateMesh(UIMesh& mesh, const DrawState& state) = 0;
  // True when a pointer at `worldPoint` hits it (the rect; texts and fills may refine).
  virtual bool HitTest(Vec2 worldPoint) const;

  void Fields(FieldVisitor& v) override;
  // The UI's drawing lists name enabled graphics only: one that leaves (is
  // disabled or destroyed) makes them stale, so nothing reads it afterwards.
  void OnDisable() override;

 protected:
  Graphic() = default;

 private:
  Color tint_ = Color::White();
};

}  // namespace Engine::UI
