#include "engine/calculus/Differentiate.h"
#include "engine/formula/EvaluatorContext.h"
#include "engine/formula/FormulaCheck.h"
#include "engine/formula/Translate.h"

#include <gtest/gtest.h>

#include <cmath>
#include <random>
#include <string>

using namespace kurvex;

namespace {

struct Case {
    const char* formula;
    const char* derivative;
};

bool Valid(const std::string& formula)
{
    std::string checked = TranslateFormula(formula, false);
    return CheckFormula(checked, true, false, false);
}

} // namespace

TEST(Differentiate, RuleTexts)
{
    const Case cases[] = {
        {"x", "1"},
        {"5", "0"},
        {"pi", "0"},
        {"x^2", "2*x"},
        {"x^3-2x", "3*x^2-2"},
        {"sin(2x)", "cos(2*x)*2"},
        {"x*sin(x)", "x*cos(x)+sin(x)"},
        {"1/x", "(-1)/x^2"},
        {"ln(x)", "1/x"},
        {"sqrt(x)", "0.5*(x)^(-0.5)"},
        {"|x|", "sgn(x)"},
        {"e^x", "e^x*(ln(e))"},
        {"2^x", "2^x*(ln(2))"},
        {"x^x", "x^x*(ln(x)+x/x)"},
        {"x^2-3+x-5", "2*x+1"},
        {"exp(3*x)", "exp(3*x)*3"},
        {"X^2", "2*x"},
        {"lg(x)", "1/(x*ln(10))"},
        {"log(x)", "1/(x*ln(10))"},
        {"tan(x)", "sec(x)^2"},
        {"atan(x^2)", "1/(1+(x^2)^2)*(2*x)"},
        {"x^0.5", "0.5*x^(-0.5)"},
        {"x^(-2)", "(-2)*x^(-3)"},
        {"int(x)+sgn(x)", "0"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(Differentiate(c.formula), c.derivative) << c.formula;
}

TEST(Differentiate, TimesAndParameters)
{
    EXPECT_EQ(DifferentiateTimes("x^3", 2), "3*2*x");
    EXPECT_EQ(DifferentiateTimes("x^3+sin(x)", 0), "x^3+sin(x)");
    EXPECT_EQ(Differentiate("a*x^2", {{"a", 2}}), "(2)*2*x");
    // A polynomial reaches 0 and the remaining orders are 0 at once.
    DerivativeResult high = DifferentiateTimesDetailed("x^3-4x", 255);
    EXPECT_TRUE(high.ok());
    EXPECT_EQ(high.text, "0");
    EXPECT_EQ(high.ordersDone, 255);
    EXPECT_EQ(DifferentiateTimesDetailed("x", -1).status, DerivativeStatus::BadOrder);
    EXPECT_EQ(DifferentiateTimesDetailed("x", 256).status, DerivativeStatus::BadOrder);
}

// Faults of the plain rules, mended: each result must also pass the check.
TEST(Differentiate, MendedFaults)
{
    const Case cases[] = {
        // A subtracted term does not flip the signs after it.
        {"x^2-2x+3x", "2*x+1"},
        {"1-x*x+x", "-(x+x)+1"},
        {"x-2x^2+x^3", "1-2*2*x+3*x^2"},
        // The derivative of a power's base is bracketed: no "*-".
        {"cos(x)^2", "2*cos(x)*(-sin(x))"},
        {"cot(x)^3", "3*cot(x)^2*(-csc(x)^2)"},
        {"cos(x)^x", "cos(x)^x*(ln(cos(x))+x*(-sin(x))/cos(x))"},
        // A natural logarithm copied from the input stays natural.
        {"x*ln(x)", "x*1/x+ln(x)"},
        // Numbers written into results never take exponent form.
        {"0.00001*x^2", "0.00001*2*x"},
        {"x^0.00001", "0.00001*x^(-0.99999)"},
    };
    for (const Case& c : cases) {
        const std::string d = Differentiate(c.formula);
        EXPECT_EQ(d, c.derivative) << c.formula;
        EXPECT_TRUE(Valid(d)) << c.formula << " -> " << d;
    }
    for (const char* base : {"cos", "cot", "csc", "acos", "acot", "acsc", "sech", "csch", "coth", "asech", "acsch"}) {
        const std::string d = Differentiate(std::string(base) + "(x)^2");
        EXPECT_EQ(d.find("*-"), std::string::npos) << d;
        EXPECT_TRUE(Valid(d)) << d;
    }
    // The second derivative of x*ln(x) is 1/x, not one using lg.
    EvaluatorContext context;
    context.LoadEvaluator(TranslateFormula(DifferentiateTimes("x*ln(x)", 2), false), 1);
    EXPECT_NEAR(context.EvaluateSlot(4, 0, 0, 1), 0.25, 1e-12);
}

TEST(Differentiate, Helpers)
{
    EXPECT_TRUE(HasTopLevel("x+(y)", '+'));
    EXPECT_FALSE(HasTopLevel("(x+1)*2", '+'));
    EXPECT_TRUE(HasTopLevel("-x", '-'));

    const Case operands[] = {
        {"x", "x"}, {"2.5", "2.5"}, {" 3 ", " 3 "}, {"-2", "(-2)"}, {"(x+1)", "(x+1)"},
        {"sinh(x+1)", "sinh(x+1)"}, {"(x)+(1)", "((x)+(1))"}, {"2*x", "(2*x)"}, {"-sin(x)", "(-sin(x))"},
    };
    for (const Case& c : operands)
        EXPECT_EQ(WrapOperand(c.formula), c.derivative) << c.formula;
    EXPECT_EQ(WrapSum("2*x"), "2*x");
    EXPECT_EQ(WrapSum("x+1"), "(x+1)");
    EXPECT_EQ(WrapSum("-x"), "(-x)");
    EXPECT_EQ(WrapSum("(x+1)"), "(x+1)");

    EXPECT_EQ(DropUnitFactor("1*x"), "x");
    EXPECT_EQ(DropUnitFactor("x*1"), "x");
    EXPECT_EQ(DropUnitFactor("*1"), "");
    EXPECT_EQ(DropUnitFactor("1*1"), "1");
    EXPECT_EQ(DropUnitFactor("2*x*1"), "2*x");
    EXPECT_EQ(DropUnitFactor("(1*x)*2"), "(1*x)*2");
    EXPECT_EQ(DropFirstPower("^1"), "");
    EXPECT_EQ(DropFirstPower("^ 1"), "");
    EXPECT_EQ(DropFirstPower("^2"), "^2");

    // The core works on translated text, where "log(" is natural.
    EXPECT_EQ(DifferentiateExpression("log(x)", false), "1/x");
    EXPECT_EQ(DifferentiateExpression("((x))", false), "(1)");
}

// Growth, depth and cancellation end with a status, never a crash or a hang.
TEST(Differentiate, Bounds)
{
    DerivativeResult big = DifferentiateTimesDetailed("x/(x+1)", 12);
    EXPECT_EQ(big.status, DerivativeStatus::TooComplex);
    EXPECT_TRUE(big.text.empty());
    EXPECT_GE(big.ordersDone, 4);
    EXPECT_LT(big.ordersDone, 12);

    std::string deep = "x";
    for (int k = 0; k < 5000; ++k)
        deep = "sin(" + deep + ")";
    DerivativeStatus status = DerivativeStatus::Ok;
    EXPECT_EQ(Differentiate(deep, {}, &status), "");
    EXPECT_EQ(status, DerivativeStatus::TooComplex);

    // A long flat sum is walked, not recursed into.
    std::string sum = "x^2";
    for (int k = 0; k < 4000; ++k)
        sum += "+x^2";
    const DerivativeResult flat = DifferentiateDetailed(sum);
    ASSERT_TRUE(flat.ok());
    EXPECT_EQ(flat.text.size(), 4001u * 4 - 1);
    EXPECT_TRUE(Valid(flat.text));

    int asked = 0;
    const DerivativeResult stopped = DifferentiateTimesDetailed("x^2*sin(x)", 5, {}, [&](int order) {
        ++asked;
        return order < 3;
    });
    EXPECT_EQ(stopped.status, DerivativeStatus::Cancelled);
    EXPECT_EQ(stopped.ordersDone, 2);
    EXPECT_GE(asked, 3);

    EXPECT_EQ(Differentiate("sinx", {}, &status), "");
    EXPECT_EQ(status, DerivativeStatus::Unrecognized);
}

namespace {

// Random formulas in school notation: sums of products of powers, calls and
// bracketed sums, written with implied products and minus signs as users do.
class FormulaGenerator {
public:
    explicit FormulaGenerator(unsigned seed) : m_rng(seed) {}

    std::string Sum(int depth)
    {
        std::string text = (Pick(4) == 0 ? "-" : "") + Product(depth);
        const int terms = Pick(3);
        for (int k = 0; k < terms; ++k)
            text += (Pick(2) == 0 ? "+" : "-") + Product(depth);
        return text;
    }

private:
    std::string Product(int depth)
    {
        std::string text = Factor(depth);
        const int factors = Pick(3);
        for (int k = 0; k < factors; ++k)
            text += (Pick(3) == 0 ? "/" : "*") + Factor(depth);
        return text;
    }

    std::string Factor(int depth)
    {
        static const char* const Functions[] = {
            "sin", "cos", "tan", "sec", "csc", "cot", "asin", "acos", "atan", "acsc", "asec", "acot",
            "sinh", "cosh", "tanh", "sech", "csch", "coth", "asinh", "acosh", "atanh", "acsch", "asech", "acoth",
            "log", "lg", "ln", "abs", "sgn", "int", "sqrt", "exp"};
        const int kind = depth <= 0 ? Pick(3) : Pick(9);
        switch (kind) {
        case 0: return "x";
        case 1: return std::to_string(1 + Pick(5));
        case 2: return Pick(2) == 0 ? "pi" : "0.5";
        case 3:
        case 4: return std::string(Functions[Pick(32)]) + "(" + Sum(depth - 1) + ")";
        case 5: return "(" + Sum(depth - 1) + ")";
        case 6: return Factor(depth - 1) + "^" + std::to_string(2 + Pick(2));
        case 7: return "(" + Sum(depth - 1) + ")^(" + (Pick(2) == 0 ? "-1" : "0.5") + ")";
        default: return (Pick(2) == 0 ? "e" : "2") + std::string("^(") + Sum(depth - 1) + ")";
        }
    }

    int Pick(int n) { return std::uniform_int_distribution<int>(0, n - 1)(m_rng); }

    std::mt19937 m_rng;
};

// The function in slot 0, and a derivative text compared with a central
// difference of it at a point. False when the point is unsuitable (the
// function fails near it, is not smooth there or is too large).
struct NumericSample {
    bool usable = false;
    double numeric = 0;
};

NumericSample NumericAt(EvaluatorContext& context, double x)
{
    const double h = 1e-4 * std::max(1.0, std::fabs(x));
    double f[5];
    context.Math.Error = false;
    for (int k = -2; k <= 2; ++k)
        f[k + 2] = context.EvaluateSlot(x + k * h, 0, 0, 0);
    NumericSample sample;
    if (context.Math.Error)
        return sample;
    for (double v : f)
        if (!std::isfinite(v) || std::fabs(v) > 1e6)
            return sample;
    const double wide = (f[4] - f[0]) / (4 * h);
    const double narrow = (f[3] - f[1]) / (2 * h);
    // Richardson extrapolation of the two central differences.
    sample.numeric = (4 * narrow - wide) / 3;
    sample.usable = std::fabs(narrow - wide) <= 1e-3 * (1 + std::fabs(narrow));
    return sample;
}

// Compares a derivative text with the numeric derivative of a formula;
// returns the number of points compared.
int CompareDerivative(const std::string& formula, const std::string& derivative, std::string& failure,
                      int& overflows)
{
    EvaluatorContext context;
    context.LoadEvaluator(TranslateFormula(formula, false), 0);
    context.LoadEvaluator(TranslateFormula(derivative, false), 1);
    int compared = 0;
    for (double x : {-2.7, -1.3, -0.55, 0.35, 0.8, 1.45, 2.2, 3.1}) {
        const NumericSample sample = NumericAt(context, x);
        if (!sample.usable)
            continue;
        context.Math.Error = false;
        const double symbolic = context.EvaluateSlot(x, 0, 0, 1);
        if (context.Math.Error) {
            // The rule texts can overflow where the function does not: for a
            // huge u, tanh(u) is flat but 1/cosh(u)^2 overflows. Counted, and
            // the caller allows only a few such points.
            ++overflows;
            continue;
        }
        if (std::fabs(symbolic - sample.numeric) > 1e-4 * (1 + std::fabs(sample.numeric))) {
            failure = "at x = " + std::to_string(x) + ": " + std::to_string(symbolic) + " against "
                      + std::to_string(sample.numeric);
            return -1;
        }
        ++compared;
    }
    return compared;
}

} // namespace

// For a few hundred generated formulas, the first and second derivatives
// pass the check and agree with numeric derivatives wherever the function is
// smooth.
TEST(Differentiate, AgreesWithNumericDerivative)
{
    FormulaGenerator generator(20240611);
    int formulas = 0, points = 0, overflows = 0;
    for (int n = 0; n < 300; ++n) {
        const std::string f = generator.Sum(2);
        if (!Valid(f) || f.size() > 300)
            continue;
        ++formulas;
        const DerivativeResult first = DifferentiateDetailed(f);
        ASSERT_TRUE(first.ok()) << f;
        ASSERT_TRUE(Valid(first.text)) << f << " -> " << first.text;
        std::string failure;
        const int compared = CompareDerivative(f, first.text, failure, overflows);
        ASSERT_GE(compared, 0) << f << " -> " << first.text << ": " << failure;
        points += compared;

        const DerivativeResult second = DifferentiateDetailed(first.text);
        if (second.status == DerivativeStatus::TooComplex)
            continue;
        ASSERT_TRUE(second.ok()) << first.text;
        ASSERT_TRUE(Valid(second.text)) << first.text << " -> " << second.text;
        const int compared2 = CompareDerivative(first.text, second.text, failure, overflows);
        ASSERT_GE(compared2, 0) << first.text << " -> " << second.text << ": " << failure;
        points += compared2;
    }
    EXPECT_GE(formulas, 250);
    EXPECT_GE(points, 1000); // the comparison really ran
    EXPECT_LE(overflows, points / 50);
}
