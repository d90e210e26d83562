#pragma once
// Sizes its own rect to what its content asks (LayoutSizesOf): the children
// of a layout group on the same object, or a text or image. Each axis fits
// independently to the min or preferred size, or is left alone. The rect's
// pivot stays put, so a list anchored to the top grows downwards.
//
// A rect placed and sized by a parent layout group must not carry one: the
// group and the fitter would fight over its size.
#include "engine/core/Behaviour.h"
#include "engine/core/Fields.h"
#include "engine/ui/LayoutSizes.h"

namespace Engine::UI {

enum class FitMode { Unconstrained = 0, MinSize = 1, PreferredSize = 2 };

class ContentSizeFitter final : public Behaviour {
  ENGINE_COMPONENT(ContentSizeFitter)

 public:
  FitMode horizontalFit = FitMode::Unconstrained;
  FitMode verticalFit = FitMode::Unconstrained;

  // Sets the rect's size along `axis` (0 = width) when that axis fits.
  void FitAxis(int axis);
  void AddSettings(LayoutSignature& s) const;
  void Fields(FieldVisitor& v) override;

  // Signature of the inputs when this fitter last sized its rect (LayoutPass).
  uint64_t placedSignature = 0;
  bool hasPlaced = false;
};

}  // namespace Engine::UI

template <>
struct Engine::EnumNames<Engine::UI::FitMode> {
  static constexpr std::pair<std::string_view, int> VALUES[] = {
      {"Unconstrained", 0}, {"MinSize", 1}, {"PreferredSize", 2}};
};
