/*
 * Picks an output format from a file name's ending and writes drawings and images to disk. Raster
 * exports paint into an image from NewPicture and encode it in memory; SVG and PDF go through Qt's
 * vector painters. Every path writes through QSaveFile, so the target changes only when commit
 * succeeds. The file also checks export sizes and turns space names into file name parts.
 */
#include "render/export/ImageExport.h"

#include "render/export/GifWriter.h"

#include <QBuffer>
#include <QImageWriter>
#include <QPageSize>
#include <QPainter>
#include <QPdfWriter>
#include <QSaveFile>
#include <QSvgGenerator>

#include <cmath>

namespace kurvex {

namespace {

/// 96 dots per inch, the screen resolution every size of the program assumes.
constexpr int DotsPerMeter96 = 3780;

bool WriteAll(const QString& fileName, const QByteArray& bytes)
{
    // An encoder that failed returns an empty array, so an empty input counts as a failure and
    // nothing is written.
    if (bytes.isEmpty())
        return false;
    QSaveFile file(fileName);
    if (!file.open(QIODevice::WriteOnly))
        return false;
    // A short write cancels the temporary file and leaves any existing target untouched; commit
    // then renames the complete file over it.
    if (file.write(bytes) != bytes.size()) {
        file.cancelWriting();
        return false;
    }
    return file.commit();
}

/// The generator writes the drawing's size in millimetres, which readers
/// turn back into pixels at their own resolution; the size is stated in
/// pixels instead, so that the file opens at the drawing's size.
QByteArray SvgInPixels(QByteArray svg, QSize size)
{
    // Only the first "<svg" tag is edited. When it or its closing '>' is absent, the bytes are
    // returned unchanged.
    const int open = svg.indexOf("<svg");
    const int close = open < 0 ? -1 : svg.indexOf('>', open);
    if (close < 0)
        return svg;
    QByteArray head = svg.mid(open, close - open);
    // The leading space keeps attributes such as "stroke-width" from matching. For an 800 x 600
    // drawing the two values become "800px" and "600px".
    for (const char* attribute : {" width=\"", " height=\""}) {
        const int at = head.indexOf(attribute);
        if (at < 0)
            continue;
        const int start = at + int(qstrlen(attribute));
        const int end = head.indexOf('"', start);
        if (end < 0)
            continue;
        // The character after the space is 'w' for the width attribute and 'h' for the height one.
        const int pixels = attribute[1] == 'w' ? size.width() : size.height();
        head.replace(start, end - start, QByteArray::number(pixels) + "px");
    }
    // `head` stops just before '>', so that character is kept by svg.mid(close).
    return svg.left(open) + head + svg.mid(close);
}

QByteArray EncodeRaster(const QImage& image, ImageFormat format)
{
    // GIF goes through giflib. Every other raster format goes through QImageWriter by name, and
    // PNG serves as the last choice.
    if (format == ImageFormat::Gif)
        return EncodeGif(image);
    const char* name = format == ImageFormat::Bmp    ? "bmp"
                       : format == ImageFormat::Jpeg ? "jpeg"
                       : format == ImageFormat::Tiff ? "tiff"
                                                     : "png";
    // The picture is opaque: written without alpha, as the screen shows it.
    const QImage opaque = image.convertToFormat(QImage::Format_RGB32);
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    // When writing fails the result is empty, which WriteAll then refuses.
    QImageWriter writer(&buffer, name);
    if (!writer.write(opaque))
        return {};
    return bytes;
}

} // namespace

std::optional<ImageFormat> RasterFormatOf(const QString& fileName)
{
    // Only the last four characters count, so "a.PNG" matches but "a.jpeg" and "a.tiff" give no
    // format.
    const QString ending = fileName.right(4).toLower();
    if (ending == QLatin1String(".bmp"))
        return ImageFormat::Bmp;
    if (ending == QLatin1String(".jpg"))
        return ImageFormat::Jpeg;
    if (ending == QLatin1String(".gif"))
        return ImageFormat::Gif;
    if (ending == QLatin1String(".png"))
        return ImageFormat::Png;
    if (ending == QLatin1String(".tif"))
        return ImageFormat::Tiff;
    return std::nullopt;
}

std::optional<ImageFormat> ExportFormatOf(const QString& fileName)
{
    // The same four-character rule applies: ".svg" and ".pdf" are checked before the raster
    // endings.
    const QString ending = fileName.right(4).toLower();
    if (ending == QLatin1String(".svg"))
        return ImageFormat::Svg;
    if (ending == QLatin1String(".pdf"))
        return ImageFormat::Pdf;
    return RasterFormatOf(fileName);
}

bool IsValidExportSize(int width, int height)
{
    return width >= 1 && height >= 1 && width <= MaxExportSide && height <= MaxExportSide;
}

QString ExportSizeProblem(int width, int height)
{
    if (IsValidExportSize(width, height))
        return {};
    return QStringLiteral("the picture size %1 x %2 is not allowed: each side must be 1 to %3 pixels")
        .arg(width)
        .arg(height)
        .arg(MaxExportSide);
}

bool SaveImage(const QImage& image, const QString& fileName)
{
    const std::optional<ImageFormat> format = RasterFormatOf(fileName);
    if (!format || image.isNull())
        return false;
    return WriteAll(fileName, EncodeRaster(image, *format));
}

QImage NewPicture(QSize size, double devicePixelRatio)
{
    // A ratio that is NaN, infinite, zero or negative counts as 1.
    if (!std::isfinite(devicePixelRatio) || devicePixelRatio <= 0)
        devicePixelRatio = 1.0;
    // The device pixels cover the logical size whole.
    const QSize pixels(int(std::ceil(size.width() * devicePixelRatio - 1e-9)),
                       int(std::ceil(size.height() * devicePixelRatio - 1e-9)));
    // For example, 101 logical pixels at ratio 1.5 give ceil(151.5) = 152 device pixels. The 1e-9
    // keeps an exact product such as 100 x 1.25 from rounding up to 126 through floating-point
    // error.
    QImage image(pixels, QImage::Format_ARGB32_Premultiplied);
    image.setDevicePixelRatio(devicePixelRatio);
    // Texts keep their size in logical pixels: 96 dpi whatever the ratio.
    image.setDotsPerMeterX(DotsPerMeter96);
    image.setDotsPerMeterY(DotsPerMeter96);
    return image;
}

bool ExportDrawing(const DrawInto& draw, QSize size, const QString& fileName)
{
    const std::optional<ImageFormat> format = ExportFormatOf(fileName);
    if (!format || !IsValidExportSize(size.width(), size.height()))
        return false;
    // The SVG is built in memory first, so that its header sizes can be rewritten before anything
    // reaches the file.
    if (*format == ImageFormat::Svg) {
        QByteArray bytes;
        QBuffer buffer(&bytes);
        buffer.open(QIODevice::WriteOnly);
        QSvgGenerator svg;
        svg.setOutputDevice(&buffer);
        // Size and view box are equal, so one drawing unit is one pixel.
        svg.setSize(size);
        svg.setViewBox(QRect(QPoint(0, 0), size));
        svg.setResolution(96);
        svg.setTitle(QStringLiteral("Kurvex"));
        QPainter painter;
        if (!painter.begin(&svg))
            return false;
        draw(painter, size);
        // Ending the painter completes the document in the buffer; only after that are the sizes
        // rewritten.
        painter.end();
        return WriteAll(fileName, SvgInPixels(bytes, size));
    }
    if (*format == ImageFormat::Pdf) {
        QSaveFile file(fileName);
        if (!file.open(QIODevice::WriteOnly))
            return false;
        bool ok = false;
        {
            // The writer lives inside the block, so it is destroyed before commit and everything
            // it wrote is already in the file.
            QPdfWriter pdf(&file);
            // At 96 dpi one pixel is 72/96 point, so an 800 x 600 drawing gives a 600 x 450 point
            // page.
            pdf.setResolution(96);
            // One page of exactly the drawing's size at 96 dpi.
            pdf.setPageSize(QPageSize(QSizeF(size.width() * 72.0 / 96.0, size.height() * 72.0 / 96.0),
                                      QPageSize::Point, QString(), QPageSize::ExactMatch));
            pdf.setPageMargins(QMarginsF(0, 0, 0, 0));
            pdf.setCreator(QStringLiteral("Kurvex"));
            QPainter painter;
            if (painter.begin(&pdf)) {
                draw(painter, size);
                // `ok` comes from end(), so a failed begin or a failed end both cancel the file.
                ok = painter.end();
            }
        }
        if (!ok) {
            file.cancelWriting();
            return false;
        }
        return file.commit();
    }
    QImage image = NewPicture(size);
    if (image.isNull())
        return false;
    {
        // The painter is scoped so that it has finished with the image before the image is
        // encoded.
        QPainter painter(&image);
        draw(painter, size);
    }
    return SaveImage(image, fileName);
}

QString SafeSpaceFileName(const QString& name, int spaceIndex)
{
    QString safe;
    safe.reserve(name.size());
    // Slashes become underscores and control or format characters are dropped. For example
    // "../a/b" becomes ".._a_b" here, "._a_b" after the dot loop, and "_a_b" once leading dots go.
    for (const QChar c : name) {
        if (c == QLatin1Char('/') || c == QLatin1Char('\\'))
            safe += QLatin1Char('_');
        else if (c.category() == QChar::Other_Control || c.category() == QChar::Other_Format ||
                 c == QChar::LineSeparator || c == QChar::ParagraphSeparator)
            continue;
        else
            safe += c;
    }
    // ".." could climb out of the chosen folder; a leading dot hides the file.
    while (safe.contains(QLatin1String("..")))
        safe.replace(QLatin1String(".."), QLatin1String("."));
    // The loop repeats because one pass turns "..." into "..", which needs a second pass.
    safe = safe.trimmed();
    while (safe.startsWith(QLatin1Char('.')))
        safe.remove(0, 1);
    // The 200-character cut can end on a space, so the result is trimmed again.
    safe = safe.left(200).trimmed();
    // For example, a name made only of dots at index 3 becomes "Khong gian 3".
    if (safe.isEmpty())
        safe = QStringLiteral("Khong gian %1").arg(spaceIndex);
    return safe;
}

} // namespace kurvex
