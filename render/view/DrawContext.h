#pragma once
// What every drawer of a space needs: the painter, the view, the evaluator
// slots that sample formulas, the drawing quality, and the few space and
// document options that points and labels read. One context serves one redraw.

#include "render/view/ViewTransform.h"

#include <QFont>
#include <QRectF>

#include <algorithm>
#include <cmath>
#include <cstdint>

class QPainter;

namespace kurvex {

class EvaluatorContext;

/// The document options that decide the texts beside points.
struct PointTextOptions {
    bool showPointNames = true;
    bool fillPointLabels = false;
    bool showPointCoordinates = true;
    bool showAxisCoordinates = true;
    bool restoreExact = false;
    int decimals = 2;                 ///< 0 to 6
    bool showNodeCoordinates = false;
    int restoreTolerance = 30;        ///< the search bound of exact forms (10, 30, 50)
};

/// The sampling factor of a drawing quality (1 to 3, clamped): 0.125, 0.5, 2.
inline double SampleStepOf(int drawQuality)
{
    const int q = std::clamp(drawQuality, 1, 3);
    return std::ldexp(1.0, 2 * q - 5);
}

struct DrawContext {
    DrawContext(QPainter& p, const CurrentView& v, EvaluatorContext& e)
        : painter(p), view(v), evaluator(e) {}

    QPainter& painter;
    /// The view with its bounds computed for the picture's pixel size.
    CurrentView view;
    EvaluatorContext& evaluator;
    double sampleStep = 0.5;
    /// The space's first background colour: fill of hollow markers, base of the contrast colour.
    std::int32_t backColour1 = 0xFFFFFF;
    QFont numberFont;
    std::int32_t numberColour = 0;
    PointTextOptions points;
    /// The select tool is on: anchored labels show their anchor.
    bool selectMode = false;

    /// The picture in device pixels.
    QRectF PixelRect() const { return {0.0, 0.0, double(view.widthPx), double(view.heightPx)}; }
    QPointF ToPixel(double x, double y) const { return WorldToPixel(view, x, y); }
};

} // namespace kurvex
