// The view transform: bounds, mappings both ways, zoom, stretch and
// navigation steps, rectangle zoom, the standard view, and views read from
// outside brought into sane values.

#include "engine/formula/EvaluatorContext.h"
#include "render/base/AxisNumbering.h"
#include "render/view/ViewTransform.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace kurvex {
namespace {

// A 1000 by 600 pixel picture at the default unit and zoom shows 30 world units across and 18
// down, centred on the origin.
TEST(ViewTransform, DefaultViewOfA1000PixelPicture)
{
    CurrentView view;
    ComputeViewBounds(view, 1000, 600);  // 15000 x 9000 twips
    EXPECT_DOUBLE_EQ(view.xMin, -15);
    EXPECT_DOUBLE_EQ(view.xMax, 15);
    EXPECT_DOUBLE_EQ(view.yMin, -9);
    EXPECT_DOUBLE_EQ(view.yMax, 9);
    // Kx is pixels per world unit: 1000 pixels over a visible width of 30 gives 33.333.
    EXPECT_NEAR(view.Kx(), 33.333333, 1e-6);
    const QPointF origin = WorldToPixel(view, 0, 0);
    EXPECT_DOUBLE_EQ(origin.x(), 500);
    EXPECT_DOUBLE_EQ(origin.y(), 300);
}

// Units, zoom and shift all differ from the defaults here. The last two points are the visible
// corners, so the round trips also cover the edges.
TEST(ViewTransform, MappingsRoundTrip)
{
    CurrentView view;
    view.unitX = 2000;
    view.unitY = 500;
    view.zoomFactor = 1.5;
    view.shiftX = 4.5;
    view.shiftY = -3;
    ComputeViewBounds(view, 800, 500);
    const double points[][2] = {{0, 0}, {1, 1}, {-7.25, 3.5}, {view.xMin, view.yMax}, {view.xMax, view.yMin}};
    for (const auto& p : points) {
        const QPointF px = WorldToPixel(view, p[0], p[1]);
        const QPointF back = PixelToWorld(view, px.x(), px.y());
        EXPECT_NEAR(back.x(), p[0], 1e-9);
        EXPECT_NEAR(back.y(), p[1], 1e-9);
        const QPointF logical = WorldToPicture(view, p[0], p[1]);
        const QPointF world = PictureToWorld(view, logical.x(), logical.y());
        EXPECT_NEAR(world.x(), p[0], 1e-9);
        EXPECT_NEAR(world.y(), p[1], 1e-9);
        // Pixels are logical units times kx, ky.
        EXPECT_NEAR(px.x(), logical.x() * view.Kx(), 1e-9);
        EXPECT_NEAR(px.y(), logical.y() * view.Ky(), 1e-9);
    }
    // The corners of the visible rectangle are the picture's corners.
    EXPECT_NEAR(WorldToPixel(view, view.xMax, view.yMin).x(), 800, 1e-9);
    EXPECT_NEAR(WorldToPixel(view, view.xMax, view.yMin).y(), 500, 1e-9);
}

// Each case steps a zoom level up or down by one.
TEST(ViewTransform, ZoomStepsStopAtTheEnds)
{
    struct Case { double level; int direction; int expected; };
    // Levels are brought into 0 to 24 before stepping. So -5 up one gives 1, 40 down one gives 23,
    // and at either end (24 up, 0 down) the level stays.
    const Case cases[] = {{8, 1, 9}, {8, -1, 7}, {24, 1, 24}, {0, -1, 0}, {23.6, 1, 24},
                          {-5, 1, 1}, {40, -1, 23}};
    for (const Case& c : cases)
        EXPECT_EQ(ZoomStep(c.level, c.direction), c.expected) << c.level;
    // Level 9 gives factor 1.5 and level 0 gives 1/128.
    EXPECT_DOUBLE_EQ(ZoomFactorOf(9), 1.5);
    EXPECT_DOUBLE_EQ(ZoomFactorOf(0), 0.0078125);
}

// Zooming scales about the world origin, not the picture centre. After centring on (3, 0), one
// zoom step keeps the origin's pixel but moves (3, 0) off the centre column at x = 500.
TEST(ViewTransform, ZoomKeepsTheOriginWhereItIs)
{
    CurrentView view;
    ComputeViewBounds(view, 1000, 600);
    // The bounds are recomputed after each change to the view, before any mapping reads them.
    CentreViewOn(view, 0, 0, 3, 0);
    ComputeViewBounds(view, 1000, 600);
    const QPointF originBefore = WorldToPixel(view, 0, 0);
    const QPointF threeBefore = WorldToPixel(view, 3, 0);
    EXPECT_NEAR(threeBefore.x(), 500, 1e-9);
    // One step up from level 8.
    view.zoomFactor = ZoomFactorOf(ZoomStep(8, 1));
    ComputeViewBounds(view, 1000, 600);
    EXPECT_NEAR(WorldToPixel(view, 0, 0).x(), originBefore.x(), 1e-9);
    EXPECT_GT(std::fabs(WorldToPixel(view, 3, 0).x() - 500), 10);
}

// The rectangle from (1, 1) to (4, 3) is 3 wide, so a visible width of 30 needs factor 10. The
// view centre moves to the rectangle's centre (2.5, 2).
TEST(ViewTransform, RectangleZoom)
{
    CurrentView view;
    ComputeViewBounds(view, 1000, 600);
    RectangleZoom(view, 1, 1, 4, 3);
    EXPECT_DOUBLE_EQ(view.zoomFactor, 10);  // 30 / 3
    EXPECT_NEAR((view.xMin + view.xMax) / 2, 2.5, 1e-9);
    EXPECT_NEAR((view.yMin + view.yMax) / 2, 2, 1e-9);
    // A rectangle 0.0001 across would need a factor far beyond the limit, so the factor stops at
    // MaxZoomFactor.
    RectangleZoom(view, 2, 2, 2.0001, 2.0001);
    EXPECT_DOUBLE_EQ(view.zoomFactor, MaxZoomFactor);
    const CurrentView before = view;
    RectangleZoom(view, 2, 2, 2, 5);  // no width: nothing changes
    EXPECT_DOUBLE_EQ(view.zoomFactor, before.zoomFactor);
    EXPECT_DOUBLE_EQ(view.shiftX, before.shiftX);
}

TEST(ViewTransform, StretchAndNavigationSteps)
{
    struct Case { int unit; bool stretch; int expected; };
    // Stretching doubles a unit up to 8000: 4000 gives 8000, and 8000 stays. Shrinking halves it
    // and rounds, so 375 gives 188 and 300 gives 150, while 250 does not shrink.
    const Case cases[] = {{1000, true, 2000}, {1000, false, 500}, {8000, true, 8000},
                          {4000, true, 8000}, {250, false, 250}, {375, false, 188}, {300, false, 150}};
    for (const Case& c : cases)
        EXPECT_EQ(StretchUnit(c.unit, c.stretch), c.expected) << c.unit;

    CurrentView view;
    view.zoomFactor = 2;
    ComputeViewBounds(view, 1000, 600);
    // With zoom factor 2, one step of (1, -1) moves the centre half a world unit right and half a
    // unit down.
    NavigationStep(view, 1, -1);
    ComputeViewBounds(view, 1000, 600);
    EXPECT_NEAR((view.xMin + view.xMax) / 2, 0.5, 1e-12);  // 1 / zoomFactor
    EXPECT_NEAR((view.yMin + view.yMax) / 2, -0.5, 1e-12);
}

// Standard view 2 puts the origin near the lower left corner and returns DefaultZoomLevel.
// Standard view 0 brings back the centred default with zoom factor 1.
TEST(ViewTransform, StandardViewOfTheFixedCornerKind)
{
    CurrentView view;
    view.zoomFactor = 3;
    view.shiftX = 7;
    // The zoom 3 and shift 7 set above do not survive. The origin lands 250 twips (500/30 pixels
    // at 15 twips per pixel) from the left and bottom edges.
    EXPECT_EQ(StandardView(view, 2, 1000, 600), DefaultZoomLevel);
    const QPointF origin = WorldToPixel(view, 0, 0);
    EXPECT_NEAR(origin.x(), 500.0 / 30.0, 1e-9);          // 250 twips inside the left edge
    EXPECT_NEAR(origin.y(), 600 - 500.0 / 30.0, 1e-9);    // and above the bottom
    StandardView(view, 0, 1000, 600);
    EXPECT_DOUBLE_EQ(view.xMin, -15);
    EXPECT_DOUBLE_EQ(view.zoomFactor, 1);
}

TEST(ViewTransform, OutsideValuesAreClampedBeforeUse)
{
    const double nan = std::numeric_limits<double>::quiet_NaN();
    // Zoom levels are rounded and clamped to 0 to 24, and NaN falls back to DefaultZoomLevel.
    // Units at or below zero go to UnitMin, and huge ones go to UnitMax.
    EXPECT_EQ(ClampZoomLevel(-3), 0);
    EXPECT_EQ(ClampZoomLevel(30), 24);
    EXPECT_EQ(ClampZoomLevel(nan), DefaultZoomLevel);
    EXPECT_EQ(ClampZoomLevel(7.6), 8);
    EXPECT_EQ(ClampUnit(0), UnitMin);
    EXPECT_EQ(ClampUnit(-500), UnitMin);
    EXPECT_EQ(ClampUnit(1e9), UnitMax);

    // Every field of this view is out of range, yet ComputeViewBounds still yields finite bounds
    // in the right order.
    CurrentView view;
    view.unitX = 0;
    view.unitY = -4;
    view.zoomFactor = nan;
    view.shiftX = std::numeric_limits<double>::infinity();
    view.shiftY = nan;
    ComputeViewBounds(view, 1000, 600);
    for (double v : {view.xMin, view.xMax, view.yMin, view.yMax})
        EXPECT_TRUE(std::isfinite(v));
    EXPECT_LT(view.xMin, view.xMax);
    EXPECT_LT(view.yMin, view.yMax);
}

// Centring on a point beyond MaxViewCentre clamps each coordinate to plus or minus MaxViewCentre.
TEST(ViewTransform, AGoToFarAwayStopsAtASaneCentre)
{
    CurrentView view;
    ComputeViewBounds(view, 1000, 600);
    CentreViewOn(view, 0, 0, 1e17, -1e300);
    ComputeViewBounds(view, 1000, 600);
    const double cx = (view.xMin + view.xMax) / 2, cy = (view.yMin + view.yMax) / 2;
    // The tolerance is relative because the centre is so large.
    EXPECT_NEAR(cx, MaxViewCentre, MaxViewCentre * 1e-12);
    EXPECT_NEAR(cy, -MaxViewCentre, MaxViewCentre * 1e-12);
    // The picture still spans distinct numbers.
    EXPECT_LT(view.xMin, view.xMax);
}

// TickStep takes a number kind and a scale s: kind 0 is plain, 1 is multiples of pi, 2 is
// multiples of e. A larger s gives a finer step: 7.8125 gives 32, 250 gives 1, 1000 gives 0.5 and
// 16000 gives 0.25. At s = 1000 the pi and e kinds give half the constant.
TEST(AxisNumbering, StepsKeepLinesApart)
{
    struct Case { int kind; double s; double step; };
    const double pi = 3.14159265358979;
    const Case cases[] = {{0, 1000, 0.5}, {0, 16000, 0.25}, {0, 250, 1.0}, {0, 7.8125, 32},
                          {1, 1000, pi / 2}, {2, 1000, 2.71828182845905 / 2}};
    for (const Case& c : cases)
        EXPECT_NEAR(TickStep(c.kind, c.s), c.step, 1e-12) << c.kind << " " << c.s;
}

// Graph texts use the π sign and ruler texts spell pi. Multiples keep a coefficient of 1, and zero
// stays a plain 0.
TEST(AxisNumbering, TextsInPiAndE)
{
    const double pi = PiValue(), e = EulerValue();
    struct Case { double v; int kind; const char* graph; const char* ruler; };
    // -0.123456789 shows plain numbers rounded to -0.12346, and kind 0 writes 2.71828 as a
    // decimal, not as e.
    const Case cases[] = {
        {pi, 1, "1\u03C0", "1pi"},         {-2 * pi, 1, "-2\u03C0", "-2pi"},
        {0.5 * pi, 1, "0.5\u03C0", "0.5pi"}, {0, 1, "0", "0"},
        {e, 2, "1e", "1e"},                {3 * e, 2, "3e", "3e"},
        {1.5, 0, "1.5", "1.5"},            {-0.123456789, 0, "-0.12346", "-0.12346"},
        {2.71828, 0, "2.718", "2.718"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(GraphNumberText(c.v, c.kind).toStdString(), c.graph) << c.v;
        EXPECT_EQ(RulerNumberText(c.v, c.kind).toStdString(), c.ruler) << c.v;
    }
}

} // namespace
} // namespace kurvex
