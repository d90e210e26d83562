#pragma once
// A modifier an ability puts on an enemy while it lasts: a factor on the
// enemy's speed (slow-downs) or on the damage it deals. Projectiles carry a
// list of them that each hit hands to the enemy; the enemy owns how long one
// lasts.
#include <cstdint>
#include <string_view>
#include <utility>

#include "engine/core/Fields.h"

namespace Brannoch {

enum class EffectType : int32_t {
  Speed = 0,
  Damage = 1,
};

class Effect {
 public:
  Effect() = default;
  Effect(EffectType type, float modifier) : type_(type), modifier_(modifier) {}

  EffectType GetEffectType() const { return type_; }
  float Modifier() const { return modifier_; }
  void SetModifier(float modifier) { modifier_ = modifier; }

  void Fields(Engine::FieldVisitor& v) {
    v("type", type_);
    v("modifier", modifier_);
  }

 private:
  EffectType type_ = EffectType::Speed;
  float modifier_ = 1.0f;  // factor on the enemy's speed or damage
};

}  // namespace Brannoch

template <>
struct Engine::EnumNames<Brannoch::EffectType> {
  static constexpr std::pair<std::string_view, int> VALUES[] = {{"Speed", 0}, {"Damage", 1}};
};
