// The moving objects: a point running along the curve, a tangent or normal
// sliding along it, and the whole curve moving across the view.

#include "ui/present/Effects.h"

#include "ui/present/EffectCanvas.h"

#include "engine/formula/NumberText.h"
#include "engine/formula/Translate.h"
#include "engine/numeric/LimitSequence.h"
#include "render/curves/CurvePlotter.h"
#include "render/curves/SegmentClip.h"
#include "render/objects/FontChoice.h"
#include "render/objects/ObjectPainter.h"
#include "render/view/Argb.h"

#include <QPainter>

#include <algorithm>
#include <cmath>

namespace kurvex {

namespace {

/// Far enough outside the picture for any line that crosses it; keeps
/// pixel positions of points far away within what a rectangle can hold.
constexpr double FarPixels = 100000.0;

QPointF Clamped(QPointF p)
{
    return QPointF(std::clamp(p.x(), -FarPixels, FarPixels), std::clamp(p.y(), -FarPixels, FarPixels));
}

/// The rectangle a line between two pixel positions covers, with a margin.
QRect LineRect(QPointF a, QPointF b, int margin)
{
    return QRectF(a, b).normalized().toAlignedRect().adjusted(-margin, -margin, margin, margin);
}

/// A straight line covers a band, not its bounding box: eight pieces.
QRegion Band(QPointF a, QPointF b, int margin)
{
    QRegion region;
    constexpr int Pieces = 8;
    for (int i = 0; i < Pieces; ++i) {
        const QPointF p = a + (b - a) * (double(i) / Pieces);
        const QPointF q = a + (b - a) * (double(i + 1) / Pieces);
        region += LineRect(p, q, margin);
    }
    return region;
}

/// Where the texts of a point may reach: its name and coordinates above it
/// and to the right, the sign label "(+)" or "(-)" below it and to the right.
/// A frame repaints this much around the point, so nothing of the texts of
/// the previous frame stays behind.
QRect PointTextRect(QPointF at)
{
    return QRect(int(at.x()) - 8, int(at.y()) - 40, 320, 80);
}

QStringList Lines(const std::vector<std::string>& lines)
{
    QStringList out;
    for (const std::string& line : lines)
        out << QString::fromStdString(line);
    return out;
}

} // namespace

// ---- The moving point --------------------------------------------------------------

MovingPointEffect::MovingPointEffect(const EffectTarget& target, const Options& options)
    : Effect(target), m_options(options),
      m_point(Function().formula.toStdString(), Function().formula2.toStdString(),
              Function().kind.toStdString(), DocumentParameters(target.doc))
{
    progressMax = 0;
}

void MovingPointEffect::Begin(EffectCanvas& canvas)
{
    EvaluatorContext draw;
    DrawEffectBase(canvas, m_doc, m_space, draw, Rendering(), !m_options.onlyThis,
                   m_options.onlyThis ? &Function() : nullptr);
    // One step per 20 twips of the picture's width.
    const int steps = std::max(1, canvas.PictureSize().width() * TwipsPerPixel / 20);
    if (progressMax == 0) {
        m_forward = !m_options.backward;
        progress = m_options.backward ? steps : 0;
    } else {
        progress = int(std::lround(double(progress) * steps / progressMax));
    }
    progressMax = steps;
    Show(canvas);
}

bool MovingPointEffect::Step(EffectCanvas& canvas)
{
    progress = int(MovingPoint::NextStep(progress, progressMax, m_forward));
    Show(canvas);
    return true;  // back and forth until the player stops it
}

void MovingPointEffect::Seek(EffectCanvas& canvas, int position)
{
    progress = std::clamp(position, 0, progressMax);
    Show(canvas);
}

int MovingPointEffect::Interval(int speed) const
{
    const int s = SpeedIndex(speed) + 1;
    return s * s * 10;
}

void MovingPointEffect::Finish(EffectCanvas& canvas)
{
    canvas.ClearOverlay();
}

void MovingPointEffect::Show(EffectCanvas& canvas)
{
    const CurrentView& view = canvas.View();
    m_frame = m_point.At(progress, progressMax, VisibleRange{view.xMin, view.xMax, view.yMin, view.yMax});
    info = Lines(m_frame.info);
    if (!m_frame.valid) {
        canvas.ClearOverlay();  // the trace lines hide where the curve is not defined
        return;
    }
    const QPointF at = Clamped(WorldToPixel(view, m_frame.x, m_frame.y));
    const QPointF footX = Clamped(WorldToPixel(view, m_frame.x, 0));
    const QPointF footY = Clamped(WorldToPixel(view, 0, m_frame.y));
    const std::int32_t back = m_doc.spaces[m_space].backColour1;
    const QColor contrast = ToQColor(Contrast());
    const QColor fill = ToQColor(back);
    // The label stands 0.1/zoom world units right of and below the point.
    const QPointF labelAt = at + QPointF(0.1 / view.zoomFactor * view.Kx(), 0.1 / view.zoomFactor * view.Ky());
    const QString label = m_frame.sign > 0 ? QStringLiteral("(+)") : m_frame.sign < 0 ? QStringLiteral("(-)") : QString();
    constexpr double Radius = 5.0;
    QRegion region = QRegion(LineRect(at, footX, 2)) + LineRect(at, footY, 2) +
                     QRectF(at.x() - Radius - 2, at.y() - Radius - 2, 2 * Radius + 4, 2 * Radius + 4).toAlignedRect();
    if (!label.isEmpty())
        region += QRect(labelAt.toPoint(), QSize(40, 20));
    canvas.SetOverlay(
        [=](QPainter& painter) {
            painter.save();
            painter.setRenderHint(QPainter::Antialiasing, true);
            painter.setPen(QPen(contrast, 1, Qt::DotLine));
            painter.drawLine(at, footY);
            painter.drawLine(at, footX);
            painter.setPen(QPen(fill, 1));
            painter.setBrush(contrast);
            painter.drawEllipse(at, Radius, Radius);
            if (!label.isEmpty()) {
                painter.setPen(contrast);
                painter.setFont(MakeFont(QStringLiteral("Tahoma"), 8, false, false, false, false));
                painter.drawText(QRectF(labelAt, QSizeF(40, 20)), Qt::AlignLeft | Qt::AlignTop, label);
            }
            painter.restore();
        },
        region);
}

// ---- The moving tangent --------------------------------------------------------------

MovingTangentEffect::MovingTangentEffect(const EffectTarget& target, const Options& options,
                                         const CurrentView& view)
    : Effect(target), m_options(options)
{
    const FunctionRecord& f = Function();
    MovingTangentSettings s;
    s.formula = f.formula.toStdString();
    s.formula2 = f.formula2.toStdString();
    s.kind = f.kind.toStdString();
    s.tangent = options.tangent;
    // The parameter runs over the visible range of the variable.
    const bool ofY = f.kind == KindXofY;
    s.from = ofY ? view.yMin : view.xMin;
    s.to = ofY ? view.yMax : view.xMax;
    s.step = options.step;
    s.findMarks = options.findMarks;
    s.decimals = m_settings.roundingDigits;
    m_tangent = std::make_unique<MovingTangent>(s, DocumentParameters(m_doc));
    progressMax = int(std::min<long long>(m_tangent->PassCount(), 1000000000));
}

void MovingTangentEffect::Begin(EffectCanvas& canvas)
{
    DrawEffectBase(canvas, m_doc, m_space, m_draw, Rendering(), false, &Function());
}

bool MovingTangentEffect::Step(EffectCanvas& canvas)
{
    if (m_tangent->Done())
        return false;
    m_pass = m_tangent->Next();
    for (const TangentMark& m : m_pass.marks)
        m_marks.push_back(m);
    // The loop waits a second at every point it marks.
    m_pause = int(m_pass.marks.size()) * 1000;
    progress = int(std::min<long long>(m_tangent->PassesDone(), progressMax));
    info = Lines(m_pass.info);

    // The line across the picture, from the formula of its text.
    const CurrentView& view = canvas.View();
    m_haveLine = false;
    if (m_pass.line.text != UndecidedText) {
        QPointF a, b;
        if (m_pass.line.vertical) {
            const double c = LeadingNumber(m_pass.line.text);
            a = WorldToPixel(view, c, view.yMin - 1);
            b = WorldToPixel(view, c, view.yMax + 1);
        } else {
            m_line.LoadEvaluator(TranslateFormula(m_pass.line.text, false), 0);
            const double x1 = view.xMin - 1, x2 = view.xMax + 1;
            a = WorldToPixel(view, x1, m_line.EvaluateSlot(x1, 0, 0, 0));
            b = WorldToPixel(view, x2, m_line.EvaluateSlot(x2, 0, 0, 0));
        }
        const int reach = m_settings.markLineWidth + 2;
        QLineF line(a, b);
        if (ClipSegment(line, QRectF(QPointF(0, 0), QSizeF(canvas.PictureSize())).adjusted(-reach, -reach, reach, reach))) {
            m_haveLine = true;
            m_lineA = line.p1();
            m_lineB = line.p2();
        }
    }

    const QRegion region = PassRegion(canvas);
    if (m_options.keepTrace) {
        // Every frame stays on the picture.
        QPainter painter(&canvas.Base());
        DrawPass(painter, canvas);
        painter.end();
        canvas.BaseChanged(region);
    } else {
        canvas.SetOverlay([this, &canvas](QPainter& painter) { DrawPass(painter, canvas); }, region);
    }
    return true;
}

QRegion MovingTangentEffect::PassRegion(const EffectCanvas& canvas) const
{
    const CurrentView& view = canvas.View();
    QRegion region;
    if (m_haveLine)
        region += Band(m_lineA, m_lineB, m_settings.markLineWidth + 2);
    for (const TangentMark& m : m_pass.marks)
        region += PointTextRect(Clamped(WorldToPixel(view, m.x, m.y)));
    if (m_pass.pointShown)
        region += PointTextRect(Clamped(WorldToPixel(view, m_pass.x, m_pass.y)));
    return region;
}

void MovingTangentEffect::DrawPass(QPainter& painter, EffectCanvas& canvas)
{
    const std::int32_t c = Contrast();
    DrawInSpace(m_doc, m_space, painter, canvas.PictureSize(), m_draw, Rendering(), canvas.View(),
                [&](DrawContext& context) {
                    if (m_haveLine) {
                        painter.save();
                        painter.setRenderHint(QPainter::Antialiasing, true);
                        painter.setPen(QPen(ToQColor(c), std::clamp(m_settings.markLineWidth, 1, MaxMarkLineWidth)));
                        painter.drawLine(QLineF(m_lineA, m_lineB));
                        painter.restore();
                    }
                    for (const TangentMark& m : m_pass.marks)
                        DrawPoint(context, m.x, m.y, QString::fromLatin1(m.Name()), c, false, true, false, true);
                    if (!m_pass.pointShown)
                        return;
                    DrawPoint(context, m_pass.x, m_pass.y, QString(), c, false, false, false, true);
                    if (m_options.showSign && m_pass.sign != 0)
                        DrawLabel(context, m_pass.x, m_pass.y,
                                  m_pass.sign > 0 ? QStringLiteral("(+)") : QStringLiteral("(-)"), c, 0xFFFFFF,
                                  0, MakeFont(QStringLiteral("Tahoma"), 8, false, false, false, false), false, 0);
                });
}

int MovingTangentEffect::Interval(int speed) const
{
    const int s = SpeedIndex(speed);
    return 10 * s * s * s * s + m_pause;
}

// ---- The moving function -------------------------------------------------------------

MovingFunctionEffect::MovingFunctionEffect(const EffectTarget& target, const Options& options,
                                           const CurrentView& view)
    : Effect(target), m_options(options)
{
    // Along x for the first two directions, along y for the others; the
    // start is rounded to one decimal so that the shifts read well.
    const bool alongX = options.direction == MoveDirection::LeftToRight ||
                        options.direction == MoveDirection::RightToLeft;
    m_from = RoundTo(alongX ? view.xMin : view.yMin, 1);
    const double to = alongX ? view.xMax : view.yMax;
    const bool moves = Function().kind == KindYofX || Function().kind == KindXofY;
    m_count = moves ? std::max(0LL, MovePassCount(options.step, m_from, to)) : 0;
    progressMax = int(std::max(1LL, m_count));
}

void MovingFunctionEffect::Begin(EffectCanvas& canvas)
{
    DrawEffectBase(canvas, m_doc, m_space, m_draw, Rendering(), false, nullptr);
}

bool MovingFunctionEffect::Step(EffectCanvas& canvas)
{
    if (m_pass >= m_count)
        return false;
    const bool xOfY = Function().kind == KindXofY;
    const double sigma = RoundTo(m_from + double(m_pass) * m_options.step, 3);
    ++m_pass;
    m_formula = MoveFormula(Function().formula.toStdString(), xOfY, m_options.direction, sigma,
                            DocumentParameters(m_doc));
    progress = int(m_pass);
    info = QStringList{QString(), QString::fromLatin1(xOfY ? "x= " : "y= ") + QString::fromStdString(m_formula)};
    const std::string formula = m_formula;
    auto draw = [this, &canvas, formula, xOfY](QPainter& painter) {
        DrawInSpace(m_doc, m_space, painter, canvas.PictureSize(), m_draw, Rendering(), canvas.View(),
                    [&](DrawContext& context) {
                        const CurrentView& v = context.view;
                        if (xOfY)
                            PlotXofY(context, formula, Contrast(), v.yMin, v.yMax, m_settings.markLineWidth);
                        else
                            PlotYofX(context, formula, Contrast(), v.xMin, v.xMax, m_settings.markLineWidth);
                    });
    };
    const QRegion all(QRect(QPoint(0, 0), canvas.PictureSize()));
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

int MovingFunctionEffect::Interval(int) const
{
    return 0;  // the step is the speed: no pause but the drawing
}

} // namespace kurvex
