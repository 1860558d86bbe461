/*
 * Checks TranslateFormula, which turns typed text into the form the evaluator reads. It
 * lowercases, renames log to lg, ln to log, sqrt to sqr and atn to atan, and writes pi as digits.
 * It also makes products explicit and, unless its second argument is true, rewrites minus as
 * multiplication by (-1). The results are then passed through CheckFormula and evaluated in an
 * EvaluatorContext to confirm the rewriting keeps the value.
 */
#include "engine/formula/FormulaCheck.h"
#include "engine/formula/EvaluatorContext.h"
#include "engine/formula/Translate.h"

#include <gtest/gtest.h>

using namespace kurvex;

// "x-2" becomes "x+(-1)*2", while "x-1" and "e-2" are left as typed. A minus after '(' gets a
// leading +, as in exp(+(-1)*x).
TEST(TranslateFormula, ForEvaluation)
{
    const std::pair<const char*, const char*> cases[] = {
        {"X^2", "x^2"},
        {"log(x)+ln(x)", "lg(x)+log(x)"},
        {"x-2", "x+(-1)*2"},
        {"x-1", "x-1"},
        {"-x", "(-1)*x"},
        {"3pi", "3*(3.14159265358979)"},
        // The scan steps over "exp" and goes on behind it.
        {"exp(x)+2x", "exp(x)+2*x"},
        {"2x+exp(x)", "2*x+exp(x)"},
        {"exp(2x)", "exp(2*x)"},
        {"exp((3x+1))", "exp((3*x+1))"},
        {"exp(-(1.1x)^2)", "exp(+(-1)*(1.1*x)^2)"},
        {"xexp(x)", "x*exp(x)"},
        {"exp(x) exp(x)", "exp(x)*exp(x)"},
        // A blank inside a word does not hide it from the renames (the
        // stored form has no blanks).
        {"lo g(x)+sq rt(x)+log (x)", "lg(x)+sqr(x)+lg(x)"},
        {"2x^2-3x+1", "2*x^2+(-1)*3*x+1"},
        {"sin(pi x)", "sin((3.14159265358979)*x)"},
        {"-x^2", "(-1)*x^2"},
        {"|x|ln(x)", "abs(x)*log(x)"},
        {"2(x+1)(x-1)", "2*(x+1)*(x-1)"},
        {"sqrt(x)+atn(x)", "sqr(x)+atan(x)"},
        {"x y", "x*y"},
        {"2sin(x)", "2*sin(x)"},
        {"x--2", "x+2"},
        {"2|x-1|", "2*abs(x-1)"},
        {"  x ", "x"},
        {"e-2", "e-2"},
        {"exp(-x)*sin(pi*x)", "exp(+(-1)*x)*sin((3.14159265358979)*x)"},
    };
    for (const auto& [in, out] : cases)
        EXPECT_EQ(TranslateFormula(in, false), out) << in;
}

// With true as the second argument the minus is kept, but products are still made explicit.
TEST(TranslateFormula, KeepingMinus)
{
    EXPECT_EQ(TranslateFormula("x-2", true), "x-2");
    EXPECT_EQ(TranslateFormula("-x", true), "-x");
    EXPECT_EQ(TranslateFormula("2x^2-3x+1", true), "2*x^2-3*x+1");
}

TEST(TranslateFormula, SubstitutesParameters)
{
    const ParameterList params = {{"m", -3}, {"k", 0.5}};
    // -3 is substituted in brackets, and the minus inside is rewritten too, giving (+(-1)*3).
    EXPECT_EQ(TranslateFormula("m*x+k", false, params), "(+(-1)*3)*x+(0.5)");
    EXPECT_EQ(TranslateFormula("M x", false, params), "(+(-1)*3)*x");
}

TEST(TranslateFormula, TranslatedFormulasPassTheCheck)
{
    for (const char* f : {"2x^2-3x+1", "sin(pi x)", "|x|ln(x)", "2(x+1)(x-1)", "exp(-x)*sin(pi*x)", "x^(-2)",
                          "2|x|", "sqrt(x)", "-x^2", "1/(x-1)"}) {
        // The result is held in a non-const copy because it is passed to CheckFormula.
        std::string t = TranslateFormula(f, false);
        EXPECT_TRUE(CheckFormula(t, true, false, false)) << f << " -> " << t;
    }
}

// The scan used to end at the first "exp", leaving what followed as typed:
// formulas accepted then keep their value now that it goes on.
TEST(TranslateFormula, FormulasBehindExpKeepTheirValue)
{
    // One context is reused: each formula is reloaded into slot 0 before that slot is evaluated.
    // For example, exp(1)-2 is e-2, about 0.718281828459045.
    EvaluatorContext context;
    const std::pair<const char*, double> cases[] = {
        {"exp(1)-2", 0.718281828459045}, {"exp(0)-exp(0)-3", -3}, {"exp(2)*(1-3)", -14.7781121978613},
        {"exp(1-2)-(-1)", 1.36787944117144}, {"2^exp(0)-5", -3},
    };
    for (const auto& [formula, value] : cases) {
        const std::string t = TranslateFormula(formula, false);
        // CheckFormula gets its own copy, so t is loaded into the evaluator exactly as
        // TranslateFormula returned it.
        std::string checked = t;
        ASSERT_TRUE(CheckFormula(checked, false, false, false)) << formula;
        context.LoadEvaluator(t, 0);
        EXPECT_NEAR(context.EvaluateSlot(0, 0, 0, 0), value, 1e-12) << formula << " -> " << t;
    }
}

TEST(TranslateFormula, AnyTextPassesThrough)
{
    // Only surviving these inputs is checked; the results are discarded.
    for (const char* junk : {"", "   ", "3,5", "x\xE2\x88\x92" "1", ")))(((", "@#$", "ex"})
        (void)TranslateFormula(junk, false);
    // Ten thousand nested brackets pass through unchanged.
    const std::string deep = std::string(10000, '(') + "x" + std::string(10000, ')');
    EXPECT_EQ(TranslateFormula(deep, false), deep);
}
