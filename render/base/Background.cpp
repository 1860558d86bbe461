/*
 * Fills a space's background with one colour or a two-stop linear gradient, and returns the fixed
 * colour schemes by index. Any kind other than 1 or 2 falls back to a solid fill in colour1.
 */
#include "render/base/Background.h"

#include "render/view/Argb.h"

#include <QLinearGradient>
#include <QPainter>

namespace kurvex {

void PaintBackground(QPainter& painter, const QRectF& rect, int backgroundKind,
                     std::int32_t colour1, std::int32_t colour2)
{
    if (backgroundKind != 1 && backgroundKind != 2) {
        painter.fillRect(rect, ToQColor(colour1));
        return;
    }
    // Kind 1 runs the gradient down the left edge and kind 2 along the top edge; the gradient
    // still spreads across the whole rectangle.
    const QPointF end = backgroundKind == 1 ? rect.bottomLeft() : rect.topRight();
    QLinearGradient gradient(rect.topLeft(), end);
    gradient.setColorAt(0.0, ToQColor(colour1));
    gradient.setColorAt(1.0, ToQColor(colour2));
    painter.fillRect(rect, gradient);
}

ColourScheme ColourSchemeAt(int index)
{
    switch (index) {
    case 1: return {12632256, 0, 10066329, 11645361};     // grey, dark details
    case 2: return {0, 16777215, 3355443, 1381653};       // black, light details
    case 3: return {10092543, 0, 12632256, 14737632};     // light yellow, dark details
    default: return {16777215, 0, 12632256, 14737632};    // white, dark details
    }
}

} // namespace kurvex
