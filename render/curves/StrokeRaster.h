#pragma once
// Antialiased wide lines written straight into the pixels of a picture, for
// curves. QPainter strokes every wide antialiased line through its general
// path filler, which costs tens of microseconds a segment, and a curve drawn
// segment by segment shows notches and seams at its joints, while a whole
// polyline is slower still. Here each segment is a capsule (a line with round
// ends) whose coverage of a pixel follows from the pixel centre's distance
// to the segment; the pixels of one curve take the largest coverage any of
// its segments gives them, so joints are round and seamless and a curve that
// crosses itself is not darkened where it does.
//
// Only a painter on an ARGB32 (premultiplied) or RGB32 image, with a scale
// (the device pixel ratio) and a translation at most, a rectangular clip,
// normal source-over drawing and full opacity can be served; Usable tells.

#include <QPointF>
#include <QRect>
#include <QRgb>

#include <cstdint>

class QPainter;

namespace kurvex {

class StrokeRaster {
public:
    /// Whether curves drawn on this painter can go straight into its picture.
    static bool Usable(const QPainter& painter);

    /// A stroke in an opaque colour and a width in the painter's (logical)
    /// pixels; the painter must be Usable.
    StrokeRaster(QPainter& painter, QRgb colour, double width);
    ~StrokeRaster();
    StrokeRaster(const StrokeRaster&) = delete;
    StrokeRaster& operator=(const StrokeRaster&) = delete;

    /// One segment from a to b in the painter's coordinates.
    void Line(QPointF a, QPointF b);

    /// Device pixels to one logical pixel.
    double Scale() const { return m_scale; }

private:
    void Pixel(int x, int y, int coverage);

    std::uint32_t* m_bits = nullptr;
    qsizetype m_stride = 0;  ///< pixels per row
    QRect m_clip;            ///< in device pixels
    double m_scale = 1;
    double m_dx = 0;
    double m_dy = 0;
    double m_reach = 1;      ///< distance from the centre line where coverage ends
    double m_strength = 1;   ///< the coverage of a line thinner than a pixel
    std::uint32_t m_colour = 0;
    std::uint16_t* m_cells = nullptr;  ///< the coverage already given, per pixel
    int m_cellWidth = 0;
    std::uint16_t m_stamp = 0;
};

} // namespace kurvex
