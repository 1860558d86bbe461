// Printing to PDF offscreen: the pages, their sizes and their texts read back
// with poppler, and one page drawn into a picture to see where the frame and
// the graph land.

#include "render/print/PagePrinter.h"

#include "tests/PdfProbe.h"
#include "tests/render/RenderFixture.h"

#include "document/model/Document.h"

#include <QPdfWriter>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace kurvex;

namespace {

/// Three spaces, each with a function, named so that their footers differ.
Document ThreeSpaces()
{
    Document doc;
    AddSpace(doc);
    AddSpace(doc);
    const char* names[] = {"Mot", "Hai", "Ba"};
    const char* formulas[] = {"x^2-2", "sin(x)", "1/x"};
    for (int s = 1; s <= 3; ++s) {
        doc.spaces[s].name = QString::fromLatin1(names[s - 1]);
        FunctionRecord f;
        f.space = s;
        f.formula = QString::fromLatin1(formulas[s - 1]);
        f.lineWidth = 2;
        AddFunction(doc, f, false);
    }
    doc.info.author = QStringLiteral("An");
    return doc;
}

bool WritePdf(Document& doc, const PrintSettings& settings, const std::vector<int>& spaces, const QString& path)
{
    QPdfWriter pdf(path);
    EvaluatorContext evaluator;
    return PreparePrintDevice(pdf, settings.landscape) &&
           PrintPages(doc, PlanPrintJob(doc, settings, spaces), pdf, evaluator, RenderOptions{});
}

void ExpectSize(const QSizeF& actual, const QSizeF& expected)
{
    EXPECT_NEAR(actual.width(), expected.width(), 0.6);
    EXPECT_NEAR(actual.height(), expected.height(), 0.6);
}

} // namespace

TEST(PagePrinter, EverySpaceOnItsOwnA4PageWithTitleAndFooter)
{
    test::GuiApp();
    QTemporaryDir dir;
    Document doc = ThreeSpaces();
    PrintSettings settings;
    settings.title = PrintTitle(QStringLiteral("/tmp/Bai tap.dths"), doc.info.author);
    const QString path = dir.filePath("all.pdf");
    ASSERT_TRUE(WritePdf(doc, settings, SpacesToPrint(PrintChoice::AllSpaces, 1, 1, 3), path));

    const test::PdfProbe pdf = test::ProbePdf(path);
    ASSERT_TRUE(pdf.ok) << pdf.error.toStdString();
    ASSERT_EQ(pdf.Pages(), 3);
    const char* names[] = {"Mot", "Hai", "Ba"};
    for (int i = 0; i < 3; ++i) {
        SCOPED_TRACE(i + 1);
        ExpectSize(pdf.pageSizes[i], test::A4Points);
        const QString& text = pdf.pageTexts[i];
        EXPECT_TRUE(text.contains("Bai tap - An")) << text.toStdString();
        EXPECT_TRUE(text.contains(QStringLiteral("%1 : %2").arg(names[i]).arg(i + 1))) << text.toStdString();
        // pdftotext may run "# n" together.
            EXPECT_TRUE(text.contains(QRegularExpression(QStringLiteral("#\\s?%1\\b").arg(i + 1)))) << text.toStdString();
        EXPECT_TRUE(text.contains("Kurvex")) << text.toStdString();
    }
}

TEST(PagePrinter, LandscapeWithoutTitleOrFooter)
{
    test::GuiApp();
    QTemporaryDir dir;
    Document doc = ThreeSpaces();
    PrintSettings settings;
    settings.landscape = true;
    settings.printTitle = false;
    settings.printFooter = false;
    settings.title = QStringLiteral("Khong in");
    const QString path = dir.filePath("one.pdf");
    ASSERT_TRUE(WritePdf(doc, settings, {2}, path));
    const test::PdfProbe pdf = test::ProbePdf(path);
    ASSERT_TRUE(pdf.ok) << pdf.error.toStdString();
    ASSERT_EQ(pdf.Pages(), 1);
    ExpectSize(pdf.pageSizes[0], test::A4Points.transposed());
    EXPECT_FALSE(pdf.pageTexts[0].contains("Khong in"));
    EXPECT_FALSE(pdf.pageTexts[0].contains("Hai : 2"));
    EXPECT_FALSE(pdf.pageTexts[0].contains("#"));
}

TEST(PagePrinter, NothingToPrintIsAFailure)
{
    test::GuiApp();
    QTemporaryDir dir;
    Document doc = ThreeSpaces();
    QPdfWriter pdf(dir.filePath("none.pdf"));
    EvaluatorContext evaluator;
    EXPECT_FALSE(PrintPages(doc, {}, pdf, evaluator, RenderOptions{}));
}

TEST(PagePrinter, FrameAndGraphLandWhereThePlanSays)
{
    test::GuiApp();
    Document doc = ThreeSpaces();
    PrintSettings settings;
    settings.title = QStringLiteral("T");
    const PagePlan page = PlanPage(settings, 1, doc.spaces[1].name, 1);
    // An A4 page at 96 dots per inch: 1 cm is 37.8 pixels.
    QImage image(794, 1123, QImage::Format_ARGB32_Premultiplied);
    image.setDotsPerMeterX(3780);
    image.setDotsPerMeterY(3780);
    image.fill(Qt::white);
    {
        QPainter painter(&image);
        EvaluatorContext evaluator;
        DrawPlannedPage(painter, page, doc, evaluator, RenderOptions{});
    }
    const auto dark = [&image](int x, int y) { return qGray(image.pixel(x, y)) < 128; };
    const double px = 3780 / 100.0;  // pixels per cm
    // The frame's left and right sides at 1 cm and 20 cm, its top at 2 cm and its bottom at 27.7 cm.
    const int left = int(std::round(1 * px)), right = int(std::round(20 * px));
    const int top = int(std::round(2 * px)), bottom = int(std::round(27.7 * px));
    int leftHits = 0, rightHits = 0;
    for (int y = top + 5; y < bottom - 5; ++y) {
        leftHits += dark(left, y) || dark(left - 1, y);
        rightHits += dark(right, y) || dark(right - 1, y);
    }
    EXPECT_GT(leftHits, (bottom - top) * 9 / 10);
    EXPECT_GT(rightHits, (bottom - top) * 9 / 10);
    // Nothing but the frame and the texts: the margins beside the frame are blank.
    for (int y = 0; y < image.height(); y += 3)
        for (int x = 0; x < left - 3; ++x)
            ASSERT_FALSE(dark(x, y)) << x << "," << y;
    // The graph (grid, axes and the parabola) fills the picture.
    int inside = 0;
    for (int y = top + 3; y < bottom - 3; y += 2)
        for (int x = left + 3; x < right - 3; x += 2)
            inside += image.pixel(x, y) != qRgb(255, 255, 255);
    EXPECT_GT(inside, 500);
}
