/*
 * Recomputes a rect's size delta from the one captured at Awake, so a cap applied on a small
 * screen never accumulates.
 */
#include "engine/ui/SizeLimit.h"
#include "engine/ui/Lookup.h"

#include <algorithm>

#include "engine/core/Fields.h"
#include "engine/core/GameObject.h"
#include "engine/ui/RectTransform.h"

namespace Engine::UI {

void SizeLimit::Fields(FieldVisitor& v) { v("maxSize", maxSize); }

void SizeLimit::Awake() {
  if (RectTransform* rect = Find<RectTransform>(GetGameObject())) {
    authoredDelta_ = rect->SizeDelta();
    captured_ = true;
  }
}

void SizeLimit::Apply() {
  RectTransform* rect = Find<RectTransform>(GetGameObject());
  if (rect == nullptr) return;
  if (!captured_) Awake();
  RectTransform* parent = rect->ParentRect();
  const Vec2 parentSize = parent != nullptr ? parent->Size() : Vec2{};
  const Vec2 span{(rect->AnchorMax().x - rect->AnchorMin().x) * parentSize.x,
                  (rect->AnchorMax().y - rect->AnchorMin().y) * parentSize.y};
  Vec2 delta = authoredDelta_;
  // Size is anchor span plus delta: with a span of 1920, a delta of -40 and a limit of 800,
  // min(-40, -1120) gives exactly 800.
  if (maxSize.x > 0.0f) delta.x = std::min(delta.x, maxSize.x - span.x);
  if (maxSize.y > 0.0f) delta.y = std::min(delta.y, maxSize.y - span.y);
  rect->SetSizeDelta(delta);
}

}  // namespace Engine::UI
