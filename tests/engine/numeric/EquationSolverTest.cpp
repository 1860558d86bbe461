// Solving equations. Expected roots are worked out by hand (factorised
// polynomials, zeros of sin, the known derivative of 1/(x^2-1)).

#include "engine/calculus/Differentiate.h"
#include "engine/numeric/NumericToolkit.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

namespace kurvex {
namespace {

const double Pi = std::acos(-1.0);
const double Sqrt3 = std::sqrt(3.0);

void ExpectRoots(const RootList& list, std::vector<double> expected, double tolerance, const std::string& what)
{
    std::vector<double> got = list.roots;
    std::sort(got.begin(), got.end());
    ASSERT_EQ(got.size(), expected.size()) << what << ": " << ::testing::PrintToString(got);
    for (std::size_t i = 0; i < got.size(); ++i)
        EXPECT_NEAR(got[i], expected[i], tolerance * std::max(1.0, std::fabs(expected[i]))) << what << " root " << i;
}

struct SolveCase {
    const char* left;
    const char* right;
    double a;
    double b;
    bool allowPoles;
    bool refine;
    std::vector<double> roots;
};

TEST(SolveEquationTest, FindsTheTrueRoots)
{
    const SolveCase cases[] = {
        {"x^2-1", "0", -5, 5, true, false, {-1, 1}},
        {"x^2", "0", -5, 5, true, false, {0}},                   // double root: the turning rule
        {"(x-2)^2*(x+1)", "0", -5, 5, false, true, {-1, 2}},
        {"x^3-3x", "0", -5, 5, false, false, {-Sqrt3, 0, Sqrt3}},
        {"1/x", "0", -5, 5, false, false, {}},                   // the sign change at 0 is a pole
        {"tan(x)", "0", -2, 2, false, false, {0}},               // poles at ±pi/2 rejected
        {"x^2+0.000001", "0", -5, 5, false, false, {}},          // turns near the axis, no real root
        {"x^2+0.000001", "0", -5, 5, false, true, {}},
        {"sin(x)", "0", 0, 3.14159265358979, false, true, {0, 3.14159265358979}},  // both ends
        {"sin(x)", "0", -10, 10, false, true, {-3 * Pi, -2 * Pi, -Pi, 0, Pi, 2 * Pi, 3 * Pi}},
        {"x^2", "x+2", -10, 10, false, false, {-1, 2}},          // left = right
        {"exp(x)", "2", -5, 5, false, false, {std::log(2.0)}},
        {"sqrt(x)-1", "0", -5, 5, false, false, {1}},            // undefined part skipped
        {"int(x)-0.5", "0", -5, 5, false, false, {}},            // a jump is not a zero
        {"sgn(x)", "0", -5, 5, false, false, {0}},               // but sgn(0) is 0
        {"sqrt(-1-x^2)", "0", -5, 5, false, true, {}},           // undefined everywhere
        {"x-10000000000", "0", 1e10 - 5, 1e10 + 5, false, true, {1e10}},  // adjacent doubles far apart
        {"(x-20000000)^2", "0", 2e7 - 3, 2e7 + 3, false, false, {2e7}},
    };
    EvaluatorContext context;
    for (const auto& c : cases) {
        const RootList r = SolveEquation(context, c.left, c.a, c.b, c.right, c.allowPoles, c.refine);
        EXPECT_FALSE(r.cancelled);
        ExpectRoots(r, c.roots, 1e-7, std::string(c.left) + " = " + c.right);
    }
}

TEST(SolveEquationTest, MultipleRootsAreListedOnce)
{
    // Roots of multiplicity 2 to 4, expanded so that rounding hides the sign
    // of f on a band around them; the scan and Newton's method meet them at
    // slightly different places. Each is one root, at its true place:
    //   x^3+3x^2+3x+1 = (x+1)^3, x^3-6x^2+12x-8 = (x-2)^3,
    //   x^4-4x^3+6x^2-4x+1 = (x-1)^4, x^3-x^2-x+1 = (x-1)^2 (x+1).
    struct Case {
        const char* left;
        double a;
        double b;
        std::vector<double> roots;
        double tolerance;
    };
    const Case cases[] = {
        {"x^3+3x^2+3x+1", -5, 5, {-1}, 1e-8},
        {"x^3-6x^2+12x-8", -5, 5, {2}, 1e-8},
        {"(x-1)^3*(x+2)", -5, 5, {-2, 1}, 1e-8},
        {"x^4-4x^3+6x^2-4x+1", -5, 5, {1}, 1e-8},
        {"x^3-x^2-x+1", -5, 5, {-1, 1}, 1e-9},
        {"sin(x)^2", -4, 4, {-Pi, 0, Pi}, 1e-9},
        {"sin(x)^3", -4, 4, {-Pi, 0, Pi}, 1e-8},
        {"cos(x)+1", -4, 4, {-Pi, Pi}, 1e-9},
        {"x*(x-1)^2", -5, 5, {0, 1}, 1e-9},
    };
    EvaluatorContext context;
    for (const auto& c : cases) {
        for (bool refine : {false, true}) {
            const std::string what = std::string(c.left) + (refine ? " (refined)" : "");
            ExpectRoots(SolveEquation(context, c.left, c.a, c.b, "0", true, refine), c.roots, c.tolerance, what);
        }
    }
}

TEST(SolveEquationTest, AZeroNeedsASignChangeOrTheFunctionsOwnScale)
{
    // exp(1/x) falls below the smallest double just left of 0, where its
    // value 0 is a tiny positive number: (x e^(1/x))' = e^(1/x) (1 - 1/x) is
    // positive on x < 0 and vanishes only at 1. A small value alone is no
    // zero either: 1e-10 (x^2+1) has none.
    struct Case {
        std::string left;
        double a;
        double b;
        std::vector<double> roots;
    };
    EvaluatorContext context;
    const std::string derivative = Differentiate("x*e^(1/x)", context.parameters);
    ASSERT_FALSE(derivative.empty());
    const Case cases[] = {
        {derivative, -3, 3, {1}},
        {"e^(1/x)*(1-1/x)", -3, 3, {1}},
        {"e^(1/x)*(2x-1)", -3, 3, {0.5}},          // (x^2 e^(1/x))'
        {"e^(-1/x^2)", -4, 4, {}},                  // 0 only by underflow near 0, undefined at 0
        {"e^(-1/x^2)*sin(x)", -4, 4, {-Pi, Pi}},
        {"0.0000000001*(x^2+1)", -5, 5, {}},
        {"x-3+exp(-x^2)", -5, 5, {2.999876498716292}},  // x = 3 - e^(-x^2), iterated by hand
        {"sgn(x)", -5, 5, {0}},                     // an exact zero stays one
    };
    for (const auto& c : cases) {
        for (bool refine : {false, true}) {
            const std::string what = c.left + (refine ? " (refined)" : "");
            ExpectRoots(SolveEquation(context, c.left, c.a, c.b, "0", true, refine), c.roots, 1e-9, what);
        }
    }
}

TEST(SolveEquationTest, PolesAllowedKeepSignChangesOfADerivative)
{
    EvaluatorContext context;
    // A derivative that jumps through 0 (a corner of f) is a critical point
    // only where poles are allowed.
    ExpectRoots(SolveEquation(context, "int(x)-0.5", -5, 5, "0", true, false), {1}, 1e-9, "int(x)-0.5");
    ExpectRoots(SolveEquation(context, "int(x)-0.5", -5, 5, "0", false, false), {}, 1e-9, "int(x)-0.5");
    // Undefined at the sign change itself: never a solution.
    ExpectRoots(SolveEquation(context, "1/x", -5, 5, "0", true, false), {}, 1e-9, "1/x");
}

TEST(SolveEquationTest, NoFakeRootFromAMadeUpFirstSlope)
{
    // f' of 1/(x^2-1) is -2x/(x^2-1)^2: tiny near -255, one zero at 0, no sign
    // change at the poles ±1.
    EvaluatorContext context;
    const RootList r = SolveEquation(context, "-2*x/(x^2-1)^2", -255, 255, "0", true, false);
    ExpectRoots(r, {0}, 1e-9, "f' of 1/(x^2-1)");
}

TEST(SolveEquationTest, RefinedListIsSortedWithoutDuplicates)
{
    EvaluatorContext context;
    const RootList r = SolveEquation(context, "sin(x)", -10, 10, "0", false, true);
    ASSERT_FALSE(r.roots.empty());
    EXPECT_TRUE(std::is_sorted(r.roots.begin(), r.roots.end()));
    for (std::size_t i = 1; i < r.roots.size(); ++i)
        EXPECT_GT(r.roots[i] - r.roots[i - 1], 1.0);
}

TEST(SolveEquationTest, TheStepSettingSeparatesCloseRoots)
{
    EXPECT_DOUBLE_EQ(ScanStep(1), 1.0);
    EXPECT_DOUBLE_EQ(ScanStep(2), 0.1);
    EXPECT_DOUBLE_EQ(ScanStep(3), 0.01);
    EXPECT_DOUBLE_EQ(ScanStep(0), 1.0);
    EXPECT_DOUBLE_EQ(ScanStep(9), 0.01);
    EvaluatorContext context;
    // Roots 0.01 apart lie between two samples of the default step.
    const char* f = "(x-0.3)*(x-0.31)";
    EXPECT_EQ(SolveEquation(context, f, -1, 1, "0", false, false, 2).roots.size(), 1u);
    ExpectRoots(SolveEquation(context, f, -1, 1, "0", false, false, 3), {0.3, 0.31}, 1e-9, f);
}

TEST(SolveEquationTest, BadIntervalsEndAtOnce)
{
    EvaluatorContext context;
    EXPECT_TRUE(SolveEquation(context, "x", 5, -5, "0", false, true).roots.empty());
    EXPECT_TRUE(SolveEquation(context, "x", NAN, 5, "0", false, true).roots.empty());
    EXPECT_TRUE(SolveEquation(context, "x", -INFINITY, INFINITY, "0", false, true).roots.empty());
    ExpectRoots(SolveEquation(context, "x", 0, 0, "0", false, false), {0}, 0, "empty interval at a root");
    ExpectRoots(SolveEquation(context, "x", 1, 1, "0", false, false), {}, 0, "empty interval");
    // An interval of 1e12: the step widens so that the scan stays bounded.
    const RootList wide = SolveEquation(context, "x-1", -5e11, 5e11, "0", false, false);
    EXPECT_GT(wide.step, 0.1);
    ExpectRoots(wide, {1}, 1e-12, "x-1 on 1e12");
    // Wider than the largest double: the step stays finite and the scan ends.
    ExpectRoots(SolveEquation(context, "x", -1e308, 1e308, "0", false, true), {0}, 0, "x on ±1e308");
}

TEST(SolveEquationTest, CancellingEndsWithWhatWasFound)
{
    EvaluatorContext context;
    int calls = 0;
    const RootList r = SolveEquation(context, "sin(x)", -1e6, 1e6, "0", false, true, 2,
                                     [&](double) { return ++calls < 3; });
    EXPECT_TRUE(r.cancelled);
    EXPECT_EQ(calls, 3);
    for (double x : r.roots)
        EXPECT_NEAR(std::sin(x), 0.0, 1e-9);
}

TEST(BisectSignChangeTest, ZerosPolesAndFarOutIntervals)
{
    EvaluatorContext context;
    context.LoadEvaluator("x*x-2", 0);
    const BisectResult root = BisectSignChange(context, 1, 2, -1, 2, false, 0);
    EXPECT_FALSE(root.pole);
    EXPECT_NEAR(root.x, std::sqrt(2.0), 4e-16);
    context.LoadEvaluator("1/(x-1.5)", 0);
    EXPECT_TRUE(BisectSignChange(context, 1, 2.1, -2, 1 / 0.6, false, 0).pole);
    EXPECT_TRUE(BisectSignChange(context, 1, 2.1, -2, 1 / 0.6, true, 0).pole);  // undefined at 1.5 itself
    context.LoadEvaluator("int(x)-0.5", 0);
    EXPECT_TRUE(BisectSignChange(context, 0.5, 1.7, -0.5, 0.5, false, 0).pole);
    const BisectResult jump = BisectSignChange(context, 0.5, 1.7, -0.5, 0.5, true, 0);
    EXPECT_FALSE(jump.pole);
    EXPECT_NEAR(jump.x, 1.0, 1e-15);
    // Adjacent doubles are 2 apart near 1e16: the halving must still stop.
    context.LoadEvaluator("x-10000000000000001", 0);
    const BisectResult far = BisectSignChange(context, 1e16 - 64, 1e16 + 64, -64, 64, false, 0);
    EXPECT_NEAR(far.x, 1e16, 2.0);
}

} // namespace
} // namespace kurvex
