// Tangent and normal lines; the expected lines are worked by hand.

#include "engine/numeric/NumericToolkit.h"

#include <gtest/gtest.h>

#include <cmath>

namespace kurvex {
namespace {

const double Pi = std::acos(-1.0);

// Each case gives a formula, a second formula for the Thamso kind, the kind, the parameter t0,
// tangent or normal, the expected line text, whether it is vertical, and the point (x0, y0).
TEST(TangentLineTest, LinesOfEveryKind)
{
    struct Case {
        const char* formula;
        // Only the Thamso cases use it: for cos(t), sin(t) at pi/2 the point is (0, 1), so formula
        // gives x and formula2 gives y.
        const char* formula2;
        const char* kind;
        double t0;
        bool tangent;
        // The right side of y = ...; for a vertical line it is the x value instead, as "1" for the
        // Toadocuc case at 0 with x0 = 1.
        const char* text;
        bool vertical;
        double x0;
        double y0;
    };
    // Both coordinates of the Toadocuc point at pi/4 equal this value.
    const double h = std::sqrt(0.5);
    // For x^3 at 13 the slope is 3·169 = 507 and y0 = 2197, so the intercept is 2197 - 507·13 =
    // -4394. The normal of x^2 at 1 has slope -1/2 and passes through (1, 1), hence 1.5. For x =
    // y^2 at y = 1, dx/dy = 2 gives slope 0.5. The normal of sin at pi/2 is vertical, and its x is
    // written to six decimals.
    const Case cases[] = {
        {"x^2", "", "y=f(x)", 1, true, "2*x-1", false, 1, 1},
        {"x^2", "", "y=f(x)", 1, false, "-0.5*x+1.5", false, 1, 1},
        {"x^3", "", "y=f(x)", 13, true, "507*x-4394", false, 13, 2197},  // far from 0
        {"-x", "", "y=f(x)", 2, true, "-1*x", false, 2, -2},
        {"x+3", "", "y=f(x)", 0, true, "x+3", false, 0, 3},
        {"-x^2", "", "y=f(x)", 0, true, "0", false, 0, 0},                // -0 is written 0
        {"sin(x)", "", "y=f(x)", Pi / 2, true, "1", false, Pi / 2, 1},
        {"sin(x)", "", "y=f(x)", Pi / 2, false, "1.570796", true, Pi / 2, 1},  // slope rounded first
        {"100000000000000000000*x", "", "y=f(x)", 1, true, "100000000000000000000*x", false, 1, 1e20},
        {"0.0000001*x", "", "y=f(x)", 1, true, "0", false, 1, 1e-7},
        {"y^2", "", "x=f(y)", 1, true, "0.5*x+0.5", false, 1, 1},
        {"y^2", "", "x=f(y)", 0, true, "0", true, 0, 0},                  // dx/dy = 0: vertical
        {"1", "", "Toadocuc", 0, true, "1", true, 1, 0},
        {"1", "", "Toadocuc", Pi / 4, true, "-1*x+1.414214", false, h, h},
        {"cos(t)", "sin(t)", "Thamso", Pi / 2, true, "1", false, 0, 1},
        {"cos(t)", "sin(t)", "Thamso", Pi / 2, false, "0", true, 0, 1},
        {"t", "t^2", "Thamso", 1, true, "2*x-1", false, 1, 1},
    };
    EvaluatorContext context;
    for (const auto& c : cases) {
        const TangentResult r = TangentLine(context, c.formula, c.formula2, c.kind, c.t0, c.tangent);
        const std::string what = std::string(c.kind) + " " + c.formula + " at " + std::to_string(c.t0);
        EXPECT_EQ(r.text, c.text) << what;
        EXPECT_EQ(r.vertical, c.vertical) << what;
        // The tolerance grows with |x0|, so points like y0 = 1e20 are checked relatively.
        EXPECT_NEAR(r.x0, c.x0, 1e-9 * std::max(1.0, std::fabs(c.x0))) << what;
        EXPECT_NEAR(r.y0, c.y0, 1e-9 * std::max(1.0, std::fabs(c.y0))) << what;
    }
}

// A vertical tangent needs a continuous f and one-sided difference quotients that tend to infinity
// with the same sign.
TEST(TangentLineTest, InfiniteSlopesGiveVerticalTangents)
{
    // f continuous, difference quotients tending to infinity with one sign
    // on both sides: the tangent is the vertical line x = x0 and the normal
    // the horizontal y = y0. For a function of y the roles swap.
    struct Case {
        const char* formula;
        const char* kind;
        double t0;
        bool tangent;
        const char* text;
        bool vertical;
        double x0;
        double y0;
    };
    const Case cases[] = {
        {"sgn(x)*abs(x)^(1/3)", "y=f(x)", 0, true, "0", true, 0, 0},
        {"sgn(x)*abs(x)^(1/3)", "y=f(x)", 0, false, "0", false, 0, 0},
        {"-sgn(x)*abs(x)^(1/3)", "y=f(x)", 0, true, "0", true, 0, 0},      // both sides -infinity
        {"sgn(x)*sqrt(abs(x))", "y=f(x)", 0, true, "0", true, 0, 0},
        {"sgn(x-1)*abs(x-1)^(1/3)+2", "y=f(x)", 1, true, "1", true, 1, 2},
        {"sgn(x-1)*abs(x-1)^(1/3)+2", "y=f(x)", 1, false, "2", false, 1, 2},
        {"sgn(y)*abs(y)^(1/3)", "x=f(y)", 0, true, "0", false, 0, 0},      // horizontal y = 0
        {"sgn(y)*abs(y)^(1/3)", "x=f(y)", 0, false, "0", true, 0, 0},
    };
    EvaluatorContext context;
    for (const auto& c : cases) {
        const TangentResult r = TangentLine(context, c.formula, "", c.kind, c.t0, c.tangent);
        const std::string what = std::string(c.kind) + " " + c.formula + (c.tangent ? " tangent" : " normal");
        EXPECT_EQ(r.text, c.text) << what;
        EXPECT_EQ(r.vertical, c.vertical) << what;
        // All points here sit at integers, so a fixed 1e-12 suffices.
        EXPECT_NEAR(r.x0, c.x0, 1e-12) << what;
        EXPECT_NEAR(r.y0, c.y0, 1e-12) << what;
    }
    // Infinite with opposite signs is a cusp, which has no tangent.
    EXPECT_EQ(TangentLine(context, "abs(x)^(2/3)", "", "y=f(x)", 0, true).text, "#");
    // The quotients go to -infinity on the left of 2 and +infinity on the right, a cusp.
    EXPECT_EQ(TangentLine(context, "abs(x-2)^(1/3)", "", "y=f(x)", 2, true).text, "#");
}

TEST(TangentLineTest, NoLineWhereThereIsNoTangent)
{
    EvaluatorContext context;
    // The one-sided slopes at 20 are -1 and 1, so neither a tangent nor a normal exists.
    EXPECT_EQ(TangentLine(context, "abs(x-20)", "", "y=f(x)", 20, true).text, "#");  // a corner far from 0
    EXPECT_EQ(TangentLine(context, "abs(x)", "", "y=f(x)", 0, false).text, "#");
    EXPECT_EQ(TangentLine(context, "ln(x)", "", "y=f(x)", -1, true).text, "#");
    // sqrt is defined only to the right of 0, so there is no two-sided quotient.
    EXPECT_EQ(TangentLine(context, "sqrt(x)", "", "y=f(x)", 0, true).text, "#");
    EXPECT_EQ(TangentLine(context, "1/t", "", "Toadocuc", 0, true).text, "#");
    // A kind string outside those above also gives "#".
    EXPECT_EQ(TangentLine(context, "x", "", "Cartesian", 0, true).text, "#");
    // A NaN parameter gives no point and so no line.
    EXPECT_EQ(TangentLine(context, "x", "", "y=f(x)", NAN, true).text, "#");
    // The corner is no obstacle away from it.
    EXPECT_EQ(TangentLine(context, "abs(x-20)", "", "y=f(x)", 21, true).text, "x-20");
}

} // namespace
} // namespace kurvex
