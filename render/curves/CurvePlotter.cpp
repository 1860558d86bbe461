#include "render/curves/CurvePlotter.h"

#include "render/curves/FormulaSampler.h"
#include "render/curves/SegmentClip.h"
#include "render/curves/StrokeRaster.h"
#include "render/objects/ObjectPainter.h"
#include "render/view/Argb.h"

#include "engine/calculus/InterpolatePolynomial.h"
#include "engine/formula/FormulaText.h"
#include "engine/formula/NumberText.h"

#include <QPainter>
#include <QPen>

#include <algorithm>
#include <array>
#include <cmath>
#include <numbers>
#include <optional>

namespace kurvex {

namespace {

constexpr int BlockSize = 64;
/// The probe distance of the jump tests.
constexpr double ProbeStep = 1e-7;
/// The most halvings that carry a branch end towards a pole or the end of
/// the domain: 2^-40 of a step is far below a pixel.
constexpr int BranchEndSteps = 40;

/// The one pen a curve is drawn with. Segments arrive one by one;
/// consecutive ones form a chain, and a chain is drawn as fewer, longer
/// segments: a point is left out while the chord from the last point drawn
/// to the next one passes within a tenth of a device pixel of it, and so are
/// points within half a device pixel of the last one drawn. A steep or
/// nearly straight stretch sampled every few tenths of a pixel thus costs a
/// handful of segments instead of thousands, with no visible change. On a
/// picture the segments go straight into its pixels with round, seamless
/// joints (StrokeRaster); on other devices (vector files, printers) each
/// chain is one antialiased polyline with round joins, cut into pieces of
/// bounded length.
class CurvePen {
public:
    CurvePen(DrawContext& context, std::int32_t colour, int width)
        : m_painter(context.painter)
    {
        m_painter.save();
        const double w = std::clamp(width, 1, 20);
        if (StrokeRaster::Usable(m_painter)) {
            m_raster.emplace(m_painter, ToQColor(colour, 255).rgb(), w);
            m_minStep = 0.5 / m_raster->Scale();
            m_tolerance = 0.1 / m_raster->Scale();
        } else {
            m_painter.setRenderHint(QPainter::Antialiasing, true);
            QPen pen(ToQColor(colour, 255));
            pen.setWidthF(w);
            pen.setCapStyle(Qt::RoundCap);
            pen.setJoinStyle(Qt::RoundJoin);
            m_painter.setPen(pen);
            m_painter.setBrush(Qt::NoBrush);
        }
        // Segments are clipped to the picture grown by the pen's reach.
        const double reach = w + 2.0;
        m_clip = context.PixelRect().adjusted(-reach, -reach, reach, reach);
    }
    ~CurvePen()
    {
        EndChain();
        m_painter.restore();
    }
    CurvePen(const CurvePen&) = delete;
    CurvePen& operator=(const CurvePen&) = delete;

    void Segment(QPointF a, QPointF b)
    {
        if (!m_inChain || a.x() != m_tail.x() || a.y() != m_tail.y()) {
            EndChain();
            m_drawnEnd = a;
            m_tail = a;
            m_inChain = true;
            m_coneOpen = false;
        }
        if (!Extends(b)) {
            Emit(m_drawnEnd, m_tail);
            m_coneOpen = false;
            Extends(b);  // always true from a fresh start
        }
        m_tail = b;
    }

private:
    /// Whether the chord from the last point drawn to b still passes close
    /// to every point left out since; if so, b narrows the cone of
    /// directions the next chord may take. The cone holds directions
    /// relative to the first point that set it, so no angle wraps.
    bool Extends(QPointF b)
    {
        const double dx = b.x() - m_drawnEnd.x(), dy = b.y() - m_drawnEnd.y();
        const double dist = std::sqrt(dx * dx + dy * dy);
        if (!std::isfinite(dist))
            return false;
        if (dist < m_minStep)
            return !m_coneOpen;  // too near to matter, unless the chain went further already
        const double angle = std::atan2(dy, dx);
        const double spread = std::asin(std::min(1.0, m_tolerance / dist));
        if (!m_coneOpen) {
            m_coneOpen = true;
            m_coneRef = angle;
            m_coneLo = -spread;
            m_coneHi = spread;
            m_coneFar = dist;
            return true;
        }
        double rel = angle - m_coneRef;
        if (rel > std::numbers::pi)
            rel -= 2 * std::numbers::pi;
        else if (rel < -std::numbers::pi)
            rel += 2 * std::numbers::pi;
        // A point short of one already passed would leave that one beyond
        // the chord's end.
        if (rel < m_coneLo || rel > m_coneHi || dist < m_coneFar - m_tolerance)
            return false;
        m_coneLo = std::max(m_coneLo, rel - spread);
        m_coneHi = std::min(m_coneHi, rel + spread);
        m_coneFar = std::max(m_coneFar, dist);
        return true;
    }

    /// The most points of one polyline on other devices: long paths are
    /// filled far more slowly than several short ones.
    static constexpr std::size_t MaxPolylinePoints = 64;

    void EndChain()
    {
        if (m_inChain && (m_tail.x() != m_drawnEnd.x() || m_tail.y() != m_drawnEnd.y()))
            Emit(m_drawnEnd, m_tail);
        m_inChain = false;
        Flush();
    }

    void Emit(QPointF a, QPointF b)
    {
        m_drawnEnd = b;
        QLineF line(a, b);
        if (!ClipSegment(line, m_clip)) {
            Flush();
            return;
        }
        if (m_raster) {
            m_raster->Line(line.p1(), line.p2());
            return;
        }
        if (m_points.empty() || m_points.back() != line.p1()) {
            Flush();
            m_points.push_back(line.p1());
        }
        m_points.push_back(line.p2());
        if (m_points.size() >= MaxPolylinePoints) {
            const QPointF last = m_points.back();
            Flush();
            m_points.push_back(last);
        }
    }

    void Flush()
    {
        if (m_points.size() >= 2)
            m_painter.drawPolyline(m_points.data(), int(m_points.size()));
        m_points.clear();
    }

    QPainter& m_painter;
    std::optional<StrokeRaster> m_raster;
    std::vector<QPointF> m_points;  ///< the polyline being collected (other devices)
    double m_minStep = 0.5;
    double m_tolerance = 0.1;  ///< how far a left-out point may lie from its chord
    bool m_coneOpen = false;
    double m_coneRef = 0, m_coneLo = 0, m_coneHi = 0, m_coneFar = 0;
    QRectF m_clip;
    bool m_inChain = false;
    QPointF m_tail;
    QPointF m_drawnEnd;
};

/// The next sample at or after x + 1e-7 (the probe of the jump tests), so that
/// far from the origin the probe still moves.
double ProbeAt(double x)
{
    const double probe = x + ProbeStep;
    return probe > x ? probe : std::nextafter(x, INFINITY);
}

/// y=f(x) (xOfY false) or x=f(y) (true): the variable v runs along x or y, the
/// value u is the other coordinate.
void PlotCartesian(DrawContext& context, std::string_view formula, std::int32_t colour,
                   double from, double to, int width, bool xOfY)
{
    const CurrentView& view = context.view;
    if (!std::isfinite(from) || !std::isfinite(to) || from > to)
        return;
    // Samples outside the visible range of the variable are never seen: keep
    // the range to the view (plus a margin for the segments at the edges), so
    // that a restriction to +-1e9 costs no more than the view itself.
    const double vMin = xOfY ? view.yMin : view.xMin;
    const double vMax = xOfY ? view.yMax : view.xMax;
    const double margin = (vMax - vMin) / 100.0;
    from = std::max(from, vMin - margin);
    to = std::min(to, vMax + margin);
    if (from > to)
        return;

    FormulaSampler f(context.evaluator, formula, xOfY ? SampleVariable::Y : SampleVariable::X, 0);
    const bool trig = IsTrigonometric(f.Translated());
    // Both plotters take their step from the visible width.
    const double visibleWidth = view.xMax - view.xMin;
    const double sampleStep = context.sampleStep > 0 ? context.sampleStep : 0.5;
    auto stepFor = [&](double slope, int m) {
        const double a = std::fabs(slope);
        const double n = a > 150 ? 6000 : a > 20 ? 1600 : a > 5 ? 900 : a > 1.5 ? 700 : 400;
        return visibleWidth / n * (m / sampleStep);
    };
    auto pixelOf = [&](double v, double u) {
        return xOfY ? context.ToPixel(u, v) : context.ToPixel(v, u);
    };
    // The value's pixel coordinate and the picture's extent along it.
    const double extent = xOfY ? view.widthPx : view.heightPx;
    auto valuePixel = [&](const QPointF& p) { return xOfY ? p.x() : p.y(); };

    CurvePen pen(context, colour, width);
    // How far beyond the picture's edge a branch end is carried.
    const double beyond = std::clamp(width, 1, 20) + 2.0;
    auto pastEdge = [&](double pixel) { return pixel < -beyond || pixel > extent + beyond; };

    // The samples fall where the step puts them, so the last one before a
    // pole or the end of the domain may lie well inside the picture (far
    // from the origin, at a coarse step, tan(x) stopped at y = 14). A branch
    // end is carried on by halving the gap to the next sample: a halfway
    // sample that continues the branch (valid, and moving the way the branch
    // moves: `direction`, 0 for any way) is joined to it, one that does not
    // narrows the gap. This stops beyond the edge, at the jump itself, or
    // after BranchEndSteps halvings (a few hundredths of a pixel).
    std::vector<QPointF> branchEnd;
    auto carryOn = [&](double vA, double uA, double vB, double direction) {
        branchEnd.clear();
        if (pastEdge(valuePixel(pixelOf(vA, uA))))
            return;
        for (int k = 0; k < BranchEndSteps; ++k) {
            const double vM = vA + (vB - vA) / 2;
            if (vM == vA || vM == vB)
                break;
            const double uM = f.At(vM);
            const bool onBranch = !std::isnan(uM) && (direction == 0 || (uM - uA) * direction > 0);
            if (!onBranch) {
                vB = vM;
                continue;
            }
            vA = vM;
            uA = uM;
            const QPointF p = pixelOf(vM, uM);
            branchEnd.push_back(p);
            if (pastEdge(valuePixel(p)))
                break;
        }
    };
    auto sign = [](double a) { return a > 0 ? 1.0 : a < 0 ? -1.0 : 0.0; };
    // The branch ending at (vP, uP) carried towards v, drawn on from P.
    auto finishBranch = [&](double vP, double uP, double v, double direction) {
        carryOn(vP, uP, v, direction);
        QPointF last = pixelOf(vP, uP);
        for (const QPointF& q : branchEnd) {
            pen.Segment(last, q);
            last = q;
        }
    };
    // The branch starting at (v, u) carried back towards vP, drawn up to C.
    auto startBranch = [&](double v, double u, double vP, double direction) {
        carryOn(v, u, vP, direction);
        // Collected from C outwards: drawn from the far end in, so that the
        // branch goes on from C as one chain.
        for (std::size_t i = branchEnd.size(); i-- > 0;)
            pen.Segment(branchEnd[i], i == 0 ? pixelOf(v, u) : branchEnd[i - 1]);
    };

    const double eps = (to - from) / 100000.0;
    const double start = from - eps;
    const double end = to + eps;

    bool prevValid = false;
    bool hadPrev = false;
    double vP = 0.0, uP = 0.0;
    double prevSlope = 0.0;
    double d = 0.0;
    double step = stepFor(0.0, 1);
    double offset = 0.0;
    int samples = 0;
    std::array<double, BlockSize> vs{}, us{};
    // The block grows while the step stays and shrinks when it changes, so a
    // curve whose slope keeps changing wastes few evaluations ahead.
    int blockSize = 8;

    while (samples < MaxCurveSamples && start + offset <= end) {
        // Samples are placed by offset from the start, never by a running sum
        // of the variable itself, and a block is only evaluated ahead at the
        // present step; a change of step throws the rest of the block away.
        int n = 0;
        for (; n < blockSize; ++n) {
            vs[n] = start + (offset + n * step);
            if (vs[n] > end)
                break;
        }
        if (n == 0)
            break;
        f.Sample(vs.data(), us.data(), n);
        bool changed = false;
        for (int i = 0; i < n; ++i) {
            ++samples;
            const double v = vs[i];
            const double u = us[i];
            const bool valid = !std::isnan(u);
            bool drawn = false;
            if (valid && prevValid && v > from && v > vP) {
                d = (u - uP) / (v - vP);  // the world slope du/dv
                if (d == 0)
                    d = 1e-12;
                if (prevSlope == 0)
                    prevSlope = 1e-12;
                const QPointF p = pixelOf(vP, uP);
                const QPointF c = pixelOf(v, u);
                bool drop = false;
                // A jump by change of steepness: the chord is far steeper than
                // the curve just after C.
                if (std::fabs(d) > 10 && std::fabs(d / prevSlope) > 10) {
                    const double vh = ProbeAt(v);
                    const double o = f.At(vh);
                    if (!std::isnan(o) && std::fabs(d) / (std::fabs(o - u) / (vh - v)) > 10)
                        drop = true;
                }
                // A jump by change of sign: the chord runs against the curve on
                // both sides (a pole). Tested whenever the first test kept the
                // segment, and also for gentle chords that still span pixels, so
                // that a pole is never bridged at any zoom level.
                if (!drop && d * prevSlope < 0 &&
                    (std::fabs(d) > 10 || std::fabs(valuePixel(c) - valuePixel(p)) > 1)) {
                    const double vh = ProbeAt(v);
                    const double o = f.At(vh);
                    if (!std::isnan(o) && (o - u) / (vh - v) * d < 0)
                        drop = true;
                }
                // Skip only what lies wholly beyond one edge: a steep segment
                // from below to above the picture crosses it.
                const double a = valuePixel(p), b = valuePixel(c);
                const bool outside = (a < 0 && b < 0) || (a > extent && b > extent);
                if (!drop && !outside) {
                    pen.Segment(p, c);
                    drawn = true;
                } else if (drop) {
                    // A pole or a jump between P and C: each side is carried
                    // on the way it runs, taken from probes just beside P and C.
                    const double vPh = vP - (ProbeAt(vP) - vP);
                    const double oP = f.At(vPh);
                    if (!std::isnan(oP))
                        finishBranch(vP, uP, v, sign((uP - oP) / (vP - vPh)));
                    const double vh = ProbeAt(v);
                    const double o = f.At(vh);
                    if (!std::isnan(o))
                        startBranch(v, u, vP, -sign((o - u) / (vh - v)));
                }
                prevSlope = d;
            } else if (valid != prevValid && hadPrev && v > from && vP < to) {
                // The end of the domain between P and C: the valid side is
                // carried on towards it.
                if (valid)
                    startBranch(v, u, std::max(vP, from), 0);
                else
                    finishBranch(vP, uP, std::min(v, to), 0);
            }
            hadPrev = true;
            prevValid = valid;
            vP = v;
            uP = u;
            const int m = (!drawn && !trig && std::fabs(d) > 5) ? 5 : 1;
            const double next = stepFor(d, m);
            if (next != step) {
                offset += i * step + next;
                step = next;
                changed = true;
                break;
            }
        }
        if (!changed)
            offset += n * step;
        blockSize = changed ? std::max(4, blockSize / 2) : std::min(BlockSize, blockSize * 2);
    }
}

/// A fixed-step curve: (x(t), y(t)) from two samplers' values.
template <typename PointOf>
void PlotFixedSteps(DrawContext& context, double from, double to, std::int32_t colour, int width,
                    PointOf pointOf, FormulaSampler& first, FormulaSampler* second)
{
    const int n = std::clamp(int(std::lround(context.sampleStep * 800)), 1, MaxFixedSteps);
    const double dt = (to - from) / n;
    std::vector<double> ts(static_cast<std::size_t>(n) + 1);
    for (int i = 0; i <= n; ++i)
        ts[static_cast<std::size_t>(i)] = from + i * dt;
    ts.back() = to;
    std::vector<double> a(ts.size()), b(ts.size());
    first.Sample(ts.data(), a.data(), n + 1);
    if (second)
        second->Sample(ts.data(), b.data(), n + 1);

    CurvePen pen(context, colour, width);
    const QRectF picture = context.PixelRect();
    bool prevValid = false;
    QPointF prev;
    for (int i = 0; i <= n; ++i) {
        const auto k = static_cast<std::size_t>(i);
        const double bv = second ? b[k] : 0.0;
        const bool valid = !std::isnan(a[k]) && !std::isnan(bv);
        QPointF point;
        if (valid) {
            const QPointF world = pointOf(ts[k], a[k], bv);
            point = context.ToPixel(world.x(), world.y());
        }
        // No jump detection here: a segment is drawn when one of its ends
        // lies inside the picture, which keeps out chords between far branches.
        if (valid && prevValid && (picture.contains(point) || picture.contains(prev)))
            pen.Segment(prev, point);
        prevValid = valid;
        prev = point;
    }
}

bool UsableRange(double from, double to)
{
    // A range of zero width (or reversed, or not finite) has no step to take.
    return std::isfinite(from) && std::isfinite(to) && to > from;
}

} // namespace

bool IsTrigonometric(std::string_view translated)
{
    const std::string lower = LowerAscii(translated);
    for (const char* name : {"sin", "cos", "tan", "cot", "sec"})
        if (lower.find(name) != std::string::npos)
            return true;
    return false;
}

void PlotYofX(DrawContext& context, std::string_view formula, std::int32_t colour, double from,
              double to, int width)
{
    PlotCartesian(context, formula, colour, from, to, width, false);
}

void PlotXofY(DrawContext& context, std::string_view formula, std::int32_t colour, double from,
              double to, int width)
{
    PlotCartesian(context, formula, colour, from, to, width, true);
}

void PlotPolar(DrawContext& context, std::string_view formula, std::int32_t colour, double from,
               double to, int width)
{
    if (!UsableRange(from, to))
        return;
    FormulaSampler r(context.evaluator, formula, SampleVariable::T, 0);
    PlotFixedSteps(
        context, from, to, colour, width,
        [](double t, double radius, double) { return QPointF(radius * std::cos(t), radius * std::sin(t)); },
        r, nullptr);
}

void PlotParametric(DrawContext& context, std::string_view formulaX, std::string_view formulaY,
                    std::int32_t colour, double from, double to, int width)
{
    if (!UsableRange(from, to))
        return;
    FormulaSampler fx(context.evaluator, formulaX, SampleVariable::T, 0);
    FormulaSampler fy(context.evaluator, formulaY, SampleVariable::T, 1);
    PlotFixedSteps(
        context, from, to, colour, width,
        [](double, double x, double y) { return QPointF(x, y); }, fx, &fy);
}

std::vector<QPointF> ParseDataPoints(std::string_view data)
{
    std::vector<double> numbers;
    std::size_t begin = 0;
    while (begin < data.size()) {
        std::size_t end = data.find('_', begin);
        if (end == std::string_view::npos)
            end = data.size();
        const std::string_view piece = data.substr(begin, end - begin);
        // Every number is followed by "_"; the text ends with one, which
        // leaves no piece after it.
        if (!(end == data.size() && piece.find_first_not_of(" \t\r\n") == std::string_view::npos))
            numbers.push_back(LeadingNumber(piece));
        begin = end + 1;
    }
    std::vector<QPointF> points;
    points.reserve(numbers.size() / 2);
    for (std::size_t i = 0; i + 1 < numbers.size(); i += 2)
        points.emplace_back(numbers[i], numbers[i + 1]);
    return points;
}

bool PlotData(DrawContext& context, std::string_view data, std::int32_t colour, double from,
              double to, int width, int join)
{
    std::vector<QPointF> points = ParseDataPoints(data);
    if (points.empty())
        return true;
    bool interpolated = false;
    bool failed = false;
    if (join == 2 || join == 3) {
        const std::string formula = InterpolatePolynomial(data, join == 2 ? "x" : "y");
        if (formula != "Error") {
            if (join == 2)
                PlotYofX(context, formula, colour, from, to, width);
            else
                PlotXofY(context, formula, colour, from, to, width);
            interpolated = true;
        } else {
            failed = true;
        }
    }
    if (!interpolated) {
        if (join == 1)
            points.push_back(points.front());
        CurvePen pen(context, colour, width);
        for (std::size_t i = 1; i < points.size(); ++i)
            pen.Segment(context.ToPixel(points[i - 1].x(), points[i - 1].y()),
                        context.ToPixel(points[i].x(), points[i].y()));
    }
    for (const QPointF& p : points)
        DrawPoint(context, p.x(), p.y(), QString(), colour, false, false, false,
                  context.info.showNodeCoordinates);
    return !failed;
}

} // namespace kurvex
