// A document's space drawn through the one entry, read back pixel by pixel;
// export of every space; the stored view as the drawing reads it.

#include "tests/render/RenderFixture.h"

#include "render/view/SpaceRenderer.h"

#include "document/file/LabelText.h"

#include <QDir>
#include <QImageReader>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <limits>

namespace kurvex::test {
namespace {

constexpr std::int32_t Blue = 0xFF0000;
constexpr std::int32_t Green = 0x00C000;
constexpr std::int32_t Purple = 0x800080;

Document BusyDocument()
{
    Document doc;
    FunctionRecord f;
    f.formula = QStringLiteral("x^2");
    f.colour = Red;
    f.lineWidth = 2;
    EXPECT_TRUE(AddFunction(doc, f, false));
    PointRecord p;
    p.x = -3;
    p.y = 2;
    p.name = QStringLiteral("A");
    p.colour = Blue;
    p.contrastColour = false;
    EXPECT_TRUE(AddPoint(doc, p, false));
    LabelRecord l;
    l.text = StoreLabelText(QStringLiteral("Đồ thị y = x²"));
    l.anchor = 4;
    l.fillBackground = true;
    l.backColour = Green;
    EXPECT_TRUE(AddLabel(doc, l, false));
    RegionRecord r;
    r.formula1 = QStringLiteral("x");
    r.rangeKind = 1;
    r.rangeFrom = 0;
    r.rangeTo = 2;
    r.colour = Purple;
    EXPECT_TRUE(AddRegion(doc, r, false));
    return doc;
}

/// The document's space 1 drawn into a canvas of the fixture's size.
void Render(Canvas& canvas, Document& doc, const RenderOptions& options = {})
{
    RedrawSpace(doc, 1, *canvas.painter, canvas.image.size(), canvas.evaluator, options);
}

TEST(SpaceRenderer, EveryLayerWhereItBelongs)
{
    Document doc = BusyDocument();
    Canvas canvas;
    Render(canvas, doc);
    EXPECT_TRUE(canvas.ColourNear(canvas.Pixel(1.5, 2.25), Red));
    EXPECT_TRUE(canvas.ColourNear(canvas.Pixel(-3, 2), Blue, 1));
    EXPECT_TRUE(canvas.ColourNear(QPointF(598, 448), Green, 1));
    const QRect hatch = QRectF(canvas.Pixel(0.5, 0.45), canvas.Pixel(1.8, 0.05)).toRect();
    EXPECT_GT(canvas.CountColour(hatch, Purple), 10);
    // The axes are there too.
    EXPECT_TRUE(canvas.ColourNear(canvas.Pixel(-6.3, 0), 0, 0));
}

TEST(SpaceRenderer, LayerSwitchesAndHighlight)
{
    Document doc = BusyDocument();
    doc.spaces[1].showKind = {false, false, true, false};
    Canvas hidden;
    Render(hidden, doc);
    EXPECT_FALSE(hidden.ColourNear(hidden.Pixel(1.5, 2.25), Red, 3));
    EXPECT_FALSE(hidden.ColourNear(hidden.Pixel(-3, 2), Blue, 2));
    EXPECT_TRUE(hidden.ColourNear(QPointF(598, 448), Green, 1));

    // The selected function is drawn once more in the mark colour, even with its layer off.
    RenderOptions options;
    options.highlightFunction = 1;
    options.settings.markColour1 = Blue;
    Canvas selected;
    Render(selected, doc, options);
    EXPECT_TRUE(selected.ColourNear(selected.Pixel(1.5, 2.25), Blue, 1));
}

TEST(SpaceRenderer, FailedInterpolationFallsBackToThePolyline)
{
    Document doc;
    FunctionRecord f;
    f.kind = KindData;
    f.formula = QStringLiteral("1_1_1_2_1_3_");
    f.dataJoin = 2;
    f.colour = Red;
    ASSERT_TRUE(AddFunction(doc, f, false));
    Canvas canvas;
    Render(canvas, doc);
    EXPECT_EQ(doc.functions[1].dataJoin, 0);
    EXPECT_TRUE(canvas.ColourNear(canvas.Pixel(1, 1.5), Red));
}

TEST(SpaceRenderer, StoredViewsAreMadeSane)
{
    SpaceRecord s;
    s.zoomLevel = 99;
    s.unitX = 0;
    s.unitY = -7;
    s.shiftX = std::numeric_limits<double>::quiet_NaN();
    s.shiftY = 1e300;
    CurrentView view = ViewOfSpace(s);
    EXPECT_DOUBLE_EQ(view.zoomFactor, 16);
    EXPECT_EQ(view.unitX, UnitMin);
    EXPECT_EQ(view.shiftX, 0);
    ComputeViewBounds(view, 800, 600);
    EXPECT_TRUE(std::isfinite(view.yMax));
    EXPECT_LT(view.yMin, view.yMax);

    // A space that stores such a view still draws (and the test ends).
    Document doc = BusyDocument();
    doc.spaces[1].zoomLevel = -40;
    doc.spaces[1].shiftX = 1e17;
    Canvas canvas;
    Render(canvas, doc);
    SUCCEED();
}

TEST(SpaceRenderer, LoadAndStoreView)
{
    Document doc;
    doc.spaces[1].shiftX = 2.5;
    doc.spaces[1].unitY = 2000;
    doc.spaces[1].zoomLevel = 10;
    CurrentView view;
    view.widthPx = 600;
    view.heightPx = 450;
    LoadView(doc, view);
    EXPECT_DOUBLE_EQ(view.shiftX, 2.5);
    EXPECT_EQ(view.unitY, 2000);
    EXPECT_DOUBLE_EQ(view.zoomFactor, 2);
    EXPECT_NEAR((view.xMin + view.xMax) / 2, 1.25, 1e-12);
    NavigationStep(view, 1, 1);
    StoreView(view, doc);
    EXPECT_DOUBLE_EQ(doc.spaces[1].shiftX, 3.5);
    EXPECT_DOUBLE_EQ(doc.spaces[1].shiftY, 1);
}

TEST(SpaceRenderer, ExportingAllSpacesKeepsTheViewsAndNamesFilesSafely)
{
    GuiApp();
    Document doc = BusyDocument();
    ASSERT_TRUE(AddSpace(doc));
    ASSERT_TRUE(AddSpace(doc));
    doc.spaces[1].name = QStringLiteral("../Đồ thị/1");
    doc.spaces[2].name = QStringLiteral("..");
    doc.spaces[3].name = QStringLiteral("Ba");
    doc.currentSpace = 2;
    doc.spaces[2].shiftX = 4;
    const RecordArray<SpaceRecord> before = doc.spaces;
    QTemporaryDir dir;
    EvaluatorContext evaluator;
    const QStringList failed =
        ExportAllSpaces(doc, dir.path(), QSize(320, 240), QStringLiteral("png"), evaluator, {});
    EXPECT_TRUE(failed.isEmpty()) << failed.join(QLatin1Char(' ')).toStdString();
    EXPECT_EQ(doc.currentSpace, 2);
    EXPECT_TRUE(doc.spaces == before);
    QStringList files = QDir(dir.path()).entryList(QDir::Files);
    files.sort();
    EXPECT_EQ(files, QStringList({QStringLiteral("Ba.png"), QStringLiteral("Khong gian 2.png"),
                                  QStringLiteral("_Đồ thị_1.png")}));
    for (const QString& f : files)
        EXPECT_EQ(QImageReader(dir.filePath(f)).size(), QSize(320, 240));
}

} // namespace
} // namespace kurvex::test

namespace kurvex::test {
namespace {

/// How many pixels thick a line is across `pixels` (a column or a row of
/// the picture): the sum of how far each pixel is from the background
/// towards the line's colour, by one channel that tells them apart.
double Thickness(const QImage& image, bool column, int at, int from, int to, int channel,
                 int background, int line)
{
    double sum = 0;
    for (int i = from; i <= to; ++i) {
        const QColor c = column ? image.pixelColor(at, i) : image.pixelColor(i, at);
        const int value = channel == 0 ? c.red() : channel == 1 ? c.green() : c.blue();
        sum += double(background - value) / double(background - line);
    }
    return sum;
}

TEST(SpaceRenderer, DrawsAtTheDevicePixelRatio)
{
    GuiApp();
    Document doc;
    FunctionRecord f;
    f.formula = QStringLiteral("1");
    f.colour = Red;
    f.lineWidth = 2;
    ASSERT_TRUE(AddFunction(doc, f, false));
    doc.spaces[1].axisWidth = 1;
    EvaluatorContext evaluator;
    for (const double ratio : {1.0, 2.0, 1.5}) {
        CurrentView view = ViewOfSpace(doc.spaces[1]);
        const QImage image = RenderSpaceImage(doc, 1, QSize(300, 200), evaluator, {}, &view, ratio);
        // The device picture has ratio times the pixels; the world range is
        // that of the logical size, whatever the ratio.
        ASSERT_EQ(image.devicePixelRatio(), ratio);
        EXPECT_EQ(image.size(), QSize(int(std::ceil(300 * ratio)), int(std::ceil(200 * ratio))));
        EXPECT_DOUBLE_EQ(view.xMax, 4.5);
        EXPECT_DOUBLE_EQ(view.yMax, 3.0);
        // Line widths in device pixels: the curve's pen of 2 pixels, the x
        // axis of width 1 and a main grid line, each times the ratio (lines
        // drawn without antialiasing take whole pixels at a ratio of 1.5).
        const double tolerance = ratio == std::floor(ratio) ? 0.35 : 0.6;
        const QPointF curve = WorldToPixel(view, 0.55, 1) * ratio;
        EXPECT_NEAR(Thickness(image, true, int(curve.x()), int(curve.y()) - 6, int(curve.y()) + 6, 1, 255, 0),
                    2 * ratio, tolerance) << ratio;
        const QPointF axis = WorldToPixel(view, 0.55, 0) * ratio;
        EXPECT_NEAR(Thickness(image, true, int(axis.x()), int(axis.y()) - 6, int(axis.y()) + 6, 1, 255, 0),
                    ratio, tolerance) << ratio;
        const QPointF grid = WorldToPixel(view, 2, 1.55) * ratio;
        EXPECT_NEAR(Thickness(image, false, int(grid.y()), int(grid.x()) - 6, int(grid.x()) + 6, 1, 255, 0xC0),
                    ratio, tolerance) << ratio;
    }
}

} // namespace
} // namespace kurvex::test

namespace kurvex::test {
namespace {

TEST(SpaceRenderer, FunctionsDrawnOnSeveralCoresMatchOneCorePixelForPixel)
{
    // Curves of every shape across the band boundaries: poles, steep and
    // flat stretches, wide pens, a parametric curve, under a point and a
    // label; at ratios 1 and 2 and on odd picture heights.
    Document doc;
    const char* formulas[] = {"tan(x)", "1/(x-0.3)", "x^3-3x", "sin(5x)*3", "exp(x)-4", "sqrt(9-x^2)",
                              "-x/7", "abs(x)-2"};
    int k = 0;
    for (const char* formula : formulas) {
        FunctionRecord f;
        f.formula = QString::fromLatin1(formula);
        f.colour = 0x101010 * (k % 8) + 0x3050F0 * (k % 3);
        f.lineWidth = 1 + 3 * (k % 3);
        ++k;
        ASSERT_TRUE(AddFunction(doc, f, false));
    }
    FunctionRecord p;
    p.kind = KindParametric;
    p.formula = QStringLiteral("3*cos(t)");
    p.formula2 = QStringLiteral("2*sin(t)");
    p.restricted = true;
    p.domainFrom = 0;
    p.domainTo = 6.3;
    p.lineWidth = 3;
    ASSERT_TRUE(AddFunction(doc, p, false));
    PointRecord a;
    a.x = 1;
    a.y = 1;
    a.name = QStringLiteral("A");
    ASSERT_TRUE(AddPoint(doc, a, false));
    GuiApp();
    EvaluatorContext evaluator;
    for (const double ratio : {1.0, 2.0}) {
        for (const QSize size : {QSize(600, 450), QSize(333, 257)}) {
            RenderOptions one;
            one.threads = 1;
            RenderOptions several;
            several.threads = 3;
            const QImage a1 = RenderSpaceImage(doc, 1, size, evaluator, one, nullptr, ratio);
            const QImage a3 = RenderSpaceImage(doc, 1, size, evaluator, several, nullptr, ratio);
            ASSERT_FALSE(a1.isNull());
            EXPECT_TRUE(a1 == a3) << "ratio " << ratio << " height " << size.height();
            // The curves are there at all (the comparison is not of two blanks).
            int coloured = 0;
            for (int x = 0; x < a1.width(); x += 3)
                coloured += a1.pixel(x, a1.height() / 3) != a1.pixel(0, 0);
            EXPECT_GT(coloured, 5);
        }
    }
}

} // namespace
} // namespace kurvex::test
