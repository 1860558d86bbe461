// Derivatives as a textbook writes them: the forms of the school function
// families, the corners and jumps where no derivative exists, higher orders,
// and a property test of the simplified derivative against the plain one.

#include "engine/calculus/Differentiate.h"
#include "engine/formula/EvaluatorContext.h"
#include "engine/formula/FormulaCheck.h"
#include "engine/formula/Translate.h"
#include "engine/numeric/NumericToolkit.h"
#include "tests/engine/calculus/FormulaGenerator.h"

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>
#include <string>
#include <vector>

using namespace kurvex;
using kurvex::test::FormulaGenerator;

namespace {

bool Valid(const std::string& formula)
{
    std::string checked = TranslateFormula(formula, false);
    return CheckFormula(checked, true, false, false);
}

struct Value {
    bool defined = false;
    double v = 0;
};

// A formula loaded into one slot of its own context.
class Loaded {
public:
    explicit Loaded(const std::string& formula) { m_context.LoadEvaluator(TranslateFormula(formula, false), 0); }

    Value At(double x)
    {
        m_context.Math.Error = false;
        const double v = m_context.EvaluateSlot(x, 0, 0, 0);
        return {!m_context.Math.Error && std::isfinite(v), v};
    }

private:
    EvaluatorContext m_context;
};

bool Close(double a, double b)
{
    return std::fabs(a - b) <= 1e-9 * std::max({1.0, std::fabs(a), std::fabs(b)});
}

} // namespace

// The function families of a grade 12 study, at orders 1 and 2: one fraction
// over the power of the original denominator with an expanded numerator,
// common factors such as e^x in front, roots as roots.
TEST(TextbookDerivative, GradeTwelveFamilies)
{
    struct Row {
        const char* f;
        const char* first;
        const char* second;
    };
    const Row rows[] = {
        // Polynomials up to degree 4.
        {"x^2-4x+3", "2*x-4", "2"},
        {"x^3-3x^2+2", "3*x^2-6*x", "6*x-6"},
        {"-x^3+3x-1", "3-3*x^2", "-6*x"},
        {"2x^3+3x^2-12x+1", "6*x^2+6*x-12", "12*x+6"},
        {"x^4-2x^2+3", "4*x^3-4*x", "12*x^2-4"},
        {"x^4/4-x^2+1", "x^3-2*x", "3*x^2-2"},
        {"-x^4/4+x^2", "2*x-x^3", "2-3*x^2"},
        {"(x-1)^2*(x+2)", "3*(x-1)*(x+1)", "6*x"},
        // (ax+b)/(cx+d).
        {"(2x+1)/(x-1)", "-3/(x-1)^2", "6/(x-1)^3"},
        {"(x+2)/(x+1)", "-1/(x+1)^2", "2/(x+1)^3"},
        {"(3-x)/(2x+1)", "-7/(2*x+1)^2", "28/(2*x+1)^3"},
        {"(x-1)/(2x+4)", "3/(2*(x+2)^2)", "-3/(x+2)^3"},
        // (ax^2+bx+c)/(dx+e).
        {"(x^2+x+1)/(x+1)", "(x^2+2*x)/(x+1)^2", "2/(x+1)^3"},
        {"(x^2-3x+3)/(x-2)", "(x^2-4*x+3)/(x-2)^2", "2/(x-2)^3"},
        {"(x^2+2x-3)/(x+2)", "(x^2+4*x+7)/(x+2)^2", "-6/(x+2)^3"},
        {"(2x^2-x+1)/(1-x)", "(4*x-2*x^2)/(x-1)^2", "-4/(x-1)^3"},
        {"x+1+1/(x-1)", "(x^2-2*x)/(x-1)^2", "2/(x-1)^3"},
        {"x^3/(x^2-1)", "(x^4-3*x^2)/(x^2-1)^2", "(2*x^3+6*x)/(x^2-1)^3"},
        // Products with e^x and ln x.
        {"x*e^x", "(x+1)*e^x", "(x+2)*e^x"},
        {"x*e^(-x)", "(1-x)*e^(-x)", "(x-2)*e^(-x)"},
        {"(x^2-2x)*e^x", "(x^2-2)*e^x", "(x^2+2*x-2)*e^x"},
        {"x^2*e^(-x)", "(2*x-x^2)*e^(-x)", "(x^2-4*x+2)*e^(-x)"},
        {"e^(2x)-4e^x", "2*e^(2*x)-4*e^x", "4*e^(2*x)-4*e^x"},
        {"x*ln(x)", "ln(x)+1", "1/x"},
        {"x^2*ln(x)", "2*x*ln(x)+x", "2*ln(x)+3"},
        {"ln(x)/x", "(1-ln(x))/x^2", "(2*ln(x)-3)/x^3"},
        {"x-ln(x)", "(x-1)/x", "1/x^2"},
        {"ln(x^2+1)", "2*x/(x^2+1)", "(2-2*x^2)/(x^2+1)^2"},
        // Square roots of quadratics.
        {"sqrt(x^2+1)", "x/sqrt(x^2+1)", "1/((x^2+1)*sqrt(x^2+1))"},
        {"sqrt(4-x^2)", "-x/sqrt(4-x^2)", "-4/((4-x^2)*sqrt(4-x^2))"},
        {"sqrt(x^2-2x+3)", "(x-1)/sqrt(x^2-2*x+3)", "2/((x^2-2*x+3)*sqrt(x^2-2*x+3))"},
        {"x+sqrt(4-x^2)", "1-x/sqrt(4-x^2)", "-4/((4-x^2)*sqrt(4-x^2))"},
        {"x*sqrt(1-x^2)", "(1-2*x^2)/sqrt(1-x^2)", "(2*x^3-3*x)/((1-x^2)*sqrt(1-x^2))"},
        // Trigonometric.
        {"sin(x)*cos(x)", "cos(x)^2-sin(x)^2", "-4*sin(x)*cos(x)"},
        {"tan(x)", "1/cos(x)^2", "2*sin(x)/cos(x)^3"},
        {"x+2*cos(x)", "1-2*sin(x)", "-2*cos(x)"},
    };
    for (const Row& r : rows) {
        const DerivativeResult first = DifferentiateDetailed(r.f);
        ASSERT_TRUE(first.ok()) << r.f;
        EXPECT_EQ(first.text, r.first) << r.f;
        EXPECT_TRUE(Valid(first.text)) << r.f << " -> " << first.text;
        // The second derivative is the derivative of the first one's text.
        const DerivativeResult second = DifferentiateTimesDetailed(r.f, 2);
        ASSERT_TRUE(second.ok()) << r.f;
        EXPECT_EQ(second.text, r.second) << r.f;
        EXPECT_TRUE(Valid(second.text)) << r.f << " -> " << second.text;
        // Same values as the plain derivatives.
        for (int order : {1, 2}) {
            Loaded simplified(order == 1 ? first.text : second.text);
            Loaded plain(DifferentiateTimesAs(r.f, order, DerivativeForm::Plain).text);
            for (double x : {-1.7, -0.6, 0.3, 0.9, 1.6, 2.4}) {
                const Value a = simplified.At(x), b = plain.At(x);
                EXPECT_EQ(a.defined, b.defined) << r.f << " order " << order << " at " << x;
                if (a.defined && b.defined) {
                    EXPECT_TRUE(Close(a.v, b.v)) << r.f << " order " << order << " at " << x << ": " << a.v << " against " << b.v;
                }
            }
        }
    }
}

// Where |u| has a corner and sgn and int jump there is no derivative: the
// derivative text is undefined exactly there, a number everywhere else.
TEST(TextbookDerivative, UndefinedAtCornersAndJumps)
{
    struct Row {
        const char* f;
        std::vector<double> undefinedAt;
        std::vector<std::pair<double, double>> values; // x, f'(x)
    };
    const Row rows[] = {
        {"|x|", {0}, {{-1, -1}, {1e-9, 1}, {2, 1}}},
        {"|x^2-4|", {-2, 2}, {{0, 0}, {-3, -6}, {1, -2}, {2.5, 5}}},
        {"2x+|x-1|", {1}, {{0, 1}, {2, 3}}},
        {"|x-1|+|x+1|", {-1, 1}, {{0, 0}, {3, 2}, {-3, -2}}},
        {"sgn(x)", {0}, {{-1, 0}, {0.5, 0}}},
        {"int(x)", {-2, 0, 1, 3}, {{0.5, 0}, {-1.25, 0}}},
        {"x*int(x)", {1, 2}, {{1.5, 1}, {2.5, 2}}},
        {"|sin(x)|", {0}, {{1, std::cos(1.0)}, {-1, -std::cos(1.0)}}},
    };
    for (const Row& r : rows) {
        const std::string d = Differentiate(r.f);
        ASSERT_TRUE(Valid(d)) << r.f << " -> " << d;
        Loaded derivative(d);
        for (double x : r.undefinedAt)
            EXPECT_FALSE(derivative.At(x).defined) << r.f << " -> " << d << " at " << x;
        for (const auto& [x, expected] : r.values) {
            const Value v = derivative.At(x);
            EXPECT_TRUE(v.defined && Close(v.v, expected)) << r.f << " -> " << d << " at " << x << ": " << v.v;
        }
    }
    // The second derivative of |x| is 0 away from the corner, and undefined at it.
    EXPECT_EQ(DifferentiateTimes("|x|", 2), "0/x");

    // Terms over unrelated denominators stay apart.
    EXPECT_EQ(Differentiate("|x-1|+|x+1|"), "(x-1)/|x-1|+(x+1)/|x+1|");

    // f' = 0 finds the true critical point of |x^2-4| and none of its corners
    // (with sgn(x^2-4)*2*x the corners -2 and 2 were roots too) ...
    EvaluatorContext context;
    const std::string d = Differentiate("|x^2-4|");
    RootList roots = SolveEquation(context, d, -5, 5, "0", false, true);
    ASSERT_EQ(roots.roots.size(), 1u);
    EXPECT_NEAR(roots.roots[0], 0.0, 1e-9);
    // ... and the corners stay candidates for extrema through the sign
    // change of f' around them, which a search that allows poles keeps.
    roots = SolveEquation(context, d, -5, 5, "0", true, false);
    ASSERT_EQ(roots.roots.size(), 3u);
    EXPECT_NEAR(roots.roots[0], -2.0, 1e-9);
    EXPECT_NEAR(roots.roots[1], 0.0, 1e-9);
    EXPECT_NEAR(roots.roots[2], 2.0, 1e-9);
    roots = SolveEquation(context, Differentiate("|x|"), -5, 5, "0", true, false);
    ASSERT_EQ(roots.roots.size(), 1u);
    EXPECT_NEAR(roots.roots[0], 0.0, 1e-9);
    // No sign change, no candidate: x*|x| rises through 0.
    EXPECT_TRUE(SolveEquation(context, Differentiate("x*|x|"), -5, 5, "0", true, false).roots.empty());
    // A pole of f' is still no solution.
    EXPECT_TRUE(SolveEquation(context, "1/x", -5, 5, "0", true, false).roots.empty());
}

// A factor is cancelled only where it cannot be zero: what is undefined
// stays undefined.
TEST(TextbookDerivative, KeepsTheDomain)
{
    struct Row {
        const char* f;
        const char* derivative;
        double undefinedAt;
        double x;
        double value;
    };
    const Row rows[] = {
        {"x^2/x", "x/x", 0, 1.5, 1},
        {"(x^2-1)/(x+1)", "(x+1)/(x+1)", -1, 2, 1},
        {"x/x", "0/x", 0, 3, 0},
        {"ln(x)-ln(x)", "0/x", 0, 2, 0},
        {"sqrt(x)^2", "sqrt(x)/sqrt(x)", 0, 4, 1},
        // x/x cancels in the derivative of x^x, where ln(x) already needs x > 0.
        {"x^x", "x^x*(ln(x)+1)", -0.5, 1, 1},
    };
    for (const Row& r : rows) {
        const std::string d = Differentiate(r.f);
        EXPECT_EQ(d, r.derivative) << r.f;
        Loaded derivative(d);
        EXPECT_FALSE(derivative.At(r.undefinedAt).defined) << r.f << " -> " << d;
        const Value v = derivative.At(r.x);
        EXPECT_TRUE(v.defined && Close(v.v, r.value)) << r.f << " -> " << d << ": " << v.v;
    }
    // A denominator that is never zero goes away: sgn(x^2+1) is constant.
    EXPECT_EQ(Differentiate("sgn(x^2+1)"), "0");
    EXPECT_EQ(Differentiate("sqrt(x^2+1)*sqrt(x^2+1)"), "2*x");
}

// Higher orders simplify after each order: polynomials, exponentials, sines
// and cosines and their products reach order 10 in short texts that keep
// their values, and at order 4 no text of the ten usual formulas is longer
// than twice what a computer algebra system prints before simplifying.
TEST(TextbookDerivative, HigherOrders)
{
    EXPECT_EQ(DifferentiateTimes("(2x+1)/(x-1)", 10), "10886400/(x-1)^11");
    EXPECT_EQ(DifferentiateTimes("x*e^(-x)", 10), "(x-10)*e^(-x)");
    EXPECT_EQ(DifferentiateTimes("3x^5-x^3+2x", 4), "360*x");
    EXPECT_EQ(DifferentiateTimes("x^4-2x^2+3x-1", 10), "0");

    // Closed forms at a few points: (sin(x)*cos(x))^(n) = 2^(n-1)*sin(2x+n*pi/2),
    // (e^(2x)*sin(x))^(n) by the real part of (2+i)^n.
    for (int n : {5, 10}) {
        Loaded product(DifferentiateTimes("sin(x)*cos(x)", n));
        Loaded exponential(DifferentiateTimes("e^(2x)*sin(x)", n));
        const double r = std::pow(std::sqrt(5.0), n);
        const double phase = n * std::atan2(1.0, 2.0);
        for (double x : {-0.7, 0.4, 1.9}) {
            EXPECT_NEAR(product.At(x).v, std::pow(2.0, n - 1) * std::sin(2 * x + n * std::numbers::pi / 2), 1e-6) << n;
            EXPECT_NEAR(exponential.At(x).v, r * std::exp(2 * x) * std::sin(x + phase),
                        1e-9 * r * std::exp(2 * x)) << n;
        }
    }

    const char* ten[] = {"x^4-2x^2+3x-1", "3x^5-x^3+2x", "(2x+1)/(x-1)", "(x^2+x+1)/(x+1)", "x*e^(-x)",
                         "ln(x)/x",       "sin(x)*cos(x)", "sin(2x)*cos(x)", "sqrt(x^2+1)", "x^x"};
    for (const char* f : ten) {
        const DerivativeResult textbook = DifferentiateTimesDetailed(f, 4);
        const DerivativeResult automatic = DifferentiateTimesAs(f, 4, DerivativeForm::Automatic);
        ASSERT_TRUE(textbook.ok() && automatic.ok()) << f;
        EXPECT_LE(textbook.text.size(), 2 * automatic.text.size()) << f << ": " << textbook.text;
    }
    for (const char* f : {"x^4-2x^2+3x-1", "3x^5-x^3+2x", "x*e^(-x)", "sin(x)*cos(x)", "sin(2x)*cos(x)",
                          "e^(x^2)*sin(3x)", "x^3*cos(x)-e^x*sin(2x)"}) {
        const DerivativeResult tenth = DifferentiateTimesDetailed(f, 10);
        EXPECT_TRUE(tenth.ok()) << f;
        EXPECT_TRUE(Valid(tenth.text)) << f;
    }
}

// The callback stops a long order in the middle, not only between orders.
TEST(TextbookDerivative, StopsWithinAnOrder)
{
    const std::string hard = DifferentiateTimes("tan(x)^x", 6);
    ASSERT_FALSE(hard.empty());
    int calls = 0;
    const DerivativeResult stopped = DifferentiateDetailed(hard, {}, [&](int) { return ++calls <= 1; });
    EXPECT_EQ(stopped.status, DerivativeStatus::Cancelled);
    EXPECT_TRUE(stopped.text.empty());
    EXPECT_GT(calls, 1);
}

// For generated formulas of every function of the vocabulary, the simplified
// first and second derivatives pass the check, are undefined wherever the
// plain derivative is, and agree with it in value everywhere else. (The
// comparison with numeric derivatives is Differentiate.AgreesWithNumericDerivative.)
TEST(TextbookDerivative, AgreesWithPlainDerivative)
{
    FormulaGenerator generator(7);
    // Whole and half numbers are where corners, jumps and domain edges of
    // the generated formulas lie.
    const double points[] = {-3, -2, -1.5, -1, -0.5, -0.3, 0, 0.25, 0.5, 1, 1.3, 2, 2.5, 3, 0.7071, -2.2};
    int formulas = 0, compared = 0, undefined = 0, overflows = 0;
    for (int n = 0; n < 250; ++n) {
        std::string f = generator.Sum(2);
        if (!Valid(f) || f.size() > 250)
            continue;
        ++formulas;
        for (int order = 1; order <= 2; ++order) {
            const DerivativeResult textbook = DifferentiateDetailed(f);
            const DerivativeResult plain = DifferentiateAs(f, DerivativeForm::Plain);
            if (textbook.status == DerivativeStatus::TooComplex || plain.status == DerivativeStatus::TooComplex)
                break;
            ASSERT_TRUE(textbook.ok()) << f;
            ASSERT_TRUE(plain.ok()) << f;
            ASSERT_TRUE(Valid(textbook.text)) << f << " -> " << textbook.text;
            Loaded a(textbook.text), b(plain.text);
            for (double x : points) {
                const Value s = a.At(x), p = b.At(x);
                // Never undefined where the plain derivative has a value.
                ASSERT_TRUE(s.defined || !p.defined)
                    << f << " at " << x << "\n  " << textbook.text << "\n  " << plain.text;
                if (s.defined != p.defined) {
                    // Written differently, a term can overflow in the plain
                    // form and not in the simplified one (1/(e^u)^2 against
                    // e^(-2*u), where e^u is past the range of doubles and
                    // e^(-2*u) is 0); counted, and only a few are allowed.
                    ++overflows;
                    continue;
                }
                if (!s.defined) {
                    ++undefined;
                    continue;
                }
                ++compared;
                if (std::fabs(p.v) < 1e8) {
                    ASSERT_LE(std::fabs(s.v - p.v), 1e-6 * (1 + std::fabs(p.v)))
                        << f << " at " << x << "\n  " << textbook.text << "\n  " << plain.text;
                }
            }
            f = textbook.text;
        }
    }
    EXPECT_GE(formulas, 200);
    EXPECT_GE(compared, 2000);
    EXPECT_GE(undefined, 200); // the domain part really ran
    EXPECT_LE(overflows, compared / 200);
}
