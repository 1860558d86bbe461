// The plotters drawn into pictures and read back pixel by pixel.

#include "tests/render/RenderFixture.h"

#include "render/curves/CurvePlotter.h"

#include <gtest/gtest.h>

#include <cmath>

namespace kurvex::test {
namespace {

constexpr double Pi = 3.14159265358979;

TEST(CurvePlotter, ParabolaIsDrawnWhereItBelongs)
{
    Canvas canvas;  // x from -9 to 9, y from -6.75 to 6.75
    PlotYofX(*canvas.context, "x^2", Red, canvas.context->view.xMin, canvas.context->view.xMax, 2);
    for (double x : {-2.5, -1.0, -0.3, 0.0, 0.7, 1.9, 2.55})
        EXPECT_TRUE(canvas.ColourNear(canvas.Pixel(x, x * x), Red)) << x;
    // Nothing far from the curve.
    EXPECT_FALSE(canvas.ColourNear(canvas.Pixel(2, 1), Red, 3));
    EXPECT_FALSE(canvas.ColourNear(canvas.Pixel(-1, 4), Red, 3));
}

TEST(CurvePlotter, NoLineAcrossThePoleOfOneOverXAtAnyZoom)
{
    // From factor 0.75 on, the branches lie beyond the picture within two
    // pixels of x = 0, so any colour there is a segment bridging the pole.
    for (int level = 7; level < ZoomLevelCount; ++level) {
        for (double centre : {0.0, 0.37, -1.1}) {
            Canvas canvas(600, 450, ViewAt(ZoomFactorOf(level), centre / ZoomFactorOf(level)));
            const CurrentView& v = canvas.context->view;
            PlotYofX(*canvas.context, "1/x", Red, v.xMin, v.xMax, 2);
            const int px0 = int(std::lround(canvas.Pixel(0, 0).x()));
            EXPECT_EQ(canvas.RedPixels(QRect(px0 - 1, 0, 3, 450)), 0)
                << "level " << level << " centre " << centre;
            // The branch through (a, 1/a) is drawn where it is in view.
            const double a = std::sqrt(std::fabs(v.xMax / v.yMax));
            if (a > v.xMin + 0.1 && a < v.xMax - 0.1 && 1 / a > v.yMin + 0.1 && 1 / a < v.yMax - 0.1) {
                const QPoint branch = canvas.Pixel(a, 1 / a).toPoint();
                EXPECT_GT(canvas.RedPixels(QRect(branch - QPoint(3, 3), QSize(7, 7))), 0)
                    << "level " << level;
            }
        }
    }
}

TEST(CurvePlotter, TangentBranchesStaySeparate)
{
    Canvas canvas;
    const CurrentView& v = canvas.context->view;
    PlotYofX(*canvas.context, "tan(x)", Red, v.xMin, v.xMax, 2);
    for (double pole : {-Pi / 2, Pi / 2, 3 * Pi / 2, -5 * Pi / 2}) {
        const int px = int(std::lround(canvas.Pixel(pole, 0).x()));
        EXPECT_EQ(canvas.RedPixels(QRect(px - 1, 0, 3, 450)), 0) << pole;
    }
    EXPECT_TRUE(canvas.ColourNear(canvas.Pixel(1, std::tan(1.0)), Red));
    EXPECT_TRUE(canvas.ColourNear(canvas.Pixel(Pi + 0.5, std::tan(0.5)), Red));
}

TEST(CurvePlotter, EveryBranchOfTheTangentRunsToTheEdges)
{
    // Far from the origin the samples fall unevenly around the poles: the
    // last one before a pole may still be well inside the picture. Each
    // branch must still reach the top edge on its left of the pole and the
    // bottom edge on its right, at every zoom out and every offset.
    for (int level : {5, 6, 7, 8}) {
        for (double centre : {0.0, -20.0, 37.3}) {
            const double factor = ZoomFactorOf(level);
            Canvas canvas(800, 450, ViewAt(factor, centre));
            const CurrentView& v = canvas.context->view;
            PlotYofX(*canvas.context, "tan(x)", Red, v.xMin, v.xMax, 2);
            const QImage& img = canvas.Done();
            int checked = 0;
            for (int k = int(std::ceil(v.xMin / Pi - 0.5)); (k + 0.5) * Pi < v.xMax; ++k) {
                const double px = canvas.Pixel((k + 0.5) * Pi, 0).x();
                if (px < 8 || px > img.width() - 8)
                    continue;
                ++checked;
                // Within a few pixels of the pole, the top row on its left
                // and the bottom row on its right carry the curve.
                const int x = int(std::lround(px));
                EXPECT_GT(canvas.RedPixels(QRect(x - 5, 0, 6, 2)), 0)
                    << "level " << level << " centre " << centre << " pole " << k;
                EXPECT_GT(canvas.RedPixels(QRect(x, img.height() - 2, 6, 2)), 0)
                    << "level " << level << " centre " << centre << " pole " << k;
            }
            EXPECT_GT(checked, 0);
        }
    }
}

TEST(CurvePlotter, BranchesRunToTheEndOfTheirDomain)
{
    // The half circle reaches the x axis at both ends, and ln(x) runs down
    // to the bottom edge beside x = 0, wherever the samples happen to fall.
    Canvas circle;
    const CurrentView& v = circle.context->view;
    PlotYofX(*circle.context, "sqrt(4-x^2)", Red, v.xMin, v.xMax, 2);
    EXPECT_TRUE(circle.ColourNear(circle.Pixel(-2, 0), Red, 1));
    EXPECT_TRUE(circle.ColourNear(circle.Pixel(2, 0), Red, 1));

    Canvas log;
    PlotYofX(*log.context, "log(x)", Red, v.xMin, v.xMax, 2);
    const int px0 = int(std::lround(log.Pixel(0, 0).x()));
    EXPECT_GT(log.RedPixels(QRect(px0, 447, 4, 3)), 0);
    EXPECT_EQ(log.RedPixels(QRect(0, 0, px0 - 1, 450)), 0);
}

TEST(CurvePlotter, SteepBranchesHaveNoGapsAndPeaksAreRound)
{
    // A steep branch is a chain of short segments at changing angles: every
    // row it crosses holds a pixel of full colour (a seam at a joint showed
    // as a pale row).
    Canvas steep(600, 450, ViewAt(1, 0, 0));
    const CurrentView& v = steep.context->view;
    PlotYofX(*steep.context, "1/(x-0.3)", Red, v.xMin, v.xMax, 3);
    const QImage& img = steep.Done();
    const int px = int(std::lround(steep.Pixel(0.3, 0).x()));
    for (int y = 0; y < 200; ++y) {
        int strongest = 0;
        for (int x = px; x < px + 60; ++x)
            strongest = std::max(strongest, 255 - qGreen(img.pixel(x, y)));
        EXPECT_GT(strongest, 230) << "row " << y;
    }

    // A peak of a wide curve is rounded on its outer side: the pixels just
    // above the apex, within half the width, are covered (two flat-ended
    // segments leave a notch there).
    Canvas peak;
    PlotParametric(*peak.context, "t", "4-3*abs(t)", Red, -3, 3, 10);
    const QPointF apex = peak.Pixel(0, 4);
    const QImage& pic = peak.Done();
    for (int up = 1; up <= 3; ++up)
        EXPECT_LT(qGreen(pic.pixel(int(apex.x()), int(std::lround(apex.y())) - up)), 40) << up;
}

TEST(CurvePlotter, SteepLineCrossingThePictureIsDrawn)
{
    Canvas canvas;
    const CurrentView& v = canvas.context->view;
    PlotYofX(*canvas.context, "100000*x", Red, v.xMin, v.xMax, 2);
    EXPECT_GT(canvas.RedPixels(QRect(295, 0, 11, 450)), 200);
}

TEST(CurvePlotter, SquareRootStartsAtItsDomain)
{
    Canvas canvas;
    const CurrentView& v = canvas.context->view;
    PlotYofX(*canvas.context, "sqrt(x)", Red, v.xMin, v.xMax, 2);
    const int px0 = int(std::lround(canvas.Pixel(0, 0).x()));
    EXPECT_EQ(canvas.RedPixels(QRect(0, 0, px0 - 3, 450)), 0);
    EXPECT_TRUE(canvas.ColourNear(canvas.Pixel(4, 2), Red));
}

TEST(CurvePlotter, XofYIsClippedAndDrawn)
{
    Canvas canvas;
    // A restriction of +-1e9 must cost no more than the view (the test ends).
    PlotXofY(*canvas.context, "y^2-2", Red, -1e9, 1e9, 2);
    for (double y : {-2.0, 0.0, 1.5})
        EXPECT_TRUE(canvas.ColourNear(canvas.Pixel(y * y - 2, y), Red)) << y;
}

TEST(CurvePlotter, PolarAndParametricCircles)
{
    Canvas polar;
    PlotPolar(*polar.context, "2", Red, 0, 2 * Pi, 2);
    Canvas parametric;
    PlotParametric(*parametric.context, "2*cos(t)", "2*sin(t)", Red, 0, 2 * Pi, 2);
    for (Canvas* c : {&polar, &parametric})
        for (double a : {0.0, 1.0, 2.5, 4.0, 5.5})
            EXPECT_TRUE(c->ColourNear(c->Pixel(2 * std::cos(a), 2 * std::sin(a)), Red)) << a;
    EXPECT_EQ(polar.RedPixels(QRect(280, 205, 40, 40)), 0);  // the centre stays empty
}

TEST(CurvePlotter, EmptyParameterRangesDrawNothing)
{
    Canvas canvas;
    PlotPolar(*canvas.context, "1", Red, 1, 1, 2);
    PlotParametric(*canvas.context, "t", "t", Red, 2, 2, 2);
    PlotPolar(*canvas.context, "1", Red, 3, 1, 2);
    EXPECT_EQ(canvas.RedPixels(canvas.image.rect()), 0);
}

TEST(CurvePlotter, DataSets)
{
    // Join 1: a closed triangle; the closing side's middle is coloured.
    Canvas triangle;
    EXPECT_TRUE(PlotData(*triangle.context, "0_0_4_0_0_3_", Red, -9, 9, 2, 1));
    EXPECT_TRUE(triangle.ColourNear(triangle.Pixel(0, 1.5), Red));
    EXPECT_TRUE(triangle.ColourNear(triangle.Pixel(2, 1.5), Red));

    // An odd count of numbers: the last one has no partner and is ignored.
    EXPECT_EQ(ParseDataPoints("1_2_3_4_5_").size(), 2u);
    EXPECT_TRUE(ParseDataPoints("").empty());
    EXPECT_TRUE(ParseDataPoints("7_").empty());
    Canvas odd;
    PlotData(*odd.context, "1_2_3_4_5_", Red, -9, 9, 2, 0);
    EXPECT_TRUE(odd.ColourNear(odd.Pixel(2, 3), Red));
    Canvas none;
    EXPECT_TRUE(PlotData(*none.context, "", Red, -9, 9, 2, 0));
    EXPECT_EQ(none.RedPixels(none.image.rect()), 0);

    // Join 2 interpolates; points that cannot be interpolated fall back.
    Canvas curve;
    EXPECT_TRUE(PlotData(*curve.context, "-1_1_0_0_1_1_", Red, -9, 9, 2, 2));
    EXPECT_TRUE(curve.ColourNear(curve.Pixel(2, 4), Red));
    Canvas fallback;
    EXPECT_FALSE(PlotData(*fallback.context, "1_1_1_2_1_3_", Red, -9, 9, 2, 2));
    EXPECT_TRUE(fallback.ColourNear(fallback.Pixel(1, 1.5), Red));
}

TEST(CurvePlotter, TrigonometricTexts)
{
    struct Case { const char* text; bool trig; };
    const Case cases[] = {{"sin(x)", true}, {"Math.asin(x)", true}, {"x^2", false},
                          {"1/COS(x)", true}, {"Math.sec(x)", true}, {"exp(x)", false}};
    for (const Case& c : cases)
        EXPECT_EQ(IsTrigonometric(c.text), c.trig) << c.text;
}

} // namespace
} // namespace kurvex::test
