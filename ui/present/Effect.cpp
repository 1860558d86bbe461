// What every presentation effect shares: the copies that tell whether the
// document is still the one it started on, and drawing its base.

#include "ui/present/Effects.h"

#include "ui/present/EffectCanvas.h"

#include "render/base/GridAndAxes.h"
#include "render/curves/CurvePlotter.h"
#include "render/view/Argb.h"

#include <QPainter>

#include <algorithm>

namespace kurvex {

// Takes the copies StillValid compares later: the space, the parameters and, when the index names
// a function, that function. Otherwise the copy stays default and StillValid is false from the
// start.
Effect::Effect(const EffectTarget& target)
    : m_doc(target.doc), m_settings(target.settings), m_index(target.function),
      m_space(target.doc.currentSpace), m_parameters(target.doc.parameters)
{
    if (m_doc.functions.Valid(m_index))
        m_function = m_doc.functions[m_index];
}

bool Effect::StillValid() const
{
    // Any difference ends the run: another current space, a deleted space or function, or an
    // edited function or parameter.
    return m_doc.currentSpace == m_space && m_doc.spaces.Valid(m_space) && m_doc.functions.Valid(m_index) &&
           m_doc.functions[m_index] == m_function && m_doc.parameters == m_parameters;
}

void Effect::FunctionChanged()
{
    if (m_doc.functions.Valid(m_index))
        m_function = m_doc.functions[m_index];
}

void Effect::Finish(EffectCanvas& canvas)
{
    // By default the last frame's overlay is painted into the base, so what the effect showed last
    // stays.
    canvas.CommitOverlay();
}

void Effect::Seek(EffectCanvas&, int) {}

RenderOptions Effect::Rendering() const
{
    RenderOptions options{m_settings};
    return options;
}

std::int32_t Effect::Contrast() const
{
    // A space that no longer exists counts as white, 0xFFFFFF.
    return ContrastColour(m_doc.spaces.Valid(m_space) ? m_doc.spaces[m_space].backColour1 : 0xFFFFFF);
}

ParameterList DocumentParameters(const Document& doc)
{
    ParameterList list;
    // Symbols keep the document's order, each paired with its current value.
    for (const ParameterRecord& p : doc.parameters)
        list.push_back({p.symbol.toStdString(), p.value});
    return list;
}

int SpeedIndex(int speed)
{
    // Speeds below 0 act as 0, and speeds above 2 act as 2.
    return std::clamp(speed, 0, 2);
}

// Replaces the canvas's base with the space's background. It then either redraws the space with
// all its layers, or draws the space alone plus, when given, one function in its own colour and
// width. A null base is left unpainted.
void DrawEffectBase(EffectCanvas& canvas, Document& doc, int space, EvaluatorContext& evaluator,
                    const RenderOptions& options, bool layers, const FunctionRecord* function)
{
    const std::int32_t back = doc.spaces.Valid(space) ? doc.spaces[space].backColour1 : 0xFFFFFF;
    QImage& base = canvas.NewBase(ToQColor(back));
    if (base.isNull())
        return;
    QPainter painter(&base);
    const QSize size = canvas.PictureSize();
    if (layers) {
        CurrentView view = canvas.View();
        RedrawSpace(doc, space, painter, size, evaluator, options, &view);
        return;
    }
    DrawInSpace(doc, space, painter, size, evaluator, options, canvas.View(), [&](DrawContext& context) {
        DrawSpace(context);
        if (function)
            PlotAs(context, *function, function->formula.toStdString(), function->formula2.toStdString(),
                   function->colour, function->lineWidth);
    });
}

// Picks the range as DrawingEffect::Begin does, but cuts it to the view for x(y) as well as y(x):
// with view x -5..5 and domain 0..10, a y(x) is plotted over 0..5.
void PlotAs(DrawContext& context, const FunctionRecord& f, const std::string& formula,
            const std::string& formula2, std::int32_t colour, int width)
{
    const CurrentView& view = context.view;
    const bool xOfY = f.kind == KindXofY;
    double from = xOfY ? view.yMin : view.xMin;
    double to = xOfY ? view.yMax : view.xMax;
    if (f.restricted) {
        from = f.domainFrom;
        to = f.domainTo;
    }
    if (f.kind == KindYofX || xOfY) {
        from = std::max(from, xOfY ? view.yMin : view.xMin);
        to = std::min(to, xOfY ? view.yMax : view.xMax);
    }
    if (f.kind == KindYofX)
        PlotYofX(context, formula, colour, from, to, width);
    else if (xOfY)
        PlotXofY(context, formula, colour, from, to, width);
    else if (f.kind == KindParametric)
        PlotParametric(context, formula, formula2, colour, from, to, width);
    else if (f.kind == KindPolar)
        PlotPolar(context, formula, colour, from, to, width);
    else if (f.kind == KindData)
        PlotData(context, formula, colour, from, to, width, f.dataJoin);
}

} // namespace kurvex
