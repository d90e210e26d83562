#pragma once
// Children in cells of one size, filling rows (or columns, by `startAxis`)
// from `startCorner`. `constraint` fixes the number of columns or rows;
// Flexible fits as many cells across as the rect is wide. The block of
// cells is placed inside the padding by `childAlignment`.
#include "engine/ui/LayoutGroup.h"

namespace Engine::UI {

enum class GridCorner { UpperLeft = 0, UpperRight = 1, LowerLeft = 2, LowerRight = 3 };
enum class GridAxis { Horizontal = 0, Vertical = 1 };
enum class GridConstraint { Flexible = 0, FixedColumnCount = 1, FixedRowCount = 2 };

class GridLayoutGroup final : public LayoutGroup {
  ENGINE_COMPONENT(GridLayoutGroup)

 public:
  Vec2 cellSize{100.0f, 100.0f};
  Vec2 spacing{0.0f, 0.0f};
  GridCorner startCorner = GridCorner::UpperLeft;
  GridAxis startAxis = GridAxis::Horizontal;
  GridConstraint constraint = GridConstraint::Flexible;
  int constraintCount = 2;  // below 1 counts as 1

  AxisSizes ContentSizes(int axis) override;
  void ArrangeAxis(int axis) override;
  void AddSettings(LayoutSignature& s) const override;
  void Fields(FieldVisitor& v) override;

  // Columns and rows the children fill at the rect's present size.
  struct Cells {
    int columns = 1;
    int rows = 1;
  };
  Cells CellCounts();

 private:
  int Constraint() const { return constraintCount > 1 ? constraintCount : 1; }
  float Cell(int axis) const { return SaneSize(axis == 0 ? cellSize.x : cellSize.y); }
  float Gap(int axis) const;
  // How many cells fit across `length`, between 1 and `most`.
  int CellsFitting(int axis, float length, int most) const;
};

}  // namespace Engine::UI

template <>
struct Engine::EnumNames<Engine::UI::GridCorner> {
  static constexpr std::pair<std::string_view, int> VALUES[] = {
      {"UpperLeft", 0}, {"UpperRight", 1}, {"LowerLeft", 2}, {"LowerRight", 3}};
};
template <>
struct Engine::EnumNames<Engine::UI::GridAxis> {
  static constexpr std::pair<std::string_view, int> VALUES[] = {{"Horizontal", 0}, {"Vertical", 1}};
};
template <>
struct Engine::EnumNames<Engine::UI::GridConstraint> {
  static constexpr std::pair<std::string_view, int> VALUES[] = {
      {"Flexible", 0}, {"FixedColumnCount", 1}, {"FixedRowCount", 2}};
};
