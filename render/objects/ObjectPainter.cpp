/*
 * Paints a document's objects into the pixel space of a DrawContext. It draws points with
 * projections, names and coordinate texts; labels, straight or rotated; hatched planar regions
 * between two formulas; and solids of revolution shown as stacks of ellipses. Region and solid
 * painters load their formulas into evaluator slots 0 and 1 through FormulaSampler, and sample
 * them at one tenth of a standard length, counted from the interval's start and cut to the view by
 * StepRange. Every function that draws saves the painter first and restores it before returning,
 * so pens, brushes and render hints do not carry over to the next object.
 */
#include "render/objects/ObjectPainter.h"

#include "render/curves/FormulaSampler.h"
#include "render/curves/SegmentClip.h"
#include "render/view/Argb.h"

#include "engine/calculus/ExactValue.h"
#include "engine/formula/NumberText.h"

#include <QFontMetricsF>
#include <QPainter>
#include <QPen>
#include <QTransform>

#include <algorithm>
#include <cmath>
#include <vector>

namespace kurvex {

namespace {

/// Pixels of the standard length L/sx (or L/sy) for L = 1: 500 twips.
constexpr double StandardPixels = 500.0 / TwipsPerPixel;
/// The radius of a point marker: 0.06/sx, 30 twips.
constexpr double MarkerRadius = 0.06 * StandardPixels;

// Labels are measured and drawn with the same flags, so the box and the text agree. Without
// wrapping, each line keeps its own width.
constexpr int TextFlags = Qt::AlignLeft | Qt::AlignTop | Qt::TextDontClip | Qt::TextExpandTabs;

/// A pen of `width` pixels, scaled with the picture's device pixel ratio.
QPen LinePen(std::int32_t colour, Qt::PenStyle style = Qt::SolidLine, double width = 1.0)
{
    return QPen(ToQColor(colour), width, style);
}

void SmallCircle(QPainter& painter, QPointF centre, std::int32_t fill, std::int32_t outline)
{
    // The brush is reset afterwards so that shapes drawn next by the caller are not filled.
    painter.setPen(LinePen(outline));
    painter.setBrush(ToQColor(fill));
    painter.drawEllipse(centre, MarkerRadius, MarkerRadius);
    painter.setBrush(Qt::NoBrush);
}

/// Writes a text with its top-left corner at `corner`; with a fill colour a
/// box of the text's size goes under it first.
void TextAt(QPainter& painter, QPointF corner, const QString& text, std::int32_t colour,
            const std::int32_t* box = nullptr)
{
    // The metrics come from the painter's current font, so callers set the font first. drawText
    // takes a baseline, hence the added ascent.
    const QFontMetricsF metrics(painter.font());
    if (box) {
        const QRectF rect(corner, QSizeF(metrics.horizontalAdvance(text), metrics.height()));
        painter.fillRect(rect, ToQColor(*box));
    }
    painter.setPen(ToQColor(colour));
    painter.drawText(QPointF(corner.x(), corner.y() + metrics.ascent()), text);
}

bool LineVisible(QLineF& line, const QRectF& picture)
{
    // The rectangle is widened by 2 pixels on each side before clipping. ClipSegment also rejects
    // segments with a non-finite end.
    return ClipSegment(line, picture.adjusted(-2, -2, 2, 2));
}

/// Visits m, m - dec, m - 2 dec, ... (from the index `first` on) while the
/// value stays above `floor`, only those within +-limit, and at most
/// MaxCapEllipses of them: end caps can span 1e10 units or never shrink.
template <typename Fn>
void ForEachDecrement(double m, double floor, double dec, double limit, int first, Fn fn)
{
    // Example: m = 3, floor = 1, dec = 0.5, limit = 10, first = 0 gives kStart 0 and kEnd ceil(4)
    // - 1 = 3, so it visits 3, 2.5, 2 and 1.5. With first = 1 the value 3 itself is skipped.
    if (!std::isfinite(m) || !std::isfinite(floor) || !(dec > 0) || !(m > floor))
        return;
    const double hi = std::min(m, limit);
    const double lo = std::max(floor, -limit);
    if (!(hi > lo))
        return;
    // Values above `limit` are stepped over without visiting them. For m = 100, limit = 10 and dec
    // = 0.5, kStart is 180 and the first value is 10.
    const double kStart = std::max(double(first), std::ceil((m - hi) / dec));
    const double kEnd = std::ceil((m - lo) / dec) - 1.0;
    const double count = std::min(kEnd - kStart + 1.0, double(MaxCapEllipses));
    for (int i = 0; i < count; ++i) {
        const double value = m - (kStart + i) * dec;
        // The check on each value guards against rounding at the low end, so `floor` itself is
        // never visited.
        if (!(value > floor))
            break;
        fn(value);
    }
}

/// The index range k0..k1 of from + k*step that lies within lo..hi (and
/// from..to), at most MaxRegionSteps long.
bool StepRange(double from, double to, double step, double lo, double hi, long long& k0,
               long long& k1)
{
    // A NaN or infinite bound, or a step that is not a positive finite number, gives no range.
    if (!std::isfinite(from) || !std::isfinite(to) || !(step > 0) || !std::isfinite(step))
        return false;
    const double a = std::max(from, lo);
    const double b = std::min(to, hi);
    if (a > b)
        return false;
    // Example: from 0, to 10, step 0.25, lo 2.1, hi 3 gives a = 2.1, first = ceil(8.4) = 9 (value
    // 2.25) and last = floor(12) = 12 (value 3.0).
    const double first = std::ceil((a - from) / step);
    const double last = std::floor((b - from) / step);
    if (!(last >= first))
        return false;
    k0 = static_cast<long long>(first);
    // The cap keeps k1 - k0 + 1 at most MaxRegionSteps, so the sample buffers stay bounded.
    k1 = static_cast<long long>(std::min(last, first + MaxRegionSteps - 1));
    return true;
}

/// The solid's geometry for one axis: where the cross-sections sit and how
/// they are shaped.
struct SolidAxis {
    bool aboutX;
    // Held by reference, so a SolidAxis lives only within the DrawSolid call that makes it.
    const DrawContext& context;

    /// The ellipse about the axis point v with radius r.
    QRectF Ellipse(double v, double r) const
    {
        const CurrentView& view = context.view;
        // The ellipse spans 2|r| across the axis in pixels and is one fifth as wide along it, like
        // a cross-section seen nearly edge-on. Example: r = 2 and Ky() = 50 give a 40 x 200 pixel
        // box centred on (v, 0).
        if (aboutX) {
            const QPointF c = context.ToPixel(v, 0);
            const double b = std::fabs(r) * view.Ky();
            const double a = b / 5.0;
            return {c.x() - a, c.y() - b, 2 * a, 2 * b};
        }
        const QPointF c = context.ToPixel(0, v);
        const double a = std::fabs(r) * view.Kx();
        const double b = a / 5.0;
        return {c.x() - a, c.y() - b, 2 * a, 2 * b};
    }
};

void Arc(QPainter& painter, const QRectF& rect, double startDeg, double spanDeg)
{
    // Qt measures arcs in sixteenths of a degree; the int cast drops any fraction.
    painter.drawArc(rect, int(startDeg * 16), int(spanDeg * 16));
}

void DrawSolid(DrawContext& context, bool aboutX, int boundKind, std::string_view formula1,
               double from, double to, std::int32_t colour, std::string_view formula2,
               std::int32_t colour2, int coverBoundary, double rangeFrom, double rangeTo)
{
    const CurrentView& view = context.view;
    // Non-finite bounds draw nothing. Reversed bounds are swapped so that from <= to.
    if (!std::isfinite(from) || !std::isfinite(to))
        return;
    if (from > to)
        std::swap(from, to);
    const double vMin = aboutX ? view.xMin : view.yMin;
    const double vMax = aboutX ? view.xMax : view.yMax;
    // An interval that lies wholly outside the visible axis range draws nothing.
    if (to < vMin || from > vMax)
        return;
    const SampleVariable variable = aboutX ? SampleVariable::X : SampleVariable::Y;
    FormulaSampler f1(context.evaluator, formula1, variable, 0);
    // When boundKind is not 1 the second bound is the constant 0, so the solid reaches from the
    // axis to f1. The two slots keep both formulas loaded at once.
    FormulaSampler f2(context.evaluator, boundKind == 1 ? formula2 : std::string_view("0"), variable, 1);
    // Lengths along the axis (0.1 standard length) and across it (the caps).
    const double alongScale = aboutX ? view.Sx() : view.Sy();
    const double acrossScale = aboutX ? view.Sy() : view.Sx();
    const double step = 0.1 / alongScale;
    // Radii far beyond the picture draw nothing that can be seen.
    const double pixelsAcross = aboutX ? view.Ky() : view.Kx();
    // Example: an 800 x 600 picture with Ky() = 40 gives a limit of 4 x 1400 / 40 = 140 units.
    const double radiusLimit = 4.0 * (view.widthPx + view.heightPx) / pixelsAcross;

    QPainter& painter = context.painter;
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing, false);
    painter.setBrush(Qt::NoBrush);
    const QPen solid = LinePen(colour);
    const QPen dotted = LinePen(colour, Qt::DotLine);
    const SolidAxis axis{aboutX, context};
    // Quarter arcs by axis: about x the left half is the near side, about y the lower half.
    const double nearStart = aboutX ? 90.0 : 180.0;
    // Qt angles run counter-clockwise from three o'clock, so 90 to 270 is the left half and 180 to
    // 360 the lower half. The near half is drawn solid and the far half dotted.
    const double farStart = aboutX ? 270.0 : 0.0;

    // Cross-sections closer than `e` to `to` always show their inner ellipse; farther ones show it
    // only on even steps (see the condition below).
    const double e = 0.4 * std::max(f1.At(to), f2.At(to));

    // Left (lower) end cap.
    if (coverBoundary == 0 && rangeFrom >= from) {
        // The left cap fills the ring between the two radii with dotted ellipses, spaced 0.5 over
        // acrossScale. Starting at index 0 includes the outer radius itself.
        const double a = f1.At(from), b = f2.At(from);
        if (!std::isnan(a) && !std::isnan(b)) {
            painter.setPen(dotted);
            ForEachDecrement(std::max(a, b), std::min(a, b), 0.5 / acrossScale, radiusLimit, 0,
                             [&](double r) { painter.drawEllipse(axis.Ellipse(from, r)); });
        }
    }

    long long k0 = 0, k1 = -1;
    const double margin = step;
    // The range reaches one step beyond the view on each side, so sections just off screen whose
    // ellipses reach into it are still drawn.
    if (StepRange(from, to, step, vMin - margin, vMax + margin, k0, k1)) {
        const auto count = static_cast<std::size_t>(k1 - k0 + 1);
        std::vector<double> vs(count), r1(count), r2(count);
        // Positions come from from + k * step, so they do not move when the view pans.
        for (std::size_t i = 0; i < count; ++i)
            vs[i] = from + double(k0 + static_cast<long long>(i)) * step;
        f1.Sample(vs.data(), r1.data(), int(count));
        f2.Sample(vs.data(), r2.data(), int(count));
        for (std::size_t i = 0; i < count; ++i) {
            // A section where either formula gave no valid value is skipped.
            if (std::isnan(r1[i]) || std::isnan(r2[i]))
                continue;
            const double v = vs[i];
            // Parity comes from the index k, not from i, so full and partial sections keep their
            // places as the view pans.
            const bool even = ((k0 + static_cast<long long>(i)) % 2) == 0;
            // `outer` is the radius with the larger magnitude; Ellipse uses only its absolute
            // value.
            const double outer = std::fabs(r1[i]) >= std::fabs(r2[i]) ? r1[i] : r2[i];
            const double inner = std::fabs(r1[i]) >= std::fabs(r2[i]) ? r2[i] : r1[i];
            if (std::fabs(outer) <= radiusLimit) {
                const QRectF rect = axis.Ellipse(v, outer);
                if (even) {
                    painter.setPen(solid);
                    Arc(painter, rect, nearStart, 180);
                    painter.setPen(dotted);
                    Arc(painter, rect, farStart, 180);
                } else {
                    // Short arcs keep the silhouette continuous between the full ellipses.
                    painter.setPen(solid);
                    // About x, with nearStart 90, the solid arcs cover 90 to 120 and 240 to 270
                    // degrees and the dotted ones 120 to 150 and 210 to 240. The rest of the
                    // ellipse stays blank.
                    Arc(painter, rect, nearStart, 30);
                    Arc(painter, rect, nearStart + 150, 30);
                    painter.setPen(dotted);
                    Arc(painter, rect, nearStart + 30, 30);
                    Arc(painter, rect, nearStart + 120, 30);
                }
            }
            // The inner ellipse is drawn only for two-bound solids whose radii lie on the same
            // side of the axis (product not negative) and within the radius limit.
            if (boundKind == 1 && r1[i] * r2[i] >= 0 && std::fabs(inner) <= radiusLimit &&
                ((even && to - v > e) || to - v < e)) {
                painter.setPen(LinePen(colour2));
                painter.drawEllipse(axis.Ellipse(v, inner));
            }
        }
    }

    // Right (upper) end.
    const double a = f1.At(to), b = f2.At(to);
    // The upper end is drawn only when `to` is at most one margin beyond the view.
    if (!std::isnan(a) && !std::isnan(b) && to <= vMax + margin) {
        painter.setPen(solid);
        const double larger = std::max(a, b), smaller = std::min(a, b);
        if (std::fabs(larger) <= radiusLimit)
            painter.drawEllipse(axis.Ellipse(to, larger));
        // With first = 1 the larger radius, already drawn above, is skipped. The upper cap uses
        // the solid pen and a finer spacing of 0.2 over acrossScale.
        if (coverBoundary == 0 && rangeTo <= to)
            ForEachDecrement(larger, smaller, 0.2 / acrossScale, radiusLimit, 1,
                             [&](double r) { painter.drawEllipse(axis.Ellipse(to, r)); });
    }
    painter.restore();
}

} // namespace

QString PointCoordinateText(const DrawContext& context, double value)
{
    const DocumentInfo& o = context.info;
    // Decimals are clamped to 0 to 6, so a document value of 9 counts as 6.
    const std::string text = RestoreExactValue(DisplayNumber(value), o.restoreExact,
                                               context.restoreTolerance, std::clamp(o.decimals, 0, 6));
    return QString::fromStdString(text);
}

void DrawPoint(DrawContext& context, double x, double y, const QString& name, std::int32_t colour,
               bool withProjection, bool withName, bool hollow, bool withCoordinates)
{
    // A point with a non-finite coordinate draws nothing at all.
    if (!std::isfinite(x) || !std::isfinite(y))
        return;
    QPainter& painter = context.painter;
    const CurrentView& view = context.view;
    const std::int32_t back = context.space.backColour1;
    // Markers, projections and names use the background and its inverse, so they stand out against
    // backColour1.
    const std::int32_t contrast = InverseColour(back);
    const QPointF at = context.ToPixel(x, y);
    const QRectF picture = context.PixelRect();
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing, true);

    // Projections are drawn only for points off both axes: dotted lines to the feet on each axis,
    // clipped before drawing.
    if (withProjection && x != 0 && y != 0) {
        const QPointF footX = context.ToPixel(x, 0);
        const QPointF footY = context.ToPixel(0, y);
        painter.setPen(LinePen(contrast, Qt::DotLine));
        // Each line is a copy because LineVisible clips it in place.
        for (QLineF line : {QLineF(at, footX), QLineF(at, footY)})
            if (LineVisible(line, picture))
                painter.drawLine(line);
        for (const QPointF& foot : {footX, footY}) {
            // A foot more than 5 pixels outside the picture gets no marker.
            if (!picture.adjusted(-5, -5, 5, 5).contains(foot))
                continue;
            SmallCircle(painter, foot, back, contrast);
            painter.drawPoint(foot);
        }
    }

    const DocumentInfo& o = context.info;
    // Texts are laid out only when the point lies within a box that reaches 2000 pixels left of
    // the picture and 200 pixels beyond its other edges.
    if ((o.showPointNames || o.showPointCoordinates) &&
        picture.adjusted(-2000, -200, 200, 200).contains(at)) {
        painter.setFont(context.numberFont);
        const QFontMetricsF metrics(context.numberFont);
        const QString namePart = (o.showPointNames && withName) ? name : QString();
        const bool wantCoordinates = o.showPointCoordinates && withCoordinates;
        const QString xText = wantCoordinates ? PointCoordinateText(context, x) : QString();
        const QString yText = wantCoordinates ? PointCoordinateText(context, y) : QString();
        const std::int32_t* box = o.fillPointLabels ? &back : nullptr;
        // The text stands 0.1/zoomFactor world units above the point.
        const double lift = 0.1 / view.zoomFactor * view.Ky();
        // `lift` is 0.1 / zoomFactor world units in pixels; for example zoomFactor 2 and Ky() 40
        // give 2 pixels between the point and the text's bottom.
        auto nameAbove = [&](const QString& text) {
            if (text.isEmpty())
                return;
            TextAt(painter, QPointF(at.x(), at.y() - lift - metrics.height()), text, contrast, box);
        };
        // Without axis coordinates or projections, a single text such as "A(1;2)" goes above the
        // point. Otherwise x is written by the x axis, y left of the y axis, and the name alone
        // above the point.
        if (!o.showAxisCoordinates || !withProjection) {
            const QString coordinates =
                wantCoordinates ? QStringLiteral("(") + xText + QLatin1Char(';') + yText + QLatin1Char(')')
                                : QString();
            nameAbove(namePart + coordinates);
        } else {
            if (wantCoordinates) {
                const QPointF origin = context.ToPixel(0, 0);
                if (x != 0) {
                    const double w = metrics.horizontalAdvance(xText);
                    // For a point on the x axis the x text goes below the axis line; otherwise it
                    // sits 0.1 standard length above it.
                    const double top = y == 0
                                           ? origin.y() + metrics.height() - 0.3 * StandardPixels
                                           : origin.y() - 0.1 * StandardPixels - metrics.height();
                    TextAt(painter, QPointF(at.x() - w / 2, top), xText, context.space.numberColour, box);
                }
                if (y != 0) {
                    const double w = metrics.horizontalAdvance(yText);
                    // The y text ends 0.1 standard length left of the y axis and is raised 0.2
                    // standard length above the point's row.
                    TextAt(painter,
                           QPointF(origin.x() - 0.1 * StandardPixels - w, at.y() - 0.2 * StandardPixels),
                           yText, context.space.numberColour, box);
                }
            }
            nameAbove(namePart);
        }
    }

    // The marker is drawn last, so it lies over the projection lines. A hollow marker is filled
    // with the background.
    if (picture.adjusted(-5, -5, 5, 5).contains(at))
        SmallCircle(painter, at, hollow ? back : colour, contrast);
    painter.restore();
}

namespace {

/// A label's text as drawn: its line breaks as "\n".
QString ShownLabelText(const QString& text)
{
    // CR LF pairs are replaced first, so each counts as one break; for example "a\r\nb\rc" becomes
    // "a\nb\nc".
    QString shown = text;
    shown.replace(QStringLiteral("\r\n"), QStringLiteral("\n")).replace(QLatin1Char('\r'), QLatin1Char('\n'));
    return shown;
}

/// The font of a rotated label: 1.5 times its size, in pixels.
QFont TurnedLabelFont(const QFont& font)
{
    QFont turned = font;
    // The pixel size is the point size times 1.5, rounded and at least 1: an 8 point font becomes
    // 12 pixels.
    turned.setPixelSize(std::max(1, int(std::lround(font.pointSizeF() * 1.5))));
    return turned;
}

/// The size of a label's text in a font.
QSizeF LabelTextSize(const QFont& font, const QString& shown)
{
    return QFontMetricsF(font).boundingRect(QRectF(0, 0, 1e5, 1e5), TextFlags, shown).size();
}

/// The box of an unrotated label: at its point (anchor 0) or in a corner of
/// the picture.
QRectF AnchoredLabelBox(const QRectF& picture, QPointF at, int anchor, QSizeF size)
{
    QPointF corner;
    // Anchor 1 is top-left, 2 bottom-left, 3 top-right and 4 bottom-right. Any other value puts
    // the box's top-left at the point. The corners assume the picture starts at (0, 0).
    switch (anchor) {
    case 1: corner = picture.topLeft(); break;
    case 2: corner = QPointF(0, picture.height() - size.height()); break;
    case 3: corner = QPointF(picture.width() - size.width(), 0); break;
    case 4: corner = QPointF(picture.width() - size.width(), picture.height() - size.height()); break;
    default: corner = at; break;
    }
    return QRectF(corner, size);
}

} // namespace

QPolygonF LabelOutline(const CurrentView& view, double x, double y, const QString& text,
                       int anchor, const QFont& font, int rotation)
{
    // LabelOutline repeats DrawLabel's geometry, using the view alone, so the outline matches what
    // is drawn. Non-finite coordinates give an empty polygon.
    if (!std::isfinite(x) || !std::isfinite(y))
        return {};
    const QString shown = ShownLabelText(text);
    const QPointF at = WorldToPixel(view, x, y);
    // Multiples of 360 such as 360 or -720 count as unrotated. The negative angle turns the text
    // counter-clockwise on screen, where y points down.
    if (rotation % 360 != 0) {
        QTransform turn;
        turn.translate(at.x(), at.y());
        turn.rotate(-double(rotation));
        return turn.map(QPolygonF(QRectF(QPointF(0, 0), LabelTextSize(TurnedLabelFont(font), shown))));
    }
    const QRectF picture(0.0, 0.0, double(view.widthPx), double(view.heightPx));
    return QPolygonF(AnchoredLabelBox(picture, at, anchor, LabelTextSize(font, shown)));
}

void DrawLabel(DrawContext& context, double x, double y, const QString& text,
               std::int32_t textColour, std::int32_t backColour, int anchor, const QFont& font,
               bool fillBackground, int rotation)
{
    if (!std::isfinite(x) || !std::isfinite(y))
        return;
    QPainter& painter = context.painter;
    const QString shown = ShownLabelText(text);
    const QPointF at = context.ToPixel(x, y);
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing, true);
    painter.setRenderHint(QPainter::TextAntialiasing, true);

    if (rotation % 360 != 0) {
        // A rotated label is written from its point, turned counter-clockwise,
        // in a font 1.5 times its size in pixels; anchor and box do not apply.
        if (std::fabs(at.x()) < 1e6 && std::fabs(at.y()) < 1e6) {
            // Only drawn when the point lies within 1e6 pixels of the origin on both axes.
            painter.setFont(TurnedLabelFont(font));
            painter.setPen(ToQColor(textColour));
            painter.translate(at);
            painter.rotate(-double(rotation));
            painter.drawText(QRectF(0, 0, 1e5, 1e5), TextFlags, shown);
        }
        painter.restore();
        return;
    }

    painter.setFont(font);
    const QRectF picture = context.PixelRect();
    const QRectF box = AnchoredLabelBox(picture, at, anchor, LabelTextSize(font, shown));
    // The text and its box are drawn only when the box meets the picture.
    if (box.intersects(picture)) {
        if (fillBackground) {
            // The outline uses the fill colour, so the box has no edge of another colour.
            painter.setPen(LinePen(backColour));
            painter.setBrush(ToQColor(backColour));
            painter.drawRect(box);
            painter.setBrush(Qt::NoBrush);
        }
        painter.setPen(ToQColor(textColour));
        painter.drawText(box, TextFlags, shown);
    }
    // In select mode, a label placed at its point (anchor outside 1 to 4) also gets a marker there
    // when the point is inside the picture.
    if (context.selectMode && (anchor < 1 || anchor > 4) && picture.contains(at)) {
        const std::int32_t contrast = InverseColour(context.space.backColour1);
        SmallCircle(painter, at, context.space.backColour1, contrast);
        painter.drawPoint(at);
    }
    painter.restore();
}

void DrawPlanarRegion(DrawContext& context, int boundKind, std::string_view functionKind,
                      std::string_view formula1, double from, double to, std::int32_t colour,
                      std::string_view formula2, int /*coverBoundary*/)
{
    if (!std::isfinite(from) || !std::isfinite(to))
        return;
    if (from > to)
        std::swap(from, to);
    const CurrentView& view = context.view;
    // Any kind other than "y=f(x)" is sampled in y, with horizontal hatch lines.
    const bool alongX = functionKind == "y=f(x)";
    const SampleVariable variable = alongX ? SampleVariable::X : SampleVariable::Y;
    FormulaSampler f1(context.evaluator, formula1, variable, 0);
    FormulaSampler f2(context.evaluator, boundKind == 1 ? formula2 : std::string_view("0"), variable, 1);
    // Hatch lines 50 twips apart, counted from `from` so that they do not
    // move while the view pans; only those across the picture are drawn.
    const double step = 0.1 / (alongX ? view.Sx() : view.Sy());
    const double lo = alongX ? view.xMin : view.yMin;
    const double hi = alongX ? view.xMax : view.yMax;
    long long k0 = 0, k1 = -1;
    // No hatch position lies in both the interval and the view, so nothing is drawn.
    if (!StepRange(from, to, step, lo, hi, k0, k1))
        return;
    const auto count = static_cast<std::size_t>(k1 - k0 + 1);
    std::vector<double> vs(count), a(count), b(count);
    for (std::size_t i = 0; i < count; ++i)
        vs[i] = from + double(k0 + static_cast<long long>(i)) * step;
    f1.Sample(vs.data(), a.data(), int(count));
    f2.Sample(vs.data(), b.data(), int(count));
    // Values are clamped to the visible range across the hatch.
    const double cLo = alongX ? view.yMin : view.xMin;
    // Example: with yMin -5 and yMax 5, a = 100 and b = 0 give a hatch from 0 to 5.
    const double cHi = alongX ? view.yMax : view.xMax;

    QPainter& painter = context.painter;
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing, false);
    painter.setPen(LinePen(colour, Qt::DotLine));
    for (std::size_t i = 0; i < count; ++i) {
        if (std::isnan(a[i]) || std::isnan(b[i]))
            continue;
        const double u1 = std::clamp(a[i], cLo, cHi);
        const double u2 = std::clamp(b[i], cLo, cHi);
        const double v = vs[i];
        // For y=f(x) the hatch is vertical at x = v between the two values; otherwise it is
        // horizontal at y = v.
        if (alongX)
            painter.drawLine(context.ToPixel(v, u1), context.ToPixel(v, u2));
        else
            painter.drawLine(context.ToPixel(u1, v), context.ToPixel(u2, v));
    }
    painter.restore();
}

void DrawSolidAboutX(DrawContext& context, int boundKind, std::string_view formula1, double from,
                     double to, std::int32_t colour, std::string_view formula2,
                     std::int32_t colour2, int coverBoundary, double rangeFrom, double rangeTo)
{
    DrawSolid(context, true, boundKind, formula1, from, to, colour, formula2, colour2,
              coverBoundary, rangeFrom, rangeTo);
}

void DrawSolidAboutY(DrawContext& context, int boundKind, std::string_view formula1, double from,
                     double to, std::int32_t colour, std::string_view formula2,
                     std::int32_t colour2, int coverBoundary, double rangeFrom, double rangeTo)
{
    DrawSolid(context, false, boundKind, formula1, from, to, colour, formula2, colour2,
              coverBoundary, rangeFrom, rangeTo);
}

void ShadeOutsideRange(DrawContext& context, double from, double to, std::string_view kindText,
                       bool shadeLow, bool shadeHigh)
{
    const CurrentView& view = context.view;
    const QRectF picture = context.PixelRect();
    const QColor shade = ToQColor(InverseColour(context.space.backColour1), 100);
    QPainter& painter = context.painter;
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing, true);
    // For y=f(x), x values below `from` and above `to` are shaded. Otherwise y values below `from`
    // (lower on screen) and above `to` are shaded.
    if (kindText == "y=f(x)") {
        if (shadeLow && from > view.xMin) {
            // The edge is clamped to the picture, so a bound beyond xMax shades the whole width.
            const double edge = std::min(context.ToPixel(from, 0).x(), picture.right());
            painter.fillRect(QRectF(0, 0, edge, picture.height()), shade);
        }
        if (shadeHigh && to < view.xMax) {
            const double edge = std::max(context.ToPixel(to, 0).x(), 0.0);
            painter.fillRect(QRectF(edge, 0, picture.width() - edge, picture.height()), shade);
        }
    } else {
        if (shadeLow && from > view.yMin) {
            // Pixel y grows downward, so the region below `from` runs from its edge to the bottom,
            // with the edge clamped at 0.
            const double edge = std::max(context.ToPixel(0, from).y(), 0.0);
            painter.fillRect(QRectF(0, edge, picture.width(), picture.height() - edge), shade);
        }
        if (shadeHigh && to < view.yMax) {
            const double edge = std::min(context.ToPixel(0, to).y(), picture.bottom());
            painter.fillRect(QRectF(0, 0, picture.width(), edge), shade);
        }
    }
    painter.restore();
}

} // namespace kurvex
