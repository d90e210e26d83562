/*
 * Lays children out in cells of equal size, one axis at a time. ContentSizes turns the child count
 * and the constraint into minimum and preferred lengths; CellCounts settles columns and rows for
 * the rect's present size, and ArrangeAxis turns each child's index into a position. A Flexible
 * grid derives its height from the width the rect already has, so the width must be settled before
 * the vertical axis is measured.
 */
#include "engine/ui/GridLayoutGroup.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Fields.h"
#include "engine/ui/RectTransform.h"

namespace Engine::UI {

void GridLayoutGroup::Fields(FieldVisitor& v) {
  FieldsOfGroup(v);
  v("cellSize", cellSize);
  v("spacing", spacing);
  v("startCorner", startCorner);
  v("startAxis", startAxis);
  v("constraint", constraint);
  v("constraintCount", constraintCount);
}

void GridLayoutGroup::AddSettings(LayoutSignature& s) const {
  LayoutGroup::AddSettings(s);
  s.Add(cellSize);
  s.Add(spacing);
  s.Add(static_cast<int>(startCorner));
  s.Add(static_cast<int>(startAxis));
  s.Add(static_cast<int>(constraint));
  s.Add(constraintCount);
}

float GridLayoutGroup::Gap(int axis) const {
  const float g = axis == 0 ? spacing.x : spacing.y;
  // A NaN or infinite gap would spread into every position, so it counts as 0. Negative gaps stay
  // and pull the cells together.
  return std::isfinite(g) ? g : 0.0f;
}

namespace {
int CeilDiv(int a, int b) {
  // Rounds up: 7 children in lines of 3 need 3 lines. `b` must be at least 1, which Constraint and
  // CellsFitting ensure.
  return (a + b - 1) / b;
}
}  // namespace

int GridLayoutGroup::CellsFitting(int axis, float length, int most) const {
  const float step = Cell(axis) + Gap(axis);
  // A negative gap can cancel the whole cell; then any number fits, and the division below is
  // avoided.
  if (step <= 0.0f) return most;
  // One gap is added because n cells have only n - 1 gaps: without padding, length 320 with cells
  // of 100 and gaps of 10 gives 330 / 110 = 3. The small extra keeps rounding from losing an exact
  // fit.
  const float fit = std::floor((length - PaddingAlong(axis) + Gap(axis) + 0.001f) / step);
  // Compared as floats first: a huge rect must not overflow the cast.
  if (!(fit >= 1.0f)) return 1;
  return fit >= static_cast<float>(most) ? most : static_cast<int>(fit);
}

AxisSizes GridLayoutGroup::ContentSizes(int axis) {
  const int n = static_cast<int>(LayoutChildren().size());
  int minCells = 1, preferredCells = 1;
  if (axis == 0) {
    if (constraint == GridConstraint::FixedColumnCount) {
      minCells = preferredCells = Constraint();
    } else if (constraint == GridConstraint::FixedRowCount) {
      minCells = preferredCells = std::max(1, CeilDiv(n, Constraint()));
    } else {
      // Prefers a nearly square block: 7 children ask for 3 columns, while the minimum stays at 1.
      preferredCells = std::max(1, static_cast<int>(std::ceil(std::sqrt(static_cast<float>(n)))));
    }
  } else {
    if (constraint == GridConstraint::FixedColumnCount) {
      minCells = std::max(1, CeilDiv(n, Constraint()));
    } else if (constraint == GridConstraint::FixedRowCount) {
      minCells = Constraint();
    } else {
      RectTransform* own = OwnRect();
      const int across = CellsFitting(0, own != nullptr ? own->Size().x : 0.0f, std::max(n, 1));
      minCells = std::max(1, CeilDiv(n, across));
    }
    preferredCells = minCells;
  }
  auto length = [&](int cells) {
    // The last cell has no gap after it, so one is taken off: 3 cells of 100 with gaps of 10 give
    // 320.
    return PaddingAlong(axis) + (Cell(axis) + Gap(axis)) * static_cast<float>(cells) - Gap(axis);
  };
  AxisSizes s;
  s.min = std::max(0.0f, length(minCells));
  s.preferred = std::max(s.min, length(preferredCells));
  return s;
}

GridLayoutGroup::Cells GridLayoutGroup::CellCounts() {
  const int n = static_cast<int>(LayoutChildren().size());
  RectTransform* own = OwnRect();
  const Vec2 size = own != nullptr ? own->Size() : Vec2{};
  const int most = std::max(n, 1);
  int x = 1, y = 1;
  if (constraint == GridConstraint::FixedColumnCount) {
    x = Constraint();
    y = std::max(1, CeilDiv(n, x));
  } else if (constraint == GridConstraint::FixedRowCount) {
    y = Constraint();
    x = std::max(1, CeilDiv(n, y));
  } else {
    x = CellsFitting(0, size.x, most);
    y = CellsFitting(1, size.y, most);
  }
  Cells cells;
  if (startAxis == GridAxis::Horizontal) {
    // Lines no child fills are dropped, so alignment works on the cells in use: 5 fixed columns
    // with 3 children become 3 columns and 1 row.
    cells.columns = std::clamp(x, 1, most);
    cells.rows = std::clamp(y, 1, std::max(1, CeilDiv(n, x)));
  } else {
    cells.rows = std::clamp(y, 1, most);
    cells.columns = std::clamp(x, 1, std::max(1, CeilDiv(n, y)));
  }
  return cells;
}

void GridLayoutGroup::ArrangeAxis(int axis) {
  const Cells cells = CellCounts();
  const auto& children = LayoutChildren();
  const int count = axis == 0 ? cells.columns : cells.rows;
  const float block = Cell(axis) * static_cast<float>(count) + Gap(axis) * static_cast<float>(count - 1);
  const float start = StartOffset(axis, block);
  const int corner = static_cast<int>(startCorner);
  // Odd corners are on the right and values from 2 up are the lower ones, so LowerRight (3) flips
  // both axes.
  const bool flipped = axis == 0 ? corner % 2 == 1 : corner / 2 == 1;
  const int perLine = startAxis == GridAxis::Horizontal ? cells.columns : cells.rows;
  const bool alongLine = (startAxis == GridAxis::Horizontal) == (axis == 0);
  for (size_t i = 0; i < children.size(); ++i) {
    const int k = static_cast<int>(i);
    // With 3 columns filled row by row, child 4 gets column 4 % 3 = 1 and row 4 / 3 = 1.
    int index = alongLine ? k % perLine : k / perLine;
    // Counts from the far side: of 3 columns, index 0 becomes 2.
    if (flipped) index = count - 1 - index;
    SetChildAlongAxis(*children[i], axis, start + (Cell(axis) + Gap(axis)) * static_cast<float>(index), Cell(axis));
  }
}

}  // namespace Engine::UI
