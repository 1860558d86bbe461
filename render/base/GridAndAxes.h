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

/// The thickness of a ruler in pixels (285 twips).
constexpr int RulerThickness = 19;
/// The most grid lines, circles or numbers one axis draws.
constexpr int MaxGridLines = 5000;

/// The drawing fields of a space that the base reads.
struct PlaneLook {
    int backgroundKind = 0;
    std::int32_t backColour2 = 255;
    bool showPlane = true;
    int planeKind = 0;                  ///< 0 Cartesian, 1 polar, 2 axes fixed at the lower-left corner
    bool showGrid = true;
    bool detailedGrid = false;
    int mainGridStyle = 0;              ///< 0 solid, 1 dash, 2 dot, 3 dash-dot, 4 dash-dot-dot
    int minorGridStyle = 0;
    std::int32_t mainGridColour = 12632256;
    std::int32_t minorGridColour = 14737632;
    QString xAxisSymbol = QStringLiteral("x");
    QString yAxisSymbol = QStringLiteral("y");
    int axisWidth = 1;
    int axisStyle = 0;
    std::int32_t axisColour = 0;
    bool showAxisUnits = true;
    int xUnitKind = 0;                  ///< 0 plain, 1 multiples of pi, 2 multiples of e
    int yUnitKind = 0;
    bool limitFrame = false;
    double frameTop = 5;
    double frameBottom = -5;
    double frameLeft = -5;
    double frameRight = 5;
};

/// The pen style of a line style number 0 to 4 (others: solid).
Qt::PenStyle LineStyleOf(int style);

/// The ruler colours: background &H00FFDBBF&, text &H00FF0000&.
constexpr std::int32_t RulerBackColour = 0xFFDBBF;
constexpr std::int32_t RulerTextColour = 0xFF0000;

/// Draws the base onto the context's picture and, when given, the horizontal
/// ruler (picture width x RulerThickness) and the vertical ruler
/// (RulerThickness x picture height). The context's backColour1,
/// numberFont and numberColour are the space's.
void DrawSpace(DrawContext& context, const PlaneLook& look, QPainter* horizontalRuler = nullptr,
               QPainter* verticalRuler = nullptr);

} // namespace kurvex
