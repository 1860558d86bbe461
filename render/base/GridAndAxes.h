#pragma once
// The base of a coordinate space: background, grid (straight lines, or
// circles and rays in the polar kind), axes with arrowheads and symbols, tick
// marks, the numbers along the axes, the frame limit, and the two rulers
// beside the picture. Every loop runs over an integer index bounded by the
// view, so no view, however far from the origin, can stall it.

#include "render/view/DrawContext.h"

#include <QString>

#include <cstdint>

class QPainter;

namespace kurvex {

/// The thickness of a ruler in pixels (285 twips): the horizontal ruler's
/// height, and the vertical ruler's width while its numbers fit.
constexpr int RulerThickness = 19;
/// The most grid lines, circles or numbers one axis draws.
constexpr int MaxGridLines = 5000;

/// The pen style of a line style number 0 to 4 (others: solid).
Qt::PenStyle LineStyleOf(int style);

/// The ruler colours: background &H00FFDBBF&, text &H00FF0000&.
constexpr std::int32_t RulerBackColour = 0xFFDBBF;
constexpr std::int32_t RulerTextColour = 0xFF0000;

/// The width of the vertical ruler beside a picture of the view (its bounds
/// computed): RulerThickness, or more when its widest number needs it, so
/// that no number is cut.
int VerticalRulerWidth(const SpaceRecord& space, const CurrentView& view);

/// Draws the base of the context's space onto the context's picture and,
/// when given, the horizontal ruler (picture width x RulerThickness) and the
/// vertical ruler (VerticalRulerWidth x picture height). The numbers are
/// written in the context's numberFont, the space's numberFont as a font;
/// where they would run into each other only every few main lines carries
/// one, and the axis letters keep their place free of numbers.
void DrawSpace(DrawContext& context, QPainter* horizontalRuler = nullptr,
               QPainter* verticalRuler = nullptr);

} // namespace kurvex
