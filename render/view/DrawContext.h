#pragma once
// What every drawer of a space needs: the painter, the view, the evaluator
// slots that sample formulas, the drawing quality, and the records the
// drawing follows: the space being drawn (its grid, axes, numbers and
// background) and the document's options for the texts beside points. The
// records are the document's own, so a field added there reaches the
// drawers without a copy of its own. One context serves one redraw.

#include "render/view/ViewTransform.h"

#include "document/model/DocumentRecords.h"

#include <QFont>
#include <QRectF>

class QPainter;

namespace kurvex {

class EvaluatorContext;

struct DrawContext {
    DrawContext(QPainter& p, const CurrentView& v, EvaluatorContext& e)
        : painter(p), view(v), evaluator(e) {}

    QPainter& painter;
    /// The view with its bounds computed for the picture's pixel size.
    CurrentView view;
    EvaluatorContext& evaluator;
    double sampleStep = 0.5;
    /// The space being drawn: the base reads its plane, grid, axes and
    /// background; backColour1 also fills hollow markers and is the base of
    /// the contrast colour, numberColour colours the texts beside points.
    SpaceRecord space;
    /// The space's numberFont as a font, made once per redraw.
    QFont numberFont;
    /// The document's options for the texts beside points (names,
    /// coordinates, exact forms, decimals).
    DocumentInfo info;
    /// The search bound of exact forms (10, 30, 50), from the settings.
    int restoreTolerance = 30;
    /// The select tool is on: anchored labels show their anchor.
    bool selectMode = false;

    /// The picture in device pixels.
    QRectF PixelRect() const { return {0.0, 0.0, double(view.widthPx), double(view.heightPx)}; }
    QPointF ToPixel(double x, double y) const { return WorldToPixel(view, x, y); }
};

} // namespace kurvex
