// SPDX-License-Identifier: GPL-3.0-or-later
#include "screens/chance/chance_overlay.h"

#include "screens/common/chart_geometry.h"

namespace corvania::chance_overlay {
namespace {

constexpr int kFromX = 42;  // right of the value axis (x 40, width 3)
constexpr int kToX = 630;   // where the base line ends

}  // namespace

std::optional<int> RowOf(const CountAxis& axis, double count) {
  const double height = (count - axis.lo) * axis.scale;
  if (height < 0 || height > axis.limit) return std::nullopt;
  return bar_chart::kBaseY - static_cast<int>(height);
}

void DrawBand(Dc& dc, const chance::ChanceBand& band, const CountAxis& axis) {
  for (const double edge : {band.Low(), band.High()}) {
    if (const std::optional<int> y = RowOf(axis, edge)) {
      DrawLine(dc, kFromX, *y, kToX, *y, PenStyle::Dot, 1, kColour);
    }
  }
  if (const std::optional<int> y = RowOf(axis, band.expected)) {
    DrawLine(dc, kFromX, *y, kToX, *y, PenStyle::Solid, 1, kColour);
  }
}

std::string AxisNote(const CountAxis& axis) {
  if (axis.lo <= 0) return {};
  return "Axis from " + std::to_string(axis.lo) + ", not 0";
}

}  // namespace corvania::chance_overlay
