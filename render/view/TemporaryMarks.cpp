// Temporary marks drawn over a space's picture.

#include "render/view/TemporaryMarks.h"

#include "render/curves/CurvePlotter.h"
#include "render/objects/FontChoice.h"
#include "render/objects/ObjectPainter.h"

#include "engine/formula/EvaluatorContext.h"

#include <QPainter>

namespace kurvex {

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

void DrawTemporaryMarks(const Document& doc, int space, QPainter& painter, QSize size, const CurrentView& view,
                        EvaluatorContext& evaluator, const RenderOptions& options,
                        const std::vector<TemporaryMark>& marks)
{
    if (!doc.spaces.Valid(space) || size.width() < 1 || size.height() < 1 || marks.empty())
        return;
    const SpaceRecord& record = doc.spaces[space];
    CurrentView working = view;
    ComputeViewBounds(working, size.width(), size.height());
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
    for (const TemporaryMark& m : marks) {
        if (m.shape == TemporaryMark::Shape::Point) {
            DrawPoint(context, m.x, m.y, m.name, m.colour, true, true, false, true);
            continue;
        }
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
