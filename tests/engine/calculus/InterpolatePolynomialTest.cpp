// The polynomial through data points, as the data plotter and the editors use it.

#include "engine/calculus/InterpolatePolynomial.h"
#include "engine/formula/EvaluatorContext.h"
#include "engine/formula/Translate.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>

namespace kurvex {
namespace {

TEST(InterpolatePolynomial, Texts)
{
    struct Case { const char* data; const char* variable; const char* expected; };
    const Case cases[] = {
        {"1_2_2_3_", "x", "1*x+1"},
        {"0_1_1_2_", "x", "1*x+1"},            // a zero first node needs the row exchange
        {"5_7_", "x", "7"},
        {"-1_1_0_0_1_1_", "x", "1*x^2+0*x+0"},
        {"2_1_3_2_", "y", "1*y+1"},             // nodes are the second numbers
        {"0_0_1_-1_", "x", "-1*x+0"},
        {"1_1_1_2_1_3_", "x", "Error"},          // equal nodes
        {"", "x", "Error"},
        {"7_", "x", "Error"},                    // no whole pair
        {"1_2_2_3_9_", "x", "1*x+1"},            // an odd last number is ignored
        {"1_a_2_3_", "x", "Error"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(InterpolatePolynomial(c.data, c.variable), c.expected) << c.data;
}

TEST(InterpolatePolynomial, AtMostTenPoints)
{
    std::string ten, eleven;
    for (int i = 1; i <= 11; ++i) {
        const std::string pair = std::to_string(i) + "_" + std::to_string(i % 3) + "_";
        if (i <= 10)
            ten += pair;
        eleven += pair;
    }
    EXPECT_NE(InterpolatePolynomial(ten, "x"), "Error");
    EXPECT_EQ(InterpolatePolynomial(eleven, "x"), "Error");
}

TEST(InterpolatePolynomial, ResultPassesThroughTheNodes)
{
    const std::string data = "-2_5_0_1_1_-1_3_4_";
    const std::string formula = InterpolatePolynomial(data, "x");
    ASSERT_NE(formula, "Error");
    EvaluatorContext context;
    context.LoadEvaluator(TranslateFormula(formula, false), 0);
    const double nodes[][2] = {{-2, 5}, {0, 1}, {1, -1}, {3, 4}};
    for (const auto& n : nodes) {
        context.Math.Error = false;
        EXPECT_NEAR(context.EvaluateSlot(n[0], 0, 0, 0), n[1], 1e-5) << formula;
    }
}

} // namespace
} // namespace kurvex
