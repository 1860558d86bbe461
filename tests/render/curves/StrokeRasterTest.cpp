// The curve stroker writing into a picture's pixels, read back pixel by pixel.

#include "tests/render/RenderFixture.h"

#include "render/curves/StrokeRaster.h"

#include <QPainter>
#include <QPdfWriter>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace kurvex::test {
namespace {

QImage White(int w, int h, double ratio = 1)
{
    QImage image = NewPicture(QSize(w, h), ratio);
    image.fill(Qt::white);
    return image;
}

TEST(StrokeRaster, JointsAreSeamlessAndWidthIsExact)
{
    // A horizontal line 4 pixels wide split into pieces at odd places: every
    // column along it has the same pixels, four rows of full colour.
    QImage image = White(120, 40);
    {
        QPainter painter(&image);
        ASSERT_TRUE(StrokeRaster::Usable(painter));
        StrokeRaster stroke(painter, qRgb(255, 0, 0), 4);
        const double cuts[] = {10.0, 23.37, 23.9, 51.01, 80.5, 110.0};
        for (int i = 0; i + 1 < 6; ++i)
            stroke.Line(QPointF(cuts[i], 20), QPointF(cuts[i + 1], 20));
    }
    for (int x = 14; x < 106; ++x) {
        for (int y = 18; y < 22; ++y)
            EXPECT_EQ(image.pixel(x, y), qRgb(255, 0, 0)) << x << "," << y;
        EXPECT_EQ(image.pixel(x, 17), qRgb(255, 255, 255)) << x;
        EXPECT_EQ(image.pixel(x, 22), qRgb(255, 255, 255)) << x;
    }
}

TEST(StrokeRaster, ACurveOverItselfIsNotDrawnTwiceOverAndTheClipHolds)
{
    // The same segment twice, and a pixel at the edge of the line keeps the
    // share of colour one stroke gives it (blending twice darkened seams).
    QImage once = White(60, 40), twice = White(60, 40);
    for (QImage* image : {&once, &twice}) {
        QPainter painter(image);
        StrokeRaster stroke(painter, qRgb(0, 0, 255), 2.5);
        stroke.Line(QPointF(5, 10.2), QPointF(55, 30.7));
        if (image == &twice)
            stroke.Line(QPointF(5, 10.2), QPointF(55, 30.7));
    }
    EXPECT_EQ(once, twice);

    // A clip rectangle keeps the stroke inside it.
    QImage clipped = White(60, 40);
    {
        QPainter painter(&clipped);
        painter.setClipRect(QRect(0, 0, 30, 40));
        ASSERT_TRUE(StrokeRaster::Usable(painter));
        StrokeRaster stroke(painter, qRgb(0, 0, 255), 6);
        stroke.Line(QPointF(0, 20), QPointF(60, 20));
    }
    EXPECT_NE(clipped.pixel(29, 20), qRgb(255, 255, 255));
    EXPECT_EQ(clipped.pixel(30, 20), qRgb(255, 255, 255));
}

TEST(StrokeRaster, HighDensityPicturesGetDevicePixelWidths)
{
    // At a ratio of 2 a line 3 logical pixels wide is 6 device pixels wide.
    QImage image = White(50, 30, 2);
    {
        QPainter painter(&image);
        ASSERT_TRUE(StrokeRaster::Usable(painter));
        StrokeRaster stroke(painter, qRgb(0, 128, 0), 3);
        EXPECT_EQ(stroke.Scale(), 2);
        stroke.Line(QPointF(5, 15), QPointF(45, 15));
    }
    int full = 0;
    for (int y = 0; y < image.height(); ++y)
        full += image.pixel(50, y) == qRgb(0, 128, 0);
    EXPECT_EQ(full, 6);
}

TEST(StrokeRaster, OnlyPlainPicturesAreServed)
{
    QImage image = White(20, 20);
    {
        QPainter painter(&image);
        painter.rotate(10);
        EXPECT_FALSE(StrokeRaster::Usable(painter));  // rotated
    }
    {
        QPainter painter(&image);
        painter.setOpacity(0.5);
        EXPECT_FALSE(StrokeRaster::Usable(painter));  // half transparent
    }
    QImage indexed(20, 20, QImage::Format_Indexed8);
    indexed.setColorCount(2);
    {
        QPainter painter(&indexed);
        EXPECT_FALSE(StrokeRaster::Usable(painter));
    }
    QTemporaryDir dir;
    QPdfWriter pdf(dir.filePath(QStringLiteral("a.pdf")));
    {
        QPainter painter(&pdf);
        EXPECT_FALSE(StrokeRaster::Usable(painter));  // vector files take paths
    }
}

} // namespace
} // namespace kurvex::test
