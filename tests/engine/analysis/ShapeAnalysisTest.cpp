// Extrema and inflection points, the greatest and least values, convexity
// and monotonicity, against answers worked out by hand.

#include "engine/analysis/Convexity.h"
#include "engine/analysis/Extrema.h"
#include "engine/analysis/MaxMin.h"
#include "engine/formula/EvaluatorContext.h"

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>
#include <string>
#include <vector>

using namespace kurvex;

namespace {

AnalysisInterval Interval(double from, double to)
{
    AnalysisInterval i;
    i.from = from;
    i.to = to;
    return i;
}

// The same format goes to every call in this file except the sin(2x) case, which passes false as
// the second member.
ResultFormat Exact() { return {6, true, 30}; }

// Joins lead, caption and value with no separator, so a whole rendered result can be checked with
// one vector comparison.
std::vector<std::string> Texts(const std::vector<ResultLine>& lines)
{
    std::vector<std::string> out;
    for (const ResultLine& l : lines)
        out.push_back(l.lead + l.caption + l.value);
    return out;
}

} // namespace

// ---- Extrema ------------------------------------------------------------------

TEST(Extrema, TextbookCases)
{
    struct Point { double x, y; bool maximum; };
    // Expected extrema are listed in ascending x, because they are compared with the result index
    // by index; inflections are checked by x only.
    struct Case {
        const char* formula;
        double from, to;
        std::vector<Point> extrema;
        std::vector<double> inflections;
    };
    // For x^4-2x^2, f''=12x^2-4 is zero at x=±1/√3, about ±0.577.
    const double r3 = 1.0 / std::sqrt(3.0);
    // x^3-3x: f'=3x^2-3 vanishes at ±1, with f(-1)=2 a maximum and f(1)=-2 a minimum, and f''=6x
    // vanishes at 0. For x*exp(-x), f'=(1-x)e^-x gives x=1 and f''=(x-2)e^-x gives x=2. For
    // ln(x)-x, f'=1/x-1 gives x=1 and f(1)=-1. For 1/(x^2-1) only x=0 counts, since the poles at
    // ±1 are not extrema.
    const std::vector<Case> cases = {
        {"x^3-3x", -10, 10, {{-1, 2, true}, {1, -2, false}}, {0}},
        {"x^3", -10, 10, {}, {0}},
        {"x^4-2x^2", -5, 5, {{-1, -1, false}, {0, 0, true}, {1, -1, false}}, {-r3, r3}},
        {"abs(x)", -5, 5, {{0, 0, false}}, {}},  // a corner: f' changes sign at its gap
        // The sign change of f' at a pole is no extremum.
        {"1/x^2", -5, 5, {}, {}},
        {"1/x", -5, 5, {}, {}},
        {"1/(x^2-1)", -5, 5, {{0, -1, true}}, {}},
        {"x*exp(-x)", -5, 5, {{1, std::exp(-1.0), true}}, {2}},
        {"ln(x)-x", 0, 5, {{1, -1, true}}, {}},
    };
    // Each case gets its own context, so nothing carries over from one formula to the next.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.formula);
        EvaluatorContext context;
        const ExtremaResult r = FindExtrema(context, {CurveKind::YofX, c.formula, Interval(c.from, c.to)}, Exact());
        ASSERT_TRUE(r.valid);
        // ASSERT returns from the test, so a wrong count stops before the loop indexes past the
        // end of r.extrema.
        ASSERT_EQ(r.extrema.size(), c.extrema.size());
        for (std::size_t i = 0; i < c.extrema.size(); ++i) {
            EXPECT_NEAR(r.extrema[i].x, c.extrema[i].x, 1e-7);
            EXPECT_NEAR(r.extrema[i].value, c.extrema[i].y, 1e-7);
            EXPECT_EQ(r.extrema[i].maximum, c.extrema[i].maximum);
        }
        ASSERT_EQ(r.inflections.size(), c.inflections.size());
        for (std::size_t i = 0; i < c.inflections.size(); ++i)
            EXPECT_NEAR(r.inflections[i].x, c.inflections[i], 1e-7);
    }
}

TEST(Extrema, ListsPointsAndAngles)
{
    EvaluatorContext context;
    const ExtremaResult r = FindExtrema(context, {CurveKind::YofX, "x^3-3x", Interval(-10, 10)}, Exact());
    // The angle is atan of the slope at the inflection point: f'(0)=-3 and atan(-3) is -71.565051
    // degrees, shown with six decimals.
    const std::vector<std::string> expected = {
        "Cu75c tri5 (2)",
        std::string(MaximumWord) + " ( -1 ; 2 )",
        std::string(MinimumWord) + " ( 1 ; -2 )",
        "D9ie63m uo61n (1)",
        std::string(InflectionWord) + " ( 0 ; 0 ), " + InflectionAngleWord + ": -71.565051 " + DegreeWord,
    };
    EXPECT_EQ(Texts(r.Lines()), expected);
    ASSERT_EQ(r.extremaList.points.size(), 2u);
    // The third member keeps counting from the extrema list into the inflection list: 1, 2, then
    // 3.
    EXPECT_EQ(r.extremaList.points[0], (ResultPoint{-1, 2, 1, "CD"}));
    EXPECT_EQ(r.extremaList.points[1], (ResultPoint{1, -2, 2, "CT"}));
    EXPECT_EQ(r.inflectionList.points[0], (ResultPoint{0, 0, 3, "DU"}));
    // The angle is compared unrounded here, against the exact atan, to 1e-9.
    EXPECT_NEAR(r.inflections[0].angle, std::atan(-3.0) * 180 / std::numbers::pi, 1e-9);
}

TEST(Extrema, XofYSwapsTheCoordinates)
{
    EvaluatorContext context;
    // x=y^2-2y has dx/dy=2y-2, which is zero at y=1, where x=-1 is a minimum. The point is stored
    // as (x, y) = (-1, 1).
    const ExtremaResult r = FindExtrema(context, {CurveKind::XofY, "y^2-2y", Interval(-10, 10)}, Exact());
    ASSERT_EQ(r.extremaList.points.size(), 1u);
    EXPECT_EQ(r.extremaList.points[0], (ResultPoint{-1, 1, 2, "CT"}));
}

TEST(Extrema, EveryExtremumIsKept)
{
    // sin(2x) over ±255: 324 extrema, more than a byte counts.
    EvaluatorContext context;
    // Unlike Exact(), the second format member is false here.
    const ExtremaResult r = FindExtrema(context, {CurveKind::YofX, "sin(2x)", Interval(-255, 255)}, {6, false, 30});
    int expected = 0;
    // Extrema of sin(2x) lie at π/4+kπ/2. The condition |x|≤255 admits k from -162 to 161, which
    // is 324 values; k in [-400, 400) spans about ±628, enough to cover them all.
    for (int k = -400; k < 400; ++k)
        if (std::fabs(std::numbers::pi / 4 + k * std::numbers::pi / 2) <= 255)
            ++expected;
    // Pinning the count checks the counting loop itself, and 324 is beyond the 255 a byte can
    // count.
    EXPECT_EQ(expected, 324);
    EXPECT_EQ(static_cast<int>(r.extrema.size()), expected);
    EXPECT_EQ(r.extremaList.caption.value, "324)");
}

// ---- Greatest and least values ----------------------------------------------------

TEST(MaxMin, TextbookCases)
{
    // Value means the bound is attained at the listed positions. Unbounded means there is no bound
    // and no positions. Approached means value is a bound never taken.
    struct Side {
        enum { Value, Unbounded, Approached } what;
        double value;
        std::vector<double> positions;
    };
    struct Case {
        const char* formula;
        double from, to;
        Side maximum, minimum;
        bool message30;
    };
    // On [-2,3], x^3-3x gives f(3)=18 and f(-2)=f(1)=-2, so the minimum is tied at two places. On
    // [-5,5], 1/x^2 has its least value 1/25=0.04 at both ends.
    const std::vector<Case> cases = {
        {"x^2", -1, 2, {Side::Value, 4, {2}}, {Side::Value, 0, {0}}, false},
        {"x^2", -2, 2, {Side::Value, 4, {-2, 2}}, {Side::Value, 0, {0}}, false},
        {"x^3-3x", -2, 3, {Side::Value, 18, {3}}, {Side::Value, -2, {-2, 1}}, false},
        {"sin(x)", 0, 2 * std::numbers::pi, {Side::Value, 1, {std::numbers::pi / 2}},
         {Side::Value, -1, {3 * std::numbers::pi / 2}}, false},
        // A pole is no maximum: no greatest value, and message 30.
        {"1/x^2", -5, 5, {Side::Unbounded, 0, {}}, {Side::Value, 0.04, {-5, 5}}, true},
        {"1/x", -1, 1, {Side::Unbounded, 0, {}}, {Side::Unbounded, 0, {}}, true},
        // An undefined end does not count as 0: ln tends to −∞ there.
        {"ln(x)", 0, 1, {Side::Value, 0, {1}}, {Side::Unbounded, 0, {}}, true},
        // 1 is approached at the hole, never taken.
        {"sin(x)/x", -1, 1, {Side::Approached, 1, {}}, {Side::Value, std::sin(1.0), {-1, 1}}, false},
        {"sqrt(x)", 0, 4, {Side::Value, 2, {4}}, {Side::Value, 0, {0}}, false},
    };
    for (const Case& c : cases) {
        // The trace names the interval as well, because x^2 appears with two intervals.
        SCOPED_TRACE(c.formula + std::string(" on ") + std::to_string(c.from) + ", " + std::to_string(c.to));
        EvaluatorContext context;
        const MaxMinResult r = FindMaxMin(context, {CurveKind::YofX, c.formula, c.from, c.to}, Exact());
        ASSERT_TRUE(r.valid);
        EXPECT_EQ(r.warnPoles, c.message30);
        // Pointer pairs let one body check both sides. Only an attained value is compared through
        // value, and only an approached bound through bound.
        for (const auto& [got, want] : {std::pair{&r.maximum, &c.maximum}, std::pair{&r.minimum, &c.minimum}}) {
            EXPECT_EQ(got->exists, want->what == Side::Value);
            EXPECT_EQ(got->unbounded, want->what == Side::Unbounded);
            EXPECT_EQ(got->approached, want->what == Side::Approached);
            if (want->what == Side::Value)
                EXPECT_NEAR(got->value, want->value, 1e-9);
            if (want->what == Side::Approached)
                EXPECT_NEAR(got->bound, want->value, 1e-9);
            ASSERT_EQ(got->positions.size(), want->positions.size());
            for (std::size_t i = 0; i < want->positions.size(); ++i)
                EXPECT_NEAR(got->positions[i], want->positions[i], 1e-7);
        }
    }
}

TEST(MaxMin, LinesAndPoints)
{
    EvaluatorContext context;
    const MaxMinResult r = FindMaxMin(context, {CurveKind::YofX, "x^2", -2, 2}, Exact());
    const std::vector<std::string> expected = {
        "Gia1 tri5 lo71n nha61t (2)", "max f(x) = 4", "ta5i x = -2", "ta5i x = 2",
        "Gia1 tri5 nho3 nha61t (1)",  "min f(x) = 0", "ta5i x = 0",
    };
    EXPECT_EQ(Texts(r.Lines()), expected);
    EXPECT_EQ(r.maximumText, "4");
    ASSERT_EQ(r.maximumList.points.size(), 2u);
    // Both maximum points carry 2 in the third member... correction: both maximum points carry 1
    // and the minimum point carries 2.
    EXPECT_EQ(r.maximumList.points[1], (ResultPoint{2, 4, 1, "Max"}));
    EXPECT_EQ(r.minimumList.points[0], (ResultPoint{0, 0, 2, "Min"}));

    // x=ln(y) on [0,1] reaches its greatest value 0 at y=1, but has no least value because ln
    // tends to -∞ at 0.
    const MaxMinResult none = FindMaxMin(context, {CurveKind::XofY, "ln(y)", 0, 1}, Exact());
    const auto lines = Texts(none.Lines());
    EXPECT_EQ(lines.back(), "Kho6ng co1 gia1 tri5 nho3 nha61t (f(y) \xE2\x86\x92 -\xE2\x88\x9E)");
    // x=f(y): the point is (value, position).
    EXPECT_EQ(none.maximumList.points[0], (ResultPoint{0, 1, 1, "Max"}));
}

// ---- Convexity ----------------------------------------------------------------

TEST(Convexity, TextbookCases)
{
    // An empty string separates the lines of the two passes in lines.
    struct Case {
        const char* formula;
        std::vector<std::string> lines;
    };
    const std::vector<Case> cases = {
        {"x^3",
         {"- Khoa3ng lo62i ( -10 ; 0 )", "- Khoa3ng lo4m ( 0 ; 10 )", "", "- D9o62ng bie61n tre6n ( -10 ; 0 )",
          "- D9o62ng bie61n tre6n ( 0 ; 10 )"}},
        {"x^3-3x",
         {"- Khoa3ng lo62i ( -10 ; 0 )", "- Khoa3ng lo4m ( 0 ; 10 )", "", "- D9o62ng bie61n tre6n ( -10 ; -1 )",
          "- Nghi5ch bie61n tre6n ( -1 ; 1 )", "- D9o62ng bie61n tre6n ( 1 ; 10 )"}},
        // A pole cuts both passes; f is undefined nowhere else.
        {"1/x",
         {"- Khoa3ng lo62i ( -10 ; 0 )", "- Khoa3ng lo4m ( 0 ; 10 )", "", "- Nghi5ch bie61n tre6n ( -10 ; 0 )",
          "- Nghi5ch bie61n tre6n ( 0 ; 10 )"}},
        // Outside the domain nothing is said.
        {"sqrt(x)", {"- Khoa3ng lo62i ( 0 ; 10 )", "", "- D9o62ng bie61n tre6n ( 0 ; 10 )"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.formula);
        EvaluatorContext context;
        // Every case uses [-10,10]. For x^3, f'=3x^2 is zero only at 0, yet the increasing range
        // is still split there into two lines, while f''=6x changes sign at 0.
        const ConvexityResult r = FindConvexity(context, {CurveKind::YofX, c.formula, Interval(-10, 10)}, Exact());
        EXPECT_EQ(Texts(r.Lines()), c.lines);
    }
}

TEST(Shape, ABadFormulaOrReversedIntervalComputesNothing)
{
    EvaluatorContext context;
    // Each of these formulas fails to parse, so valid is false.
    EXPECT_FALSE(FindExtrema(context, {CurveKind::YofX, "x+", Interval(-1, 1)}, Exact()).valid);
    EXPECT_FALSE(FindMaxMin(context, {CurveKind::YofX, "sin(", -1, 1}, Exact()).valid);
    EXPECT_FALSE(FindConvexity(context, {CurveKind::YofX, "*x", Interval(-1, 1)}, Exact()).valid);
    // For the reversed interval only the absence of both values is checked.
    const MaxMinResult reversed = FindMaxMin(context, {CurveKind::YofX, "x^2", 2, -2}, Exact());
    EXPECT_FALSE(reversed.maximum.exists || reversed.minimum.exists);
    // A function undefined on the whole interval: a clear answer, no hang.
    const MaxMinResult nowhere = FindMaxMin(context, {CurveKind::YofX, "sqrt(-1-x^2)", -3, 3}, Exact());
    EXPECT_FALSE(nowhere.maximum.exists || nowhere.minimum.exists);
    // This checks the second rendered line of the result.
    EXPECT_EQ(Texts(nowhere.Lines())[1], "Kho6ng co1 gia1 tri5 lo71n nha61t");
}
