/*
 * Draws planned print pages onto a paged device, with geometry given in centimetres.
 * PreparePrintDevice sets an A4 layout with no margins, and a PDF writer's resolution, before
 * painting begins. PrintPages then opens one painter on the device and calls DrawPlannedPage for
 * each plan, starting a new page between plans. Each page turns its centimetre rectangles into
 * device units through CmScale. It draws the title and footer texts, then the space scaled from
 * its planned pixel size, then the frame, and last the credit line, page number and logo.
 */
#include "render/print/PagePrinter.h"

#include <QFont>
#include <QFontMetricsF>
#include <QPageLayout>
#include <QPageSize>
#include <QPagedPaintDevice>
#include <QPainter>
#include <QPainterPath>
#include <QPdfWriter>

namespace kurvex {

namespace {

/// Centimetres to device units.
struct CmScale {
    // Device units per centimetre across; DrawPlannedPage fills it with logical DPI divided by
    // 2.54, so 96 DPI gives about 37.8.
    double x;
    double y;
    QPointF Point(QPointF cm) const { return {cm.x() * x, cm.y() * y}; }
    // The corners are scaled one by one, so a centimetre rectangle keeps its place and size
    // relative to the page origin.
    QRectF Rect(const QRectF& cm) const { return {Point(cm.topLeft()), Point(cm.bottomRight())}; }
};

QFont PageFont(const char* family, QFont::StyleHint hint, double points, bool bold)
{
    QFont font(QString::fromLatin1(family));
    font.setStyleHint(hint);
    font.setPointSizeF(points);
    font.setBold(bold);
    return font;
}

/// A one-line text with its top at `top`, centred across the page (or cut
/// short with an ellipsis when it is wider than the page less 2 cm).
void DrawCentred(QPainter& painter, const CmScale& cm, const QSizeF& paper, double top, const QString& text)
{
    // Measured against the painter's device, so widths and heights come out in that device's units
    // rather than in screen pixels.
    const QFontMetricsF metrics(painter.font(), painter.device());
    const double room = (paper.width() - 2.0) * cm.x;
    const QString shown = metrics.elidedText(text, Qt::ElideRight, room);
    // The box spans the full paper width from x 0, so AlignHCenter centres on the page. Its height
    // of one and a half lines leaves room below the text.
    const QRectF line(0.0, top * cm.y, paper.width() * cm.x, metrics.height() * 1.5);
    painter.drawText(line, Qt::AlignHCenter | Qt::AlignTop | Qt::TextSingleLine, shown);
}

/// The small logo of the footer: a rising curve over axes in a blue square.
void DrawLogo(QPainter& painter, const QRectF& box)
{
    // Save and restore keep the pen, brush and antialiasing changes from reaching the rest of the
    // page.
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(Qt::NoPen);
    painter.setBrush(QColor(0x2a, 0x6f, 0xc9));
    painter.drawRoundedRect(box, box.width() * 0.15, box.height() * 0.15);
    // Maps fractions of the box to points; (0, 0) is its top-left and (1, 1) its bottom-right.
    const auto at = [&box](double fx, double fy) {
        return QPointF(box.left() + fx * box.width(), box.top() + fy * box.height());
    };
    painter.setPen(QPen(Qt::white, box.width() * 0.05));
    painter.drawLine(at(0.2, 0.8), at(0.85, 0.8));
    painter.drawLine(at(0.25, 0.85), at(0.25, 0.15));
    QPainterPath curve(at(0.25, 0.75));
    curve.cubicTo(at(0.45, 0.75), at(0.55, 0.2), at(0.85, 0.2));
    painter.setPen(QPen(QColor(0xff, 0xd0, 0x40), box.width() * 0.08));
    painter.setBrush(Qt::NoBrush);
    painter.drawPath(curve);
    painter.restore();
}

} // namespace

bool PreparePrintDevice(QPagedPaintDevice& device, bool landscape)
{
    // Only a PDF writer is set here, and any other device keeps its own resolution.
    if (auto* pdf = dynamic_cast<QPdfWriter*>(&device))
        pdf->setResolution(PrintDotsPerInch);
    // The result is the device's own answer to the layout, so a refused layout reaches the caller
    // as false.
    return device.setPageLayout(QPageLayout(QPageSize(QPageSize::A4),
                                            landscape ? QPageLayout::Landscape : QPageLayout::Portrait,
                                            QMarginsF(0, 0, 0, 0), QPageLayout::Millimeter));
}

void DrawPlannedPage(QPainter& painter, const PagePlan& page, Document& doc, EvaluatorContext& evaluator,
                     const RenderOptions& options)
{
    const QPaintDevice* device = painter.device();
    // Built from the painter's device rather than the plan, so the same plan fits any resolution.
    const CmScale cm{device->logicalDpiX() / 2.54, device->logicalDpiY() / 2.54};
    painter.save();
    painter.setPen(Qt::black);

    if (page.hasTitle) {
        painter.setFont(PageFont("Times New Roman", QFont::Serif, 16, true));
        DrawCentred(painter, cm, page.paper, page.titleTop, page.title);
    }
    if (page.hasFooter) {
        painter.setFont(PageFont("Times New Roman", QFont::Serif, 13, false));
        DrawCentred(painter, cm, page.paper, page.footerNameTop, page.footerName);
    }

    // The space, drawn at its planned pixel size and scaled into its place.
    const QRectF picture = cm.Rect(page.picture);
    // An empty pixel size would make the scale below divide by zero, so no space is drawn then.
    if (!page.picturePixels.isEmpty()) {
        painter.save();
        painter.setClipRect(picture);
        painter.translate(picture.topLeft());
        // Maps the planned pixel grid onto the picture rectangle. The renderer works in
        // picturePixels coordinates, and the clip keeps its output inside the picture.
        painter.scale(picture.width() / page.picturePixels.width(), picture.height() / page.picturePixels.height());
        RedrawSpace(doc, page.space, painter, page.picturePixels, evaluator, options);
        painter.restore();
    }

    // The frame: a line one screen pixel wide.
    painter.setPen(QPen(Qt::black, device->logicalDpiX() / double(PrintDotsPerInch)));
    // The frame is outlined only; without clearing the brush, a brush left on the painter could
    // fill it over the picture.
    painter.setBrush(Qt::NoBrush);
    painter.drawRect(cm.Rect(page.frame));

    if (page.hasFooter) {
        painter.setPen(Qt::black);
        painter.setFont(PageFont("Arial", QFont::SansSerif, 8, false));
        const QFontMetricsF metrics(painter.font(), device);
        const QPointF credit = cm.Point(page.creditAt);
        // The box starts at the credit point and is a whole paper width wide, so long credit text
        // runs right without wrapping.
        painter.drawText(QRectF(credit, QSizeF(page.paper.width() * cm.x, metrics.height() * 1.5)),
                         Qt::AlignLeft | Qt::AlignTop | Qt::TextSingleLine, page.creditLine);
        const double right = page.pageNumberRight * cm.x;
        // The box runs from the page's left edge to pageNumberRight, so AlignRight puts the
        // number's end at that point.
        painter.drawText(QRectF(0.0, page.pageNumberTop * cm.y, right, metrics.height() * 1.5),
                         Qt::AlignRight | Qt::AlignTop | Qt::TextSingleLine, page.pageNumberText);
        DrawLogo(painter, cm.Rect(page.logo));
    }
    painter.restore();
}

bool PrintPages(Document& doc, const std::vector<PagePlan>& pages, QPagedPaintDevice& device,
                EvaluatorContext& evaluator, const RenderOptions& options)
{
    // No painter is started for an empty plan, so nothing is sent to the device.
    if (pages.empty())
        return false;
    QPainter painter;
    if (!painter.begin(&device))
        return false;
    for (std::size_t i = 0; i < pages.size(); ++i) {
        // The first page comes from begin. Each later page needs newPage, and a refusal ends the
        // painter before returning false.
        if (i > 0 && !device.newPage()) {
            painter.end();
            return false;
        }
        DrawPlannedPage(painter, pages[i], doc, evaluator, options);
    }
    // The job's outcome rests on end(), so a device that fails while finishing also gives false.
    return painter.end();
}

} // namespace kurvex
