/*
 * Visits the base collider's fields before the radius; SetRadius relies on NaN failing >= to make
 * it 0.
 */
#include "engine/physics/CircleCollider2D.h"

#include "engine/core/Fields.h"

namespace Engine {

void CircleCollider2D::Fields(FieldVisitor& v) {
  Collider2D::Fields(v);
  v("radius", radius);
}

void CircleCollider2D::SetRadius(float r) { radius = r >= 0.0f ? r : 0.0f; }

}  // namespace Engine
