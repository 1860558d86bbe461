// Limits and values at a point. Every expected value here is the analytic
// limit (worked by hand: Taylor expansions, known limits), never a figure the
// code printed.

#include "engine/calculus/ExactValue.h"
#include "engine/formula/NumberText.h"
#include "engine/numeric/LimitSequence.h"
#include "engine/numeric/NumericToolkit.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>

namespace kurvex {
namespace {

const std::string Plus = PlusInfinityText;
const std::string Minus = MinusInfinityText;
const std::string Both = InfinityText;

// A limit text that must be a number near `expected`.
void ExpectNumber(const std::string& text, double expected, double tolerance, const std::string& what)
{
    double value = 0.0;
    ASSERT_TRUE(ReadDecimal(text, value)) << what << ": \"" << text << "\" is not a number";
    EXPECT_NEAR(value, expected, tolerance) << what << ": " << text;
}

struct FiniteCase {
    const char* formula;
    double point;
    double left;
    double right;
};

TEST(LimitAtTest, FiniteOneSidedLimitsAreTheTrueValues)
{
    // left and right limits; NAN marks a side whose expected text is "#".
    const FiniteCase cases[] = {
        {"x^2", 2, 4, 4},
        {"sin(x)/x", 0, 1, 1},
        {"(1-cos(x))/x^2", 0, 0.5, 0.5},          // cancellation near 0
        {"ln(1+x)/x", 0, 1, 1},                   // last-digit noise near 0
        {"(x-sin(x))/x^3", 0, 1.0 / 6, 1.0 / 6},  // cancellation of third order
        {"(exp(x)-1)/x", 0, 1, 1},
        {"(sqrt(1+x)-1)/x", 0, 0.5, 0.5},
        {"(x^2-1)/(x-1)", 1, 2, 2},               // removable gap
        {"int(x)", 1, 0, 1},                      // a jump: each side its own
        {"sgn(x)", 0, -1, 1},
        {"abs(x)/x", 0, -1, 1},
        {"x*sin(1/x)", 0, 0, 0},
        {"sqrt(x)", 0, NAN, 0},                   // defined on one side only
        {"x^(1/3)", 0, NAN, 0},                   // slow approach to the value at 0
        {"(x^3-1000000000000)/(x-10000)", 10000, 3e8, 3e8},  // a large point
        {"1/ln(x)", 0, NAN, 0},                   // tends to 0 like 1/ln
        {"exp(-1/x^2)", 0, 0, 0},
    };
    EvaluatorContext context;
    for (const auto& c : cases) {
        const LimitResult r = LimitAt(context, c.formula, c.point);
        const std::string what = std::string(c.formula) + " at " + std::to_string(c.point);
        const double tolerance = 1e-6 * std::max(1.0, std::fabs(c.right));
        if (std::isnan(c.left))
            EXPECT_EQ(r.left, "#") << what;
        else
            ExpectNumber(r.left, c.left, tolerance, what + " (left)");
        if (std::isnan(c.right))
            EXPECT_EQ(r.right, "#") << what;
        else
            ExpectNumber(r.right, c.right, tolerance, what + " (right)");
        if (!std::isnan(c.left) && !std::isnan(c.right) && c.left == c.right)
            ExpectNumber(r.twoSided, c.left, tolerance, what + " (two-sided)");
        else
            EXPECT_EQ(r.twoSided, "#") << what;
    }
}

TEST(LimitAtTest, ExactTextsWhereTheValueIsKnownExactly)
{
    EvaluatorContext context;
    const LimitResult square = LimitAt(context, "x^2", "2");
    EXPECT_EQ(square.twoSided, "4");
    EXPECT_EQ(square.left, "4");
    EXPECT_EQ(square.right, "4");
    // Cancellation noise must not show in the digits.
    EXPECT_EQ(LimitAt(context, "(1-cos(x))/x^2", "0").twoSided, "0.5");
    EXPECT_EQ(LimitAt(context, "ln(1+x)/x", "0").twoSided, "1");
    EXPECT_EQ(LimitAt(context, "sin(x)/x", "0").twoSided, "1");
    // A jump: the value at the point does not decide either side.
    const LimitResult step = LimitAt(context, "int(x)", "1");
    EXPECT_EQ(step.left, "0");
    EXPECT_EQ(step.right, "1");
    EXPECT_EQ(step.twoSided, "#");
    const LimitResult sign = LimitAt(context, "sgn(x)", "0");
    EXPECT_EQ(sign.left, "-1");
    EXPECT_EQ(sign.right, "1");
    EXPECT_EQ(sign.twoSided, "#");
}

struct InfiniteCase {
    const char* formula;
    const char* point;
    std::string twoSided;
    std::string left;
    std::string right;
};

TEST(LimitAtTest, InfiniteLimits)
{
    const InfiniteCase cases[] = {
        {"1/x", "0", Both, Minus, Plus},
        {"1/x^2", "0", Plus, Plus, Plus},
        {"-1/(x-3)^2", "3", Minus, Minus, Minus},
        {"ln(x)", "0", "#", "#", Minus},             // grows only like ln
        {"ln(abs(x))", "0", Minus, Minus, Minus},
        {"exp(1/x)", "0", "#", "0", Plus},           // overflows on the right
        {"(1-cos(x))/x^3", "0", Both, Minus, Plus},  // cancellation while growing
        {"tan(x)", "1.5707963267949", Both, Plus, Minus},
        {"1/(x-1000000000)", "1000000000", Both, Minus, Plus},
    };
    EvaluatorContext context;
    for (const auto& c : cases) {
        const LimitResult r = LimitAt(context, c.formula, c.point);
        const std::string what = std::string(c.formula) + " at " + c.point;
        EXPECT_EQ(r.twoSided, c.twoSided) << what;
        EXPECT_EQ(r.left, c.left) << what;
        EXPECT_EQ(r.right, c.right) << what;
    }
}

TEST(LimitAtTest, AtInfinity)
{
    struct Case {
        const char* formula;
        const char* point;
        std::string twoSided;  // "" when a number is expected
        double value;
    };
    const Case cases[] = {
        {"1/x", "++", "", 0},
        {"x^2", "++", Plus, 0},
        {"x^3", "--", Minus, 0},
        {"exp(x)", "++", Plus, 0},               // overflow is +∞, not undefined
        {"exp(x)", "--", "", 0},
        {"(x^2+1)/exp(x)", "++", "", 0},        // exp overflows first
        {"1/ln(x)", "++", "", 0},               // bounded and monotone, yet 0
        {"ln(x)", "++", Plus, 0},
        {"sqrt(x)", "++", Plus, 0},
        {"atan(x)", "++", "", std::acos(0.0)},
        {"atan(x)", "--", "", -std::acos(0.0)},
        {"(2x^2+1)/(x^2-3)", "--", "", 2},
        {"sqrt(x^2+x)-x", "++", "", 0.5},       // cancellation far out
        {"(1+1/x)^x", "++", "", std::exp(1.0)},  // noisy far out: fewer digits
        {"x*sin(1/x)", "++", "", 1},
        {"sin(x)", "++", "#", 0},
        {"x*sin(x)", "++", "#", 0},
        {"ln(x)", "--", "#", 0},
        {"sqrt(-1-x^2)", "++", "#", 0},          // undefined everywhere
    };
    EvaluatorContext context;
    for (const auto& c : cases) {
        const LimitResult r = LimitAt(context, c.formula, c.point);
        const std::string what = std::string(c.formula) + " at " + c.point;
        if (c.twoSided.empty()) {
            ExpectNumber(r.twoSided, c.value, 1e-5, what);
            EXPECT_EQ(r.left, r.twoSided) << what;
            EXPECT_EQ(r.right, r.twoSided) << what;
        } else {
            EXPECT_EQ(r.twoSided, c.twoSided) << what;
            EXPECT_EQ(r.left, "#") << what;
            EXPECT_EQ(r.right, "#") << what;
        }
    }
}

TEST(LimitAtTest, CommonMultipleRootsCancel)
{
    // 0/0 where numerator and denominator share a root of multiplicity two
    // or three: in doubles both round to 0 within about 1e-8 (1e-5) of it, so
    // only the samples farther out show the limit. Factorised by hand:
    //   x^3-3x+2 = (x-1)^2 (x+2),  x^4-4x+3 = (x-1)^2 (x^2+2x+3),
    //   x^3-x^2-x+1 = (x-1)^2 (x+1),  x^4-2x^3+2x-1 = (x-1)^3 (x+1).
    struct Case {
        const char* formula;
        const char* point;
        double limit;  // on both sides
    };
    const Case cases[] = {
        {"(x^3-3x+2)/(x^4-4x+3)", "1", 0.5},               // (x+2)/(x^2+2x+3)
        {"(x^2-2x+1)/(x^3-x^2-x+1)", "1", 0.5},            // 1/(x+1)
        {"(x^3-3x+2)/(x^2-2x+1)", "1", 3},                 // x+2
        {"(x^3-3x^2+3x-1)/(x^4-2x^3+2x-1)", "1", 0.5},     // triple: 1/(x+1)
        {"(x^4-4x^3+6x^2-4x+1)/(x^4-2x^3+2x-1)", "1", 0},  // (x-1)/(x+1)
        {"(x^3+3x^2-4)/(x^3+x^2-8x-12)", "-2", 0.6},        // (x-1)/(x-3) at a double root -2
        {"ln(cos(x))/x^2", "0", -0.5},                     // plateaus of rounding near 0
        {"(1-cos(x)^3)/x^2", "0", 1.5},
        {"(exp(x^2)-cos(x))/x^2", "0", 1.5},
        {"x*sin(x)/(1-cos(x))", "0", 2},
    };
    EvaluatorContext context;
    for (const auto& c : cases) {
        const LimitResult r = LimitAt(context, c.formula, c.point);
        const std::string what = std::string(c.formula) + " at " + c.point;
        ExpectNumber(r.left, c.limit, 1e-6, what + " (left)");
        ExpectNumber(r.right, c.limit, 1e-6, what + " (right)");
        ExpectNumber(r.twoSided, c.limit, 1e-6, what + " (two-sided)");
    }
    // The three lines of the textbook exercise, and the continuity test that
    // fills the removable gap.
    const LimitResult exercise = LimitAt(context, "(x^3-3x+2)/(x^4-4x+3)", "1");
    EXPECT_EQ(exercise.twoSided, "0.5");
    EXPECT_EQ(exercise.left, "0.5");
    EXPECT_EQ(exercise.right, "0.5");
    EXPECT_EQ(ValueIfContinuous(context, "(x^3-3x+2)/(x^2-2x+1)", 1), "3");
    EXPECT_EQ(ValueIfContinuous(context, "(x^2-2x+1)/(x^3-x^2-x+1)", 1), ".5");
    // True poles behind the same kind of cancellation stay infinite.
    const LimitResult pole = LimitAt(context, "(x^2-2x+1)/(x-1)^3", "1");
    EXPECT_EQ(pole.twoSided, Both);
    EXPECT_EQ(pole.left, Minus);
    EXPECT_EQ(pole.right, Plus);
    const LimitResult square = LimitAt(context, "1/(x^2-2x+1)", "1");
    EXPECT_EQ(square.twoSided, Plus);
    EXPECT_EQ(square.left, Plus);
    EXPECT_EQ(square.right, Plus);
}

TEST(LimitAtTest, SmoothLimitsCarryTenSignificantDigits)
{
    // Enough digits for the exact-value search to name the limit.
    struct Case {
        const char* formula;
        const char* point;
        double limit;
        const char* exact;  // RestoreExactValue of the limit text, "" to skip
    };
    const Case cases[] = {
        {"(x^(1/3)-1)/(x-1)", "1", 1.0 / 3, "1/3"},
        {"(2^x-1)/x", "0", std::log(2.0), "ln(2)"},
        {"(3^x-2^x)/x", "0", std::log(1.5), ""},
        {"(1+x)^(1/x)", "0", std::exp(1.0), ""},
        {"(x-sin(x))/x^3", "0", 1.0 / 6, "1/6"},
        {"(x^3-1000000000000)/(x-10000)", "10000", 3e8, "300000000"},  // 3*10^8, from x^2+10^4 x+10^8
        {"(asin(x)-pi/2)/sqrt(1-x)", "1", -std::sqrt(2.0), ""},         // from the left only
    };
    EvaluatorContext context;
    for (const auto& c : cases) {
        const LimitResult r = LimitAt(context, c.formula, c.point);
        const std::string what = std::string(c.formula) + " at " + c.point;
        ExpectNumber(r.left, c.limit, 1e-10 * std::max(1.0, std::fabs(c.limit)), what);
        if (*c.exact) {
            EXPECT_EQ(RestoreExactValue(r.left, true), c.exact) << what << ": " << r.left;
        }
    }
}

TEST(ExtrapolateSequenceTest, ReadsTheCoarseSamplesBeforeTheNoise)
{
    // 1/2 + h at h = 10^(-k/2), then rounding noise: a plateau of equal
    // wrong values and an undefined tail (0/0). The plateau must not win.
    std::vector<double> values;
    for (int k = 2; k <= 9; ++k)
        values.push_back(0.5 + std::pow(10.0, -0.5 * k));
    for (double noise : {0.5000371, 0.5000371, 0.5000371, 0.4642857, 0.5})
        values.push_back(noise);
    values.push_back(NAN);
    values.push_back(NAN);
    const LimitVerdict v = ExtrapolateSequence(values, std::sqrt(10.0));
    ASSERT_EQ(v.kind, LimitKind::Finite);
    EXPECT_NEAR(v.value, 0.5, 1e-12);
    EXPECT_LT(v.uncertainty, 1e-9);
    // A pole: the estimates only grow, nothing is claimed.
    std::vector<double> pole;
    for (int k = 2; k <= 30; ++k)
        pole.push_back(std::pow(10.0, 0.5 * k));
    EXPECT_EQ(ExtrapolateSequence(pole, std::sqrt(10.0)).kind, LimitKind::Undecided);
}

TEST(LimitAtTest, BadPointsGiveUndecided)
{
    EvaluatorContext context;
    for (const char* point : {"", "abc", "+", "nan", "inf", "1e999"}) {
        const LimitResult r = LimitAt(context, "x", point);
        EXPECT_EQ(r.twoSided, "#") << point;
        EXPECT_EQ(r.left, "#") << point;
        EXPECT_EQ(r.right, "#") << point;
    }
    // An invalid formula cannot be evaluated anywhere.
    EXPECT_EQ(LimitAt(context, "x+*", "1").twoSided, "#");
}

TEST(ValueIfContinuousTest, ValuesAndGaps)
{
    struct Case {
        const char* formula;
        double x0;
        const char* expected;
    };
    const Case cases[] = {
        {"sin(x)/x", 0, "1"},                 // a removable gap takes the common limit
        {"(x^2-4)/(x-2)", 2, "4"},
        {"(1-cos(x))/x^2", 0, ".5"},
        {"1/x", 0, "Error"},
        {"x^2", 3, " 9"},                     // defined: the display text of the value
        {"3*x^2", 13, " 507"},                // continuity far from 0
        {"sgn(x)", 0, "Error"},
        {"int(x)", 2, "Error"},
        {"int(x)", 2.5, " 2"},
        {"sgn(x-20)", 20, "Error"},           // a jump at 20 is seen, not lost in rounding
        {"sgn(x)^2", 0, "Error"},             // defined, but not equal to its limit
        {"sqrt(x)", 0, "Error"},              // one side only
        {"sqrt(x)", 4, " 2"},
    };
    EvaluatorContext context;
    for (const auto& c : cases)
        EXPECT_EQ(ValueIfContinuous(context, c.formula, c.x0), c.expected) << c.formula << " at " << c.x0;
    EXPECT_EQ(ValueIfContinuous(context, "x", NAN), "Error");
}

TEST(JudgeSequenceTest, TooFewOrScatteredSamplesAreUndecided)
{
    const std::vector<double> logs = {-1, -2, -3, -4, -5, -6, -7, -8};
    EXPECT_EQ(JudgeSequence({1, 1, 1}, {-1, -2, -3}, false).kind, LimitKind::Undecided);
    EXPECT_EQ(JudgeSequence({1, NAN, 1, NAN, 1, NAN, 1, 1}, logs, false).kind, LimitKind::Undecided);
    // Undefined only far out: judged on the defined part.
    const LimitVerdict v = JudgeSequence({NAN, 2, 2, 2, 2, 2, 2, 2}, logs, false);
    EXPECT_EQ(v.kind, LimitKind::Finite);
    EXPECT_EQ(v.value, 2);
}

} // namespace
} // namespace kurvex
