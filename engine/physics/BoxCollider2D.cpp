/*
 * Visits the base collider's fields before the size; SetSize relies on NaN failing >= to make it
 * 0.
 */
#include "engine/physics/BoxCollider2D.h"

#include "engine/core/Fields.h"

namespace Engine {

void BoxCollider2D::Fields(FieldVisitor& v) {
  Collider2D::Fields(v);
  v("size", size);
}

void BoxCollider2D::SetSize(Vec2 s) { size = {s.x >= 0.0f ? s.x : 0.0f, s.y >= 0.0f ? s.y : 0.0f}; }

}  // namespace Engine
