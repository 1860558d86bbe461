#include "ui/editors/DefaultColour.h"

#include <QRandomGenerator>

namespace kurvex {

void DefaultColour::Draw()
{
    auto channel = [] {
        return static_cast<std::int32_t>(255.0 * QRandomGenerator::global()->generateDouble());
    };
    const std::int32_t red = channel();
    const std::int32_t green = channel();
    const std::int32_t blue = channel();
    m_colour = red | (green << 8) | (blue << 16);
}

} // namespace kurvex
