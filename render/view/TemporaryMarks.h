#pragma once
// The temporary marks of the analysis windows: markers at computed points
// and curves of computed formulas (derivatives, asymptotes), drawn over the
// picture of a space until its next full redraw. They are not objects of the
// document: the window keeps them beside its cached picture and drops them
// when it draws the space afresh.

#include "render/view/SpaceRenderer.h"

#include <QString>

#include <cstdint>
#include <string>
#include <vector>

class QPainter;

namespace kurvex {

struct TemporaryMark {
    /// Region: the hatching between `formula` and the axis over from..to
    /// (the integral window); Shade: the picture dimmed outside from..to.
    /// Vertex, Segment, Circle: the marks of the geometry window (below).
    enum class Shape { Point, Curve, Region, Shade, Vertex, Segment, Circle };
    Shape shape = Shape::Point;
    std::int32_t colour = 255;
    // A point: a solid marker with projection lines, its name and its
    // coordinates, as a placed point is drawn.
    double x = 0.0;
    double y = 0.0;
    QString name;
    // A curve of a kind text over the visible range of its variable.
    std::string kind = "y=f(x)";
    std::string formula;
    std::string formula2;
    int width = 1;
    double from = 0.0;
    double to = 0.0;
    // A vertex: a small filled red disc outlined in the contrast colour of
    // the background, at (x; y). A segment: an antialiased line from (x; y)
    // to (x2; y2). A circle (an ellipse): centre (x; y), semi-axes x2 along
    // Ox and y2 along Oy. Both whole whatever the view, where a parametric
    // curve would be cut to the t of the visible range.
    double x2 = 0.0;
    double y2 = 0.0;

    static TemporaryMark Point(double x, double y, std::int32_t colour, const QString& name = {});
    static TemporaryMark Vertex(double x, double y);
    static TemporaryMark Segment(double x1, double y1, double x2, double y2, std::int32_t colour, int width);
    static TemporaryMark Circle(double cx, double cy, double rx, double ry, std::int32_t colour, int width);
    static TemporaryMark Curve(std::string kind, std::string formula, std::int32_t colour, int width,
                               std::string formula2 = {});
    static TemporaryMark Region(std::string kind, std::string formula, double from, double to, std::int32_t colour);
    static TemporaryMark Shade(std::string kind, double from, double to);
};

/// Draws marks over a picture of space `space` at `size`, with the working
/// view `view` (its bounds are computed for the size) and the document's
/// options for the texts beside points. Loads evaluator slots 0 and 1.
void DrawTemporaryMarks(const Document& doc, int space, QPainter& painter, QSize size, const CurrentView& view,
                        EvaluatorContext& evaluator, const RenderOptions& options,
                        const std::vector<TemporaryMark>& marks);

} // namespace kurvex
