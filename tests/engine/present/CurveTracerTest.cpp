// The curve drawn step by step: directions, the pen lifted at poles and
// invalid samples, fixed steps of polar curves, data sets.

#include "engine/present/CurveTracer.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

namespace kurvex {
namespace {

std::vector<TraceStep> All(CurveTracer tracer)
{
    std::vector<TraceStep> steps;
    TraceStep s;
    while (tracer.Next(s))
        steps.push_back(s);
    return steps;
}

TraceView View()
{
    TraceView v;
    v.xMin = -15;
    v.xMax = 15;
    v.yMin = -10;
    v.yMax = 10;
    v.kx = v.ky = 33.3;
    v.sampleStep = 0.5;
    return v;
}

TEST(CurveTracerTest, ForwardAndBackwardCoverTheRange)
{
    for (TraceDirection d : {TraceDirection::Forward, TraceDirection::Backward}) {
        SCOPED_TRACE(int(d));
        const auto steps = All(CurveTracer::Cartesian("x^2", false, -2, 2, d, View(), {}));
        ASSERT_GT(steps.size(), 20u);
        const double sign = d == TraceDirection::Forward ? 1 : -1;
        EXPECT_NEAR(steps.front().parameter, -2 * sign, 1e-3);
        EXPECT_NEAR(steps.back().parameter, 2 * sign, 0.2);
        int joined = 0;
        for (std::size_t i = 1; i < steps.size(); ++i) {
            EXPECT_GT(sign * (steps[i].parameter - steps[i - 1].parameter), 0);
            EXPECT_NEAR(steps[i].y, steps[i].x * steps[i].x, 1e-12);
            joined += steps[i].joined;
            EXPECT_GE(steps[i].progress, steps[i - 1].progress);
        }
        EXPECT_EQ(joined, int(steps.size()) - 1);  // one unbroken stroke
        EXPECT_FALSE(steps.front().joined);
    }
}

TEST(CurveTracerTest, FromTheMiddleOutwardsAndFromBothEndsInwards)
{
    // Outwards: the left half from 0 to the left edge, then the right half.
    const auto out = All(CurveTracer::Cartesian("x^2", false, -15, 15, TraceDirection::Outwards, View(), {}));
    std::size_t turn = 1;
    while (turn < out.size() && out[turn].parameter < out[turn - 1].parameter)
        ++turn;
    ASSERT_LT(turn, out.size());
    EXPECT_NEAR(out.front().parameter, 0, 1e-3);
    EXPECT_NEAR(out[turn - 1].parameter, -15, 0.5);
    EXPECT_NEAR(out[turn].parameter, 0, 1e-3);
    EXPECT_FALSE(out[turn].joined);  // the pen is lifted between the halves
    EXPECT_NEAR(out.back().parameter, 15, 0.5);
    EXPECT_NEAR(out.back().progress, 1.0, 0.02);
    for (std::size_t i = turn + 1; i < out.size(); ++i)
        EXPECT_GT(out[i].parameter, out[i - 1].parameter);

    // Inwards: from the left edge to the middle, then from the right edge.
    const auto in = All(CurveTracer::Cartesian("x", false, -4, 4, TraceDirection::Inwards, View(), {}));
    EXPECT_NEAR(in.front().parameter, -4, 1e-3);
    std::size_t back = 1;  // the first sample of the second stroke
    while (back < in.size() && in[back].joined)
        ++back;
    ASSERT_LT(back, in.size());
    EXPECT_NEAR(in[back].parameter, 4, 1e-3);
    EXPECT_NEAR(in.back().parameter, 0, 0.2);
}

TEST(CurveTracerTest, ThePenLiftsAtPolesAndUndefinedSamples)
{
    const double pi = std::acos(-1.0);
    for (TraceDirection d : {TraceDirection::Forward, TraceDirection::Backward}) {
        const auto hyperbola = All(CurveTracer::Cartesian("1/x", false, -15, 15, d, View(), {}));
        for (const TraceStep& s : hyperbola) {
            if (s.joined) {
                EXPECT_GT(s.fromX * s.x, 0) << "a segment crosses the pole at " << s.x;
            }
        }
        const auto tangent = All(CurveTracer::Cartesian("tan(x)", false, -15, 15, d, View(), {}));
        for (const TraceStep& s : tangent) {
            if (s.joined) {  // no segment spans a pole of tan
                EXPECT_EQ(std::floor(s.fromX / pi + 0.5), std::floor(s.x / pi + 0.5)) << s.x;
            }
        }
    }
    const auto root = All(CurveTracer::Cartesian("sqrt(x)", false, -15, 15, TraceDirection::Forward, View(), {}));
    for (const TraceStep& s : root) {
        if (s.parameter < 0) {
            EXPECT_FALSE(s.valid);
        }
        if (s.joined) {
            EXPECT_GE(s.fromX, 0);
        }
    }
    // A segment wholly above the picture is not drawn.
    const auto steep = All(CurveTracer::Cartesian("x^2", false, -15, 15, TraceDirection::Forward, View(), {}));
    for (const TraceStep& s : steep) {
        if (s.joined) {
            EXPECT_TRUE(s.y <= 10 || s.fromY <= 10);
        }
    }
}

TEST(CurveTracerTest, RangesAreKeptToTheView)
{
    // x = f(y) restricted to ±1e9 takes the samples of the view, not a billion.
    const auto steps = All(CurveTracer::Cartesian("y", true, -1e9, 1e9, TraceDirection::Forward, View(), {}));
    EXPECT_LT(steps.size(), 2000u);
    EXPECT_GE(steps.front().parameter, -10.3);
    EXPECT_LE(steps.back().parameter, 10.3);
    EXPECT_TRUE(All(CurveTracer::Cartesian("x", false, 3, 2, TraceDirection::Forward, View(), {})).empty());
}

TEST(CurveTracerTest, FixedStepsAndDataSets)
{
    const double twoPi = 2 * std::acos(-1.0);
    // r = 1 over 0..2pi at quality 2: 400 segments.
    const auto circle = All(CurveTracer::Polar("1", 0, twoPi, TraceDirection::Forward, View(), {}));
    ASSERT_EQ(circle.size(), 401u);
    int joined = 0;
    for (const TraceStep& s : circle) {
        joined += s.joined;
        EXPECT_NEAR(std::hypot(s.x, s.y), 1.0, 1e-12);
    }
    EXPECT_EQ(joined, 400);
    EXPECT_DOUBLE_EQ(circle.back().parameter, twoPi);
    // Backwards from the end; from the middle out in two strokes.
    EXPECT_DOUBLE_EQ(All(CurveTracer::Polar("1", 0, twoPi, TraceDirection::Backward, View(), {})).front().parameter,
                     twoPi);
    const auto halves = All(CurveTracer::Parametric("cos(t)", "sin(t)", 0, twoPi, TraceDirection::Outwards, View(), {}));
    ASSERT_EQ(halves.size(), 402u);  // the middle is the start of both strokes
    EXPECT_NEAR(halves.front().parameter, twoPi / 2, 1e-12);
    EXPECT_FALSE(halves[201].joined);
    EXPECT_NEAR(halves[201].parameter, twoPi / 2, 1e-12);

    const auto data = All(CurveTracer::Polyline({{0, 0}, {1, 1}, {2, 0}, {0, 0}}));
    ASSERT_EQ(data.size(), 4u);
    EXPECT_FALSE(data[0].joined);
    EXPECT_TRUE(data[3].joined);
    EXPECT_EQ(data[3].fromX, 2.0);
    EXPECT_DOUBLE_EQ(data[3].progress, 1.0);
}

} // namespace
} // namespace kurvex
