/*
 * Encodes an image as a single-image GIF held in memory. The picture is reduced to 8-bit indexed
 * colour, its colour table is padded to 256 entries, and giflib writes the screen descriptor, one
 * image descriptor and then each row through a callback that appends the bytes to a QByteArray.
 * Any failed step gives an empty array.
 */
#include "render/export/GifWriter.h"

#include <gif_lib.h>

#include <cstring>
#include <vector>

namespace kurvex {

namespace {

int AppendBytes(GifFileType* gif, const GifByteType* bytes, int length)
{
    // giflib hands back the pointer given to EGifOpen, which is the local `out` array. Returning
    // the full length reports every byte as written.
    auto* out = static_cast<QByteArray*>(gif->UserData);
    out->append(reinterpret_cast<const char*>(bytes), length);
    return length;
}

} // namespace

QByteArray EncodeGif(const QImage& image)
{
    if (image.isNull())
        return {};
    // Qt keeps an exact palette when the picture has 256 colours or fewer and
    // otherwise maps onto a fixed colour cube with error diffusion.
    const QImage indexed = image.convertToFormat(QImage::Format_RGB32)
                               .convertToFormat(QImage::Format_Indexed8, Qt::DiffuseDither);
    const QList<QRgb> table = indexed.colorTable();
    if (table.isEmpty() || table.size() > 256)
        return {};

    // Entries past the converted table are black, so the map always has the 256 colours that the 8
    // bits per pixel below can index.
    std::vector<GifColorType> colours(256);
    for (int i = 0; i < 256; ++i) {
        const QRgb c = i < table.size() ? table[i] : qRgb(0, 0, 0);
        colours[static_cast<std::size_t>(i)] = {static_cast<GifByteType>(qRed(c)),
                                                static_cast<GifByteType>(qGreen(c)),
                                                static_cast<GifByteType>(qBlue(c))};
    }
    QByteArray out;
    int error = 0;
    GifFileType* gif = EGifOpen(&out, AppendBytes, &error);
    if (!gif)
        return {};
    ColorMapObject* map = GifMakeMapObject(256, colours.data());
    bool ok = map != nullptr;
    ok = ok && EGifPutScreenDesc(gif, indexed.width(), indexed.height(), 8, 0, map) == GIF_OK;
    ok = ok && EGifPutImageDesc(gif, 0, 0, indexed.width(), indexed.height(), false, nullptr) == GIF_OK;
    // Indexed8 stores one byte per pixel, so a row is `width` bytes. It is copied because
    // EGifPutLine takes a writable buffer while constScanLine is read-only.
    std::vector<GifByteType> line(static_cast<std::size_t>(indexed.width()));
    for (int y = 0; ok && y < indexed.height(); ++y) {
        std::memcpy(line.data(), indexed.constScanLine(y), line.size());
        ok = EGifPutLine(gif, line.data(), indexed.width()) == GIF_OK;
    }
    // The map is freed on every path, and the file is closed even after a failure, since closing
    // also releases `gif`. A failed close discards the bytes.
    if (map)
        GifFreeMapObject(map);
    if (EGifCloseFile(gif, &error) != GIF_OK)
        ok = false;
    return ok ? out : QByteArray();
}

} // namespace kurvex
