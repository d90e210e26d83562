/*
 * Hands every physics setting to a visitor under its file key; renaming a key here means settings
 * files using the old one no longer match.
 */
#include "engine/physics/PhysicsSettings2D.h"

namespace Engine {

void PhysicsSettings2D::Fields(FieldVisitor& v) {
  v("cellSize", cellSize);
  v("layers", layers);
  v("collisions", collisions);
  v("separatedLayers", separatedLayers);
  v("separationStrength", separationStrength);
  v("separationRadiusScale", separationRadiusScale);
  v("separationMaxPush", separationMaxPush);
  v("separationMaxNeighbours", separationMaxNeighbours);
  v("separationMaxCandidates", separationMaxCandidates);
}

}  // namespace Engine
