/*
 * Draws a space's background, grid, axes, axis letters and numbers, and the two rulers. DrawSpace
 * builds a BaseDrawer for one call only. Draw paints the background and clears the rulers, then
 * stops if the plane is hidden. Otherwise it fills shared members in order: the origin, the grid
 * region, the letter boxes, and the planned numbers and ruler strides. The polar grid, straight
 * lines, frame and axes read those members. The numbers are written last. VerticalRulerWidth picks
 * its numbers with the same stride rule as HorizontalLines, so the ruler fits the texts it is
 * later given.
 */
#include "render/base/GridAndAxes.h"

#include "render/base/AxisNumbering.h"
#include "render/base/Background.h"
#include "render/curves/SegmentClip.h"
#include "render/objects/FontChoice.h"
#include "render/objects/ObjectPainter.h"
#include "render/view/Argb.h"

#include <QFontMetricsF>
#include <QPainter>
#include <QPen>

#include <algorithm>
#include <cmath>

namespace kurvex {

namespace {

/// Pixels of the standard length (500 twips): L/sx world units are L times this.
constexpr double Std = 500.0 / TwipsPerPixel;
/// A ruler's logical thickness is 10 units over its 19 pixels.
constexpr double RulerUnit = RulerThickness / 10.0;

/// Room kept between two numbers along an axis, in widths of "0" (x) and
/// in text heights (y).
constexpr double NumberGapX = 1.0;
constexpr double NumberGapY = 0.25;

/// A number planned on the graph or a ruler: its text and the box it takes.
struct PlacedNumber {
    QString text;
    QRectF box;
};

/// The box of a text written with its top-left corner at `topLeft`.
QRectF TextBox(const QFontMetricsF& metrics, QPointF topLeft, const QString& text)
{
    // The box's width is the text's advance and its height is the font's full height. Text draws
    // at the ascent below the same top-left corner, so the box matches what is written.
    return {topLeft, QSizeF(metrics.horizontalAdvance(text), metrics.height())};
}

/// Ruler texts: the fallback face at 9 pixels.
QFont RulerFont()
{
    // A pixel size rather than a point size keeps the ruler texts the same number of pixels high
    // whatever the screen resolution.
    QFont font(ResolveFontFamily(QStringLiteral("Tahoma")));
    font.setPixelSize(9);
    return font;
}

/// The main values along y that carry a ruler number in the view, with
/// their texts: every main line from yMin to yMax, thinned by the stride
/// that keeps the texts apart.
std::vector<std::pair<double, QString>> VerticalRulerNumbers(const SpaceRecord& space,
                                                             const CurrentView& view)
{
    // Stays empty when the plane is hidden, so the ruler then keeps its minimum width.
    std::vector<std::pair<double, QString>> numbers;
    if (!space.showPlane)
        return numbers;
    const int unitKind = std::clamp(space.yUnitKind, 0, 2);
    const double step = TickStep(unitKind, view.unitY * view.zoomFactor);
    // ceil and floor keep k to the lines inside the view, and at most MaxGridLines lines past the
    // first are tried.
    const double kFirst = std::ceil(view.yMin / step);
    const double kLast = std::min(std::floor(view.yMax / step), kFirst + MaxGridLines);
    const QFontMetricsF metrics(RulerFont());
    // Main lines fall on even k, so they are 2·step·Ky pixels apart. This call must match the one
    // that sets m_vRulerStride, or the width would be measured on different texts from those
    // written.
    const long long stride = NumberStride(2 * step * view.Ky(), metrics.height() * (1 + NumberGapY));
    // With stride 2, only k = 0, ±4, ±8 … pass, so the numbers are counted from the origin.
    for (double k = kFirst; k <= kLast; ++k)
        if (std::fmod(k, 2.0 * double(stride)) == 0)
            numbers.emplace_back(k * step, RulerNumberText(k * step, unitKind));
    return numbers;
}

/// A pen of `width` pixels; on a picture with a device pixel ratio the
/// line is as many device pixels wide as the ratio says (never cosmetic).
QPen GridPen(std::int32_t colour, int style, double width = 1.0)
{
    return QPen(ToQColor(colour), width, LineStyleOf(style));
}

class BaseDrawer {
public:
    // Out-of-range kinds are clamped to 0..2; a stored 5, for example, acts as 2. The vertical
    // ruler's width is fixed here because ClearRulers needs it before anything else runs.
    BaseDrawer(DrawContext& context, QPainter* hRuler, QPainter* vRuler)
        : m_c(context), m_look(context.space), m_p(context.painter), m_view(context.view),
          m_planeKind(std::clamp(context.space.planeKind, 0, 2)),
          m_xUnitKind(std::clamp(context.space.xUnitKind, 0, 2)),
          m_yUnitKind(std::clamp(context.space.yUnitKind, 0, 2)),
          m_hRuler(hRuler), m_vRuler(vRuler),
          m_w(context.view.widthPx), m_h(context.view.heightPx),
          m_picture(context.PixelRect()),
          m_vRulerWidth(VerticalRulerWidth(context.space, context.view))
    {
    }

    void Draw()
    {
        // The background and the blank rulers are drawn even when the plane is hidden.
        PaintBackground(m_p, m_picture, m_look.backgroundKind, m_look.backColour1, m_look.backColour2);
        ClearRulers();
        if (!m_look.showPlane)
            return;
        m_p.save();
        m_p.setFont(m_c.numberFont);
        m_p.setBrush(Qt::NoBrush);
        // Axis-parallel lines are drawn without blending. The rays, circles and arrowheads turn
        // antialiasing back on inside their own save/restore.
        m_p.setRenderHint(QPainter::Antialiasing, false);
        // The origin in pixels. PlaceLetters and the crossing-axes ticks and numbers depend on it,
        // so it must be set before them.
        m_origin = m_c.ToPixel(0, 0);
        GridRegion();
        PlaceLetters();
        // Must run before the line drawing, because it sets the ruler strides that VerticalLines
        // and HorizontalLines read.
        PlanNumbers();
        // The straight grid lines skip kind 1 (their kind != 1 tests), so a polar plane gets only
        // rays and circles.
        if (m_planeKind == 1 && m_look.showGrid) {
            PolarRays();
            PolarCircles();
        }
        VerticalLines();
        HorizontalLines();
        if (m_look.limitFrame) {
            m_p.setPen(GridPen(m_look.mainGridColour, 0));
            const QPointF a = m_c.ToPixel(m_look.frameLeft, m_look.frameTop);
            const QPointF b = m_c.ToPixel(m_look.frameRight, m_look.frameBottom);
            // ToPixel flips y, so the rectangle is normalized. Intersecting it with the picture
            // grown by 2 px keeps far-off frame corners away from the painter. A frame wholly
            // outside the picture comes out empty and is not drawn.
            QRectF frame = QRectF(a, b).normalized().intersected(m_picture.adjusted(-2, -2, 2, 2));
            if (!frame.isEmpty())
                m_p.drawRect(frame);
        }
        // The axes go over the grid, and the numbers go last so nothing covers them.
        Axes();
        WriteNumbers();
        m_p.restore();
    }

private:
    void ClearRulers()
    {
        // The horizontal ruler is RulerThickness high. The vertical one is as wide as its numbers
        // need (m_vRulerWidth).
        if (m_hRuler)
            m_hRuler->fillRect(QRectF(0, 0, m_w, RulerThickness), ToQColor(RulerBackColour));
        if (m_vRuler)
            m_vRuler->fillRect(QRectF(0, 0, m_vRulerWidth, m_h), ToQColor(RulerBackColour));
        for (QPainter* ruler : {m_hRuler, m_vRuler}) {
            if (!ruler)
                continue;
            ruler->setFont(m_rulerFont);
        }
    }

    void GridRegion()
    {
        // The region is the view, or its intersection with the frame. When the frame lies outside
        // the view the bounds cross (left > right or bottom > top), so no strict inside test holds
        // and no grid line is drawn.
        m_top = m_view.yMax;
        m_bottom = m_view.yMin;
        m_left = m_view.xMin;
        m_right = m_view.xMax;
        if (m_look.limitFrame) {
            m_top = std::min(m_view.yMax, m_look.frameTop);
            m_bottom = std::max(m_view.yMin, m_look.frameBottom);
            m_left = std::max(m_view.xMin, m_look.frameLeft);
            m_right = std::min(m_view.xMax, m_look.frameRight);
        }
    }

    // World to picture pixels, with y flipped. For example, with yMax 5 and Ky 50, y = 3 maps to
    // 100.
    double Px(double x) const { return (x - m_view.xMin) * m_view.Kx(); }
    double Py(double y) const { return (m_view.yMax - y) * m_view.Ky(); }

    void Line(QPointF a, QPointF b)
    {
        QLineF line(a, b);
        // Only the part ClipSegment leaves inside the picture, grown by 4 px on each side, is
        // drawn. When it returns false, nothing is drawn.
        if (ClipSegment(line, m_picture.adjusted(-4, -4, 4, 4)))
            m_p.drawLine(line);
    }

    void Text(QPainter& painter, QPointF topLeft, const QString& text)
    {
        const QFontMetricsF metrics(painter.font());
        // drawText takes a baseline point; adding the ascent turns the box's top-left corner into
        // that baseline.
        painter.drawText(QPointF(topLeft.x(), topLeft.y() + metrics.ascent()), text);
    }

    bool TextVisible(QPointF topLeft) const
    {
        // The wide left (200 px) and top (40 px) margins keep texts whose corner is off the
        // picture but whose body reaches into it.
        return topLeft.x() > -200 && topLeft.x() < m_w + 10 && topLeft.y() > -40 && topLeft.y() < m_h + 10;
    }

    /// Where the axis letters stand: below the x axis at its right end and
    /// right of the y axis at its top (kind 2: above the fixed x axis).
    void PlaceLetters()
    {
        // One character is set 0.3·Std in from the right edge, and each further character adds
        // 0.24·Std; "xy" gives 0.54·Std.
        auto symbolOffset = [](const QString& s) { return (0.3 + 0.24 * (s.size() - 1)) * Std; };
        if (m_planeKind == 2) {
            // Kind 2 sets the x letter one Std above the bottom, above the fixed x axis at m_h −
            // 0.5·Std.
            m_xLetter = {m_w - symbolOffset(m_look.xAxisSymbol), m_h - 1.0 * Std};
            m_yLetter = {0.7 * Std, 0};
        } else {
            m_xLetter = {m_w - symbolOffset(m_look.xAxisSymbol), m_origin.y() + 0.1 * Std};
            m_yLetter = {m_origin.x() + 0.2 * Std, 0};
        }
        const QFontMetricsF metrics(m_c.numberFont);
        m_xLetterBox = TextBox(metrics, m_xLetter, m_look.xAxisSymbol);
        m_yLetterBox = TextBox(metrics, m_yLetter, m_look.yAxisSymbol);
    }

    /// Which numbers are written, before anything is drawn: along each axis
    /// only every stride-th main line when the texts are wider than the lines
    /// are apart; a number that would touch an axis letter gives way to it,
    /// and a y number that would touch an x number (near the origin) gives
    /// way too. The rulers thin their numbers the same way in their own font.
    void PlanNumbers()
    {
        const QFontMetricsF metrics(m_c.numberFont);
        const QFontMetricsF rulerMetrics(m_rulerFont);
        const double zeroWidth = metrics.horizontalAdvance(QLatin1Char('0'));
        const double xStep = TickStep(m_xUnitKind, m_view.unitX * m_view.zoomFactor);
        const double yStep = TickStep(m_yUnitKind, m_view.unitY * m_view.zoomFactor);

        // Numbers along x.
        std::vector<PlacedNumber> xs;
        std::vector<double> xIndex;
        if (m_look.showAxisUnits) {
            // nearbyint rather than ceil can start one step left of the view; TextVisible drops
            // the numbers that end up off the picture.
            const double kFirst = std::nearbyint(m_view.xMin / xStep);
            const double kLast = std::min(std::floor(m_view.xMax / xStep), kFirst + MaxGridLines);
            const double wl = m_view.LogicalWidth(), hl = m_view.LogicalHeight();
            for (double k = kFirst; k <= kLast; ++k) {
                // Only even k are main lines, and only main lines carry numbers.
                if (std::fmod(k, 2.0) != 0)
                    continue;
                const double v = k * xStep;
                const bool nearX = v >= m_view.xMin - wl / 2 && v <= m_view.xMax + wl / 2;
                const bool nearY = v >= m_view.yMin - hl / 2 && v <= m_view.yMax + hl / 2;
                if (!nearX && !nearY)
                    continue;
                const double px = Px(v);
                QPointF at;
                if (m_planeKind == 2) {
                    // In kind 2, the strip left of 0.5·Std belongs to the fixed y axis, so no x
                    // number is placed there.
                    if (px < 0.5 * Std)
                        continue;
                    at = {px - 0.05 * Std, m_h - 0.4 * Std};
                } else {
                    // On crossing axes the origin carries no x number.
                    if (AxisNumberValue(v, m_xUnitKind) == 0)
                        continue;
                    at = {px - 0.05 * Std, m_origin.y() + 0.08 * Std};
                }
                if (!TextVisible(at))
                    continue;
                const QString text = GraphNumberText(v, m_xUnitKind);
                xs.push_back({text, TextBox(metrics, at, text)});
                // k/2 is the main-line index counted from the origin; with stride 4, k = 8 (index
                // 4) is kept and k = 6 (index 3) is dropped.
                xIndex.push_back(k / 2);
            }
        }
        double widest = 0;
        for (const PlacedNumber& n : xs)
            widest = std::max(widest, n.box.width());
        const long long xStride = NumberStride(2 * xStep * m_view.Kx(), widest + NumberGapX * zeroWidth);
        const double halfGap = NumberGapX * zeroWidth / 2;
        for (std::size_t i = 0; i < xs.size(); ++i) {
            if (std::fmod(xIndex[i], double(xStride)) != 0)
                continue;
            // The box is widened by half a gap on each side, so a number keeps clear of the x
            // letter.
            if (xs[i].box.adjusted(-halfGap, 0, halfGap, 0).intersects(m_xLetterBox))
                continue;
            m_numbers.push_back(xs[i]);
        }
        // Marks where the x numbers end, so the y numbers are tested only against these.
        const std::size_t xCount = m_numbers.size();

        // Numbers along y.
        if (m_look.showAxisUnits) {
            // y has no separate index: the 2·stride test on k counts main lines from the origin
            // directly.
            const double kFirst = std::ceil(m_view.yMin / yStep);
            const double kLast = std::min(std::floor(m_view.yMax / yStep), kFirst + MaxGridLines);
            const long long yStride =
                NumberStride(2 * yStep * m_view.Ky(), metrics.height() * (1 + NumberGapY));
            // In kind 2 the fixed x axis lies at this height (as in Axes); y numbers below it are
            // skipped.
            const double fixedAxisY = m_h - 0.5 * Std;
            const double gap = metrics.height() * NumberGapY / 2;
            for (double k = kFirst; k <= kLast; ++k) {
                if (std::fmod(k, 2.0 * double(yStride)) != 0)
                    continue;
                const double v = k * yStep;
                const double py = Py(v);
                QPointF at;
                if (m_planeKind == 2) {
                    if (py > fixedAxisY)
                        continue;
                    at = {0.1 * Std, py - 0.2 * Std};
                } else {
                    if (AxisNumberValue(v, m_yUnitKind) == 0)
                        continue;
                    at = {m_origin.x() + 0.2 * Std, py - 0.2 * Std};
                }
                if (!TextVisible(at))
                    continue;
                const QString text = GraphNumberText(v, m_yUnitKind);
                const QRectF box = TextBox(metrics, at, text);
                const QRectF padded = box.adjusted(-gap, -gap, gap, gap);
                // The x numbers are placed first, so a y number that touches either letter or any
                // kept x number is dropped.
                bool free = !padded.intersects(m_yLetterBox) && !padded.intersects(m_xLetterBox);
                for (std::size_t i = 0; free && i < xCount; ++i)
                    free = !padded.intersects(m_numbers[i].box);
                if (free)
                    m_numbers.push_back({text, box});
            }
        }

        // The rulers: the horizontal one from the widest text in view, the
        // vertical one from the text height.
        if (m_hRuler) {
            // The horizontal ruler's stride comes from its widest main-line text in view, plus the
            // width of one "0".
            const double kFirst = std::nearbyint(m_view.xMin / xStep);
            const double kLast = std::min(std::floor(m_view.xMax / xStep), kFirst + MaxGridLines);
            double rulerWidest = 0;
            for (double k = kFirst; k <= kLast; ++k)
                if (std::fmod(k, 2.0) == 0)
                    rulerWidest = std::max(
                        rulerWidest, rulerMetrics.horizontalAdvance(RulerNumberText(k * xStep, m_xUnitKind)));
            m_hRulerStride = NumberStride(2 * xStep * m_view.Kx(),
                                          rulerWidest + rulerMetrics.horizontalAdvance(QLatin1Char('0')));
        }
        // Computed even without a vertical ruler; HorizontalLines reads it only when that ruler
        // exists.
        m_vRulerStride = NumberStride(2 * yStep * m_view.Ky(), rulerMetrics.height() * (1 + NumberGapY));
    }

    void PolarRays()
    {
        // Rays 15 degrees apart; every second one is a main ray.
        const double r = 1.5 * std::max({m_view.yMax, std::fabs(m_view.yMin), m_view.xMax,
                                         std::fabs(m_view.xMin)});
        m_p.save();
        m_p.setRenderHint(QPainter::Antialiasing, true);
        for (int k = 0; k <= 24; ++k) {
            const bool main = k % 2 == 0;
            if (!main && !m_look.detailedGrid)
                continue;
            m_p.setPen(GridPen(main ? m_look.mainGridColour : m_look.minorGridColour, 0));
            const double angle = k * PiOver12;
            Line(m_origin, m_c.ToPixel(r * std::cos(angle), r * std::sin(angle)));
        }
        m_p.restore();
    }

    void PolarCircles()
    {
        // Only the circles that can cross the picture: radii between the
        // nearest and the farthest point of the view from the origin.
        const double step = TickStep(m_xUnitKind, m_view.unitX * m_view.zoomFactor);
        // Clamping 0 into each range gives the view's point nearest the origin: for a view x 2..6
        // and y −1..3, that is (2, 0).
        const double nx = std::clamp(0.0, m_view.xMin, m_view.xMax);
        const double ny = std::clamp(0.0, m_view.yMin, m_view.yMax);
        const double nearest = std::hypot(nx, ny);
        // The farthest corner in that example is (6, 3), about 6.71 away; with step 0.5, k runs
        // from 4 to 13.
        const double farthest = std::hypot(std::max(std::fabs(m_view.xMin), std::fabs(m_view.xMax)),
                                           std::max(std::fabs(m_view.yMin), std::fabs(m_view.yMax)));
        // k is at least 1, so no zero-radius circle is drawn. The x step sets the radius on both
        // axes, so circles become ellipses when Kx ≠ Ky.
        const double k0 = std::max(1.0, std::ceil(nearest / step));
        const double k1 = std::min(std::floor(farthest / step), k0 + MaxGridLines);
        m_p.save();
        m_p.setRenderHint(QPainter::Antialiasing, true);
        const double kx = m_view.Kx(), ky = m_view.Ky();
        for (double k = k0; k <= k1; ++k) {
            const bool main = std::fmod(k, 2.0) == 0;
            if (!main && !m_look.detailedGrid)
                continue;
            m_p.setPen(GridPen(main ? m_look.mainGridColour : m_look.minorGridColour, 0));
            const double radius = k * step;
            m_p.drawEllipse(m_origin, radius * kx, radius * ky);
        }
        m_p.restore();
    }

    void VerticalLines()
    {
        const int kind = m_planeKind;
        const double step = TickStep(m_xUnitKind, m_view.unitX * m_view.zoomFactor);
        const double wl = m_view.LogicalWidth();
        // The range is widened by two steps on each side so that lines near the edges are not
        // missed; Line clips the extra ones.
        const double kFirst = std::nearbyint(m_view.xMin / step) - 2;
        const double kLast = std::min(std::floor(m_view.xMax / step) + 2, kFirst + MaxGridLines);
        // In kind 2, a bottom within 0.5/Sy world units of the view's bottom is raised by that
        // much.
        const double bottomKind2 =
            m_bottom <= m_view.yMin + 0.5 / m_view.Sy() ? m_bottom + 0.5 / m_view.Sy() : m_bottom;
        for (double k = kFirst; k <= kLast; ++k) {
            const double v = k * step;
            // The leftmost 1% of the picture carries no line (the ruler's edge).
            if ((v - m_view.xMin) / wl <= 0.01)
                continue;
            const bool main = std::fmod(k, 2.0) == 0;
            const double px = Px(v);
            // The test is strict, so no grid line falls on the region's edge; with limitFrame, the
            // frame rectangle draws those edges.
            const bool inside = m_left < v && v < m_right;
            if (!main) {
                // A minor line needs both detailedGrid and showGrid, never lies on the y axis (k =
                // 0), and is never drawn on a polar plane.
                if (m_look.detailedGrid && m_look.showGrid && k != 0 && inside && kind != 1) {
                    m_p.setPen(GridPen(m_look.minorGridColour, m_look.minorGridStyle));
                    Line({px, Py(m_top)}, {px, Py(kind == 2 ? bottomKind2 : m_bottom)});
                }
                continue;
            }
            // In kind 2, main lines start only right of the fixed y axis at 0.5·Std.
            const bool rightOfFixedAxis = px >= 0.5 * Std;
            if (m_look.showGrid && inside && kind != 1 && (kind != 2 || rightOfFixedAxis)) {
                m_p.setPen(GridPen(m_look.mainGridColour, m_look.mainGridStyle));
                Line({px, Py(m_top)}, {px, Py(kind == 2 ? bottomKind2 : m_bottom)});
            }
            // Ticks are drawn on every main line, even with the grid hidden; in kind 2 they
            // straddle the fixed axis at m_h − 0.5·Std by 0.1·Std each way.
            m_p.setPen(GridPen(m_look.axisColour, 0));
            if (kind == 2) {
                if (rightOfFixedAxis)
                    Line({px, m_h - 0.6 * Std}, {px, m_h - 0.4 * Std});
            } else {
                Line({px, m_origin.y() - 0.1 * Std}, {px, m_origin.y() + 0.1 * Std});
            }
            // Ruler marks go only within 50 px of the picture. A number is written only where k is
            // a multiple of 2·m_hRulerStride: with stride 2, k = 0, ±4 …
            if (m_hRuler && px > -50 && px < m_w + 50) {
                m_hRuler->setPen(Qt::black);
                m_hRuler->drawLine(QPointF(px, 7 * RulerUnit), QPointF(px, 9 * RulerUnit));
                if (std::fmod(k, 2.0 * double(m_hRulerStride)) == 0) {
                    m_hRuler->setPen(ToQColor(RulerTextColour));
                    Text(*m_hRuler, {px - 0.05 * Std, 0}, RulerNumberText(v, m_xUnitKind));
                }
            }
        }
    }

    void HorizontalLines()
    {
        const int kind = m_planeKind;
        const double step = TickStep(m_yUnitKind, m_view.unitY * m_view.zoomFactor);
        // Unlike x, the range is not widened, and it starts at ceil.
        const double kFirst = std::ceil(m_view.yMin / step);
        const double kLast = std::min(std::floor(m_view.yMax / step), kFirst + MaxGridLines);
        const double leftKind2 =
            m_left <= m_view.xMin + 0.5 / m_view.Sx() ? m_left + 0.5 / m_view.Sx() : m_left;
        const double fixedAxisY = m_h - 0.5 * Std;
        for (double k = kFirst; k <= kLast; ++k) {
            const double v = k * step;
            const bool main = std::fmod(k, 2.0) == 0;
            const double py = Py(v);
            const bool inside = m_bottom < v && v < m_top;
            if (!main) {
                // k > kFirst and v < yMax keep minor lines off the view's bottom and top lines.
                if (k > kFirst && v < m_view.yMax && m_look.detailedGrid && m_look.showGrid &&
                    k != 0 && inside && kind != 1) {
                    m_p.setPen(GridPen(m_look.minorGridColour, m_look.minorGridStyle));
                    Line({Px(kind == 2 ? leftKind2 : m_left), py}, {Px(m_right), py});
                }
                continue;
            }
            const bool aboveFixedAxis = py <= fixedAxisY;
            if (m_look.showGrid && inside && kind != 1 && (kind != 2 || aboveFixedAxis)) {
                m_p.setPen(GridPen(m_look.mainGridColour, m_look.mainGridStyle));
                Line({Px(kind == 2 ? leftKind2 : m_left), py}, {Px(m_right), py});
            }
            m_p.setPen(GridPen(m_look.axisColour, 0));
            if (kind == 2) {
                if (aboveFixedAxis)
                    Line({0.4 * Std, py}, {0.6 * Std, py});
            } else {
                Line({m_origin.x() - 0.1 * Std, py}, {m_origin.x() + 0.1 * Std, py});
            }
            if (m_vRuler) {
                // The ticks stand at the ruler's right edge, however wide
                // its numbers made it.
                m_vRuler->setPen(Qt::black);
                m_vRuler->drawLine(QPointF(m_vRulerWidth - 2 * RulerUnit, py), QPointF(m_vRulerWidth, py));
                if (std::fmod(k, 2.0 * double(m_vRulerStride)) == 0) {
                    m_vRuler->setPen(ToQColor(RulerTextColour));
                    Text(*m_vRuler, {1 * RulerUnit, py - 0.2 * Std}, RulerNumberText(v, m_yUnitKind));
                }
            }
        }
    }

    void Axes()
    {
        // The axis width is held between 1 and 10 px.
        QPen pen(ToQColor(m_look.axisColour), std::clamp(m_look.axisWidth, 1, 10),
                 LineStyleOf(m_look.axisStyle));
        m_p.setPen(pen);
        QPointF yTip, xTip;
        if (m_planeKind == 2) {
            // In kind 2, the axes meet at (0.5·Std, m_h − 0.5·Std), wherever the world origin
            // lies.
            const double ax = 0.5 * Std, ay = m_h - 0.5 * Std;
            Line({ax, 0}, {ax, ay});
            Line({ax, ay}, {double(m_w), ay});
            yTip = {ax, 0};
            xTip = {double(m_w), ay};
        } else {
            // Crossing axes run the full picture through the origin; when the origin is off the
            // picture, Line clips them away.
            Line({m_origin.x(), 0}, {m_origin.x(), double(m_h)});
            Line({double(m_w), m_origin.y()}, {0, m_origin.y()});
            yTip = {m_origin.x(), 0};
            xTip = {double(m_w), m_origin.y()};
        }
        m_p.setPen(ToQColor(m_look.numberColour));
        if (TextVisible(m_xLetter))
            Text(m_p, m_xLetter, m_look.xAxisSymbol);
        if (TextVisible(m_yLetter))
            Text(m_p, m_yLetter, m_look.yAxisSymbol);

        // Arrowheads: outlined triangles; their sides move one pixel inward
        // so that the tips stay inside the picture.
        m_p.save();
        m_p.setRenderHint(QPainter::Antialiasing, true);
        QPen arrow(ToQColor(m_look.axisColour), 2.0);
        m_p.setPen(arrow);
        const double half = 0.05 * Std, length = 0.2 * Std;
        const QPointF yl(yTip.x() - half, yTip.y() + length), yr(yTip.x() + half, yTip.y() + length);
        const QPointF down(0, 1);
        Line(yTip + down, yl + down);
        Line(yTip + down, yr + down);
        // This base line closes each triangle.
        Line(yl, yr);
        const QPointF xu(xTip.x() - length, xTip.y() - half), xd(xTip.x() - length, xTip.y() + half);
        const QPointF left(-1, 0);
        Line(xTip + left, xu + left);
        Line(xTip + left, xd + left);
        Line(xu, xd);
        m_p.restore();

        // Calls DrawPoint at world (0, 0) in the axis colour with an empty label, in every plane
        // kind.
        DrawPoint(m_c, 0, 0, QString(), m_look.axisColour, false, false, false, false);
    }

    /// The numbers PlanNumbers kept, in numberFont and numberColour.
    void WriteNumbers()
    {
        m_p.setFont(m_c.numberFont);
        m_p.setPen(ToQColor(m_look.numberColour));
        for (const PlacedNumber& n : m_numbers)
            Text(m_p, n.box.topLeft(), n.text);
    }

    static constexpr double PiOver12 = 3.14159265358979323846 / 12.0;

    // A reference into the context; the drawer lives only within DrawSpace, so the context
    // outlives it.
    DrawContext& m_c;
    /// The space drawn; its plane kind and unit kinds are read clamped below.
    const SpaceRecord& m_look;
    QPainter& m_p;
    const CurrentView& m_view;
    const int m_planeKind;   ///< 0 Cartesian, 1 polar, 2 axes fixed at the lower-left corner
    const int m_xUnitKind;   ///< 0 plain, 1 multiples of pi, 2 multiples of e
    const int m_yUnitKind;
    QPainter* m_hRuler;
    QPainter* m_vRuler;
    int m_w;
    int m_h;
    QRectF m_picture;
    // Declared before m_vRulerWidth and set by its initializer; ClearRulers and PlanNumbers both
    // use it.
    QFont m_rulerFont = RulerFont();
    double m_vRulerWidth;
    QPointF m_origin;
    QPointF m_xLetter, m_yLetter;       ///< top-left corners of the axis letters
    QRectF m_xLetterBox, m_yLetterBox;
    std::vector<PlacedNumber> m_numbers;  ///< the numbers on the graph, x first
    // Stays 1 unless PlanNumbers sets it, which for the horizontal stride happens only when that
    // ruler exists.
    long long m_hRulerStride = 1;
    long long m_vRulerStride = 1;
    // Set by GridRegion, in world units.
    double m_top = 0, m_bottom = 0, m_left = 0, m_right = 0;
};

} // namespace

// Style 0 and any unknown value give a solid line.
Qt::PenStyle LineStyleOf(int style)
{
    switch (style) {
    case 1: return Qt::DashLine;
    case 2: return Qt::DotLine;
    case 3: return Qt::DashDotLine;
    case 4: return Qt::DashDotDotLine;
    default: return Qt::SolidLine;
    }
}

// The width is measured from the same numbers the vertical ruler will write, so none of them is
// cut.
int VerticalRulerWidth(const SpaceRecord& space, const CurrentView& view)
{
    const QFontMetricsF metrics(RulerFont());
    double widest = 0;
    for (const auto& number : VerticalRulerNumbers(space, view))
        widest = std::max(widest, metrics.horizontalAdvance(number.second));
    // The text starts one ruler unit in and ends clear of the ticks at the
    // right edge.
    const double needed = 1 * RulerUnit + widest + 2.5 * RulerUnit;
    // With RulerUnit 1.9 and a widest text of 20 px, needed = 1.9 + 20 + 4.75 = 26.65, which gives
    // 27. The result never drops below RulerThickness.
    return std::max(RulerThickness, int(std::ceil(needed)));
}

void DrawSpace(DrawContext& context, QPainter* horizontalRuler, QPainter* verticalRuler)
{
    // A temporary drawer: its state lasts for this one call.
    BaseDrawer(context, horizontalRuler, verticalRuler).Draw();
}

} // namespace kurvex
