#pragma once
// A sprite (or a plain colour rect) in a UI rect: stretched, nine-patch sliced
// so that frames keep their corners at any size, or filled part-way for bars
// and cooldowns (horizontal, vertical or radial, by `fillAmount`).
#include <string>

#include "engine/ui/Graphic.h"
#include "engine/ui/UISprite.h"

namespace Engine::UI {

enum class ImageType { Simple = 0, Sliced = 1, Filled = 3 };
enum class FillMethod { Horizontal = 0, Vertical = 1, Radial360 = 4 };

class Image final : public Graphic {
  ENGINE_COMPONENT(Image)

 public:
  std::string sprite;  // content path of the sprite; empty: plain colour
  ImageType type = ImageType::Simple;
  FillMethod fillMethod = FillMethod::Horizontal;
  // Horizontal: 0 left, 1 right. Vertical: 0 bottom, 1 top. Radial: 0 bottom, 1 right, 2 top, 3 left.
  int fillOrigin = 0;
  float fillAmount = 1.0f;  // 0..1
  bool fillClockwise = true;
  bool preserveAspect = false;  // simple and filled: fit the sprite's aspect inside the rect
  float pixelsPerUnitMultiplier = 1.0f;  // sliced: larger values draw thinner borders

  // Sprite swap from a control; empty: the authored sprite.
  void SetOverrideSprite(std::string path) { overrideSprite_ = std::move(path); }
  const std::string& ActiveSprite() const { return overrideSprite_.empty() ? sprite : overrideSprite_; }

  // Layout sizes along `axis` (0 = width): the sprite's own size in canvas
  // units for a simple or filled image, at least its borders when sliced;
  // nothing without a sprite.
  float MinSize(int axis);
  float PreferredSize(int axis);

  void PopulateMesh(UIMesh& mesh, const DrawState& state) override;
  void Fields(FieldVisitor& v) override;

 private:
  // The sprite view last resolved, so a steady frame does no name lookups.
  const UISprite& ResolvedSprite(bool& found);
  std::string overrideSprite_;
  std::string cachedPath_;
  uint32_t cachedGeneration_ = 0;
  UISprite cachedSprite_;
  bool cachedFound_ = false;
};

}  // namespace Engine::UI

template <>
struct Engine::EnumNames<Engine::UI::ImageType> {
  static constexpr std::pair<std::string_view, int> VALUES[] = {{"Simple", 0}, {"Sliced", 1}, {"Filled", 3}};
};
template <>
struct Engine::EnumNames<Engine::UI::FillMethod> {
  static constexpr std::pair<std::string_view, int> VALUES[] = {{"Horizontal", 0}, {"Vertical", 1}, {"Radial360", 4}};
};
