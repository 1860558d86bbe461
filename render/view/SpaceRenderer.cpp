/*
 * Draws one space of a document by building a working view and a DrawContext from the space's
 * record, the document's parameters and the render options, then painting its layers in a fixed
 * order: base, regions, functions, points, labels, and last the highlight of the selected
 * function. The function layer is first offered to the banded drawer; when that declines, the
 * drawing falls back to DrawFunctions on the calling thread. ViewOfSpace, LoadView and StoreView
 * move a view between a space record and the working view. Image and file export reach the same
 * drawing through RedrawSpace, using each space's stored view.
 */
#include "render/view/SpaceRenderer.h"

#include "render/curves/CurvePlotter.h"
#include "render/export/ImageExport.h"
#include "render/objects/FontChoice.h"
#include "render/objects/ObjectPainter.h"
#include "render/view/FunctionBands.h"

#include "document/file/LabelText.h"
#include "engine/formula/EvaluatorContext.h"

#include <QDir>
#include <QPainter>

#include <algorithm>
#include <cmath>

namespace kurvex {

namespace {

// Turns the record's font description into a painter font through MakeFont, keeping all six of its
// attributes.
QFont FontOf(const FontSpec& font)
{
    return MakeFont(font.name, font.size, font.bold, font.italic, font.underline, font.strikethrough);
}

// QString::toStdString yields UTF-8, which is the form the formula engine and plotters take.
std::string Utf8(const QString& text)
{
    return text.toStdString();
}

/// The parameters of the document as the formula engine substitutes them.
ParameterList ParametersOf(const Document& doc)
{
    // Symbols and values are copied in the document's order, so each redraw sees the parameters as
    // they are now.
    ParameterList list;
    for (const ParameterRecord& p : doc.parameters)
        list.push_back({p.symbol.toStdString(), p.value});
    return list;
}

/// One function by its kind; `doc` (when given) takes the fallback of a
/// data set whose interpolation failed.
void PlotFunction(DrawContext& context, Document* doc, const FunctionRecord& f, int index,
                  std::int32_t colour, int width)
{
    // The range starts as the view along the function's own variable (y for x=f(y), x otherwise,
    // and also for polar and parametric), and a restriction replaces it.
    const CurrentView& view = context.view;
    const bool xOfY = f.kind == KindXofY;
    double from = xOfY ? view.yMin : view.xMin;
    double to = xOfY ? view.yMax : view.xMax;
    if (f.restricted) {
        from = f.domainFrom;
        to = f.domainTo;
    }
    // Both Cartesian kinds are kept to the view: a restriction to +-1e9
    // along y costs no more than one along x.
    if (f.kind == KindYofX || xOfY) {
        from = std::max(from, xOfY ? view.yMin : view.xMin);
        to = std::min(to, xOfY ? view.yMax : view.xMax);
    }
    const std::string formula = Utf8(f.formula);
    if (f.kind == KindYofX) {
        PlotYofX(context, formula, colour, from, to, width);
    } else if (xOfY) {
        PlotXofY(context, formula, colour, from, to, width);
    } else if (f.kind == KindParametric) {
        PlotParametric(context, formula, Utf8(f.formula2), colour, from, to, width);
    } else if (f.kind == KindPolar) {
        PlotPolar(context, formula, colour, from, to, width);
    } else if (f.kind == KindData) {
        // A failed interpolation sets the record's join to 0, but only when a document was passed
        // and the index names one of its functions. The highlight passes no document, so it never
        // changes the record.
        const bool ok = PlotData(context, formula, colour, from, to, width, f.dataJoin);
        if (!ok && doc && index >= 1 && index <= doc->functionCount())
            doc->functions[index].dataJoin = 0;
    }
}

} // namespace

CurrentView ViewOfSpace(const SpaceRecord& space)
{
    CurrentView view;
    // This assignment copies only the ViewPlacement part, the shifts and units. The remaining view
    // fields then come from the clamped values.
    static_cast<ViewPlacement&>(view) = space;  // the shifts and units
    view.unitX = ClampUnit(space.unitX);
    view.unitY = ClampUnit(space.unitY);
    view.zoomFactor = ZoomFactorOf(ClampZoomLevel(space.zoomLevel));
    SanitizeView(view);
    return view;
}

void LoadView(const Document& doc, CurrentView& view)
{
    if (!doc.spaces.Valid(doc.currentSpace))
        return;
    // The pixel size is saved because assigning a fresh view overwrites it. With a size of zero
    // the bounds stay as ViewOfSpace left them.
    const int width = view.widthPx, height = view.heightPx;
    view = ViewOfSpace(doc.spaces[doc.currentSpace]);
    if (width > 0 && height > 0)
        ComputeViewBounds(view, width, height);
}

void StoreView(const CurrentView& view, Document& doc)
{
    if (!doc.spaces.Valid(doc.currentSpace))
        return;
    // Only the ViewPlacement part of the record is written, so the space's other fields are left
    // alone.
    static_cast<ViewPlacement&>(doc.spaces[doc.currentSpace]) = view;
}

void DrawFunctions(DrawContext& context, Document& doc, int space, int index)
{
    for (int i = 1; i <= doc.functionCount(); ++i) {
        // An index of 0 draws every function; any other index draws only that one.
        if (index > 0 && i != index)
            continue;
        // The record is copied so that a reset of dataJoin in the document during plotting does
        // not change the copy being drawn.
        const FunctionRecord f = doc.functions[i];
        if (f.space != space || !f.visible)
            continue;
        PlotFunction(context, &doc, f, i, f.colour, f.lineWidth);
    }
}

void HighlightFunction(DrawContext& context, const Document& doc, int index, std::int32_t colour)
{
    // An index outside 1 to functionCount draws nothing.
    if (index < 1 || index > doc.functionCount())
        return;
    const FunctionRecord& f = doc.functions[index];
    // The pen is two pixels wider than the function's own, so the highlight covers the curve
    // beneath it.
    PlotFunction(context, nullptr, f, index, colour, f.lineWidth + 2);
}

void DrawPoints(DrawContext& context, const Document& doc, int space)
{
    // Points are drawn in document order, so a later point covers an earlier one. Each point's own
    // projection and contrast settings are passed through.
    for (const PointRecord& p : doc.points)
        if (p.space == space && p.visible)
            DrawPoint(context, p.x, p.y, p.name, p.colour, p.projectionLines, true,
                      p.contrastColour, true);
}

void DrawLabels(DrawContext& context, const Document& doc, int space)
{
    // The stored text goes through LoadLabelText before it is drawn, and the font is built for
    // each label.
    for (const LabelRecord& l : doc.labels)
        if (l.space == space && l.visible)
            DrawLabel(context, l.x, l.y, LoadLabelText(l.text), l.textColour, l.backColour,
                      l.anchor, FontOf(l.font), l.fillBackground, l.rotation);
}

void DrawRegions(DrawContext& context, const Document& doc, int space)
{
    const CurrentView& view = context.view;
    for (const RegionRecord& r : doc.regions) {
        if (r.space != space || !r.visible)
            continue;
        // Only y=f(x) regions run along x; every other function kind runs along y. The range is
        // cut to the view. Example: a view from -10 to 10 and a range from -20 to 3 give -10 to 3.
        const bool alongX = r.functionKind == KindYofX;
        const double from = std::max(alongX ? view.xMin : view.yMin, r.rangeFrom);
        const double to = std::min(alongX ? view.xMax : view.yMax, r.rangeTo);
        const std::string f1 = Utf8(r.formula1), f2 = Utf8(r.formula2);
        // A solid of 0 is a flat region. A solid is passed both the cut range and its full stored
        // range.
        if (r.solid == 0)
            DrawPlanarRegion(context, r.boundKind, Utf8(r.functionKind), f1, from, to, r.colour, f2,
                             r.coverBoundary);
        else if (alongX)
            DrawSolidAboutX(context, r.boundKind, f1, from, to, r.colour, f2, r.colour2,
                            r.coverBoundary, r.rangeFrom, r.rangeTo);
        else
            DrawSolidAboutY(context, r.boundKind, f1, from, to, r.colour, f2, r.colour2,
                            r.coverBoundary, r.rangeFrom, r.rangeTo);
    }
}

void RedrawSpace(Document& doc, int space, QPainter& painter, QSize size,
                 EvaluatorContext& evaluator, const RenderOptions& options, CurrentView* view,
                 QPainter* horizontalRuler, QPainter* verticalRuler)
{
    // An invalid space or a size with no pixels draws nothing and leaves `view` untouched.
    if (!doc.spaces.Valid(space) || size.width() < 1 || size.height() < 1)
        return;
    const SpaceRecord& record = doc.spaces[space];
    // The bounds are computed on a copy and written back, so a caller's working view leaves with
    // the bounds for this size.
    CurrentView working = view ? *view : ViewOfSpace(record);
    ComputeViewBounds(working, size.width(), size.height());
    if (view)
        *view = working;

    evaluator.parameters = ParametersOf(doc);
    DrawContext context(painter, working, evaluator);
    context.sampleStep = SampleStepOf(options.settings.drawQuality);
    context.space = record;
    context.numberFont = FontOf(record.numberFont);
    context.info = doc.info;
    context.restoreTolerance = options.settings.restoreTolerance;
    context.selectMode = options.selectMode;

    // Save and restore keep the clip and the render hints from leaking into the caller's painter.
    painter.save();
    painter.setRenderHint(QPainter::TextAntialiasing, true);
    painter.setClipRect(QRect(QPoint(0, 0), size));
    // The order sets the stacking: the base under everything, regions under curves, then points
    // and labels, and the highlight on top.
    DrawSpace(context, horizontalRuler, verticalRuler);
    if (record.showKind[3])
        DrawRegions(context, doc, space);
    // The banded drawer returns false without drawing when it cannot cut the picture, so the
    // functions are then drawn here, once.
    if (record.showKind[0] && !DrawFunctionsInBands(context, doc, space, options.threads))
        DrawFunctions(context, doc, space, 0);
    if (record.showKind[1])
        DrawPoints(context, doc, space);
    if (record.showKind[2])
        DrawLabels(context, doc, space);
    // The highlight is drawn only for a valid index whose function lies in this space.
    if (options.highlightFunction > 0 && doc.functions.Valid(options.highlightFunction) &&
        doc.functions[options.highlightFunction].space == space)
        HighlightFunction(context, doc, options.highlightFunction, options.settings.markColour1);
    painter.restore();
}

void DrawInSpace(Document& doc, int space, QPainter& painter, QSize size, EvaluatorContext& evaluator,
                 const RenderOptions& options, const CurrentView& view,
                 const std::function<void(DrawContext&)>& draw)
{
    // The context is set up as in RedrawSpace, except that the caller's view is not written back,
    // no clip is set and no layer is drawn.
    if (!doc.spaces.Valid(space) || size.width() < 1 || size.height() < 1)
        return;
    const SpaceRecord& record = doc.spaces[space];
    CurrentView working = view;
    ComputeViewBounds(working, size.width(), size.height());
    evaluator.parameters = ParametersOf(doc);
    DrawContext context(painter, working, evaluator);
    context.sampleStep = SampleStepOf(options.settings.drawQuality);
    context.space = record;
    context.numberFont = FontOf(record.numberFont);
    context.info = doc.info;
    context.restoreTolerance = options.settings.restoreTolerance;
    context.selectMode = options.selectMode;
    painter.save();
    painter.setRenderHint(QPainter::TextAntialiasing, true);
    draw(context);
    painter.restore();
}

QImage RenderSpaceImage(Document& doc, int space, QSize size, EvaluatorContext& evaluator,
                        const RenderOptions& options, CurrentView* view, double devicePixelRatio)
{
    QImage image = NewPicture(size, devicePixelRatio);
    // When the picture could not be made, the null image is returned without any drawing.
    if (image.isNull())
        return image;
    QPainter painter(&image);
    // RedrawSpace gets the logical size; the picture's device pixel ratio scales the painter
    // itself.
    RedrawSpace(doc, space, painter, size, evaluator, options, view);
    return image;
}

bool ExportSpace(Document& doc, int space, QSize size, const QString& fileName,
                 EvaluatorContext& evaluator, const RenderOptions& options)
{
    if (!doc.spaces.Valid(space))
        return false;
    // With no view passed, each export uses the space's stored view, so the window's working view
    // is never read or changed.
    return ExportDrawing(
        [&](QPainter& painter, QSize s) { RedrawSpace(doc, space, painter, s, evaluator, options); },
        size, fileName);
}

QStringList ExportAllSpaces(Document& doc, const QString& folder, QSize size,
                            const QString& extension, EvaluatorContext& evaluator,
                            const RenderOptions& options)
{
    QStringList failed;
    const QDir dir(folder);
    // Every space from 1 to spaceCount is tried, and a failed file is recorded without stopping
    // the remaining exports.
    for (int s = 1; s <= doc.spaceCount(); ++s) {
        // Each space is drawn from its own stored view: the current space and
        // the window's view are never switched to draw another.
        const QString path =
            dir.filePath(SafeSpaceFileName(doc.spaces[s].name, s) + QLatin1Char('.') + extension);
        if (!ExportSpace(doc, s, size, path, evaluator, options))
            failed << path;
    }
    return failed;
}

} // namespace kurvex
