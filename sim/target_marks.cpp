// TargetMarks: where a glowing cell's symbol sits, from its position, heading, shape and scale.
#include "sim/target_marks.h"

#include <algorithm>
#include <cmath>

namespace {

constexpr double bodyRadius = 3.76;  // world units at scale 1: the cytoplasm's disc (0.47 of its 8-unit quad)
constexpr double pi = 3.14159265358979323846;
constexpr double markDirection = 45.0;  // degrees: towards the upper right, clear of the selector's pointers

}  // namespace

bool TargetMarks::markOf(const Cell& cell, Mark& mark) {
    if (!cell.matchesTargetA && !cell.matchesTargetB) return false;
    mark.target = cell.matchesTargetB ? 1 : 0;
    // The body is an ellipse with semi-axes a (local x) and b = a * shape (local y),
    // turned by the heading; its radius in the mark's direction, seen from the cell.
    const double scale = std::fabs(static_cast<double>(cell.scale));
    const double a = bodyRadius * scale;
    const double b = a * std::fabs(static_cast<double>(cell.shape));
    const double local = (markDirection - static_cast<double>(cell.heading)) * pi / 180.0;
    const double across = b * std::cos(local);
    const double up = a * std::sin(local);
    const double norm = std::sqrt(across * across + up * up);
    const double edge = norm > 0.0 ? a * b / norm : 0.0;
    // The symbol's near side just touches the body's edge.
    const double reach = edge + 0.8 * (symbolRadius + outline);
    const double direction = markDirection * pi / 180.0;
    mark.x = static_cast<float>(cell.x + reach * std::cos(direction));
    mark.y = static_cast<float>(cell.y + reach * std::sin(direction));
    mark.alpha = static_cast<float>(std::clamp(scale, 0.0, 1.0));
    return true;
}
