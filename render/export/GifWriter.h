#pragma once
// GIF encoding through giflib: the picture is reduced to at most 256 colours
// (a graph picture rarely has more than its antialiased edges need) and
// written as one image.

#include <QByteArray>
#include <QImage>

namespace kurvex {

/// The GIF file of an image; empty when encoding failed.
QByteArray EncodeGif(const QImage& image);

} // namespace kurvex
