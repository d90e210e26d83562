#pragma once
// The physics settings file (content/data/physics.json): layer names, which
// layers meet, which layers keep their crowd apart, and the grid cell size.
//
//   {"kind": "PhysicsSettings2D", "cellSize": 1.0,
//    "layers": ["Default", "", "", "", "", "", "Player", "Enemy"],
//    "collisions": [{"a": "Player", "b": "Enemy"}],
//    "separatedLayers": ["Enemy"]}
//
// With no "collisions" entry every layer meets every layer; with entries only
// the listed pairs meet. A name may also be a layer number ("7").
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Fields.h"

namespace Engine {

struct LayerPairDef {
  std::string a;
  std::string b;
  void Fields(FieldVisitor& v) {
    v("a", a);
    v("b", b);
  }
};

struct PhysicsSettings2D {
  static constexpr std::string_view KIND = "PhysicsSettings2D";
  float cellSize = 1.0f;                    // world units; about two enemy diameters works well
  std::vector<std::string> layers;          // name of layer i; "" for unused
  std::vector<LayerPairDef> collisions;     // pairs of layers whose colliders meet
  std::vector<std::string> separatedLayers; // layers whose members push each other apart
  float separationStrength = 0.5f;          // share of an overlap removed per step, 0..1
  float separationRadiusScale = 1.0f;       // separation radius / collider radius
  float separationMaxPush = 0.05f;          // world units per step
  int separationMaxNeighbours = 6;          // neighbours pushed per collider per step
  int separationMaxCandidates = 16;         // neighbours looked at per collider per step

  void Fields(FieldVisitor& v);
};

}  // namespace Engine
