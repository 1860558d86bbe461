// Points, labels, regions, solids and shading drawn and read back.

#include "tests/render/RenderFixture.h"

#include "render/objects/ObjectPainter.h"

#include <gtest/gtest.h>

namespace kurvex::test {
namespace {

constexpr std::int32_t Blue = 0xFF0000;
constexpr std::int32_t Green = 0x00C000;

TEST(ObjectPainter, PointMarkerSitsOnItsPoint)
{
    Canvas canvas;
    DrawPoint(*canvas.context, 2, 1, QStringLiteral("A"), Blue, true, true, false, true);
    EXPECT_TRUE(canvas.ColourNear(canvas.Pixel(2, 1), Blue, 1));
    // The projection feet are marked on both axes; nothing blue elsewhere.
    EXPECT_TRUE(canvas.ColourNear(canvas.Pixel(2, 0), 0, 2));
    EXPECT_TRUE(canvas.ColourNear(canvas.Pixel(0, 1), 0, 2));
    EXPECT_FALSE(canvas.ColourNear(canvas.Pixel(-2, -1), Blue, 4));
}

TEST(ObjectPainter, HollowPointOnBlackIsBlackWithAWhiteRing)
{
    Canvas canvas;
    canvas.image.fill(Qt::black);
    canvas.context->space.backColour1 = 0;
    DrawPoint(*canvas.context, 1, 1, QString(), Blue, false, false, true, false);
    const QPointF at = canvas.Pixel(1, 1);
    EXPECT_TRUE(canvas.ColourNear(at, 0, 1));
    EXPECT_FALSE(canvas.ColourNear(at, Blue, 3));
    EXPECT_TRUE(canvas.ColourNear(at, 0xFFFFFF, 3, 200));
}

TEST(ObjectPainter, PointTextsOnPlainNumbers)
{
    Canvas canvas;
    EXPECT_EQ(PointCoordinateText(*canvas.context, 2).toStdString(), "2");
    EXPECT_EQ(PointCoordinateText(*canvas.context, 1.23456).toStdString(), "1.23");
    canvas.context->info.restoreExact = true;
    EXPECT_EQ(PointCoordinateText(*canvas.context, 1.5707963267949).toStdString(), "pi/2");
}

TEST(ObjectPainter, LabelsAtTheirAnchors)
{
    GuiApp();
    const QFont font = MakeFont(QStringLiteral("Tahoma"), 12, true, false, false, false);
    Canvas corner;
    // "Duoi phai": flush with the lower-right corner, on its green box.
    DrawLabel(*corner.context, 0, 0, QStringLiteral("Đồ thị"), 0, Green, 4, font, true, 0);
    EXPECT_TRUE(corner.ColourNear(QPointF(598, 448), Green, 1));
    EXPECT_FALSE(corner.ColourNear(QPointF(5, 5), Green, 3));

    Canvas atPoint;
    DrawLabel(*atPoint.context, -3, 2, QStringLiteral("ab\ncd"), 0, Green, 0, font, true, 0);
    const QPointF p = atPoint.Pixel(-3, 2);
    EXPECT_TRUE(atPoint.ColourNear(p + QPointF(1, 1), Green, 1));
    // Two lines: the box reaches two text heights down; text is black.
    EXPECT_TRUE(atPoint.ColourNear(p + QPointF(1, 30), Green, 1));
    EXPECT_TRUE(atPoint.ColourNear(p + QPointF(12, 10), 0, 8));
}

TEST(ObjectPainter, RotatedLabelRunsUpward)
{
    GuiApp();
    const QFont font = MakeFont(QStringLiteral("Tahoma"), 12, false, false, false, false);
    Canvas canvas;
    DrawLabel(*canvas.context, 0, 0, QStringLiteral("MMMMMM"), 0, Green, 3, font, true, 90);
    const QPointF p = canvas.Pixel(0, 0);
    QImage img = canvas.Done();
    int above = 0, right = 0;
    for (int y = 0; y < img.height(); ++y)
        for (int x = 0; x < img.width(); ++x)
            if (qGray(img.pixel(x, y)) < 100) {
                if (y < p.y() - 20 && std::abs(x - p.x()) < 25)
                    ++above;
                if (x > p.x() + 20)
                    ++right;
            }
    EXPECT_GT(above, 50);
    EXPECT_EQ(right, 0);
    EXPECT_FALSE(canvas.ColourNear(QPointF(590, 5), Green, 5));  // anchor and box ignored
}

// The outline a click picks a label by holds every pixel of its text, at
// its point, in a corner and turned.
TEST(ObjectPainter, LabelOutlineHoldsItsDrawnText)
{
    GuiApp();
    const QFont font = MakeFont(QStringLiteral("Tahoma"), 14, false, true, false, false);
    const struct { const char* name; double x, y; int anchor, rotation; } cases[] = {
        {"at its point", -3, 2, 0, 0},
        {"lower right", 0, 0, 4, 0},
        {"upward", 0, 0, 0, 90},
        {"slanted", -2, -1, 0, 45},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Canvas canvas;
        const QString text = QStringLiteral("Parabol (P)\ny = x² − 4");
        DrawLabel(*canvas.context, c.x, c.y, text, 0, Green, c.anchor, font, false, c.rotation);
        const QPolygonF outline =
            LabelOutline(canvas.context->view, c.x, c.y, text, c.anchor, font, c.rotation);
        ASSERT_FALSE(outline.isEmpty());
        const QImage& img = canvas.Done();
        int dark = 0, outside = 0;
        QRect inked;
        for (int y = 0; y < img.height(); ++y)
            for (int x = 0; x < img.width(); ++x)
                if (qGray(img.pixel(x, y)) < 160) {
                    ++dark;
                    inked |= QRect(x, y, 1, 1);
                    // A pixel touches the outline when its centre is within a pixel of it.
                    bool near = false;
                    for (double dx : {-1.0, 0.0, 1.0})
                        for (double dy : {-1.0, 0.0, 1.0})
                            near = near || outline.containsPoint(QPointF(x + 0.5 + dx, y + 0.5 + dy),
                                                                 Qt::OddEvenFill);
                    outside += near ? 0 : 1;
                }
        EXPECT_GT(dark, 100);
        EXPECT_EQ(outside, 0);
        // And no larger than the text with its line spacing.
        const QRectF bounds = outline.boundingRect();
        EXPECT_LT(inked.left() - bounds.left(), 16);
        EXPECT_LT(inked.top() - bounds.top(), 16);
        EXPECT_LT(bounds.right() - inked.right(), 16);
        EXPECT_LT(bounds.bottom() - inked.bottom(), 16);
    }
    EXPECT_TRUE(LabelOutline(CurrentView{}, std::nan(""), 0, QStringLiteral("a"), 0, font, 0).isEmpty());
}

TEST(ObjectPainter, PlanarRegionIsHatchedBetweenItsBounds)
{
    Canvas canvas;
    DrawPlanarRegion(*canvas.context, 0, "y=f(x)", "x", 0, 2, Blue, "0", 0);
    // Between y = 0 and y = x over 0.5 .. 1.8: dotted lines every 3.3 pixels.
    const QRect below = QRectF(canvas.Pixel(0.5, 0.45), canvas.Pixel(1.8, 0.05)).toRect();
    EXPECT_GT(canvas.CountColour(below, Blue), below.width() * below.height() / 20);
    EXPECT_FALSE(canvas.ColourNear(canvas.Pixel(1, 1.5), Blue, 3));   // above y = x
    EXPECT_FALSE(canvas.ColourNear(canvas.Pixel(-1, -0.5), Blue, 3)); // outside 0..2
    EXPECT_FALSE(canvas.ColourNear(canvas.Pixel(3, 1), Blue, 3));
}

TEST(ObjectPainter, SolidOfRevolutionAndItsBoundedCaps)
{
    Canvas canvas;
    DrawSolidAboutX(*canvas.context, 0, "1", 0, 2, Blue, "0", Green, 0, 0, 2);
    EXPECT_TRUE(canvas.ColourNear(canvas.Pixel(1, 1), Blue, 2));
    EXPECT_TRUE(canvas.ColourNear(canvas.Pixel(1, -1), Blue, 2));
    EXPECT_FALSE(canvas.ColourNear(canvas.Pixel(4, 1), Blue, 3));

    // Caps that would need 10^10 ellipses, and a range far beyond the view,
    // draw a bounded number of them (the test ends).
    Canvas huge;
    DrawSolidAboutX(*huge.context, 1, "1e10", -1e12, 1e12, Blue, "0", Green, 0, -1e12, 1e12);
    DrawSolidAboutY(*huge.context, 1, "y^2", -1e9, 5, Blue, "-1e9", Green, 0, -1e9, 5);
    SUCCEED();
}

TEST(ObjectPainter, ShadingDimsOnlyOutsideTheRange)
{
    Canvas canvas;
    ShadeOutsideRange(*canvas.context, -2, 3, "y=f(x)", true, true);
    const QImage& img = canvas.Done();
    const QPointF left = canvas.Pixel(-5, 0), inside = canvas.Pixel(0, 1), right = canvas.Pixel(6, 0);
    EXPECT_LT(qGray(img.pixel(left.toPoint())), 200);
    EXPECT_LT(qGray(img.pixel(right.toPoint())), 200);
    EXPECT_EQ(qGray(img.pixel(inside.toPoint())), 255);
}

} // namespace
} // namespace kurvex::test
