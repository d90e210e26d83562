#pragma once
// How a thing melts away when it dies or is cleared: the "_Disolve" material
// value runs from 0 to 1 over `duration` along `dissolveCurve` while the
// overlay fades to `dissolveColor`. Enemies share one asset of it; props
// embed their own.
#include <string_view>

#include "engine/core/Fields.h"
#include "engine/math/Vector.h"
#include "game/services/easing/EasingCurve.h"

namespace Brannoch {

struct DissolveSettings {
  static constexpr std::string_view KIND = "DissolveSettings";
  float duration = 0.5f;                                 // seconds of game time
  Engine::Color dissolveColor = Engine::Color::Black();  // overlay the sprite fades to
  Easing::EasingCurve dissolveCurve;                     // over normalised time; empty: linear

  float Duration() const { return duration; }
  Engine::Color DissolveColor() const { return dissolveColor; }
  const Easing::EasingCurve& DissolveCurve() const { return dissolveCurve; }

  void Fields(Engine::FieldVisitor& v) {
    v("duration", duration);
    v("dissolveColor", dissolveColor);
    v("dissolveCurve", dissolveCurve);
  }
};

namespace Enemy {
using DissolveSettings = Brannoch::DissolveSettings;
}  // namespace Enemy

}  // namespace Brannoch
