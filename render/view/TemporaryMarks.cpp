// Temporary marks drawn over a space's picture.

#include "render/view/TemporaryMarks.h"

#include "render/curves/CurvePlotter.h"
#include "render/objects/FontChoice.h"
#include "render/objects/ObjectPainter.h"

#include "engine/formula/EvaluatorContext.h"

#include "render/view/Argb.h"
#include "render/view/ViewTransform.h"

#include <QPainter>

#include <cmath>

namespace kurvex {

// Fields a factory does not set keep their defaults; for a point, the width, the second corner and
// the formulas are unused.
TemporaryMark TemporaryMark::Point(double x, double y, std::int32_t colour, const QString& name)
{
    TemporaryMark m;
    m.shape = Shape::Point;
    m.x = x;
    m.y = y;
    m.colour = colour;
    m.name = name;
    return m;
}

TemporaryMark TemporaryMark::Vertex(double x, double y)
{
    TemporaryMark m;
    m.shape = Shape::Vertex;
    m.x = x;
    m.y = y;
    // 255 is red in document colours. The drawing below does not read this field: it always fills
    // a vertex red.
    m.colour = 255;
    return m;
}

// A segment keeps its start in x, y and its end in x2, y2, all in world units.
TemporaryMark TemporaryMark::Segment(double x1, double y1, double x2, double y2, std::int32_t colour, int width)
{
    TemporaryMark m;
    m.shape = Shape::Segment;
    m.x = x1;
    m.y = y1;
    m.x2 = x2;
    m.y2 = y2;
    m.colour = colour;
    m.width = width;
    return m;
}

TemporaryMark TemporaryMark::Circle(double cx, double cy, double rx, double ry, std::int32_t colour, int width)
{
    // A circle reuses the segment fields: x, y is the centre and x2, y2 holds the radii in world
    // units, not a second point.
    TemporaryMark m = Segment(cx, cy, rx, ry, colour, width);
    m.shape = Shape::Circle;
    return m;
}

// The kind string alone chooses the plotter when the marks are drawn; formula2 is read only by the
// "Thamso" kind.
TemporaryMark TemporaryMark::Curve(std::string kind, std::string formula, std::int32_t colour, int width,
                                   std::string formula2)
{
    TemporaryMark m;
    m.shape = Shape::Curve;
    m.kind = std::move(kind);
    m.formula = std::move(formula);
    m.formula2 = std::move(formula2);
    m.colour = colour;
    m.width = width;
    return m;
}

// A region mark is drawn as a flat region between its formula and "0" over from..to.
TemporaryMark TemporaryMark::Region(std::string kind, std::string formula, double from, double to,
                                    std::int32_t colour)
{
    TemporaryMark m;
    m.shape = Shape::Region;
    m.kind = std::move(kind);
    m.formula = std::move(formula);
    m.from = from;
    m.to = to;
    m.colour = colour;
    return m;
}

// A shade keeps only its kind and range; its colour is left at the default.
TemporaryMark TemporaryMark::Shade(std::string kind, double from, double to)
{
    TemporaryMark m;
    m.shape = Shape::Shade;
    m.kind = std::move(kind);
    m.from = from;
    m.to = to;
    return m;
}

void DrawTemporaryMarks(const Document& doc, int space, QPainter& painter, QSize size, const CurrentView& view,
                        EvaluatorContext& evaluator, const RenderOptions& options,
                        const std::vector<TemporaryMark>& marks)
{
    // Nothing is drawn for an invalid space, an empty size or an empty list of marks.
    if (!doc.spaces.Valid(space) || size.width() < 1 || size.height() < 1 || marks.empty())
        return;
    const SpaceRecord& record = doc.spaces[space];
    // The caller's view is copied, and the bounds are computed for this size on the copy only.
    CurrentView working = view;
    ComputeViewBounds(working, size.width(), size.height());
    // The document's parameters are loaded so that the mark formulas see their current values.
    ParameterList parameters;
    for (const ParameterRecord& p : doc.parameters)
        parameters.push_back({p.symbol.toStdString(), p.value});
    evaluator.parameters = parameters;

    DrawContext context(painter, working, evaluator);
    context.sampleStep = SampleStepOf(options.settings.drawQuality);
    context.space = record;
    context.numberFont = MakeFont(record.numberFont.name, record.numberFont.size, record.numberFont.bold,
                                  record.numberFont.italic, record.numberFont.underline,
                                  record.numberFont.strikethrough);
    context.info = doc.info;
    context.restoreTolerance = options.settings.restoreTolerance;

    painter.save();
    painter.setRenderHint(QPainter::TextAntialiasing, true);
    painter.setClipRect(QRect(QPoint(0, 0), size));
    // Marks are drawn in list order, so each later mark covers the earlier ones. selectMode stays
    // false here.
    for (const TemporaryMark& m : marks) {
        if (m.shape == TemporaryMark::Shape::Point) {
            // Temporary points always draw projection lines and never use the contrast colour,
            // whatever their origin.
            DrawPoint(context, m.x, m.y, m.name, m.colour, true, true, false, true);
            continue;
        }
        if (m.shape == TemporaryMark::Shape::Region) {
            // The bound kind is 0, the other bound is the formula "0", and the boundary is not
            // covered.
            DrawPlanarRegion(context, 0, m.kind, m.formula, m.from, m.to, m.colour, "0", 0);
            continue;
        }
        if (m.shape == TemporaryMark::Shape::Shade) {
            ShadeOutsideRange(context, m.from, m.to, m.kind, true, true);
            continue;
        }
        if (m.shape == TemporaryMark::Shape::Vertex || m.shape == TemporaryMark::Shape::Segment ||
            m.shape == TemporaryMark::Shape::Circle) {
            // Antialiasing and the pen and brush are set only for this mark and undone by the
            // restore.
            painter.save();
            painter.setRenderHint(QPainter::Antialiasing, true);
            const QPointF a = WorldToPixel(working, m.x, m.y);
            if (m.shape == TemporaryMark::Shape::Vertex) {
                // A vertex is a 2.5-pixel dot, filled red and outlined in the contrast colour of
                // the space's background.
                painter.setPen(QPen(ToQColor(ContrastColour(record.backColour1)), 1));
                painter.setBrush(QColor(255, 0, 0));
                painter.drawEllipse(a, 2.5, 2.5);
            } else {
                painter.setPen(QPen(ToQColor(m.colour), m.width));
                painter.setBrush(Qt::NoBrush);
                if (m.shape == TemporaryMark::Shape::Segment) {
                    painter.drawLine(a, WorldToPixel(working, m.x2, m.y2));
                } else {
                    // The radii become pixels by mapping centre plus radii and measuring from the
                    // centre. fabs keeps them positive whichever way an axis runs. Example: if one
                    // x unit spans 20 pixels, an rx of 2 gives a 40-pixel radius.
                    const QPointF corner = WorldToPixel(working, m.x + m.x2, m.y + m.y2);
                    painter.drawEllipse(a, std::fabs(corner.x() - a.x()), std::fabs(corner.y() - a.y()));
                }
            }
            painter.restore();
            continue;
        }
        // Any kind not named here, the empty kind included, is drawn as y=f(x). Polar and
        // parametric curves take the view's x range as their parameter range.
        if (m.kind == "x=f(y)")
            PlotXofY(context, m.formula, m.colour, working.yMin, working.yMax, m.width);
        else if (m.kind == "Toadocuc")
            PlotPolar(context, m.formula, m.colour, working.xMin, working.xMax, m.width);
        else if (m.kind == "Thamso")
            PlotParametric(context, m.formula, m.formula2, m.colour, working.xMin, working.xMax, m.width);
        else
            PlotYofX(context, m.formula, m.colour, working.xMin, working.xMax, m.width);
    }
    painter.restore();
}

} // namespace kurvex
