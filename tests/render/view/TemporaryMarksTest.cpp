// The marks of the integral window: the hatching between the curve and the
// axis over the bounds, and the picture dimmed outside them.

#include "tests/render/RenderFixture.h"

#include "render/view/TemporaryMarks.h"

#include <gtest/gtest.h>

namespace kurvex::test {
namespace {

constexpr std::int32_t Purple = 0x800080;

TEST(TemporaryMarks, RegionHatchingAndShadeOutsideTheBounds)
{
    Document doc;
    Canvas canvas;
    const std::vector<TemporaryMark> marks{TemporaryMark::Shade("y=f(x)", 0, 2),
                                           TemporaryMark::Region("y=f(x)", "x", 0, 2, Purple)};
    DrawTemporaryMarks(doc, 1, *canvas.painter, canvas.image.size(), canvas.context->view, canvas.evaluator,
                       RenderOptions{}, marks);
    const QRect hatch = QRectF(canvas.Pixel(0.5, 0.45), canvas.Pixel(1.8, 0.05)).toRect();
    EXPECT_GT(canvas.CountColour(hatch, Purple), 10);
    // Above the line y = x nothing is hatched.
    const QRect above = QRectF(canvas.Pixel(0.2, 1.9), canvas.Pixel(0.8, 1.2)).toRect();
    EXPECT_EQ(canvas.CountColour(above, Purple), 0);
    // Outside [0, 2] the picture is dimmed; inside it stays white.
    const QImage& image = canvas.Done();
    EXPECT_NE(image.pixelColor(canvas.Pixel(-3, 3).toPoint()), QColor(Qt::white));
    EXPECT_NE(image.pixelColor(canvas.Pixel(3, -3).toPoint()), QColor(Qt::white));
    EXPECT_EQ(image.pixelColor(canvas.Pixel(1, 3).toPoint()), QColor(Qt::white));
}

} // namespace
} // namespace kurvex::test
