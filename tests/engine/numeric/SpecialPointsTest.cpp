// Special points. Positions are the analytic poles, holes and domain edges.

#include "engine/formula/NumberText.h"
#include "engine/numeric/NumericToolkit.h"

#include <gtest/gtest.h>

#include <cfloat>
#include <cmath>
#include <vector>

namespace kurvex {
namespace {

const double Pi = std::acos(-1.0);

struct Expected {
    double x;
    SpecialKind kind;
};

void ExpectPoints(const SpecialPointList& list, const std::vector<Expected>& expected, const std::string& what)
{
    ASSERT_EQ(list.points.size(), expected.size()) << what;
    for (std::size_t i = 0; i < expected.size(); ++i) {
        EXPECT_NEAR(list.points[i].x, expected[i].x, 1e-9 * std::max(1.0, std::fabs(expected[i].x))) << what << " #" << i;
        EXPECT_EQ(list.points[i].kind, expected[i].kind) << what << " #" << i;
    }
}

TEST(FindSpecialPointsTest, PolesHolesAndEdges)
{
    const auto P = SpecialKind::Pole;
    const auto E = SpecialKind::Edge;
    const auto I = SpecialKind::Isolated;
    struct Case {
        const char* formula;
        double a;
        double b;
        std::vector<Expected> points;
    };
    const Case cases[] = {
        {"1/(x-1)", -5, 5, {{1, P}}},
        {"1/(x-0.3)^2", -5, 5, {{0.3, P}}},          // an even pole on a sample
        {"1/(x-0.35)^2", -5, 5, {{0.35, P}}},        // an even pole between samples
        {"-3/(x+2.17)^4", -5, 5, {{-2.17, P}}},
        {"1/(x^2-1)", -5, 5, {{-1, P}, {1, P}}},
        {"tan(x)", -5, 5, {{-1.5 * Pi, P}, {-0.5 * Pi, P}, {0.5 * Pi, P}, {1.5 * Pi, P}}},
        {"sin(x)/x", -5, 5, {{0, I}}},
        {"sqrt(x)", -5, 5, {{0, E}}},
        {"ln(x)", -5, 5, {{0, E}}},
        {"sqrt(1-x^2)", -5, 5, {{-1, E}, {1, E}}},
        {"sqrt(abs(x-0.3)-0.01)", -5, 5, {{0.29, E}, {0.31, E}}},  // a short gap
        {"exp(x)", -800, 800, {{std::log(DBL_MAX), E}}},            // overflow ends the domain
        {"x^2", -5, 5, {}},
        {"sin(x)", -50, 50, {}},
        {"int(x)", -5, 5, {}},                        // jumps are no special points
        {"sqrt(-1-x^2)", -5, 5, {}},                  // undefined everywhere
    };
    EvaluatorContext context;
    for (const auto& c : cases) {
        const SpecialPointList r = FindSpecialPoints(context, c.formula, c.a, c.b);
        EXPECT_FALSE(r.cancelled);
        ExpectPoints(r, c.points, c.formula);
    }
}

TEST(FindSpecialPointsTest, CommonMultipleRootsAreIsolatedPoints)
{
    // Numerator and denominator share (x-1)^2 or (x-1)^3: undefined at 1 only
    // (in doubles on a stretch of about 1e-8 or 1e-5 around it, where both
    // round to 0), with finite limits on both sides.
    const auto P = SpecialKind::Pole;
    const auto I = SpecialKind::Isolated;
    struct Case {
        const char* formula;
        std::vector<Expected> points;
    };
    const Case cases[] = {
        {"(x^3-3x+2)/(x^4-4x+3)", {{1, I}}},
        {"(x^2-2x+1)/(x^3-x^2-x+1)", {{-1, P}, {1, I}}},          // (x-1)^2 (x+1) below
        {"(x^3-3x+2)/(x^2-2x+1)", {{1, I}}},
        {"(x^3-3x^2+3x-1)/(x^4-2x^3+2x-1)", {{-1, P}, {1, I}}},   // (x-1)^3 (x+1) below
        {"1/(x^2-2x+1)", {{1, P}}},                                // a double pole, not a gap
        {"1/(1+e^(1/x))", {{0, I}}},                               // limits 1 and 0: no pole
    };
    EvaluatorContext context;
    for (const auto& c : cases)
        ExpectPoints(FindSpecialPoints(context, c.formula, -3, 3), c.points, c.formula);
}

TEST(FindSpecialPointsTest, OverflowIsAHugeValueNotAGap)
{
    // exp(1/x) overflows on (0, 0.0014): that is its growth toward the pole
    // at 0, not an edge of the domain. The position of the pole is where the
    // values jump into the overflow, also between the samples of the walk.
    const auto P = SpecialKind::Pole;
    struct Case {
        const char* formula;
        std::vector<Expected> points;
    };
    const Case cases[] = {
        {"e^(1/x)", {{0, P}}},
        {"x*e^(1/x)", {{0, P}}},
        {"e^(-1/x)", {{0, P}}},            // from the left
        {"e^(1/x^2)", {{0, P}}},           // from both sides
        {"x^2*e^(1/x)", {{0, P}}},
        {"e^(1/x)/x", {{0, P}}},
        {"2^(1/x)", {{0, P}}},
        {"e^(100/x)", {{0, P}}},           // overflows on samples of the walk too
        {"e^(1/(x-1))", {{1, P}}},
        {"e^(1/(x-0.05))", {{0.05, P}}},   // between two samples
        {"e^(-1/(x-0.05))", {{0.05, P}}},
        {"e^(10/(x-0.05)^2)", {{0.05, P}}},  // overflowing on both sides of it
    };
    EvaluatorContext context;
    for (const auto& c : cases)
        ExpectPoints(FindSpecialPoints(context, c.formula, -3, 3), c.points, c.formula);
    // Past the range of doubles up to an end of the interval nothing can be
    // computed: that edge stays (ln of the largest double, and its root).
    const double edge = std::sqrt(std::log(DBL_MAX));
    ExpectPoints(FindSpecialPoints(context, "exp(x^2)", -30, 30),
                 {{-edge, SpecialKind::Edge}, {edge, SpecialKind::Edge}}, "exp(x^2)");
}

TEST(FindSpecialPointsTest, ArcsineAndArccosineAreDefinedAtTheEnds)
{
    // Domain [-1, 1], ends included: the edges are exactly -1 and 1.
    EvaluatorContext context;
    for (const char* f : {"asin(x)", "acos(x)"}) {
        const SpecialPointList r = FindSpecialPoints(context, f, -3, 3);
        ASSERT_EQ(r.points.size(), 2u) << f;
        EXPECT_EQ(r.points[0].x, -1.0) << f;
        EXPECT_EQ(r.points[1].x, 1.0) << f;
        EXPECT_EQ(r.points[0].kind, SpecialKind::Edge) << f;
        EXPECT_EQ(r.points[1].kind, SpecialKind::Edge) << f;
    }
    const double halfPi = std::acos(0.0);
    const LimitResult top = LimitAt(context, "asin(x)", "1");
    double value = 0.0;
    ASSERT_TRUE(ReadDecimal(top.left, value)) << top.left;
    EXPECT_NEAR(value, halfPi, 1e-10);
    EXPECT_EQ(top.right, "#");  // undefined beyond 1
    EXPECT_EQ(ValueIfContinuous(context, "acos(x)", -1), "Error");  // one side only
    EXPECT_EQ(ValueIfContinuous(context, "asin(x)", 0.5), " .523598775598");
}

TEST(FindSpecialPointsTest, EndsAreRoundedHalfToEven)
{
    EvaluatorContext context;
    const SpecialPointList r = FindSpecialPoints(context, "1/(x-4.6)", -5.5, 4.5);
    EXPECT_EQ(r.a, -6);
    EXPECT_EQ(r.b, 4);
    EXPECT_TRUE(r.points.empty());  // 4.6 is outside [-6, 4]
}

TEST(FindSpecialPointsTest, BadIntervalsEndAtOnce)
{
    EvaluatorContext context;
    EXPECT_TRUE(FindSpecialPoints(context, "1/x", 5, -5).points.empty());
    EXPECT_TRUE(FindSpecialPoints(context, "1/x", NAN, 5).points.empty());
    EXPECT_TRUE(FindSpecialPoints(context, "1/x", -INFINITY, 5).points.empty());
    // 1e12 wide: the walk widens its step and still finds the pole.
    const SpecialPointList wide = FindSpecialPoints(context, "1/(x-0.5)", -5e11, 5e11);
    EXPECT_GT(wide.step, 0.2);
    ExpectPoints(wide, {{0.5, SpecialKind::Pole}}, "1/(x-0.5) on 1e12");
}

TEST(FindSpecialPointsTest, CancellingKeepsWhatWasFound)
{
    EvaluatorContext context;
    int calls = 0;
    const SpecialPointList r = FindSpecialPoints(context, "tan(x)", -100000, 100000,
                                                 [&](double) { return ++calls < 3; });
    EXPECT_TRUE(r.cancelled);
    EXPECT_FALSE(r.points.empty());
    EXPECT_TRUE(std::is_sorted(r.points.begin(), r.points.end(),
                               [](const SpecialPoint& l, const SpecialPoint& m) { return l.x < m.x; }));
    for (const SpecialPoint& p : r.points)
        EXPECT_NEAR(std::remainder(p.x - Pi / 2, Pi), 0.0, 1e-9);
}

TEST(BisectDomainEdgeTest, EdgesToFullPrecision)
{
    EvaluatorContext context;
    context.LoadEvaluator("sqr(x-2)", 0);
    EXPECT_DOUBLE_EQ(BisectDomainEdge(context, 1, 3, true), 2.0);
    context.LoadEvaluator("log(20000000-x)", 0);
    // Adjacent doubles near 2e7 are 4e-9 apart: the halving must stop anyway.
    EXPECT_NEAR(BisectDomainEdge(context, 2e7 - 1, 2e7 + 1, false), 2e7, 1e-8);
}

} // namespace
} // namespace kurvex
