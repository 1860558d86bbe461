// Special points. Positions are the analytic poles, holes and domain edges.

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
