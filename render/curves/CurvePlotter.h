#pragma once
// The five curve plotters. y=f(x) and x=f(y) adapt their step to the slope
// and lift the pen across jumps and poles; polar and parametric curves take a
// fixed number of steps; data sets are drawn as polylines or through their
// interpolating polynomial. Every plotter samples through an evaluator slot
// (slot 0, the parametric y formula slot 1) and joins valid samples with
// antialiased segments in one opaque pen.

#include "render/view/DrawContext.h"

#include <QPointF>

#include <cstdint>
#include <string_view>
#include <vector>

namespace kurvex {

/// The most samples one curve may take: a plotter never runs unbounded,
/// whatever the view or the range.
constexpr int MaxCurveSamples = 200000;
/// The most samples a polar or parametric curve takes at any quality.
constexpr int MaxFixedSteps = 100000;

/// True when the lower-cased text contains "sin", "cos", "tan", "cot" or "sec"
/// anywhere (so also inside "asin" or "cosh").
bool IsTrigonometric(std::string_view translated);

/// y = f(x) for x over from..to (clipped to the visible x range).
void PlotYofX(DrawContext& context, std::string_view formula, std::int32_t colour, double from,
              double to, int width);
/// x = f(y) for y over from..to (clipped to the visible y range).
void PlotXofY(DrawContext& context, std::string_view formula, std::int32_t colour, double from,
              double to, int width);
/// r = f(t) for the angle t over from..to; an empty range draws nothing.
void PlotPolar(DrawContext& context, std::string_view formula, std::int32_t colour, double from,
               double to, int width);
/// (x(t), y(t)) for t over from..to; an empty range draws nothing.
void PlotParametric(DrawContext& context, std::string_view formulaX, std::string_view formulaY,
                    std::int32_t colour, double from, double to, int width);

/// The points of a data text "x1_y1_x2_y2_...": floor(count / 2) of them; an
/// odd last number is ignored.
std::vector<QPointF> ParseDataPoints(std::string_view data);

/// A data set: join 0 polyline, 1 closed polyline, 2 interpolated as y=f(x),
/// 3 as x=f(y); then a marker at every point. Returns false when an
/// interpolation was asked for and failed: the polyline was drawn instead and
/// the caller stores join 0.
bool PlotData(DrawContext& context, std::string_view data, std::int32_t colour, double from,
              double to, int width, int join);

} // namespace kurvex
