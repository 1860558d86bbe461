#include "engine/formula/FormulaCheck.h"
#include "engine/formula/Translate.h"

#include <gtest/gtest.h>

using namespace kurvex;

TEST(TranslateFormula, ForEvaluation)
{
    const std::pair<const char*, const char*> cases[] = {
        {"X^2", "x^2"},
        {"log(x)+ln(x)", "lg(x)+log(x)"},
        {"x-2", "x+(-1)*2"},
        {"x-1", "x-1"},
        {"-x", "(-1)*x"},
        {"3pi", "3*(3.14159265358979)"},
        {"exp(x)+2x", "exp(x)+2x"},
        {"2x+exp(x)", "2*x+exp(x)"},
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
        // pi goes in without a blank, which would outlive an "exp".
        {"exp(-x)*sin(pi*x)", "exp(-x)*sin((3.14159265358979)*x)"},
    };
    for (const auto& [in, out] : cases)
        EXPECT_EQ(TranslateFormula(in, false), out) << in;
}

TEST(TranslateFormula, KeepingMinus)
{
    EXPECT_EQ(TranslateFormula("x-2", true), "x-2");
    EXPECT_EQ(TranslateFormula("-x", true), "-x");
    EXPECT_EQ(TranslateFormula("2x^2-3x+1", true), "2*x^2-3*x+1");
}

TEST(TranslateFormula, SubstitutesParameters)
{
    const ParameterList params = {{"m", -3}, {"k", 0.5}};
    EXPECT_EQ(TranslateFormula("m*x+k", false, params), "(+(-1)*3)*x+(0.5)");
    EXPECT_EQ(TranslateFormula("M x", false, params), "(+(-1)*3)*x");
}

TEST(TranslateFormula, TranslatedFormulasPassTheCheck)
{
    for (const char* f : {"2x^2-3x+1", "sin(pi x)", "|x|ln(x)", "2(x+1)(x-1)", "exp(-x)*sin(pi*x)", "x^(-2)",
                          "2|x|", "sqrt(x)", "-x^2", "1/(x-1)"}) {
        std::string t = TranslateFormula(f, false);
        EXPECT_TRUE(CheckFormula(t, true, false, false)) << f << " -> " << t;
    }
    std::string rejected = TranslateFormula("exp(x)+2x", false);
    EXPECT_FALSE(CheckFormula(rejected, true, false, false));
}

TEST(TranslateFormula, AnyTextPassesThrough)
{
    for (const char* junk : {"", "   ", "3,5", "x\xE2\x88\x92" "1", ")))(((", "@#$", "ex"})
        (void)TranslateFormula(junk, false);
    const std::string deep = std::string(10000, '(') + "x" + std::string(10000, ')');
    EXPECT_EQ(TranslateFormula(deep, false), deep);
}
