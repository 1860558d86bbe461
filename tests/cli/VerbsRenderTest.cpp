// The picture verbs: render and plot write the right format and size, read
// back with the curve where it belongs, and refuse bad input without leaving
// a file behind.

#include "tests/cli/CliRun.h"

#include <QDir>
#include <QFile>
#include <QGuiApplication>
#include <QImage>
#include <QImageReader>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <cmath>

using kurvex::test::RunCli;

namespace {

// Builds the path of a stored document fixture from the test-data directory.
std::string Fixture(const char* name)
{
    return std::string(KURVEX_TEST_DATA "/documents/") + name;
}

/// Reading JPEG, GIF and TIFF back needs the image plug-ins of a GUI application.
void EnsureApp()
{
    // QGuiApplication keeps references to argc and argv for its whole life, so they are static and
    // outlive this call.
    static int argc = 1;
    static char name[] = "kurvex_cli_tests";
    static char* argv[] = {name, nullptr};
    // Only one application object may exist in a process; it is made once and never deleted, so
    // later tests reuse it.
    if (!QCoreApplication::instance())
        new QGuiApplication(argc, argv);
}

TEST(CliRender, DrawsASpaceOfADocument)
{
    EnsureApp();
    QTemporaryDir dir;
    const std::string out = dir.filePath("space.png").toStdString();
    auto r = RunCli({"render", Fixture("v36.dths"), out});
    ASSERT_EQ(r.status, 0) << r.err;
    EXPECT_TRUE(r.out.empty());
    // QImageReader reads the size from the header without decoding; 1024 x 768 is what render
    // writes when no size is given.
    EXPECT_EQ(QImageReader(QString::fromStdString(out)).size(), QSize(1024, 768));

    const std::string small = dir.filePath("space1.gif").toStdString();
    // The height may be a constant expression: 2*100 gives 200.
    r = RunCli({"render", "--width", "300", "--height", "2*100", "--space", "1", "--quality", "3",
                Fixture("v36.dths"), small});
    ASSERT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(QImageReader(QString::fromStdString(small)).size(), QSize(300, 200));
}

TEST(CliRender, RefusalsLeaveNoFile)
{
    QTemporaryDir dir;
    const std::string out = dir.filePath("x.png").toStdString();
    struct Case { std::vector<std::string> args; int status; };
    // The refusals include a directory in place of a document, a 100000 x 100000 picture, space 9,
    // quality 4, a .jpeg target, an unknown kind, colour -1, pen width 11 and a --from above --to.
    // These exit 1, while a missing output, --from without --to, or Thamso with one formula exit
    // 2.
    const Case cases[] = {
        {{"render", Fixture("missing.dths"), out}, 1},
        {{"render", KURVEX_TEST_DATA "/documents", out}, 1},
        {{"render", "--width", "0", Fixture("v36.dths"), out}, 1},
        {{"render", "--width", "100000", "--height", "100000", Fixture("v36.dths"), out}, 1},
        {{"render", "--height", "-5", Fixture("v36.dths"), out}, 1},
        {{"render", "--space", "9", Fixture("v36.dths"), out}, 1},
        {{"render", "--quality", "4", Fixture("v36.dths"), out}, 1},
        {{"render", Fixture("v36.dths"), dir.filePath("x.jpeg").toStdString()}, 1},
        {{"render", Fixture("v36.dths"), dir.filePath("no/such/folder/x.png").toStdString()}, 1},
        {{"render", Fixture("v36.dths")}, 2},
        {{"plot", "x^^2", out}, 1},
        {{"plot", "--kind", "y=f(x)", "t^2", out}, 1},
        {{"plot", "--kind", "Sin", "x", out}, 1},
        {{"plot", "--colour", "-1", "x", out}, 1},
        {{"plot", "--width", "11", "x", out}, 1},
        {{"plot", "--from", "3", "--to", "1", "x", out}, 1},
        {{"plot", "--from", "3", "x", out}, 2},
        {{"plot", "--kind", "Thamso", "cos(t)", out}, 2},
        {{"plot", "--kind", "Thucnghiem", "_", out}, 1},
    };
    for (const Case& c : cases) {
        const auto r = RunCli(c.args);
        EXPECT_EQ(r.status, c.status) << c.args[1] << " " << r.err;
        EXPECT_FALSE(r.err.empty());
        // The directory must hold no files at all after each case, so neither the target nor any
        // other file the run made may remain.
        EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files).size(), 0) << c.args[1];
    }
}

TEST(CliPlot, EveryFormatAtItsSize)
{
    EnsureApp();
    QTemporaryDir dir;
    // Each raster format must decode back at exactly 320 x 240 from --size.
    for (const char* ext : {"png", "jpg", "bmp", "gif", "tif"}) {
        const QString out = dir.filePath(QStringLiteral("f.") + QLatin1String(ext));
        const auto r = RunCli({"plot", "--size", "320x240", "sin(x)", out.toStdString()});
        ASSERT_EQ(r.status, 0) << ext << r.err;
        EXPECT_EQ(QImageReader(out).size(), QSize(320, 240)) << ext;
    }
    // SVG and PDF are not read as images: the SVG head must carry width and height in px, and the
    // PDF must begin with its "%PDF" signature.
    for (const char* ext : {"svg", "pdf"}) {
        const QString out = dir.filePath(QStringLiteral("f.") + QLatin1String(ext));
        const auto r = RunCli({"plot", "--width", "400", "--height", "300", "x^3", out.toStdString()});
        ASSERT_EQ(r.status, 0) << ext << r.err;
        QFile file(out);
        ASSERT_TRUE(file.open(QIODevice::ReadOnly));
        const QByteArray head = file.read(4000);
        if (QLatin1String(ext) == QLatin1String("svg"))
            EXPECT_TRUE(head.contains("width=\"400px\"") && head.contains("height=\"300px\"")) << ext;
        else
            EXPECT_TRUE(head.startsWith("%PDF")) << ext;
    }
}

TEST(CliPlot, CurveColourAndPenAlongTheGraph)
{
    EnsureApp();
    QTemporaryDir dir;
    const QString out = dir.filePath(QStringLiteral("p.png"));
    // Green, pen 3, with a parameter: y = a*x^2 with a = 0.5.
    const auto r = RunCli({"plot", "--colour", "65280", "--width", "3", "--param", "a=1/2", "a*x^2",
                           out.toStdString()});
    ASSERT_EQ(r.status, 0) << r.err;
    const QImage img(out);
    ASSERT_EQ(img.size(), QSize(1024, 768));
    // The default view of a 1024 x 768 picture: 1000/30 pixels a unit, origin in the middle.
    const double k = 1000.0 / 30.0;
    for (double x : {-4.0, -1.5, 0.5, 3.0}) {
        // Every sample is mapped to a pixel; for x = 3 this gives px = 512 + 3*33.33 = 612 and py
        // = 384 - 0.5*9*33.33 = 234.
        const int px = int(std::lround(512 + x * k)), py = int(std::lround(384 - 0.5 * x * x * k));
        bool found = false;
        // A 5 x 5 box around the point allows for rounding and the pen width. A pixel counts as
        // the curve when green is above 200 and red and blue are both below 60.
        for (int dy = -2; dy <= 2 && !found; ++dy)
            for (int dx = -2; dx <= 2 && !found; ++dx) {
                const QColor c = img.pixelColor(px + dx, py + dy);
                found = c.green() > 200 && c.red() < 60 && c.blue() < 60;
            }
        EXPECT_TRUE(found) << x;
    }
}

TEST(CliPlot, OtherKinds)
{
    // Only the exit status is checked here and no image is read back, so EnsureApp is not called.
    QTemporaryDir dir;
    const std::string out = dir.filePath("k.png").toStdString();
    const std::vector<std::vector<std::string>> runs = {
        {"plot", "--kind", "Toadocuc", "--from", "0", "--to", "2*pi", "2*sin(3t)", out},
        {"plot", "--kind", "Thamso", "--from", "0", "--to", "2*pi", "sin(3t)", "cos(2t)", out},
        {"plot", "--kind", "x=f(y)", "y^2-1", out},
        {"plot", "--kind", "Thucnghiem", "0_0_1_2_3_1_", out},
    };
    for (const auto& args : runs) {
        const auto r = RunCli(args);
        EXPECT_EQ(r.status, 0) << args[2] << r.err;
    }
}

} // namespace
