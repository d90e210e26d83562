#pragma once
// What one wave changes about the enemies it spawns: their contact damage,
// HP, speed, drops, and whether they may be moved ahead of a hero who left
// them behind. The enemy keeps a pointer to its wave's override while alive.
#include <vector>

#include "engine/core/Fields.h"
#include "game/enemies/EnemyDropData.h"

namespace Brannoch {

struct WaveOverride {
  bool useDamageOverride = false;
  float damageOverride = 0.0f;  // replaces the base contact damage; the stage multiplier still applies
  bool useHPOverride = false;
  float hpOverride = 0.0f;  // replaces the maximum HP outright (no stage multiplier)
  bool useSpeedOverride = false;
  float speedOverride = 0.0f;  // world units per second
  bool useDropOverride = false;
  std::vector<EnemyDropData> dropOverride;  // replaces the whole drop table
  bool disableOffscreenTeleport = false;

  float ApplyDamageOverride(float damage) const { return useDamageOverride ? damageOverride : damage; }
  float ApplyHPOverride(float hp) const { return useHPOverride ? hpOverride : hp; }
  float ApplySpeedOverride(float speed) const { return useSpeedOverride ? speedOverride : speed; }
  const std::vector<EnemyDropData>& ApplyDropOverride(const std::vector<EnemyDropData>& drop) const {
    return useDropOverride ? dropOverride : drop;
  }
  bool DisableOffscreenTeleport() const { return disableOffscreenTeleport; }

  void Fields(Engine::FieldVisitor& v) {
    v("useDamageOverride", useDamageOverride);
    v("damageOverride", damageOverride);
    v("useHPOverride", useHPOverride);
    v("hpOverride", hpOverride);
    v("useSpeedOverride", useSpeedOverride);
    v("speedOverride", speedOverride);
    v("useDropOverride", useDropOverride);
    v("dropOverride", dropOverride);
    v("disableOffscreenTeleport", disableOffscreenTeleport);
  }
};

}  // namespace Brannoch
