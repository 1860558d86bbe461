#pragma once
// The background of a space (one colour, or a two-colour gradient top to
// bottom or left to right) and the four fixed colour schemes.

#include <QRectF>

#include <cstdint>

class QPainter;

namespace kurvex {

/// Fills the rectangle: kind 1 a gradient from colour1 at the top to colour2
/// at the bottom, kind 2 from the left to the right, any other kind colour1.
void PaintBackground(QPainter& painter, const QRectF& rect, int backgroundKind,
                     std::int32_t colour1, std::int32_t colour2);

/// The colours one scheme of "Ap dung gam mau nen" sets (the background
/// becomes one colour).
struct ColourScheme {
    std::int32_t backColour1;
    std::int32_t axisAndNumberColour;
    std::int32_t mainGridColour;
    std::int32_t minorGridColour;
};

constexpr int ColourSchemeCount = 4;

/// Scheme 0 white, 1 grey, 2 black, 3 light yellow; other indexes give scheme 0.
ColourScheme ColourSchemeAt(int index);

} // namespace kurvex
