/*
 * Writes a number, fits the label's width to it and places icon and label around x = 0, using a
 * gap measured once. The gap has to be read before SetAmount first changes the rects, so SetAmount
 * measures too, in case it is called before Awake.
 */
#include "game/ui/ScalingLabelBehavior.h"

#include <string>

#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

namespace Brannoch::UI {

void ScalingLabelBehavior::Awake() {
  MeasureSpacing();
}

void ScalingLabelBehavior::MeasureSpacing() {
  if (measured_) return;
  Engine::UI::Text* text = label.Get();
  Engine::UI::Image* image = icon.Get();
  Engine::UI::RectTransform* labelRect = text != nullptr ? text->Rect() : nullptr;
  Engine::UI::RectTransform* iconRect = image != nullptr ? image->Rect() : nullptr;
  if (labelRect == nullptr) return;
  // A missing label rect leaves this unset, so a later call tries again; a missing icon settles
  // the gap at 0.
  measured_ = true;
  if (iconRect == nullptr) return;
  // Edges are taken as centre plus or minus half the width: a label at 30, 40 wide, and an icon at
  // -10, 20 wide, give 10 - 0 = 10.
  spacing_ = (labelRect->AnchoredPosition().x - labelRect->SizeDelta().x / 2.0f) -
             (iconRect->AnchoredPosition().x + iconRect->SizeDelta().x / 2.0f);
}

void ScalingLabelBehavior::SetAmount(int32_t amount) {
  Engine::UI::Text* text = label.Get();
  if (text == nullptr) return;
  MeasureSpacing();
  text->SetText(std::to_string(amount));
  Engine::UI::RectTransform* labelRect = text->Rect();
  if (labelRect == nullptr) return;
  const float l = text->PreferredWidth();
  labelRect->SetSizeDelta({l, labelRect->SizeDelta().y});
  Engine::UI::Image* image = icon.Get();
  Engine::UI::RectTransform* iconRect = image != nullptr ? image->Rect() : nullptr;
  const float i = iconRect != nullptr ? iconRect->SizeDelta().x : 0.0f;
  const float s = iconRect != nullptr ? spacing_ : 0.0f;
  float labelX = 0.0f;
  float iconX = 0.0f;
  switch (aligment) {
    case AligmentType::Left:
      iconX = i / 2.0f;
      labelX = l / 2.0f + i + s;
      break;
    case AligmentType::Center: {
      // Half the pair's full width. With l = 40, i = 20 and s = 10 it is 35: the icon spans -35 to
      // -15 and the label -5 to 35.
      const float d = (l + i + s) / 2.0f;
      labelX = d - l / 2.0f;
      iconX = i / 2.0f - d;
      break;
    }
    case AligmentType::Right:
      labelX = -l / 2.0f;
      iconX = -l - s - i / 2.0f;
      break;
  }
  labelRect->SetAnchoredPosition({labelX, labelRect->AnchoredPosition().y});
  if (iconRect != nullptr) iconRect->SetAnchoredPosition({iconX, iconRect->AnchoredPosition().y});
}

}  // namespace Brannoch::UI
