// Simpson integrals against integrals worked by hand.

#include "engine/numeric/NumericToolkit.h"

#include <gtest/gtest.h>

#include <cmath>

namespace kurvex {
namespace {

const double Pi = std::acos(-1.0);

// Each case checks the signed integral and the split areas; with reversed bounds the x^2 case
// expects -2/3 for both the integral and the positive part, so the split parts keep the
// orientation rather than being magnitudes.
TEST(IntegrateSimpsonTest, SignedAndSplitIntegrals)
{
    struct Case {
        const char* formula;
        double a;
        double b;
        // The requested number of intervals; an odd count is raised to the next even one, so 99
        // becomes 100.
        long long n;
        double integral;
        double positive;
        double negative;
    };
    // For x^3-x on [-2, 2] the positive part is 1/4 on [-1, 0] plus 9/4 on [1, 2], which is 2.5,
    // and the negative part mirrors it.
    const Case cases[] = {
        {"x", -1, 1, 100, 0, 0.5, 0.5},
        {"x", -1, 1, 99, 0, 0.5, 0.5},                // made even: 100
        {"x^2", 0, 3, 10, 9, 9, 0},                    // exact for cubics
        {"x^3-x", -2, 2, 1000, 0, 2.5, 2.5},           // 1/4 on [-1, 0] plus 9/4 on [1, 2]
        {"sin(x)", 0, 2 * Pi, 1000, 0, 2, 2},
        {"exp(x)", 0, 1, 1000, std::exp(1.0) - 1, std::exp(1.0) - 1, 0},
        {"x^2", 1, -1, 100, -2.0 / 3, -2.0 / 3, 0},    // reversed bounds: oriented integral
        {"x", 2, 2, 10, 0, 0, 0},
    };
    EvaluatorContext context;
    for (const auto& c : cases) {
        const IntegralResult r = IntegrateSimpson(context, c.formula, c.a, c.b, c.n);
        EXPECT_TRUE(r.valid);
        EXPECT_EQ(r.n % 2, 0);
        EXPECT_NEAR(r.integral, c.integral, 1e-9) << c.formula;
        // The split areas are held only to 1e-6, against 1e-9 for the signed integral.
        EXPECT_NEAR(r.positive, c.positive, 1e-6) << c.formula;
        EXPECT_NEAR(r.negative, c.negative, 1e-6) << c.formula;
    }
    EXPECT_EQ(IntegrateSimpson(context, "x", -1, 1, 99).n, 100);
    // A count of zero or a negative count is raised to the minimum of 2.
    EXPECT_EQ(IntegrateSimpson(context, "x", -1, 1, 0).n, 2);
    EXPECT_EQ(IntegrateSimpson(context, "x", -1, 1, -7).n, 2);
}

TEST(IntegrateSimpsonTest, UndefinedSamplesCountAsZeroAndAreReported)
{
    EvaluatorContext context;
    // Cleared first so the check below shows that IntegrateSimpson raised the flag for the
    // undefined sample at x = 0.
    context.Math.Error = false;
    const IntegralResult r = IntegrateSimpson(context, "1/x", -1, 1, 100);
    EXPECT_EQ(r.undefinedSamples, 1);
    EXPECT_TRUE(context.Math.Error);
    EXPECT_NEAR(r.integral, 0.0, 1e-12);  // odd function, symmetric samples
    const IntegralResult none = IntegrateSimpson(context, "sqrt(-1-x^2)", 0, 1, 10);
    // 10 intervals give 11 samples, all undefined, so all count as zero and the integral is
    // exactly 0.
    EXPECT_EQ(none.undefinedSamples, 11);
    EXPECT_EQ(none.integral, 0.0);
}

TEST(IntegrateSimpsonTest, BadBoundsAndCancelling)
{
    EvaluatorContext context;
    EXPECT_FALSE(IntegrateSimpson(context, "x", NAN, 1, 10).valid);
    EXPECT_FALSE(IntegrateSimpson(context, "x", 0, INFINITY, 10).valid);
    EXPECT_FALSE(IntegrateSimpson(context, "x", -1e308, 1e308, 10).valid);  // the step overflows
    const IntegralResult wide = IntegrateSimpson(context, "1", -5e11, 5e11, 1000);
    // Each 1 on a 1e12 wide interval must still sum to within 1e-3.
    EXPECT_NEAR(wide.integral, 1e12, 1e-3);
    int calls = 0;
    // The callback returns true on its first call and false on its second, which stops the
    // integration with cancelled set.
    const IntegralResult stopped = IntegrateSimpson(context, "x", 0, 1, 1'000'000, [&](double) { return ++calls < 2; });
    EXPECT_TRUE(stopped.cancelled);
}

} // namespace
} // namespace kurvex
