// The base of a space: background, grid kinds, axes, frame, rulers.

#include "tests/render/RenderFixture.h"

#include "render/base/Background.h"
#include "render/base/GridAndAxes.h"

#include <gtest/gtest.h>

namespace kurvex::test {
namespace {

constexpr std::int32_t MainGrid = 12632256;  // C0C0C0
constexpr std::int32_t MinorGrid = 0x00C000;

SpaceRecord Look()
{
    SpaceRecord look;
    look.minorGridColour = MinorGrid;
    return look;
}

/// The base of `space` on the canvas (and the rulers, when given).
void Draw(Canvas& canvas, const SpaceRecord& space, QPainter* horizontalRuler = nullptr,
          QPainter* verticalRuler = nullptr)
{
    canvas.context->space = space;
    DrawSpace(*canvas.context, horizontalRuler, verticalRuler);
}

TEST(GridAndAxes, DefaultCartesianBase)
{
    Canvas canvas;
    Draw(canvas, Look());
    // Axes through the origin, main grid lines one unit apart, no minor lines.
    EXPECT_TRUE(canvas.ColourNear(canvas.Pixel(4.3, 0), 0, 0));
    EXPECT_TRUE(canvas.ColourNear(canvas.Pixel(0, -3.3), 0, 0));
    EXPECT_TRUE(canvas.ColourNear(canvas.Pixel(3, 2.4), MainGrid, 0, 10));
    EXPECT_TRUE(canvas.ColourNear(canvas.Pixel(-2.6, -4), MainGrid, 0, 10));
    EXPECT_FALSE(canvas.ColourNear(canvas.Pixel(3.5, 2.4), MinorGrid, 1));
}

TEST(GridAndAxes, DetailedGridHasMinorLinesHalfway)
{
    Canvas canvas;
    SpaceRecord look = Look();
    look.detailedGrid = true;
    Draw(canvas, look);
    EXPECT_TRUE(canvas.ColourNear(canvas.Pixel(3.5, 2.4), MinorGrid, 1, 10));
    EXPECT_TRUE(canvas.ColourNear(canvas.Pixel(2.2, -1.5), MinorGrid, 1, 10));
}

TEST(GridAndAxes, NoPlaneLeavesTheBackgroundOnly)
{
    Canvas canvas;
    SpaceRecord look = Look();
    look.showPlane = false;
    look.backColour1 = 0x99FFFF;
    Draw(canvas, look);
    const QImage& img = canvas.Done();
    const QRgb first = img.pixel(0, 0);
    for (int y = 0; y < img.height(); y += 7)
        for (int x = 0; x < img.width(); x += 7)
            ASSERT_EQ(img.pixel(x, y), first);
    EXPECT_EQ(QColor(first), ToQColor(0x99FFFF));
}

TEST(GridAndAxes, PolarGridHasCirclesNotLines)
{
    Canvas canvas;
    SpaceRecord look = Look();
    look.planeKind = 1;
    Draw(canvas, look);
    const double r = 2 / std::sqrt(2.0);
    EXPECT_TRUE(canvas.ColourNear(canvas.Pixel(r, -r), MainGrid, 1, 60));
    // No straight vertical line at x = 3 between circles and rays.
    EXPECT_FALSE(canvas.ColourNear(canvas.Pixel(3, 0.5), MainGrid, 0, 30));
}

TEST(GridAndAxes, FrameLimitsTheGrid)
{
    Canvas canvas;
    SpaceRecord look = Look();
    look.limitFrame = true;
    look.frameLeft = -2;
    look.frameRight = 2;
    look.frameTop = 2;
    look.frameBottom = -2;
    Draw(canvas, look);
    EXPECT_TRUE(canvas.ColourNear(canvas.Pixel(1, 1.5), MainGrid, 0, 10));
    EXPECT_FALSE(canvas.ColourNear(canvas.Pixel(4, 1.5), MainGrid, 0, 10));
    EXPECT_TRUE(canvas.ColourNear(canvas.Pixel(0, 5), 0, 0));  // the axis still crosses
}

TEST(GridAndAxes, FixedCornerAxesAfterTheStandardView)
{
    CurrentView view;
    StandardView(view, 2, 600, 450);
    Canvas canvas(600, 450, view);
    SpaceRecord look = Look();
    look.planeKind = 2;
    Draw(canvas, look);
    EXPECT_TRUE(canvas.ColourNear(QPointF(500.0 / 30, 200), 0, 1));
    EXPECT_TRUE(canvas.ColourNear(QPointF(300, 450 - 500.0 / 30), 0, 1));
    // Nothing below the fixed x axis but numbers: the last rows are clear.
    const QImage& img = canvas.Done();
    for (int x = 0; x < 600; ++x)
        EXPECT_EQ(qGray(img.pixel(x, 449)), 255) << x;
}

TEST(GridAndAxes, RulersCarryTicksAndNumbers)
{
    Canvas canvas;
    QImage h = NewPicture(QSize(600, RulerThickness)), v = NewPicture(QSize(RulerThickness, 450));
    {
        QPainter hp(&h), vp(&v);
        Draw(canvas, Look(), &hp, &vp);
    }
    EXPECT_EQ(QColor(h.pixel(3, 3)), ToQColor(RulerBackColour));
    const int tick = int(std::lround(canvas.Pixel(1, 0).x()));
    EXPECT_EQ(qGray(h.pixel(tick, 15)), 0);
    const int row = int(std::lround(canvas.Pixel(0, 1).y()));
    EXPECT_EQ(std::min({qGray(v.pixel(17, row - 1)), qGray(v.pixel(17, row)), qGray(v.pixel(17, row + 1))}), 0);
}

TEST(GridAndAxes, FarAwayViewsFinish)
{
    for (double centre : {1e17, -1e300, 4.5e15}) {
        CurrentView view;
        ComputeViewBounds(view, 600, 450);
        CentreViewOn(view, 0, 0, centre, centre);
        for (int kind : {0, 1, 2}) {
            Canvas canvas(600, 450, view);
            SpaceRecord look = Look();
            look.planeKind = kind;
            look.detailedGrid = true;
            Draw(canvas, look);
        }
    }
    SUCCEED();
}

TEST(Background, GradientsAndSchemes)
{
    GuiApp();
    QImage img = NewPicture(QSize(100, 100));
    {
        QPainter p(&img);
        PaintBackground(p, QRectF(0, 0, 100, 100), 1, 0xFFFFFF, 0);
    }
    EXPECT_GT(qGray(img.pixel(50, 2)), 240);
    EXPECT_LT(qGray(img.pixel(50, 97)), 15);
    EXPECT_EQ(img.pixel(2, 50), img.pixel(97, 50));
    {
        QPainter p(&img);
        PaintBackground(p, QRectF(0, 0, 100, 100), 2, 0xFFFFFF, 0);
    }
    EXPECT_GT(qGray(img.pixel(2, 50)), 240);
    EXPECT_LT(qGray(img.pixel(97, 50)), 15);

    EXPECT_EQ(ColourSchemeAt(2).backColour1, 0);
    EXPECT_EQ(ColourSchemeAt(2).axisAndNumberColour, 16777215);
    EXPECT_EQ(ColourSchemeAt(3).backColour1, 10092543);
    EXPECT_EQ(ColourSchemeAt(9).backColour1, 16777215);
}

TEST(Argb, ConvertsDocumentColours)
{
    EXPECT_EQ(ToArgb(255, 255), 4294901760u);
    EXPECT_EQ(ToArgb(0xFF0000, 100), 0x640000FFu);
    EXPECT_EQ(InverseColour(0), 0xFFFFFF);
    EXPECT_EQ(InverseColour(0x123456), 0xEDCBA9);
}

} // namespace
} // namespace kurvex::test
