// The base of a space: background, grid kinds, axes, frame, rulers.

#include "tests/render/RenderFixture.h"

#include "render/base/Background.h"
#include "render/base/AxisNumbering.h"
#include "render/base/GridAndAxes.h"

#include <gtest/gtest.h>

namespace kurvex::test {
namespace {

constexpr std::int32_t MainGrid = 12632256;  // C0C0C0
constexpr std::int32_t MinorGrid = 0x00C000;

// Only the minor grid colour is set, to a colour unlike MainGrid, so the checks below can tell a
// minor line's pixel from a main line's.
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
    // DrawSpace reads the look from the context, so the record is copied in before drawing; the
    // ruler painters are passed through unchanged.
    canvas.context->space = space;
    DrawSpace(*canvas.context, horizontalRuler, verticalRuler);
}

TEST(GridAndAxes, DefaultCartesianBase)
{
    Canvas canvas;
    Draw(canvas, Look());
    // Axes through the origin, main grid lines one unit apart, no minor lines.
    EXPECT_TRUE(canvas.ColourNear(canvas.Pixel(4.3, 0), 0, 0));
    // x = 0 with y off any whole number, so this pixel can only belong to the vertical axis, not
    // to a horizontal grid line.
    EXPECT_TRUE(canvas.ColourNear(canvas.Pixel(0, -3.3), 0, 0));
    // x = 3 is whole and y = 2.4 is not, so only the vertical main line at x = 3 passes here;
    // (-2.6, -4) below likewise hits only the horizontal line at y = -4.
    EXPECT_TRUE(canvas.ColourNear(canvas.Pixel(3, 2.4), MainGrid, 0, 10));
    EXPECT_TRUE(canvas.ColourNear(canvas.Pixel(-2.6, -4), MainGrid, 0, 10));
    // 3.5 lies halfway between main lines, where a minor line would be; without detailedGrid
    // nothing there may have the minor colour.
    EXPECT_FALSE(canvas.ColourNear(canvas.Pixel(3.5, 2.4), MinorGrid, 1));
}

TEST(GridAndAxes, DetailedGridHasMinorLinesHalfway)
{
    Canvas canvas;
    SpaceRecord look = Look();
    look.detailedGrid = true;
    Draw(canvas, look);
    // With detailedGrid, the halfway positions x = 3.5 and y = -1.5 carry minor lines.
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
    // Every sampled pixel must equal the top left one, and that one must be backColour1, so with
    // showPlane off nothing but the background is painted.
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
    // r is the square root of 2, about 1.414, so the point (r, -r) is at distance 2 from the
    // origin, on the circle of radius 2.
    const double r = 2 / std::sqrt(2.0);
    EXPECT_TRUE(canvas.ColourNear(canvas.Pixel(r, -r), MainGrid, 1, 60));
    // No straight vertical line at x = 3 between circles and rays.
    EXPECT_FALSE(canvas.ColourNear(canvas.Pixel(3, 0.5), MainGrid, 0, 30));
}

TEST(GridAndAxes, FrameLimitsTheGrid)
{
    Canvas canvas;
    SpaceRecord look = Look();
    // A 4 by 4 frame around the origin; grid lines must stop at it while the axes do not.
    look.limitFrame = true;
    look.frameLeft = -2;
    look.frameRight = 2;
    look.frameTop = 2;
    look.frameBottom = -2;
    Draw(canvas, look);
    EXPECT_TRUE(canvas.ColourNear(canvas.Pixel(1, 1.5), MainGrid, 0, 10));
    // x = 4 is a main line position outside the frame, so no grid colour may appear there.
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
    // The fixed axes sit at a set pixel distance from the left and bottom edges, the same distance
    // for both, not at the origin.
    EXPECT_TRUE(canvas.ColourNear(QPointF(500.0 / 30, 200), 0, 1));
    EXPECT_TRUE(canvas.ColourNear(QPointF(300, 450 - 500.0 / 30), 0, 1));
    // Nothing below the fixed x axis but numbers: the last rows are clear.
    const QImage& img = canvas.Done();
    // Every pixel of the bottom row must be pure white.
    for (int x = 0; x < 600; ++x)
        EXPECT_EQ(qGray(img.pixel(x, 449)), 255) << x;
}

TEST(GridAndAxes, RulersCarryTicksAndNumbers)
{
    Canvas canvas;
    // Each ruler is its own picture, RulerThickness deep, sharing the canvas length along its
    // axis.
    QImage h = NewPicture(QSize(600, RulerThickness)), v = NewPicture(QSize(RulerThickness, 450));
    {
        // The painters live in this block so that painting has ended before the ruler pixels are
        // read.
        QPainter hp(&h), vp(&v);
        Draw(canvas, Look(), &hp, &vp);
    }
    EXPECT_EQ(QColor(h.pixel(3, 3)), ToQColor(RulerBackColour));
    // The horizontal ruler shares the canvas x pixels, so the tick for x = 1 is at the canvas
    // column of (1, 0).
    const int tick = int(std::lround(canvas.Pixel(1, 0).x()));
    EXPECT_EQ(qGray(h.pixel(tick, 15)), 0);
    const int row = int(std::lround(canvas.Pixel(0, 1).y()));
    // The darkest of three rows around the rounded y position is taken, so a tick rounded one row
    // either way still counts.
    EXPECT_EQ(std::min({qGray(v.pixel(17, row - 1)), qGray(v.pixel(17, row)), qGray(v.pixel(17, row + 1))}), 0);
}

/// The texts the base writes on the picture and on the two rulers.
struct WrittenTexts {
    std::vector<TextRecorder::Item> picture, horizontalRuler, verticalRuler;
    // Taken from VerticalRulerWidth, not from the recorder, which is 400 wide; text boxes are
    // checked against this width.
    int verticalRulerWidth = 0;
};

WrittenTexts Written(const SpaceRecord& look, CurrentView view, int w, int h)
{
    GuiApp();
    // The view is a copy, and its bounds are computed for this picture size before anything is
    // drawn.
    ComputeViewBounds(view, w, h);
    TextRecorder picture(w, h), horizontal(w, RulerThickness), vertical(400, h);
    EvaluatorContext evaluator;
    {
        QPainter p(&picture), hp(&horizontal), vp(&vertical);
        DrawContext context(p, view, evaluator);
        context.space = look;
        // A fixed font keeps the text box sizes the same from run to run.
        context.numberFont = MakeFont(QStringLiteral("Tahoma"), 8, false, false, false, false);
        DrawSpace(context, &hp, &vp);
    }
    return {picture.Items(), horizontal.Items(), vertical.Items(), VerticalRulerWidth(look, view)};
}

/// The first two texts whose boxes overlap (by more than a sliver), as text.
std::string Collision(const std::vector<TextRecorder::Item>& items)
{
    // Each pair is compared once. The first box is shrunk by half a pixel on every side, so boxes
    // that only touch do not count: [0, 10] and [10, 20] become [0.5, 9.5] against [10, 20]. An
    // empty string means no overlap.
    for (std::size_t i = 0; i < items.size(); ++i)
        for (std::size_t j = i + 1; j < items.size(); ++j)
            if (items[i].box.adjusted(0.5, 0.5, -0.5, -0.5).intersects(items[j].box))
                return (items[i].text + QStringLiteral(" / ") + items[j].text).toStdString();
    return {};
}

TEST(GridAndAxes, NumbersLettersAndRulerTextsNeverRunIntoEachOther)
{
    // Every zoom level, plain, pi and e numbering, near the origin and far
    // from it, in the three plane kinds and a few picture sizes.
    const QSize sizes[] = {{600, 450}, {1234, 777}, {1903, 1000}};
    int checked = 0;
    for (int level = 0; level < ZoomLevelCount; ++level)
        for (int unitKind : {0, 1, 2})
            for (double centre : {0.0, 1216.0})
                for (int kind : {0, 1, 2})
                    for (const QSize size : sizes) {
                        // The polar kind is tried only around the origin.
                        if (kind == 1 && centre != 0)
                            continue;
                        SpaceRecord look = Look();
                        look.planeKind = kind;
                        look.xUnitKind = look.yUnitKind = unitKind;
                        const double zoom = ZoomFactorOf(level);
                        CurrentView view = ViewAt(zoom, centre, -centre);
                        if (kind == 2)
                            StandardView(view, 2, size.width(), size.height()), view.zoomFactor = zoom;
                        const WrittenTexts t = Written(look, view, size.width(), size.height());
                        const std::string where = "level " + std::to_string(level) + " units " +
                                                  std::to_string(unitKind) + " centre " +
                                                  std::to_string(centre) + " kind " + std::to_string(kind) +
                                                  " width " + std::to_string(size.width());
                        EXPECT_EQ(Collision(t.picture), "") << where;
                        EXPECT_EQ(Collision(t.horizontalRuler), "") << where;
                        EXPECT_EQ(Collision(t.verticalRuler), "") << where;
                        // Where a dozen main lines or more are in view, numbers
                        // remain along both axes and rulers: thinned, never gone.
                        if (centre == 0 && unitKind == 0 && level <= DefaultZoomLevel) {
                            EXPECT_GE(t.picture.size(), 6u) << where;
                            EXPECT_GE(t.horizontalRuler.size(), 3u) << where;
                            EXPECT_GE(t.verticalRuler.size(), 3u) << where;
                        }
                        // The vertical ruler holds its widest number whole,
                        // clear of the ticks at its right edge.
                        for (const TextRecorder::Item& item : t.verticalRuler) {
                            EXPECT_GE(item.box.left(), 0) << where;
                            // The right limit leaves 2 × RulerThickness / 10 pixels free for the
                            // ticks.
                            EXPECT_LE(item.box.right(), t.verticalRulerWidth - 2 * RulerThickness / 10.0)
                                << where << " " << item.text.toStdString();
                        }
                        ++checked;
                    }
    // Each zoom level gives 3 unit kinds × 5 centre and kind pairs × 3 sizes = 45 pictures, so
    // more than 900 needs at least 21 levels.
    EXPECT_GT(checked, 900);
}

TEST(GridAndAxes, DefaultViewNumbersEveryUnit)
{
    // 600 x 450 pixels: x from -9 to 9, y from -6.75 to 6.75, every whole
    // number but 0 written, and the axis letters; the "9" at the right edge
    // gives way to the letter "x" that would cover it.
    const WrittenTexts t = Written(Look(), CurrentView{}, 600, 450);
    QStringList texts;
    for (const TextRecorder::Item& item : t.picture)
        texts << item.text;
    QStringList expected;
    // Stops at 8: the 9 at the right edge yields to the letter x.
    for (int v = -9; v <= 8; ++v)
        if (v != 0)
            expected << QString::number(v);
    for (int v = -6; v <= 6; ++v)
        if (v != 0)
            expected << QString::number(v);
    expected << QStringLiteral("x") << QStringLiteral("y");
    texts.sort();
    expected.sort();
    EXPECT_EQ(texts.join(QLatin1Char(' ')).toStdString(), expected.join(QLatin1Char(' ')).toStdString());
    // Unlike the picture, the ruler also writes 0, so there are 13 numbers.
    EXPECT_EQ(t.verticalRuler.size(), 13u);  // -6 ... 6 with 0
}

TEST(AxisNumbering, StrideKeepsNumbersApart)
{
    struct Case { double spacing, needed; long long stride; };
    // Each expected stride is the first of the table's strides 1, 2, 4, 5, 10, 20 and upward whose
    // product with spacing reaches needed. For example, spacing 16.7 needing 70: 4 gives 66.8, too
    // little, and 5 gives 83.5. A spacing of 0 gives 1.
    const Case cases[] = {{33.3, 20, 1}, {16.7, 20, 2}, {16.7, 34, 4}, {16.7, 70, 5},
                          {16.7, 84, 10}, {8.3, 150, 20}, {10, 10, 1}, {0, 10, 1}, {1e-3, 1e6, 1000000000}};
    for (const Case& c : cases)
        EXPECT_EQ(NumberStride(c.spacing, c.needed), c.stride) << c.spacing << " " << c.needed;
}

TEST(GridAndAxes, FarAwayViewsFinish)
{
    // Centres this large leave grid steps far below the precision of the coordinates; the test
    // passes simply by finishing.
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
        // Scheme 1 runs from the first colour at the top to the second at the bottom, with equal
        // left and right pixels, so it varies only vertically.
        PaintBackground(p, QRectF(0, 0, 100, 100), 1, 0xFFFFFF, 0);
    }
    EXPECT_GT(qGray(img.pixel(50, 2)), 240);
    EXPECT_LT(qGray(img.pixel(50, 97)), 15);
    EXPECT_EQ(img.pixel(2, 50), img.pixel(97, 50));
    {
        QPainter p(&img);
        // Painted over the whole picture again; scheme 2 runs from left to right instead.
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
    // The alpha argument 100 (0x64) lands in the top byte, and the document colour's low and high
    // bytes trade places.
    EXPECT_EQ(ToArgb(255, 255), 4294901760u);
    EXPECT_EQ(ToArgb(0xFF0000, 100), 0x640000FFu);
    EXPECT_EQ(InverseColour(0), 0xFFFFFF);
    // Each byte is 0xFF minus the input byte, for example 0xFF - 0x12 = 0xED.
    EXPECT_EQ(InverseColour(0x123456), 0xEDCBA9);
}

} // namespace
} // namespace kurvex::test
