// New objects get colours apart from one another and from those already on
// the space, each readable on the white paper.

#include "ui/editors/DefaultColour.h"

#include "document/model/Document.h"

#include <QColor>

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

using namespace kurvex;

namespace {

QColor ToQ(std::int32_t c)
{
    return QColor(c & 0xFF, (c >> 8) & 0xFF, (c >> 16) & 0xFF);
}

double HueGap(std::int32_t a, std::int32_t b)
{
    const double d = std::fabs(ToQ(a).hsvHueF() - ToQ(b).hsvHueF()) * 360.0;
    return std::min(d, 360.0 - d);
}

/// Readable on white: vivid and not light (no pale yellow or near white).
void ExpectReadable(std::int32_t c)
{
    const QColor q = ToQ(c);
    EXPECT_GE(q.hsvSaturationF(), 0.6) << c;
    EXPECT_LE(q.valueF(), 0.9) << c;
    // Relative luminance well below the paper's.
    EXPECT_LT(0.2126 * q.redF() + 0.7152 * q.greenF() + 0.0722 * q.blueF(), 0.6) << c;
}

} // namespace

TEST(DefaultColour, SuccessiveColoursStandApart)
{
    for (int run = 0; run < 50; ++run) {  // each run starts at a random hue
        // Eight objects on one space: every two far apart in hue.
        DefaultColour colours;
        std::vector<std::int32_t> drawn{colours.Current()};
        for (int i = 0; i < 7; ++i) {
            colours.Draw(drawn);
            drawn.push_back(colours.Current());
        }
        for (std::size_t i = 0; i < drawn.size(); ++i) {
            ExpectReadable(drawn[i]);
            for (std::size_t j = i + 1; j < drawn.size(); ++j)
                EXPECT_GE(HueGap(drawn[i], drawn[j]), 22.0) << run << ": " << i << ", " << j;
        }
        // Without a space to look at, each colour is far from the one before.
        for (int i = 0; i < 10; ++i) {
            const std::int32_t before = colours.Current();
            colours.Draw();
            ExpectReadable(colours.Current());
            EXPECT_GE(HueGap(before, colours.Current()), 60.0) << run << ": " << i;
        }
    }
}

TEST(DefaultColour, ColoursOnTheSpaceAreAvoided)
{
    // An opened document: a blue 1/(x-1) and a red tan(x) on space 1, a
    // green on space 2.
    Document doc;
    AddSpace(doc);
    FunctionRecord f;
    f.colour = 0xFF0000;  // blue
    AddFunction(doc, f, false);
    f.colour = 0x0000FF;  // red
    AddFunction(doc, f, false);
    PointRecord p;
    p.colour = 0x00C000;  // green
    p.space = 2;
    AddPoint(doc, p, false);
    const std::vector<std::int32_t> inUse = ColoursInSpace(doc, 1);
    EXPECT_EQ(inUse, (std::vector<std::int32_t>{0xFF0000, 0x0000FF}));

    for (std::int32_t start : {0xF01010, 0x1010F0, 0xC02020}) {  // bluish, reddish, another blue
        DefaultColour colours;
        colours.Set(start);
        colours.Avoid(inUse);
        for (std::int32_t used : inUse)
            EXPECT_GE(HueGap(colours.Current(), used), 22.0) << start;
        colours.Draw(inUse);
        for (std::int32_t used : inUse)
            EXPECT_GE(HueGap(colours.Current(), used), 22.0) << start;
    }
    // A colour already apart is kept.
    DefaultColour colours;
    colours.Set(0x00A000);
    colours.Avoid(inUse);
    EXPECT_EQ(colours.Current(), 0x00A000);
}
