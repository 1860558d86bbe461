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
    enum class Shape { Point, Curve };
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

    static TemporaryMark Point(double x, double y, std::int32_t colour, const QString& name = {});
    static TemporaryMark Curve(std::string kind, std::string formula, std::int32_t colour, int width,
                               std::string formula2 = {});
};

/// Draws marks over a picture of space `space` at `size`, with the working
/// view `view` (its bounds are computed for the size) and the document's
/// options for the texts beside points. Loads evaluator slots 0 and 1.
void DrawTemporaryMarks(const Document& doc, int space, QPainter& painter, QSize size, const CurrentView& view,
                        EvaluatorContext& evaluator, const RenderOptions& options,
                        const std::vector<TemporaryMark>& marks);

} // namespace kurvex
