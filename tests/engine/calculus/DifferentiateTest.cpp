#include "engine/calculus/Differentiate.h"
#include "engine/formula/EvaluatorContext.h"
#include "engine/formula/FormulaCheck.h"
#include "engine/formula/Translate.h"
#include "tests/engine/calculus/FormulaGenerator.h"

#include <gtest/gtest.h>

#include <cmath>
#include <random>
#include <string>

using namespace kurvex;
using kurvex::test::FormulaGenerator;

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

// The edge cases of the rule table: the earlier textual method keeps its
// texts, the tree-based method writes the same derivatives as a textbook.
TEST(Differentiate, RuleTexts)
{
    struct Row {
        const char* formula;
        const char* textual;
        const char* textbook;
    };
    const Row rows[] = {
        {"x", "1", "1"},
        {"5", "0", "0"},
        {"pi", "0", "0"},
        {"x^2", "2*x", "2*x"},
        {"x^3-2x", "3*x^2-2", "3*x^2-2"},
        {"sin(2x)", "cos(2*x)*2", "2*cos(2*x)"},
        {"x*sin(x)", "x*cos(x)+sin(x)", "x*cos(x)+sin(x)"},
        {"1/x", "(-1)/x^2", "-1/x^2"},
        {"ln(x)", "1/x", "1/x"},
        {"sqrt(x)", "0.5*(x)^(-0.5)", "1/(2*sqrt(x))"},
        {"|x|", "sgn(x)", "x/|x|"},
        {"e^x", "e^x*(ln(e))", "e^x"},
        {"2^x", "2^x*(ln(2))", "2^x*ln(2)"},
        {"x^x", "x^x*(ln(x)+x/x)", "x^x*(ln(x)+1)"},
        {"x^2-3+x-5", "2*x+1", "2*x+1"},
        {"exp(3*x)", "exp(3*x)*3", "3*exp(3*x)"},
        {"X^2", "2*x", "2*x"},
        {"lg(x)", "1/(x*ln(10))", "1/(x*ln(10))"},
        {"log(x)", "1/(x*ln(10))", "1/(x*ln(10))"},
        {"tan(x)", "sec(x)^2", "1/cos(x)^2"},
        {"atan(x^2)", "1/(1+(x^2)^2)*(2*x)", "2*x/(x^4+1)"},
        {"x^0.5", "0.5*x^(-0.5)", "0.5/sqrt(x)"},
        {"x^(-2)", "(-2)*x^(-3)", "-2/x^3"},
        // sgn and int have no derivative at their jumps.
        {"int(x)+sgn(x)", "0", "0/(x*(x-int(x)))"},
    };
    for (const Row& r : rows) {
        EXPECT_EQ(DifferentiateTextually(r.formula).text, r.textual) << r.formula;
        const std::string d = Differentiate(r.formula);
        EXPECT_EQ(d, r.textbook) << r.formula;
        EXPECT_TRUE(Valid(d)) << r.formula << " -> " << d;
    }
}

TEST(Differentiate, TimesAndParameters)
{
    EXPECT_EQ(DifferentiateTimesTextually("x^3", 2).text, "3*2*x");
    EXPECT_EQ(DifferentiateTimes("x^3", 2), "6*x");
    EXPECT_EQ(DifferentiateTimes("x^3+sin(x)", 0), "x^3+sin(x)");
    // Parameters enter as their current values.
    EXPECT_EQ(DifferentiateTextually("a*x^2", {{"a", 2}}).text, "(2)*2*x");
    EXPECT_EQ(Differentiate("a*x^2", {{"a", 2}}), "4*x");
    EXPECT_EQ(Differentiate("a*x^2", {{"a", 0.5}}), "x");
    // A polynomial reaches 0 and the remaining orders are 0 at once.
    for (auto times : {DifferentiateTimesDetailed, DifferentiateTimesTextually}) {
        DerivativeResult high = times("x^3-4x", 255, {}, {});
        EXPECT_TRUE(high.ok());
        EXPECT_EQ(high.text, "0");
        EXPECT_EQ(high.ordersDone, 255);
        EXPECT_EQ(times("x", -1, {}, {}).status, DerivativeStatus::BadOrder);
        EXPECT_EQ(times("x", 256, {}, {}).status, DerivativeStatus::BadOrder);
    }
}

// Faults of the plain rules, mended: each result must also pass the check.
TEST(Differentiate, MendedFaults)
{
    struct Row {
        const char* formula;
        const char* textual;
        const char* textbook;
    };
    const Row rows[] = {
        // A subtracted term does not flip the signs after it.
        {"x^2-2x+3x", "2*x+1", "2*x+1"},
        {"1-x*x+x", "-(x+x)+1", "1-2*x"},
        {"x-2x^2+x^3", "1-2*2*x+3*x^2", "3*x^2-4*x+1"},
        // The derivative of a power's base is bracketed: no "*-".
        {"cos(x)^2", "2*cos(x)*(-sin(x))", "-2*sin(x)*cos(x)"},
        {"cot(x)^3", "3*cot(x)^2*(-csc(x)^2)", "-3*cot(x)^2/sin(x)^2"},
        {"cos(x)^x", "cos(x)^x*(ln(cos(x))+x*(-sin(x))/cos(x))", "cos(x)^x*(ln(cos(x))-x*sin(x)/cos(x))"},
        // A natural logarithm copied from the input stays natural.
        {"x*ln(x)", "x*1/x+ln(x)", "ln(x)+1"},
        // Numbers written into results never take exponent form.
        {"0.00001*x^2", "0.00001*2*x", "0.00002*x"},
        {"x^0.00001", "0.00001*x^(-0.99999)", "0.00001/x^0.99999"},
    };
    for (const Row& r : rows) {
        const std::string t = DifferentiateTextually(r.formula).text;
        EXPECT_EQ(t, r.textual) << r.formula;
        EXPECT_TRUE(Valid(t)) << r.formula << " -> " << t;
        const std::string d = Differentiate(r.formula);
        EXPECT_EQ(d, r.textbook) << r.formula;
        EXPECT_TRUE(Valid(d)) << r.formula << " -> " << d;
    }
    for (const char* base : {"cos", "cot", "csc", "acos", "acot", "acsc", "sech", "csch", "coth", "asech", "acsch"}) {
        for (const std::string& d : {DifferentiateTextually(std::string(base) + "(x)^2").text,
                                     Differentiate(std::string(base) + "(x)^2")}) {
            EXPECT_EQ(d.find("*-"), std::string::npos) << d;
            EXPECT_TRUE(Valid(d)) << d;
        }
    }
    // The second derivative of x*ln(x) is 1/x, not one using lg.
    for (const std::string& d2 : {DifferentiateTimesTextually("x*ln(x)", 2).text, DifferentiateTimes("x*ln(x)", 2)}) {
        EvaluatorContext context;
        context.LoadEvaluator(TranslateFormula(d2, false), 1);
        EXPECT_NEAR(context.EvaluateSlot(4, 0, 0, 1), 0.25, 1e-12) << d2;
    }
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
    // The textual method: x/(x+1) grows about eight-fold per order.
    DerivativeResult big = DifferentiateTimesTextually("x/(x+1)", 12);
    EXPECT_EQ(big.status, DerivativeStatus::TooComplex);
    EXPECT_TRUE(big.text.empty());
    EXPECT_GE(big.ordersDone, 4);
    EXPECT_LT(big.ordersDone, 12);
    // Simplified, x/(x+1) stays one short fraction; tan(x)^x does not.
    EXPECT_EQ(DifferentiateTimes("x/(x+1)", 12), "-479001600/(x+1)^13");
    big = DifferentiateTimesDetailed("tan(x)^x", 14);
    EXPECT_EQ(big.status, DerivativeStatus::TooComplex);
    EXPECT_TRUE(big.text.empty());
    EXPECT_GE(big.ordersDone, 4);
    EXPECT_LT(big.ordersDone, 14);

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
    const DerivativeResult flat = DifferentiateTextually(sum);
    ASSERT_TRUE(flat.ok());
    EXPECT_EQ(flat.text.size(), 4001u * 4 - 1);
    EXPECT_TRUE(Valid(flat.text));
    EXPECT_EQ(Differentiate(sum), "8002*x");
    // So is a long product, whose plain derivative would have millions of nodes.
    std::string product = "x";
    for (int k = 0; k < 3000; ++k)
        product += "*x";
    EXPECT_EQ(Differentiate(product), "3001*x^3000");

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
