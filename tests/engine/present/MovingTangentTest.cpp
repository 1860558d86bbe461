// The moving tangent: its passes, the marks it finds on the way and the
// lines of its information box.

#include "engine/present/MovingTangent.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

namespace kurvex {
namespace {

struct Pass {
    std::vector<TangentPass> passes;
    std::vector<TangentMark> marks;
};

Pass RunAll(const MovingTangentSettings& settings, const ParameterList& parameters = {})
{
    MovingTangent tangent(settings, parameters);
    Pass run;
    while (!tangent.Done()) {
        run.passes.push_back(tangent.Next());
        for (const TangentMark& m : run.passes.back().marks)
            run.marks.push_back(m);
    }
    return run;
}

MovingTangentSettings Over(const char* formula, double from, double to, double step = 0.1)
{
    MovingTangentSettings s;
    s.formula = formula;
    s.from = from;
    s.to = to;
    s.step = step;
    return s;
}

TEST(MovingTangentTest, PassesRunAcrossTheRangeFromJustBeforeIt)
{
    MovingTangent tangent(Over("x^2", -2, 2, 0.5), {});
    EXPECT_EQ(tangent.PassCount(), 8);
    std::vector<double> ps;
    while (!tangent.Done())
        ps.push_back(tangent.Next().p);
    // -2.012354, -1.512354, ... the last one not past 2.
    ASSERT_EQ(ps.size(), 9u);
    EXPECT_NEAR(ps.front(), -2.012354, 1e-12);
    EXPECT_NEAR(ps.back(), 1.987646, 1e-12);
    EXPECT_EQ(tangent.PassesDone(), 9);
}

TEST(MovingTangentTest, ExtremaAndInflectionPointsAreMarked)
{
    struct Case {
        const char* formula;
        double from;
        double to;
        std::vector<TangentMark::Kind> kinds;
        std::vector<double> xs;
    };
    using K = TangentMark::Kind;
    const double pi = std::acos(-1.0);
    const Case cases[] = {
        {"x^2", -3, 3, {K::Minimum}, {0}},
        {"-x^2+2x", -3, 3, {K::Maximum}, {1}},
        {"x^3", -3, 3, {K::Inflection}, {0}},
        {"x^3-3x", -3, 3, {K::Maximum, K::Inflection, K::Minimum}, {-1, 0, 1}},
        {"sin(x)", -3, 3, {K::Minimum, K::Inflection, K::Maximum}, {-pi / 2, 0, pi / 2}},
        // The changes of sign at a pole are not extrema nor inflections.
        {"1/x", -3, 3, {}, {}},
        {"1/x^2", -3, 3, {}, {}},
        {"x", -3, 3, {}, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.formula);
        const Pass run = RunAll(Over(c.formula, c.from, c.to));
        ASSERT_EQ(run.marks.size(), c.kinds.size());
        for (std::size_t i = 0; i < c.kinds.size(); ++i) {
            EXPECT_EQ(run.marks[i].kind, c.kinds[i]);
            EXPECT_NEAR(run.marks[i].x, c.xs[i], 1e-3);
        }
    }
    // x^2: "Cuc tieu" at (0; 0), its numbers rounded.
    const Pass parabola = RunAll(Over("x^2", -3, 3));
    EXPECT_STREQ(parabola.marks[0].Name(), "Cuc tieu");
    EXPECT_EQ(parabola.marks[0].x, 0.0);
    EXPECT_EQ(parabola.marks[0].y, 0.0);
    // Without the search nothing is marked.
    MovingTangentSettings off = Over("x^3-3x", -3, 3);
    off.findMarks = false;
    EXPECT_TRUE(RunAll(off).marks.empty());
}

TEST(MovingTangentTest, InformationLines)
{
    MovingTangentSettings s = Over("x^2", 1.012354, 2, 1);  // the first pass is at x = 1
    MovingTangent tangent(s, {});
    TangentPass pass = tangent.Next();
    EXPECT_EQ(pass.info, (std::vector<std::string>{"x = 1", "y = 1", "Hamso: y = 2*x-1"}));
    EXPECT_TRUE(pass.pointShown);
    EXPECT_EQ(pass.sign, 1);

    // The normal at the same place.
    s.tangent = false;
    EXPECT_EQ(MovingTangent(s, {}).Next().info.back(), "Hamso: y = -0.5*x+1.5");

    // Undefined: every number is "#".
    MovingTangentSettings root = Over("sqrt(x)", -1.987646, 0, 1);  // at x = -2
    TangentPass undefined = MovingTangent(root, {}).Next();
    EXPECT_EQ(undefined.info, (std::vector<std::string>{"x = #", "y = #", "Hamso: #"}));
    EXPECT_FALSE(undefined.pointShown);

    // A vertical line: x = f(y) constant has the tangent x = 3.
    MovingTangentSettings vertical = Over("3", 0, 1, 1);
    vertical.kind = "x=f(y)";
    TangentPass v = MovingTangent(vertical, {}).Next();
    EXPECT_TRUE(v.line.vertical);
    EXPECT_EQ(v.info.back(), "Hamso: x = 3");
    EXPECT_EQ(v.x, 3.0);

    // A parametric curve: the point of contact is the line's, written on one line.
    MovingTangentSettings circle = Over("cos(t)", 0.012354, 1, 1);  // t = 0
    circle.kind = "Thamso";
    circle.formula2 = "sin(t)";
    TangentPass c = MovingTangent(circle, {}).Next();
    EXPECT_FALSE(c.pointShown);
    EXPECT_EQ(c.info, (std::vector<std::string>{"t = 0", "x = 1 ; y = 0", "Hamso: x = 1"}));
    circle.formula = "sqrt(t-5)";
    EXPECT_EQ(MovingTangent(circle, {}).Next().info,
              (std::vector<std::string>{"t = 0", "x = # ; y = #", "Hamso: #"}));
}

TEST(MovingTangentTest, ParametersAndSmallStepsStillMove)
{
    // Parameters enter by value.
    MovingTangentSettings s = Over("a*x^2", 1.012354, 2, 1);
    EXPECT_EQ(MovingTangent(s, {{"a", 3}}).Next().info.back(), "Hamso: y = 6*x-3");
    // A step far below the size of the numbers still advances by whole passes.
    MovingTangent tiny(Over("x", 1e6, 1e6 + 1, 1e-6), {});
    const double p0 = tiny.Next().p;
    const double p1 = tiny.Next().p;
    EXPECT_GT(p1, p0);
}

} // namespace
} // namespace kurvex
