// Export formats written and read back, refused sizes and names, and the
// rule that a failed write leaves nothing behind.

#include "tests/render/RenderFixture.h"

#include "render/export/ImageExport.h"

#include <QDir>
#include <QFile>
#include <QImageReader>
#include <QSvgRenderer>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace kurvex::test {
namespace {

// Fills white, then draws a red line three pixels wide from corner to corner, in the callback form
// ExportDrawing takes.
void DrawSomething(QPainter& painter, QSize size)
{
    painter.fillRect(QRect(QPoint(0, 0), size), Qt::white);
    painter.setPen(QPen(Qt::red, 3));
    painter.drawLine(0, 0, size.width(), size.height());
}

TEST(ImageExport, EveryFormatIsWrittenAtItsSize)
{
    GuiApp();
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QSize size(321, 203);
    for (const char* ext : {"png", "jpg", "bmp", "gif", "tif"}) {
        const QString path = dir.filePath(QStringLiteral("picture.") + QLatin1String(ext));
        ASSERT_TRUE(ExportDrawing(DrawSomething, size, path)) << ext;
        QImageReader reader(path);
        const QImage back = reader.read();
        ASSERT_FALSE(back.isNull()) << ext << " " << reader.errorString().toStdString();
        EXPECT_EQ(back.size(), size) << ext;
        // The red diagonal survives every encoder, GIF's 256 colours included.
        const QColor c = back.pixelColor(160, 101);
        // Loose limits allow for JPEG's lossy colours and GIF's palette.
        EXPECT_GT(c.red(), 180) << ext;
        EXPECT_LT(c.green(), 90) << ext;
    }
    const QString svg = dir.filePath(QStringLiteral("picture.svg"));
    ASSERT_TRUE(ExportDrawing(DrawSomething, size, svg));
    QSvgRenderer renderer(svg);
    ASSERT_TRUE(renderer.isValid());
    EXPECT_EQ(renderer.defaultSize(), size);
    // The upper case ending is still accepted as PDF.
    const QString pdf = dir.filePath(QStringLiteral("picture.PDF"));
    ASSERT_TRUE(ExportDrawing(DrawSomething, size, pdf));
    QFile file(pdf);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QByteArray bytes = file.readAll();
    EXPECT_TRUE(bytes.startsWith("%PDF"));
    // 321 x 203 pixels at 96 dpi are 240.75 x 152.25 points, whole points in the page box.
    EXPECT_TRUE(bytes.contains("/MediaBox [0 0 241.000000 152.000000]"));
}

TEST(ImageExport, OtherEndingsAndFailedWritesLeaveNoFile)
{
    GuiApp();
    QTemporaryDir dir;
    QImage image = NewPicture(QSize(10, 10));
    image.fill(Qt::white);
    // A .jpeg ending, a doubled ending, no ending and an unlisted format are each refused, and no
    // file may be left under the name.
    for (const char* name : {"picture.jpeg", "picture.png.txt", "picture", "picture.webp"}) {
        const QString path = dir.filePath(QLatin1String(name));
        EXPECT_FALSE(SaveImage(image, path)) << name;
        EXPECT_FALSE(QFile::exists(path)) << name;
    }
    EXPECT_FALSE(SaveImage(image, dir.filePath(QStringLiteral("missing/folder/p.png"))));
    // A folder in the way: nothing written, nothing left.
    ASSERT_TRUE(QDir(dir.path()).mkdir(QStringLiteral("taken.png")));
    EXPECT_FALSE(SaveImage(image, dir.filePath(QStringLiteral("taken.png"))));
    // Only files are counted, so the blocking folder itself does not matter.
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files).size(), 0);
}

TEST(ImageExport, SizesOutsideOneTo16384AreRefused)
{
    struct Case { int w, h; bool ok; };
    // Each side must lie from 1 to 16384 inclusive; 0, negative and 16385 on either side fail.
    const Case cases[] = {{1, 1, true}, {1024, 768, true}, {16384, 16384, true}, {0, 600, false},
                          {800, 0, false}, {-5, 10, false}, {100000, 100000, false}, {16385, 2, false}};
    for (const Case& c : cases) {
        EXPECT_EQ(IsValidExportSize(c.w, c.h), c.ok) << c.w << "x" << c.h;
        // ExportSizeProblem gives an empty text exactly for the sizes that are accepted.
        EXPECT_EQ(ExportSizeProblem(c.w, c.h).isEmpty(), c.ok);
    }
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("big.png"));
    // The refused size makes ExportDrawing fail before any file exists.
    EXPECT_FALSE(ExportDrawing(DrawSomething, QSize(100000, 100000), path));
    EXPECT_FALSE(QFile::exists(path));
}

TEST(ImageExport, SpaceNamesBecomeOneSafeComponent)
{
    struct Case { const char* name; int index; const char* expected; };
    // No slash or backslash survives, and no result starts with a dot. Empty names, blank names
    // and ".." fall back to "Khong gian" and the index. A newline is dropped while accented
    // letters stay.
    const Case cases[] = {
        {"Khong gian 1", 1, "Khong gian 1"},
        {"../../etc/passwd", 2, "_._etc_passwd"},
        {"a\\b/c", 3, "a_b_c"},
        {"..", 4, "Khong gian 4"},
        {"", 5, "Khong gian 5"},
        {"  \t ", 6, "Khong gian 6"},
        {"Đồ thị\n1", 7, "Đồ thị1"},
        {".hidden", 8, "hidden"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(SafeSpaceFileName(QString::fromUtf8(c.name), c.index).toStdString(), c.expected)
            << c.name;
}

} // namespace
} // namespace kurvex::test
