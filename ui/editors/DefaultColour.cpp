// Colours drawn at random per channel came out nearly alike now and then
// (two blues for 1/(x-1) and tan(x)) or nearly white on the white paper.
// The hue now walks round the colour circle by the golden angle, which keeps
// any run of colours spread, and among the next few steps of the walk the one
// farthest from the colours already on the space is taken. Saturation and
// value stay in a band that reads well on white.

#include "ui/editors/DefaultColour.h"

#include "document/model/Document.h"

#include <QColor>
#include <QRandomGenerator>

#include <algorithm>
#include <cmath>

namespace kurvex {

namespace {

constexpr double GoldenAngle = 137.50776405003785;
/// Steps of the walk looked at for each new colour.
constexpr int Candidates = 12;
/// Hues closer than this, in degrees, look alike on a curve two pixels wide.
constexpr double NearHues = 25;
/// The lightest a new colour may be (relative luminance; the paper is 1).
constexpr double MaxLuminance = 0.5;

/// Distance of two hues round the circle, 0 to 180 degrees.
double HueDistance(double a, double b)
{
    const double d = std::fmod(std::fabs(a - b), 360.0);
    return std::min(d, 360.0 - d);
}

/// The hue of a stored colour, or a negative value for a grey (black and
/// white included), whose hue means nothing.
double HueOf(std::int32_t colour)
{
    const QColor c(colour & 0xFF, (colour >> 8) & 0xFF, (colour >> 16) & 0xFF);
    if (c.hsvSaturation() < 60 || c.value() < 40)
        return -1;
    return c.hsvHueF() * 360.0;
}

std::int32_t Stored(const QColor& c)
{
    return c.red() | (c.green() << 8) | (c.blue() << 16);
}

} // namespace

DefaultColour::DefaultColour()
{
    m_hue = 360.0 * QRandomGenerator::global()->generateDouble();
    Draw();
}

void DefaultColour::Draw(const std::vector<std::int32_t>& inUse)
{
    std::vector<double> taken;
    for (std::int32_t colour : inUse)
        if (const double h = HueOf(colour); h >= 0)
            taken.push_back(h);
    // The current colour counts as taken: the next one must differ from it.
    if (m_drawn > 0)
        taken.push_back(HueOf(m_colour));

    double bestHue = std::fmod(m_hue + GoldenAngle, 360.0);
    double bestGap = -1;
    for (int step = 1; step <= Candidates; ++step) {
        const double hue = std::fmod(m_hue + step * GoldenAngle, 360.0);
        double gap = 180;
        for (double t : taken)
            if (t >= 0)
                gap = std::min(gap, HueDistance(hue, t));
        if (gap > bestGap + 1e-9) {
            bestGap = gap;
            bestHue = hue;
        }
    }
    m_hue = bestHue;
    // Yellows, greens and cyans are light at full value: each hue is drawn
    // dark enough for a curve to stand out on the white paper.
    double value = m_drawn % 2 ? 0.78 : 0.88;
    QColor colour = QColor::fromHsvF(float(bestHue / 360.0), 0.85f, float(value));
    const double luminance = 0.2126 * colour.redF() + 0.7152 * colour.greenF() + 0.0722 * colour.blueF();
    if (luminance > MaxLuminance) {
        value *= MaxLuminance / luminance;
        colour = QColor::fromHsvF(float(bestHue / 360.0), 0.85f, float(value));
    }
    m_colour = Stored(colour);
    ++m_drawn;
}

void DefaultColour::Avoid(const std::vector<std::int32_t>& inUse)
{
    const double current = HueOf(m_colour);
    for (std::int32_t colour : inUse)
        if (const double h = HueOf(colour); h >= 0 && current >= 0 && HueDistance(h, current) < NearHues) {
            Draw(inUse);
            return;
        }
}

std::vector<std::int32_t> ColoursInSpace(const Document& doc, int space)
{
    std::vector<std::int32_t> colours;
    for (const FunctionRecord& f : doc.functions)
        if (f.space == space)
            colours.push_back(f.colour);
    for (const PointRecord& p : doc.points)
        if (p.space == space)
            colours.push_back(p.colour);
    return colours;
}

} // namespace kurvex
