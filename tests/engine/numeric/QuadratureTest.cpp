// The adaptive Gauss–Kronrod and tanh-sinh rules, the Simpson sums over an
// integrand and the checked integral, against integrals worked by hand.

#include "engine/numeric/CheckedIntegral.h"
#include "engine/numeric/Quadrature.h"

#include "engine/formula/Translate.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <numbers>

namespace kurvex {
namespace {

const double Pi = std::numbers::pi;

// A plain C++ function as an integrand (NaN where undefined).
BlockIntegrand Of(std::function<double(double)> g)
{
    return [g](const double* x, double* out, int n) {
        for (int i = 0; i < n; ++i)
            out[i] = g(x[i]);
    };
}

// A formula as an integrand, through the evaluator like the windows use it.
struct Formula {
    EvaluatorContext context;
    BlockIntegrand f;
    explicit Formula(const char* text, int slot = 0)
    {
        context.LoadEvaluator(TranslateFormula(text, false, context.parameters), slot);
        f = SlotIntegrand(context, slot);
    }
};

// The Kronrod rule integrates polynomials of degree up to 22 exactly and the
// Gauss rule inside it those up to 13: a check of every node and weight.
TEST(QuadratureTest, KronrodAndGaussRulesAreExactForTheirDegrees)
{
    for (int k = 0; k <= 23; ++k) {
        SCOPED_TRACE(k);
        const QuadratureResult r = GaussKronrod15(Of([k](double x) { return std::pow(x, k); }), 0.0, 1.0);
        const double exact = 1.0 / (k + 1);
        if (k <= 22) {
            EXPECT_NEAR(r.integral, exact, 2e-16) << "Kronrod";
        }
        // The Gauss value shows through the error estimate: tiny up to degree
        // 13, then visibly not.
        if (k <= 13) {
            EXPECT_LT(r.error, 1e-13);
        }
        if (k >= 16 && k <= 22) {
            EXPECT_GT(r.error, 1e-12);
        }
    }
    EXPECT_EQ(GaussKronrod15(Of([](double x) { return x; }), -1, 1).evaluations, 15);
}

// Integrals worked by hand; each rule must reach 1e-11 and say it did.
TEST(QuadratureTest, AdaptiveRuleReachesTheToleranceOnHardIntegrands)
{
    struct Case {
        const char* name;
        std::function<double(double)> g;
        double a, b;
        double integral;
        double absolute;
    };
    const Case cases[] = {
        {"sqrt(x) on [0, 1]", [](double x) { return std::sqrt(x); }, 0, 1, 2.0 / 3, 2.0 / 3},
        {"sin(x) on [0, 2pi]", [](double x) { return std::sin(x); }, 0, 2 * Pi, 0, 4},
        // A spike: 1/(1e-4 + x^2) on [-1, 1] is 2·atan(100)/0.01.
        {"spike", [](double x) { return 1.0 / (1e-4 + x * x); }, -1, 1, 200 * std::atan(100.0), 200 * std::atan(100.0)},
        // Oscillating: ∫ cos(100x) over [0, 1] is sin(100)/100.
        {"cos(100x)", [](double x) { return std::cos(100 * x); }, 0, 1, std::sin(100.0) / 100, std::nan("")},
        // |x| has a corner: 1/2 + 2 = 2.5 on [-1, 2].
        {"|x| on [-1, 2]", [](double x) { return std::fabs(x); }, -1, 2, 2.5, 2.5},
        // x^3 - x on [-2, 2]: signed 0, |.| 1/4 + 1/4 + 9/4 + 9/4 = 5.
        {"x^3-x", [](double x) { return x * x * x - x; }, -2, 2, 0, 5},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const QuadratureResult r = IntegrateGaussKronrod(Of(c.g), c.a, c.b);
        EXPECT_TRUE(r.converged);
        EXPECT_NEAR(r.integral, c.integral, 1e-11 * std::max(1.0, std::fabs(c.integral)));
        if (!std::isnan(c.absolute)) {
            EXPECT_NEAR(r.absolute, c.absolute, 1e-11 * std::max(1.0, c.absolute));
        }
        EXPECT_LE(std::fabs(r.integral - c.integral), std::max(r.error, 1e-15) * 10);
        EXPECT_NEAR(r.Positive() - r.Negative(), r.integral, 1e-13);
    }
}

// Integrable singularities at an end: tanh-sinh alone, and the adaptive rule
// using it on the piece next to the singular end.
TEST(QuadratureTest, TanhSinhTakesSingularEnds)
{
    struct Case {
        const char* name;
        std::function<double(double)> g;
        double a, b;
        double exact;
        double accuracy;
    };
    const Case cases[] = {
        {"1/sqrt(x) on [0, 1]", [](double x) { return 1 / std::sqrt(x); }, 0, 1, 2, 1e-12},
        {"ln(x) on [0, 1]", [](double x) { return std::log(x); }, 0, 1, -1, 1e-12},
        {"1/sqrt(1-x^2) on [-1, 1]", [](double x) { return 1 / std::sqrt(1 - x * x); }, -1, 1, Pi, 1e-7},
        {"x^(-1/3) on [0, 8]", [](double x) { return std::cbrt(1 / x); }, 0, 8, 6, 1e-11},
        {"smooth exp(x)", [](double x) { return std::exp(x); }, 0, 1, std::exp(1.0) - 1, 1e-13},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const QuadratureResult t = IntegrateTanhSinh(Of(c.g), c.a, c.b);
        EXPECT_NEAR(t.integral, c.exact, c.accuracy);
        EXPECT_EQ(t.undefinedSamples, 0);
        QuadratureOptions o;
        o.singularAtA = o.singularAtB = true;
        const QuadratureResult g = IntegrateGaussKronrod(Of(c.g), c.a, c.b, o);
        EXPECT_NEAR(g.integral, c.exact, c.accuracy);
    }
    // An end that is singular where a double cannot come close to it (1/sqrt(1-x)
    // at 1) costs digits, and the rule says how many.
    const QuadratureResult near1 = IntegrateTanhSinh(Of([](double x) { return 1 / std::sqrt(1 - x); }), 0, 1);
    EXPECT_NEAR(near1.integral, 2, 1e-7);
}

TEST(QuadratureTest, RemovableHolesTakeTheirLimitAndPolesStayUndefined)
{
    const BlockIntegrand f = WithRemovableHolesFilled(Of([](double x) { return std::sin(x) / x; }));
    double xs[3] = {0.0, 1.0, -2.0};
    double vs[3];
    f(xs, vs, 3);
    EXPECT_NEAR(vs[0], 1.0, 1e-12);
    EXPECT_DOUBLE_EQ(vs[1], std::sin(1.0));
    const BlockIntegrand pole = WithRemovableHolesFilled(Of([](double x) { return x == 0 ? NAN : 1 / x; }));
    double zero = 0.0, out = 0.0;
    pole(&zero, &out, 1);
    EXPECT_TRUE(std::isnan(out));
    const BlockIntegrand jump = WithRemovableHolesFilled(Of([](double x) { return x == 0 ? NAN : (x > 0 ? 1.0 : -1.0); }));
    jump(&zero, &out, 1);
    EXPECT_TRUE(std::isnan(out));
    Formula hole("(x^2-1)/(x-1)");
    const BlockIntegrand filled = WithRemovableHolesFilled(hole.f);
    double one = 1.0;
    filled(&one, &out, 1);
    EXPECT_NEAR(out, 2.0, 1e-8);
}

TEST(QuadratureTest, SimpsonSumsOverAnIntegrand)
{
    const SimpsonSums s = SimpsonRule(Of([](double x) { return std::exp(x); }), 0, 1, 1000);
    EXPECT_EQ(s.n, 1000);
    EXPECT_NEAR(s.integral, std::exp(1.0) - 1, 1e-13);
    // sqrt(x): the fixed grid is poor at the root's end, 5e-7 off at n = 1000.
    const SimpsonSums r = SimpsonRule(Of([](double x) { return std::sqrt(x); }), 0, 1, 1000);
    EXPECT_GT(std::fabs(r.integral - 2.0 / 3), 1e-7);
    const SimpsonSums odd = SimpsonRule(Of([](double x) { return x < 0.5 ? -x : NAN; }), 0, 1, 7);
    EXPECT_EQ(odd.n, 8);
    EXPECT_EQ(odd.undefinedSamples, 5);  // 0.5, 0.625, 0.75, 0.875, 1
    EXPECT_NEAR(odd.absolute, -odd.integral, 1e-15);
}

TEST(QuadratureTest, EndsAreClassifiedByTheGrowthOfTheMagnitude)
{
    struct Case {
        const char* name;
        std::function<double(double)> g;
        double end;
        int side;
        EndBehaviour expected;
    };
    const Case cases[] = {
        {"1/x right of 0", [](double x) { return 1 / x; }, 0, +1, EndBehaviour::NotIntegrable},
        {"1/x^2 left of 0", [](double x) { return 1 / (x * x); }, 0, -1, EndBehaviour::NotIntegrable},
        {"tan left of pi/2", [](double x) { return std::tan(x); }, Pi / 2, -1, EndBehaviour::NotIntegrable},
        {"1/sqrt(x)", [](double x) { return 1 / std::sqrt(x); }, 0, +1, EndBehaviour::Integrable},
        {"ln(x)", [](double x) { return std::log(x); }, 0, +1, EndBehaviour::Integrable},
        {"sqrt(x)", [](double x) { return std::sqrt(x); }, 0, +1, EndBehaviour::Bounded},
        {"x^2", [](double x) { return x * x; }, 1, -1, EndBehaviour::Bounded},
        {"sqrt(x) left of 0", [](double x) { return std::sqrt(x); }, 0, -1, EndBehaviour::Undefined},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(ClassifyEnd(Of(c.g), c.end, c.side, 1.0), c.expected);
    }
}

} // namespace
} // namespace kurvex
