// The curve drawn step by step by a pen, and the frames of a stretch or a
// morph drawn one after the other.

#include "ui/present/Effects.h"

#include "ui/present/EffectCanvas.h"

#include "engine/calculus/InterpolatePolynomial.h"
#include "engine/formula/FormulaText.h"
#include "engine/numeric/LimitSequence.h"
#include "render/curves/CurvePlotter.h"
#include "render/curves/SegmentClip.h"
#include "render/objects/ObjectPainter.h"
#include "render/view/Argb.h"

#include <QPainter>
#include <QPainterPath>

#include <algorithm>
#include <cmath>

namespace kurvex {

namespace {

/// The pen picture: a pencil whose tip is its bottom-left corner.
constexpr int PenSize = 30;

// Rounds before formatting: with 2 decimals, 3.14159 is passed on as 3.14.
QString Shown(double value, int decimals)
{
    return QString::fromStdString(FormulaNumber(RoundTo(value, decimals)));
}

// Paints the pencil at `tip`. The painter is moved there and turned 45 degrees counterclockwise,
// so the pencil rises up and to the right. Save and restore keep the turn out of later painting.
void DrawPen(QPainter& painter, QPointF tip)
{
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing, true);
    painter.translate(tip);
    painter.rotate(-45);
    // Along +x from the tip: the cone, the body, the rubber.
    QPainterPath cone;
    cone.moveTo(0, 0);
    cone.lineTo(9, -3.5);
    cone.lineTo(9, 3.5);
    cone.closeSubpath();
    painter.setPen(QPen(QColor(60, 60, 60), 1));
    painter.setBrush(QColor(238, 205, 160));
    painter.drawPath(cone);
    painter.setBrush(QColor(40, 40, 40));
    painter.drawEllipse(QPointF(1.5, 0), 1.5, 1.2);
    painter.setBrush(QColor(250, 200, 40));
    painter.drawRect(QRectF(9, -3.5, 24, 7));
    painter.setBrush(QColor(230, 120, 130));
    painter.drawRect(QRectF(33, -3.5, 6, 7));
    painter.restore();
}

} // namespace

// ---- The drawing effect ---------------------------------------------------------------

DrawingEffect::DrawingEffect(const EffectTarget& target, const Options& options)
    : Effect(target), m_options(options)
{
    progressMax = 100;
}

// Draws the space's base without the function, so the curve appears only through Step, and builds
// the tracer that yields the curve's samples.
void DrawingEffect::Begin(EffectCanvas& canvas)
{
    DrawEffectBase(canvas, m_doc, m_space, m_draw, Rendering(), false, nullptr);
    // After a change of the picture's size the drawing starts again.
    m_samples = 0;
    m_done = false;
    progress = 0;
    m_points.clear();
    const FunctionRecord& f = Function();
    const CurrentView& view = canvas.View();
    TraceView trace;
    trace.xMin = view.xMin;
    trace.xMax = view.xMax;
    trace.yMin = view.yMin;
    trace.yMax = view.yMax;
    trace.kx = view.Kx();
    trace.ky = view.Ky();
    trace.sampleStep = m_settings.sampleStep;
    // The parameters' values are read once here; if they change later, StillValid turns false
    // rather than the trace changing.
    const ParameterList parameters = DocumentParameters(m_doc);
    const bool xOfY = f.kind == KindXofY;
    double a = xOfY ? view.yMin : view.xMin;
    double b = xOfY ? view.yMax : view.xMax;
    // Unless the function is restricted, the range is the view's x range, or its y range for x(y);
    // polar and parametric curves take it as their parameter range. Only y(x) is then cut to the
    // view, so view x -5..5 with domain 0..10 traces 0..5.
    if (f.restricted) {
        a = f.domainFrom;
        b = f.domainTo;
    }
    if (f.kind == KindYofX) {
        a = std::max(a, view.xMin);
        b = std::min(b, view.xMax);
    }
    const std::string formula = f.formula.toStdString();
    m_data = f.kind == KindData;
    m_polyline = false;
    if (f.kind == KindYofX || xOfY) {
        m_tracer = CurveTracer::Cartesian(formula, xOfY, a, b, m_options.direction, trace, parameters);
    } else if (f.kind == KindPolar) {
        m_tracer = CurveTracer::Polar(formula, a, b, m_options.direction, trace, parameters);
    } else if (f.kind == KindParametric) {
        m_tracer = CurveTracer::Parametric(formula, f.formula2.toStdString(), a, b, m_options.direction,
                                           trace, parameters);
    } else if (m_data) {
        for (const QPointF& p : ParseDataPoints(formula))
            m_points.emplace_back(p.x(), p.y());
        std::string interpolated;
        // Join 2 interpolates a polynomial in x and join 3 one in y; joins 0 and 1 draw a
        // polyline, and 1 also closes it.
        if (f.dataJoin == 2 || f.dataJoin == 3) {
            interpolated = InterpolatePolynomial(formula, f.dataJoin == 2 ? "x" : "y");
            if (interpolated == "Error") {
                // As its drawing does, a data set that cannot be interpolated
                // is joined by a polyline from now on.
                m_doc.functions[m_index].dataJoin = 0;
                // The effect's own copy is refreshed to match the document, or StillValid would
                // stop the run at the next step; f refers to that copy and now reads join 0.
                FunctionChanged();
                interpolated.clear();
            }
        }
        if (!interpolated.empty()) {
            const bool ofY = f.dataJoin == 3;
            const double from = f.restricted ? f.domainFrom : ofY ? view.yMin : view.xMin;
            const double to = f.restricted ? f.domainTo : ofY ? view.yMax : view.xMax;
            m_tracer = CurveTracer::Cartesian(interpolated, ofY, from, to, m_options.direction, trace, parameters);
        } else {
            m_polyline = true;
            std::vector<std::pair<double, double>> line = m_points;
            // Join 1 closes the polyline: points A, B, C are traced A, B, C, A.
            if (Function().dataJoin == 1 && !line.empty())
                line.push_back(line.front());
            m_tracer = CurveTracer::Polyline(std::move(line));
        }
    } else {
        // Any other kind has no tracer, so Step returns false at once and the run ends on the bare
        // base.
        m_tracer.reset();
    }
}

bool DrawingEffect::Step(EffectCanvas& canvas)
{
    if (m_done || !m_tracer)
        return false;
    TraceStep step;
    const CurrentView& view = canvas.View();
    if (!m_tracer->Next(step)) {
        m_done = true;
        progress = progressMax;
        canvas.ClearOverlay();
        if (m_data && !m_points.empty()) {
            // Every data point is marked when the drawing is complete.
            QPainter painter(&canvas.Base());
            DrawInSpace(m_doc, m_space, painter, canvas.PictureSize(), m_draw, Rendering(), view,
                        [&](DrawContext& context) {
                            for (const auto& [x, y] : m_points)
                                DrawPoint(context, x, y, QString(), Function().colour, false, false, false,
                                          m_doc.info.showNodeCoordinates);
                        });
            painter.end();
            canvas.BaseChanged(QRegion(QRect(QPoint(0, 0), canvas.PictureSize())));
        }
        return false;
    }
    ++m_samples;
    // step.progress is a fraction of the whole trace: 0.257 becomes 26 of progressMax 100.
    progress = int(std::lround(100.0 * step.progress));
    Info(step);
    // The width is kept within 1 and MaxMarkLineWidth. The same width plus 2 pixels pads both the
    // clip rectangle and the repainted rectangle, so a segment's round caps at the picture's edge
    // or at its ends are neither cut off nor left unpainted.
    const int width = std::clamp(m_settings.markLineWidth, 1, MaxMarkLineWidth);
    if (step.joined) {
        QLineF line(WorldToPixel(view, step.fromX, step.fromY), WorldToPixel(view, step.x, step.y));
        const QRectF picture(QPointF(0, 0), QSizeF(canvas.PictureSize()));
        if (ClipSegment(line, picture.adjusted(-width - 2, -width - 2, width + 2, width + 2))) {
            QPainter painter(&canvas.Base());
            painter.setRenderHint(QPainter::Antialiasing, true);
            QPen pen(ToQColor(Function().colour), width);
            pen.setCapStyle(Qt::RoundCap);
            painter.setPen(pen);
            painter.drawLine(line);
            painter.end();
            canvas.BaseChanged(QRectF(line.p1(), line.p2()).normalized().toAlignedRect().adjusted(
                -width - 2, -width - 2, width + 2, width + 2));
        }
    }
    if (m_options.showPen && step.valid) {
        const QPointF tip = WorldToPixel(view, step.x, step.y);
        // The pen shows while its tip is within PenSize pixels of the picture, so it can hang over
        // an edge; farther out the overlay is cleared rather than left at its last place.
        if (QRectF(QPointF(-PenSize, -PenSize), QSizeF(canvas.PictureSize()) + QSizeF(2 * PenSize, 2 * PenSize))
                .contains(tip)) {
            // The tip is copied into the stored overlay. The region runs from 4 pixels left of and
            // below the tip to PenSize plus 4 pixels right of and above it, where the turned
            // pencil lies.
            canvas.SetOverlay([tip](QPainter& painter) { DrawPen(painter, tip); },
                              QRect(int(tip.x()) - 4, int(tip.y()) - PenSize - 4, PenSize + 8, PenSize + 8));
        } else {
            canvas.ClearOverlay();
        }
    }
    return true;
}

void DrawingEffect::Info(const TraceStep& step)
{
    const int d = m_settings.roundingDigits;
    const QString error = QStringLiteral("Error");
    const FunctionRecord& f = Function();
    // A data set joined by a polyline has no formula value to show, so the box is emptied.
    if (m_data && m_polyline) {
        info.clear();
    } else if (f.kind == KindParametric) {
        info = {QStringLiteral("t = ") + Shown(step.parameter, d),
                QStringLiteral("x = ") + (step.valid ? Shown(step.x, 6) : error),
                QStringLiteral("y = ") + (step.valid ? Shown(step.y, d) : error)};
    } else if (f.kind == KindPolar) {
        info = {QStringLiteral("t = ") + Shown(step.parameter, d),
                QStringLiteral("r = ") + (step.valid ? Shown(step.value, d) : error)};
    } else {
        // For x(y), or data interpolated in y, x is the computed coordinate, so only x can read
        // Error; otherwise only y can.
        const bool ofY = f.kind == KindXofY || (m_data && f.dataJoin == 3);
        const QString x = ofY && !step.valid ? error : Shown(step.x, d);
        const QString y = !ofY && !step.valid ? error : Shown(step.y, d);
        info = {QStringLiteral("x = ") + x, QStringLiteral("y = ") + y};
    }
}

// A curve waits 0, 10 or 40 ms between samples at speeds 0, 1 and 2; a polyline waits 200, 400 or
// 600 ms.
int DrawingEffect::Interval(int speed) const
{
    const int s = SpeedIndex(speed);
    if (m_polyline)
        return s * 200 + 200;  // a data set is drawn segment by segment
    return 10 * s * s;
}

void DrawingEffect::Finish(EffectCanvas& canvas)
{
    canvas.ClearOverlay();  // the pen goes; the curve drawn so far stays
}

// ---- Stretch and morph ----------------------------------------------------------------

FormulaFramesEffect::FormulaFramesEffect(const EffectTarget& target, const Options& options, Frame frame)
    : Effect(target), m_options(options), m_frame(std::move(frame))
{
    // One progress unit per frame; a count of zero or less still gives one frame.
    progressMax = int(std::max(1LL, options.count));
}

void FormulaFramesEffect::Begin(EffectCanvas& canvas)
{
    DrawEffectBase(canvas, m_doc, m_space, m_draw, Rendering(), false, nullptr);
}

// Shows the frames m_frame yields. Without reverse it shows n frames once; with reverse it goes
// out and back without end, and progress counts up on the way out and down on the way back.
bool FormulaFramesEffect::Step(EffectCanvas& canvas)
{
    const long long n = std::max(1LL, m_options.count);
    if (!m_options.reverse && m_pass >= n)
        return false;
    // Out and back for ever: the pass number only counts one round trip.
    const long long pass = m_pass % (2 * n);
    std::tie(m_formula, m_formula2) = m_frame(pass);
    const bool forward = pass < n;
    const long long j = pass % n;
    // With n = 3, passes 0 to 5 show progress 1, 2, 3, then 2, 1, 0; pass 6 starts over.
    progress = int(forward ? j + 1 : n - j - 1);
    ++m_pass;
    const FunctionRecord& f = Function();
    const QString name = f.kind == KindXofY ? QStringLiteral("x= ")
                         : f.kind == KindPolar ? QStringLiteral("r= ")
                         : f.kind == KindParametric ? QStringLiteral("x= ")
                                                    : QStringLiteral("y= ");
    QString line = name + QString::fromStdString(m_formula);
    if (f.kind == KindParametric)
        line += QStringLiteral(" ; y= ") + QString::fromStdString(m_formula2);
    info = QStringList{QString(), line};

    // A Cartesian frame is drawn over the whole view (the stretched curve
    // leaves the function's own range); a polar or parametric one over its range.
    FunctionRecord shape = f;
    if (f.kind == KindYofX || f.kind == KindXofY)
        shape.restricted = false;
    const std::string formula = m_formula, formula2 = m_formula2;
    // Shape and formulas are captured by value because the overlay is stored and painted later, in
    // paint events or when the last frame is committed, after m_formula has moved on.
    auto draw = [this, &canvas, shape, formula, formula2](QPainter& painter) {
        DrawInSpace(m_doc, m_space, painter, canvas.PictureSize(), m_draw, Rendering(), canvas.View(),
                    [&](DrawContext& context) {
                        PlotAs(context, shape, formula, formula2, Contrast(), m_settings.markLineWidth);
                    });
    };
    const QRegion all(QRect(QPoint(0, 0), canvas.PictureSize()));
    // Keeping the trace paints each frame onto the base, so the frames pile up. Otherwise the
    // overlay replaces the previous frame, and the whole picture is named as its region because
    // the curve can reach anywhere.
    if (m_options.keepTrace) {
        QPainter painter(&canvas.Base());
        draw(painter);
        painter.end();
        canvas.BaseChanged(all);
    } else {
        canvas.SetOverlay(draw, all);
    }
    return true;
}

int FormulaFramesEffect::Interval(int speed) const
{
    const int s = SpeedIndex(speed);
    // Frames wait 0, 10 or 160 ms at speeds 0, 1 and 2.
    return 10 * s * s * s * s;
}

} // namespace kurvex
