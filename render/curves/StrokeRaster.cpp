#include "render/curves/StrokeRaster.h"

#include <QImage>
#include <QPaintDevice>
#include <QPainter>
#include <QRegion>
#include <QTransform>

#include <algorithm>
#include <cmath>
#include <vector>

namespace kurvex {

namespace {

/// The coverage each pixel already has from the curve being drawn, one cell
/// a pixel: the curve's stamp in the high byte and the coverage (0 to 255)
/// in the low one. A new curve takes a new stamp, so the cells need no
/// clearing between curves; they are cleared when the stamps wrap. One set
/// per thread, so that several threads can draw curves into their own
/// pictures at once.
struct CoverageCells {
    std::vector<std::uint16_t> cells;
    int width = 0;
    int height = 0;
    std::uint16_t stamp = 0;

    /// A new stamp for a curve on a picture of w x h pixels; the cells grow
    /// to the largest picture seen, so that pictures of several sizes in turn
    /// (the graph, thumbnails, export) do not make them anew each time.
    std::uint16_t Begin(int w, int h)
    {
        if (w > width || h > height) {
            width = std::max(width, w);
            height = std::max(height, h);
            cells.assign(std::size_t(width) * std::size_t(height), 0);
            stamp = 0;
        }
        if (++stamp > 0xFF) {
            std::fill(cells.begin(), cells.end(), std::uint16_t(0));
            stamp = 1;
        }
        return stamp;
    }
};

thread_local CoverageCells t_cells;

QImage* ImageOf(const QPainter& painter)
{
    QPaintDevice* device = painter.device();
    if (!device || device->devType() != QInternal::Image)
        return nullptr;
    auto* image = static_cast<QImage*>(device);
    const QImage::Format format = image->format();
    if (format != QImage::Format_ARGB32_Premultiplied && format != QImage::Format_RGB32)
        return nullptr;
    return image;
}

/// d + (s - d) * a / 255 on the four channels of premultiplied pixels.
inline std::uint32_t Interpolate(std::uint32_t s, std::uint32_t d, std::uint32_t a)
{
    const std::uint32_t b = 255 - a;
    std::uint32_t rb = (s & 0xFF00FF) * a + (d & 0xFF00FF) * b;
    rb = (rb + ((rb >> 8) & 0xFF00FF) + 0x800080) >> 8;
    std::uint32_t ag = ((s >> 8) & 0xFF00FF) * a + ((d >> 8) & 0xFF00FF) * b;
    ag = ag + ((ag >> 8) & 0xFF00FF) + 0x800080;
    return (rb & 0xFF00FF) | (ag & 0xFF00FF00);
}

} // namespace

bool StrokeRaster::Usable(const QPainter& painter)
{
    if (!painter.isActive() || !ImageOf(painter))
        return false;
    if (painter.compositionMode() != QPainter::CompositionMode_SourceOver || painter.opacity() != 1.0)
        return false;
    const QTransform t = painter.deviceTransform();
    if (t.type() > QTransform::TxScale || !(t.m11() > 0) || !(t.m22() > 0) ||
        std::fabs(t.m11() - t.m22()) > 1e-9 * t.m11())
        return false;
    return !painter.hasClipping() || painter.clipRegion().rectCount() <= 1;
}

StrokeRaster::StrokeRaster(QPainter& painter, QRgb colour, double width)
{
    QImage* image = ImageOf(painter);
    // Writing through bits() while the painter is active is safe: an image
    // being painted is never shared (copies of it are deep).
    m_bits = reinterpret_cast<std::uint32_t*>(image->bits());
    m_stride = image->bytesPerLine() / 4;
    const QTransform t = painter.deviceTransform();
    m_scale = t.m11();
    m_dx = t.dx();
    m_dy = t.dy();
    m_clip = image->rect();
    if (painter.hasClipping()) {
        const QRectF clip = t.mapRect(QRectF(painter.clipRegion().boundingRect()));
        m_clip &= clip.toAlignedRect();
    }
    // A pixel is covered by 1 - (distance - half width) up to 1: the edge
    // pixels of a line take the share of their area the line covers. A line
    // thinner than a pixel is drawn one pixel wide at that share.
    const double device = std::max(0.0, width) * m_scale;
    m_reach = std::max(device, 1.0) / 2 + 0.5;
    m_strength = std::min(device, 1.0);
    const QColor c = QColor::fromRgb(colour);
    m_colour = qPremultiply(qRgba(c.red(), c.green(), c.blue(), 255));
    m_stamp = t_cells.Begin(image->width(), image->height());
    m_cells = t_cells.cells.data();
    m_cellWidth = t_cells.width;
}

StrokeRaster::~StrokeRaster() = default;

inline void StrokeRaster::Pixel(int x, int y, int coverage)
{
    std::uint16_t& cell = m_cells[std::size_t(y) * std::size_t(m_cellWidth) + std::size_t(x)];
    const int had = (cell >> 8) == m_stamp ? (cell & 0xFF) : 0;
    if (coverage <= had)
        return;
    cell = std::uint16_t((m_stamp << 8) | coverage);
    // The pixel already holds the curve at `had`; blending the rest brings
    // it to `coverage` exactly: (coverage - had) / (255 - had) of the way.
    const int step = had == 0 ? coverage : ((coverage - had) * 255 + (255 - had) / 2) / (255 - had);
    std::uint32_t& p = m_bits[qsizetype(y) * m_stride + x];
    p = step >= 255 ? m_colour : Interpolate(m_colour, p, std::uint32_t(step));
}

void StrokeRaster::Line(QPointF from, QPointF to)
{
    const double ax = from.x() * m_scale + m_dx, ay = from.y() * m_scale + m_dy;
    const double bx = to.x() * m_scale + m_dx, by = to.y() * m_scale + m_dy;
    if (!std::isfinite(ax) || !std::isfinite(ay) || !std::isfinite(bx) || !std::isfinite(by))
        return;
    const double r = m_reach;
    const double dx = bx - ax, dy = by - ay;
    const double len = std::sqrt(dx * dx + dy * dy);
    // Along a row, a pixel centre's distance along the segment (from a) and
    // across it (signed) change linearly with x; only beside the two ends
    // is the distance to an end point needed.
    const double ux = len > 0 ? dx / len : 1.0, uy = len > 0 ? dy / len : 0.0;
    const double left = std::min(ax, bx) - r, right = std::max(ax, bx) + r;
    const int rowFirst = std::max(m_clip.top(), int(std::ceil(std::min(ay, by) - r - 0.5)));
    const int rowLast = std::min(m_clip.bottom(), int(std::floor(std::max(ay, by) + r - 0.5)));
    const bool slanted = std::fabs(dy) > 1e-9 * len;
    const double halfWidth = slanted ? r * len / std::fabs(dy) : 0.0;
    const double r2 = r * r;
    const double strength = 255.0 * m_strength;
    // Full coverage within r - 1 of the centre line.
    const double inner = r - 1.0;
    for (int row = rowFirst; row <= rowLast; ++row) {
        const double py = row + 0.5 - ay;
        // Pixel centres on this row that may lie within reach: the band of
        // the line through the segment, cut to the segment's box.
        double lo = left, hi = right;
        if (slanted) {
            const double xc = ax + py * dx / dy;
            lo = std::max(lo, xc - halfWidth);
            hi = std::min(hi, xc + halfWidth);
        }
        const int colFirst = std::max(m_clip.left(), int(std::ceil(lo - 0.5)));
        const int colLast = std::min(m_clip.right(), int(std::floor(hi - 0.5)));
        if (colFirst > colLast)
            continue;
        const double px0 = colFirst + 0.5 - ax;
        double along = px0 * ux + py * uy;
        double across = px0 * uy - py * ux;
        for (int col = colFirst; col <= colLast; ++col, along += ux, across += uy) {
            double d;
            if (along >= 0 && along <= len) {
                d = std::fabs(across);
                if (d >= r)
                    continue;
            } else {
                const double e = along < 0 ? along : along - len;
                const double d2 = e * e + across * across;
                if (d2 >= r2)
                    continue;
                d = std::sqrt(d2);
            }
            const int coverage = d <= inner ? int(strength + 0.5) : int((r - d) * strength + 0.5);
            if (coverage > 0)
                Pixel(col, row, coverage);
        }
    }
}

} // namespace kurvex
