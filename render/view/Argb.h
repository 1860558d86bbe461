#pragma once
// Colour conversions. Document colours are 24-bit numbers with red in the low
// byte, green in the middle and blue in the high byte (255 is red); painting
// takes 32-bit ARGB with alpha in the top byte.

#include <QColor>

#include <cstdint>

namespace kurvex {

/// alpha * 2^24 + red * 2^16 + green * 2^8 + blue, from a document colour.
constexpr std::uint32_t ToArgb(std::int32_t colour, int alpha)
{
    const auto c = static_cast<std::uint32_t>(colour);
    const std::uint32_t red = c & 0xFFu;
    const std::uint32_t green = (c >> 8) & 0xFFu;
    const std::uint32_t blue = (c >> 16) & 0xFFu;
    return (static_cast<std::uint32_t>(alpha & 0xFF) << 24) | (red << 16) | (green << 8) | blue;
}

/// The painter colour of a document colour.
inline QColor ToQColor(std::int32_t colour, int alpha = 255)
{
    return QColor::fromRgba(ToArgb(colour, alpha));
}

/// Each channel replaced by 255 minus it: the colour that stands out on a background.
constexpr std::int32_t InverseColour(std::int32_t colour)
{
    return static_cast<std::int32_t>(~static_cast<std::uint32_t>(colour) & 0xFFFFFFu);
}

} // namespace kurvex
