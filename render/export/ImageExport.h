#pragma once
// Writing drawings to files: the five raster formats of the export dialog
// (BMP, JPEG, GIF, PNG, TIFF), and beyond them SVG and PDF vector files of
// the same drawing. A file is written in full or not at all: the bytes go to
// a temporary file beside the target, which replaces the target only when
// everything was written.

#include <QImage>
#include <QSize>
#include <QString>

#include <functional>
#include <optional>

class QPainter;

namespace kurvex {

enum class ImageFormat { Bmp, Jpeg, Gif, Png, Tiff, Svg, Pdf };

/// The largest export side in pixels; sizes of 1 to this are accepted.
constexpr int MaxExportSide = 16384;

/// The raster format that SaveImage chooses by the file name's last four
/// characters, lower-cased: ".bmp", ".jpg", ".gif", ".png", ".tif".
std::optional<ImageFormat> RasterFormatOf(const QString& fileName);

/// Any export format by the file name's extension: the raster ones, ".svg" and ".pdf".
std::optional<ImageFormat> ExportFormatOf(const QString& fileName);

/// Whether a picture of width x height pixels may be exported (1 to 16384 a side).
bool IsValidExportSize(int width, int height);

/// The message for a refused export size (empty when the size is valid).
QString ExportSizeProblem(int width, int height);

/// Saves a raster picture; false (and no file written) for another ending or a failed write.
bool SaveImage(const QImage& image, const QString& fileName);

/// Draws into a painter of the given pixel size.
using DrawInto = std::function<void(QPainter& painter, QSize size)>;

/// Writes the drawing in the format of the file name (raster formats are
/// drawn into an image first); false when the format is unknown, the size
/// invalid, or the file could not be written.
bool ExportDrawing(const DrawInto& draw, QSize size, const QString& fileName);

/// A space's name as one safe file name component: no "/", "\", "..", or
/// control characters, no leading dots, at most 200 characters; an empty
/// result becomes "Khong gian " followed by the space's number.
QString SafeSpaceFileName(const QString& name, int spaceIndex);

/// A picture in which drawing can begin: ARGB32 premultiplied at 96 dpi,
/// `size` logical pixels at the device pixel ratio (a ratio of 2 gives four
/// pixels to each logical one; painters then draw in logical pixels).
QImage NewPicture(QSize size, double devicePixelRatio = 1.0);

} // namespace kurvex
