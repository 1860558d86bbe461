/*
 * Exercises the formula engine from text to number. Text in school notation goes through
 * TranslateFormula, is compiled into one of the numbered slots of an EvaluatorContext by
 * LoadEvaluator, and is then run one sample at a time (EvaluateSlot), over an array
 * (EvaluateBlock) or to display text (EvaluateToText). Failures are reported in one of two ways:
 * the returned ErrorValue, or a zero result together with the context's shared Math.Error flag.
 * That flag is not cleared by evaluation, so the tests reset it before each call they inspect.
 * Further cases cover overflow classification, constant folding in Compile, numeric derivatives
 * and the number-text helpers.
 */
#include "engine/formula/Compiler.h"
#include "engine/formula/EvaluatorContext.h"
#include "engine/formula/FormulaCheck.h"
#include "engine/formula/NumberText.h"
#include "engine/formula/Translate.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

using namespace kurvex;

namespace {

// The reference for every expected angle below.
const double Pi = std::acos(-1.0);

// Relative comparison scaled by the magnitude.
void ExpectNear(double actual, double expected, double rel, const std::string& what)
{
    // The tolerance is absolute near zero and relative above one. With rel 1e-13, an expected 0
    // allows 1e-13 and an expected 1000 allows 1e-10.
    EXPECT_NEAR(actual, expected, rel * std::max(1.0, std::fabs(expected))) << what;
}

// Evaluates a formula in school notation at x the way the program does.
struct Evaluation {
    // The result of the evaluation; 0 when an error was caught.
    double value;
    // Math.Error as it stands after the evaluation.
    bool error;
};

Evaluation Eval(EvaluatorContext& context, const std::string& formula, double x = 0.0)
{
    // Uses the context's own parameters and always slot 0, so each call replaces the previous
    // formula.
    context.LoadEvaluator(TranslateFormula(formula, false, context.parameters), 0);
    // The flag would otherwise carry an earlier case's error into this one.
    context.Math.Error = false;
    // With false as the last argument, an error yields 0 and raises the flag instead of returning
    // ErrorValue. The two zeros leave the other variables at zero, as X+T+Y = 3 at x = 3 shows.
    const double v = context.EvaluateSlot(x, 0, 0, 0, false);
    return {v, context.Math.Error};
}

} // namespace

// Each library function is checked against a known value to 1e-13 relative, including arguments
// where a naive exp-based hyperbolic formula would overflow.
TEST(MathFunctions, ValuesOfTheLibrary)
{
    const std::pair<const char*, double> cases[] = {
        {"acot(0)", Pi / 2}, {"acot(1)", Pi / 4}, {"acot(-1)", 3 * Pi / 4},
        {"atanh(0.5)", 0.549306144334055}, {"asec(2)", Pi / 3}, {"acsc(-2)", -Pi / 6},
        {"asin(0.5)", Pi / 6}, {"acos(0.5)", Pi / 3}, {"atan(1)", Pi / 4}, {"sec(0)", 1.0},
        {"cot(pi/4)", 1.0}, {"csc(pi/2)", 1.0}, {"sinh(1)", std::sinh(1.0)}, {"cosh(1)", std::cosh(1.0)},
        {"acosh(1)", 0.0}, {"asech(1)", 0.0}, {"acsch(1)", std::asinh(1.0)}, {"acoth(2)", std::atanh(0.5)},
        {"lg(1000)", 3.0}, {"ln(e)", 1.0}, {"log(100)", 2.0}, {"sgn(-3)", -1.0}, {"int(-2.5)", -3.0},
        {"abs(-2)", 2.0}, {"sqrt(16)", 4.0}, {"e", 2.71828182845904},
        // Stable where the textbook formula would overflow through exp.
        {"tanh(800)", 1.0}, {"tanh(-800)", -1.0}, {"sech(800)", 0.0}, {"csch(-800)", 0.0},
        {"coth(800)", 1.0}, {"asinh(-1000000000)", -21.416413017506358},
        // arcsin and arccos are defined at the ends of [-1, 1].
        {"asin(1)", Pi / 2}, {"asin(-1)", -Pi / 2}, {"acos(-1)", Pi}, {"acos(1)", 0.0},
    };
    EvaluatorContext context;
    for (const auto& [formula, expected] : cases) {
        const Evaluation r = Eval(context, formula);
        EXPECT_FALSE(r.error) << formula;
        ExpectNear(r.value, expected, 1e-13, formula);
    }
}

// Every listed argument lies outside the function's domain, or its result overflows (sinh(800),
// cosh(-800)). Each must raise the flag and give 0.
TEST(MathFunctions, DomainErrorsAreCaughtAndTheFormulaGoesOn)
{
    EvaluatorContext context;
    for (const char* formula : {"asin(1.0000001)", "acos(-1.0000001)", "asec(1)", "acsc(0.5)", "acosh(0.5)", "atanh(1)",
                                "asech(0)", "asech(2)", "acsch(0)", "acoth(1)", "csch(0)", "coth(0)",
                                "lg(0)", "ln(-1)", "cot(0)", "csc(0)", "sinh(800)", "cosh(-800)"}) {
        const Evaluation r = Eval(context, formula);
        EXPECT_TRUE(r.error) << formula;
        EXPECT_EQ(r.value, 0.0) << formula;
    }
    // A caught error yields 0 inside the formula, which goes on with it.
    const Evaluation r = Eval(context, "lg(-1)+5");
    EXPECT_TRUE(r.error);
    EXPECT_EQ(r.value, 5.0);
    // The script is loaded directly without translation. The text path still reports Error even
    // though the numeric path produced 5, so any raised error fails the display.
    context.LoadEvaluator("lg(-1)+5", 0);
    EXPECT_EQ(context.EvaluateToText(0, 0, 0, 0), "Error");
}

TEST(Evaluator, PrecedenceOfTheNotation)
{
    // These are script strings loaded without translation. 2^3^2 = 64 and 2^x^2 = (2^3)^2 = 64
    // show that ^ groups from the left. -2^2 = -4 shows that the sign binds more loosely than ^.
    // x^2^0.5 at x = 3 is 9^0.5 = 3. logn takes the base first.
    const std::pair<const char*, double> cases[] = {
        {"2^3^2", 64}, {"-2^2", -4}, {"(-2)^2", 4}, {"2+3*4", 14}, {"2*3+4", 10}, {"8/2/2", 2},
        {"8-2-2", 4}, {"2^-1", 0.5}, {"-x^2", -9}, {"x^2^0.5", 3}, {"2*x^3", 54}, {"--x", 3},
        {"+x", 3}, {"x/2*4", 6}, {"2^x^2", 64}, {"-x*-x", 9}, {"X+T+Y", 3}, {"e*0+1.5e1", 15},
        {"logn(2,8)", 3},
    };
    EvaluatorContext context;
    for (const auto& [script, expected] : cases) {
        context.LoadEvaluator(script, 1);
        ASSERT_TRUE(context.Slot(1).loaded) << script;
        context.Math.Error = false;
        // Evaluates slot 1 at x = 3.
        ExpectNear(context.EvaluateSlot(3, 0, 0, 1, false), expected, 1e-15, script);
        EXPECT_FALSE(context.Math.Error) << script;
    }
}

// The same failures are seen through all three outputs: ErrorValue when the last argument is true,
// 0 plus the flag when it is false, and "Error" as text. An overflowing intermediate counts too
// (1/exp(1000), atan(exp(1000))), as does x^(1/2) at x = -1.
TEST(Evaluator, RaisedErrorsGiveTheErrorValue)
{
    EvaluatorContext context;
    for (const char* script : {"1/0", "1/(x-x)", "0/0", "log(0)", "log(-1)", "sqr(-1)", "(-8)^(1/3)",
                               "0^(-1)", "0^(-2)", "exp(710)", "10^400", "1e308*10", "1e308+1e308",
                               "unknown(1)", "1/exp(1000)", "atan(exp(1000))", "x^(1/2)", "sgn(1/0)"}) {
        context.LoadEvaluator(script, 0);
        ASSERT_TRUE(context.Slot(0).loaded) << script;
        EXPECT_EQ(context.EvaluateSlot(-1, 0, 0, 0, true), ErrorValue) << script;
        context.Math.Error = false;
        EXPECT_EQ(context.EvaluateSlot(-1, 0, 0, 0, false), 0.0) << script;
        EXPECT_TRUE(context.Math.Error) << script;
        EXPECT_EQ(context.EvaluateToText(-1, 0, 0, 0), "Error") << script;
    }
    // Not errors: a whole negative power of a negative number, 0^0, exp just
    // below the overflow.
    for (const char* script : {"(-8)^3", "(-2)^(-1)", "0^0", "exp(709)", "(-8)^2"}) {
        context.LoadEvaluator(script, 0);
        context.Math.Error = false;
        context.EvaluateSlot(0, 0, 0, 0, false);
        EXPECT_FALSE(context.Math.Error) << script;
    }
}

// OverflowOnly(slot, x, value) is true only when the failure came from a huge value, and it writes
// what the formula tends to. For example, 1/exp(1000) gives 0 and atan(exp(1000)) gives acos(0) =
// pi/2.
TEST(Evaluator, OverflowIsToldApartFromUndefined)
{
    // Evaluation still fails on overflow; OverflowOnly tells the numeric
    // toolkit that the failure was a huge value, and which.
    EvaluatorContext context;
    struct Case {
        const char* script;
        double x;
        double value;  // what the huge value comes to
    };
    const Case huge[] = {
        {"exp(710)", 0, INFINITY}, {"10^400", 0, INFINITY}, {"1e308*10", 0, INFINITY},
        {"(-1)*exp(1/x)", 0.001, -INFINITY}, {"x*exp(1/x)", 0.001, INFINITY},
        {"1/exp(1000)", 0, 0.0}, {"atan(exp(1000))", 0, std::acos(0.0)}, {"2^(1/x)", 0.0001, INFINITY},
    };
    for (const auto& c : huge) {
        context.LoadEvaluator(c.script, 0);
        double value = 0.0;
        // x = 0.001 makes 1/x = 1000, so exp overflows there.
        EXPECT_TRUE(context.OverflowOnly(0, c.x, value)) << c.script;
        EXPECT_EQ(value, c.value) << c.script;
    }
    // Undefined, also when a huge value meets another one or a zero.
    for (const char* script : {"1/0", "log(0)", "sqr(-1)", "(-8)^(1/3)", "0^(-1)", "unknown(1)",
                               "exp(1000)-exp(1000)", "exp(1000)/exp(1000)", "0*exp(1000)",
                               "sinh(1000)", "sin(exp(1000))", "1/x"}) {
        context.LoadEvaluator(script, 0);
        double value = 0.0;
        // Mixing two huge values, or a huge value with zero, has no single limit, so these return
        // false. sinh(1000) and sin(exp(1000)) are likewise refused.
        EXPECT_FALSE(context.OverflowOnly(0, 0, value)) << script;
    }
    double unused = 0.0;
    EXPECT_FALSE(context.OverflowOnly(5, 0, unused));  // an empty slot

    // The same one sample at a time, and over a scan.
    context.LoadEvaluator("exp(1/x)", 0);
    double value = 0.0;
    // Also true for an ordinary finite result, as x = 1 giving e shows, so it serves as a general
    // one-sample evaluation.
    EXPECT_TRUE(context.EvaluateAllowingOverflow(0, 0.001, value));
    EXPECT_EQ(value, INFINITY);
    EXPECT_TRUE(context.EvaluateAllowingOverflow(0, 1, value));
    EXPECT_EQ(value, std::exp(1.0));
    EXPECT_FALSE(context.EvaluateAllowingOverflow(0, 0, value));  // 1/0
    // Because 10/x exceeds about 709.8 only for 0 < x < 0.0141, every positive sample below
    // overflows. Every negative sample sends exp to zero.
    context.LoadEvaluator("exp(10/x)", 0);  // overflows on (0, 0.014), underflows on (-0.013, 0)
    std::vector<double> xs;
    for (int i = -5; i <= 5; ++i)
        xs.push_back(i * 0.001);
    std::vector<double> ys(xs.size());
    // The block path leaves failed samples as NaN. ResolveOverflow then replaces the overflowed
    // ones with INFINITY, while x = 0, where 10/x divides by zero, stays NaN.
    context.EvaluateBlock(0, xs.data(), ys.data(), static_cast<int>(xs.size()));
    context.ResolveOverflow(0, xs.data(), ys.data(), static_cast<int>(xs.size()));
    for (std::size_t i = 0; i < xs.size(); ++i) {
        if (xs[i] < 0)
            EXPECT_EQ(ys[i], 0.0) << xs[i];  // underflowed, but computed
        else if (xs[i] == 0)
            EXPECT_TRUE(std::isnan(ys[i]));  // undefined
        else
            EXPECT_EQ(ys[i], INFINITY) << xs[i];
    }
    context.LoadEvaluator("sqr(x)", 0);
    EXPECT_FALSE(context.EvaluateAllowingOverflow(0, -1, value));
}

// ZeroFromUnderflow(slot, x) is true only when a zero result comes from a nonzero value rounded
// away. exp(1/x) at -0.001 is exp(-1000), which qualifies; x-x, sgn(0) and sin(0) are exact zeros
// and do not.
TEST(Evaluator, ZeroFromUnderflowIsNoZero)
{
    EvaluatorContext context;
    struct Case {
        const char* script;
        double x;
        bool underflow;
    };
    const Case cases[] = {
        {"exp(1/x)", -0.001, true},      // a tiny positive value
        {"x*exp(1/x)", -0.001, true},
        {"exp(-1/(x*x))", 0.01, true},
        {"x-x", 3, false},               // a true zero
        {"sgn(x)", 0, false},
        {"sin(x)", 0, false},
        {"exp(1/x)", 1, false},          // not zero at all
    };
    for (const auto& c : cases) {
        context.LoadEvaluator(c.script, 0);
        EXPECT_EQ(context.ZeroFromUnderflow(0, c.x), c.underflow) << c.script << " at " << c.x;
    }
}

TEST(Evaluator, EmptyOrFailedSlotsCountAsErrors)
{
    EvaluatorContext context;
    // Slot 5 was never loaded, so it fails like a formula error.
    EXPECT_EQ(context.EvaluateSlot(1, 0, 0, 5, true), ErrorValue);
    // Each piece of junk fails to compile, and the slot it lands in reads as not loaded and
    // evaluates as an error.
    for (const char* junk : {"", "1.2.3", "2x", "(x", "sin(x,2)", "x)", "3,5", "zz+1"}) {
        context.LoadEvaluator(junk, 2);
        EXPECT_FALSE(context.Slot(2).loaded) << junk;
        context.Math.Error = false;
        EXPECT_EQ(context.EvaluateSlot(1, 0, 0, 2, false), 0.0) << junk;
        EXPECT_TRUE(context.Math.Error) << junk;
    }
    context.LoadEvaluator("x", 7); // no such slot: ignored
}

TEST(Evaluator, SlotsAndContextsAreIndependent)
{
    EvaluatorContext a;
    EvaluatorContext b;
    // Every slot gets its own program x + slot, so at x = 1 slot k must give 1 + k.
    for (int slot = 0; slot < EvaluatorContext::SlotCount; ++slot)
        a.LoadEvaluator("x+" + std::to_string(slot), slot);
    b.LoadEvaluator("x*100", 0);
    for (int slot = 0; slot < EvaluatorContext::SlotCount; ++slot)
        EXPECT_EQ(a.EvaluateSlot(1, 0, 0, slot), 1.0 + slot);
    EXPECT_EQ(b.EvaluateSlot(1, 0, 0, 0), 100.0);
    // An error in b must not touch the flag of a.
    b.LoadEvaluator("1/0", 1);
    b.EvaluateSlot(0, 0, 0, 1);
    EXPECT_TRUE(b.Math.Error);
    EXPECT_FALSE(a.Math.Error);
}

TEST(Evaluator, ConstantsFoldToOneLiteral)
{
    // Each of these has no variable, so Compile must reduce it to a single literal. Disassemble is
    // printed on failure to show what remained.
    for (const char* script : {"2*3+(-1)*4", "sin((3.14159265358979)/2)", "e^2", "abs(-3)+sqr(4)", "lg(100)"}) {
        const CompileResult r = Compile(script);
        ASSERT_TRUE(r.ok) << script;
        EXPECT_TRUE(r.program.IsConstant()) << script << ": " << Disassemble(r.program);
    }
    // Errors are kept for run time, never folded away.
    for (const char* script : {"1/0", "lg(-1)", "log(0)", "unknown(2)"}) {
        const CompileResult r = Compile(script);
        ASSERT_TRUE(r.ok) << script;
        EXPECT_FALSE(r.program.IsConstant()) << script;
    }
    // Parameter values arrive as bracketed literals and fold into the code.
    const CompileResult r = Compile(TranslateFormula("a*x^2+b", false, {{"a", 2}, {"b", -3}}));
    EXPECT_EQ(Disassemble(r.program), "x square mulc(2) addc(-3)");
}

// Requires the block path to be bitwise equal to the one-sample path, and NaN wherever the
// one-sample path raised the flag.
TEST(Evaluator, BlockPathMatchesTheOneSamplePath)
{
    const char* formulas[] = {
        "x+2*x*x", "sin(x)^2+cos(x)^2", "2*x^3-3*x^2+x-5", "abs(x-1)/(x^2+1)", "exp(-x^2)*sin(3*x)",
        "ln(x^2+1)+sqrt(abs(x))", "1/x", "sqrt(x)", "ln(x)", "x^(1/3)", "lg(x)+1", "asin(x)", "tan(x)",
        "exp(x^2)", "1/(x-0.5)^2", "int(x)+sgn(x)", "acoth(x)*x", "(-2)^x", "x^x", "csch(x)", "2^x^2",
        "sec(x)-cot(x)", "exp(x)/exp(x)", "|x|^(-2)",
    };
    std::vector<double> xs;
    for (int i = -400; i <= 400; ++i)
        xs.push_back(i * 0.0625);
    // Besides 801 steps of 1/16 from -25 to 25, these add a huge value, a subnormal and a point
    // off the grid.
    xs.push_back(1e308);
    xs.push_back(-1e-320);
    xs.push_back(30.0);
    std::vector<double> block(xs.size());
    for (const char* f : formulas) {
        // A fresh context for each formula, so no slot or flag state carries over.
        EvaluatorContext context;
        context.LoadEvaluator(TranslateFormula(f, false), 0);
        ASSERT_TRUE(context.Slot(0).loaded) << f;
        context.EvaluateBlock(0, xs.data(), block.data(), static_cast<int>(xs.size()));
        for (std::size_t i = 0; i < xs.size(); ++i) {
            context.Math.Error = false;
            const double one = context.EvaluateSlot(xs[i], 0, 0, 0, false);
            if (context.Math.Error)
                EXPECT_TRUE(std::isnan(block[i])) << f << " at " << xs[i];
            else
                EXPECT_EQ(one, block[i]) << f << " at " << xs[i];
        }
    }
}

TEST(Evaluator, LongAndDeepScriptsFailCleanly)
{
    EvaluatorContext context;
    std::string sum = "x";
    for (int i = 0; i < 5000; ++i)
        sum += "+x";
    context.LoadEvaluator(sum, 0);
    ASSERT_TRUE(context.Slot(0).loaded);
    // 5001 terms at x = 2 give 10002.
    EXPECT_EQ(context.EvaluateSlot(2, 0, 0, 0), 10002.0);
    // 100000 nested parentheses and 100000 signs must make the load fail, leaving the slot
    // unloaded.
    context.LoadEvaluator(std::string(100000, '(') + "x" + std::string(100000, ')'), 0);
    EXPECT_FALSE(context.Slot(0).loaded);
    context.LoadEvaluator(std::string(100000, '-') + "x", 0);
    EXPECT_FALSE(context.Slot(0).loaded);
}

TEST(EvaluateToText, DisplayText)
{
    // A space stands where a plus sign would be, and there is no zero before the point. Up to
    // twelve digits follow the point, rounded (-2/3 ends in 7). 1E+20 and 1E-05 use E notation
    // while .0001 does not, and 10^-13 rounds to 0.
    const std::pair<const char*, const char*> cases[] = {
        {"1/3", " .333333333333"}, {"-1/4", "-.25"}, {"5/2", " 2.5"}, {"0", " 0"}, {"x-x", " 0"},
        {"10^20", " 1E+20"}, {"1/100000", " 1E-05"}, {"1/10000", " .0001"}, {"10^-13", " 0"},
        {"123456789012345", " 123456789012345"}, {"-2/3", "-.666666666667"}, {"2^0.5", " 1.414213562373"},
    };
    EvaluatorContext context;
    for (const auto& [script, text] : cases) {
        context.LoadEvaluator(script, 0);
        EXPECT_EQ(context.EvaluateToText(0, 0, 0, 0), text) << script;
    }
    // At x = 0 this divides by zero; the next case takes the logarithm of -1.
    context.LoadEvaluator(TranslateFormula("1/x", false), 0);
    EXPECT_EQ(context.EvaluateToText(0, 0, 0, 0), "Error");
    context.LoadEvaluator(TranslateFormula("lg(x)", false), 0);
    EXPECT_EQ(context.EvaluateToText(-1, 0, 0, 0), "Error");
}

// EvaluateConstant translates and evaluates text that must hold no variable. It reports validity
// through the pointer.
TEST(EvaluateConstant, ValueAndStatus)
{
    struct Case {
        const char* text;
        double value;
        bool valid;
    };
    // For text that fails, the value is still the leading number as LeadingNumber would read it
    // (3,5 gives 3, 2.5x gives 2.5), or 0 when the failure comes from evaluation.
    const Case cases[] = {
        {"2pi", 6.28318530717958, true},  {"-pi/2", -1.5707963267949, true}, {"e^2", 7.38905609893058, true},
        {"x+1", 0, false},                {"3,5", 3, false},                 {"1/0", 0, false},
        {"1.2.3", 1.2, false},            {"", 0, false},                    {"2.5x", 2.5, false},
        {"sqrt(2)", std::sqrt(2.0), true}, {"  7", 7, true},                 {"lg(-1)", 0, false},
    };
    for (const Case& c : cases) {
        EvaluatorContext context;
        // Starts from the opposite of the expected status, so the test proves the flag was
        // written.
        bool valid = !c.valid;
        const double v = context.EvaluateConstant(c.text, &valid);
        ExpectNear(v, c.value, 1e-14, c.text);
        EXPECT_EQ(valid, c.valid) << c.text;
    }
    EvaluatorContext context;
    context.parameters = {{"a", 3}};
    // The context's parameters apply, so 2a with a = 3 gives 6.
    EXPECT_EQ(context.EvaluateConstant("2a"), 6.0);
    // Error is not reset first: an earlier error stays visible.
    context.Math.Error = true;
    context.EvaluateConstant("1");
    EXPECT_TRUE(context.Math.Error);
}

TEST(NumericDerivative, CentralDifferencesWithARelativeStep)
{
    EvaluatorContext context;
    context.LoadEvaluator(TranslateFormula("x^2", false), 0);
    // The second argument is the order: at x = 1 the first derivative of x^2 is 2, and order 0
    // returns the value itself, exactly 9 at x = 3.
    EXPECT_NEAR(context.NumericDerivative(1, 1), 2.0, 1e-6);
    EXPECT_NEAR(context.NumericDerivative(3, 0), 9.0, 0);
    // With an absolute step the two samples of a large x would coincide.
    EXPECT_NEAR(context.NumericDerivative(1e12, 1), 2e12, 2e12 * 1e-6);
    context.LoadEvaluator(TranslateFormula("x^3", false), 0);
    // The second derivative of x^3 is 6x, which is 12 at x = 2. The wider tolerance allows for the
    // error of a second difference.
    EXPECT_NEAR(context.NumericDerivative(2, 2), 12.0, 1e-2);
    context.LoadEvaluator(TranslateFormula("sin(x)", false), 0);
    EXPECT_NEAR(context.NumericDerivative(0, 1), 1.0, 1e-9);
}

TEST(Helpers, ConstantsAndComparisons)
{
    EXPECT_EQ(PiValue(), 4.0 * std::atan(1.0));
    // Compared exactly with a 15-digit literal, not with std::exp(1.0).
    EXPECT_EQ(EulerValue(), 2.71828182845905);
    EXPECT_EQ(LargerOf(1, 2), 2);
    EXPECT_EQ(LargerOf(3, 2), 3);
    EXPECT_EQ(SmallerOf(1, 2), 1);
    // Equal values: both return the second argument (visible for zeros).
    EXPECT_TRUE(std::signbit(LargerOf(0.0, -0.0)));
    EXPECT_TRUE(std::signbit(SmallerOf(0.0, -0.0)));
}

TEST(NumberText, ReadingNumbers)
{
    // Reads a number after leading spaces and stops at the first character that cannot continue
    // it. Text that does not begin with a number, such as (2), gives 0.
    EXPECT_EQ(LeadingNumber(" 3,5"), 3);
    EXPECT_EQ(LeadingNumber("-2.5e2x"), -250);
    EXPECT_EQ(LeadingNumber("(2)"), 0);
    EXPECT_EQ(LeadingNumber(".5"), 0.5);
    double v = 0;
    // Unlike LeadingNumber, ReadDecimal needs the whole text to be a finite decimal, with spaces
    // allowed around it. Hex, infinity, NaN and an overflowing exponent are all refused.
    EXPECT_TRUE(ReadDecimal(" -1.5e-3 ", v));
    EXPECT_EQ(v, -0.0015);
    for (const char* no : {"inf", "nan", "", "1.2.3", "1e", "--1", "0x10", "1e999"})
        EXPECT_FALSE(ReadDecimal(no, v)) << no;
    // The sign of a negative zero is dropped, and fractions get a leading 0 with 15 significant
    // digits.
    EXPECT_EQ(Significant15(-0.0), "0");
    EXPECT_EQ(Significant15(1.0 / 3.0), "0.333333333333333");
}
