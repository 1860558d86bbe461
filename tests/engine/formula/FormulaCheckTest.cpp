/*
 * Tests the checker of formula text in its translated form. CheckFormula returns whether the text
 * fits the grammar for the allowed variables x, y and t, and rewrites the text in place: parameter
 * letters become bracketed values, |x| becomes abs(x), and upper case becomes lower case.
 * CheckFormulaDetailed adds the kind of fault and its zero-based position. Typed text is meant to
 * pass TranslateFormula before the check, and several cases run that sequence.
 */
#include "engine/formula/FormulaCheck.h"
#include "engine/formula/FormulaText.h"
#include "engine/formula/Translate.h"

#include <gtest/gtest.h>

using namespace kurvex;

namespace {

struct Vars {
    // Which of x, y and t may appear, in the order CheckFormula takes them.
    bool x, y, t;
};
constexpr Vars OnlyX{true, false, false};
constexpr Vars OnlyY{false, true, false};
constexpr Vars None{false, false, false};

// The text is taken by copy because the check rewrites its argument.
bool Check(std::string text, Vars v = OnlyX, const ParameterList& params = {})
{
    return CheckFormula(text, v.x, v.y, v.t, params);
}

} // namespace

TEST(CheckFormula, AcceptsAndRefusesByTheGrammar)
{
    // The checked form is stricter than typed text. 2x, sqrt and a sign right after an operator
    // (x^-2, 2*-x) are refused; only translation turns them into accepted forms. A sign at the
    // start or after an opening parenthesis is allowed.
    const std::pair<const char*, bool> cases[] = {
        {"", false}, {"   ", false}, {"x", true}, {"SIN(X)", true},
        {"e^x", true}, {"2*e", true}, {"ex", false}, {"xe", false},
        {"sinx", false}, {"sin(x)", true}, {"sin()", false}, {"sinh(x)", true}, {"asinh(x)", true},
        {"(x+1", false}, {"x+1)", false}, {")x+1(", false},
        {"x^-2", false}, {"x^(-2)", true}, {"-x^2", true}, {"+x", true},
        {"*x", false}, {"^2", false}, {"x*", false}, {"sin", false},
        {"abs(x)", true}, {"|x|", true}, {"|x|*|y|", false /* y not allowed */},
        {"1.2.3", false}, {"2x", false}, {"2(x+1)", false}, {"(x)(x)", false}, {"()", false},
        {"x**2", false}, {"x+*2", false}, {"x-(-2)", true}, {"2*-x", false},
        {"x,5", false}, {"3,5", false}, {"x\xE2\x88\x92" "1", false /* Unicode minus */},
        {"sqr(x)", true}, {"sqrt(x)", false /* translation renames it */},
    };
    for (const auto& [text, valid] : cases)
        EXPECT_EQ(Check(text), valid) << text;
}

TEST(CheckFormula, VariablesFollowTheFlags)
{
    EXPECT_TRUE(Check("x", OnlyX));
    EXPECT_FALSE(Check("x", OnlyY));
    EXPECT_TRUE(Check("y^2", OnlyY));
    EXPECT_TRUE(Check("sin(t)", Vars{false, false, true}));
    EXPECT_FALSE(Check("x+1", None));
    EXPECT_TRUE(Check("2*e+1", None));
    EXPECT_FALSE(Check("|x||y|", Vars{true, true, false}));
    EXPECT_TRUE(Check("|x|*|y|", Vars{true, true, false}));
}

TEST(CheckFormula, RewritesTheTextIntoItsCheckedForm)
{
    std::string text = "A*X+|x|";
    // A and X are matched without regard to case. The parameter becomes (2) and |x| becomes
    // abs(x).
    EXPECT_TRUE(CheckFormula(text, true, false, false, {{"a", 2}}));
    EXPECT_EQ(text, "(2)*x+abs(x)");
    std::string tan = "tan(x)";
    // The letter a inside tan is part of the function name and is not replaced by the parameter.
    EXPECT_TRUE(CheckFormula(tan, true, false, false, {{"a", 2}}));
    EXPECT_EQ(tan, "tan(x)");
}

TEST(CheckFormula, PointsAtTheFirstFault)
{
    // The position is the zero-based index of the offending character. For example, x^-2 points at
    // the sign at 2 and sin() at the closing parenthesis at 4. A fault with no single place, such
    // as an unclosed parenthesis or empty text, gives -1.
    const std::tuple<const char*, CheckFault, int> cases[] = {
        {"x+1)", CheckFault::UnbalancedClose, 3},
        {"x+z", CheckFault::BadCharacter, 2},
        {"y+1", CheckFault::VariableNotAllowed, 0},
        {"x^-2", CheckFault::BadOperatorPair, 2},
        {"sin()", CheckFault::BadNeighbour, 4},
        {"(x+1", CheckFault::UnbalancedOpen, -1},
        {"", CheckFault::Empty, -1},
    };
    for (const auto& [text, fault, position] : cases) {
        std::string t = text;
        const CheckResult r = CheckFormulaDetailed(t, true, false, false);
        EXPECT_FALSE(r.valid) << text;
        EXPECT_EQ(r.fault, fault) << text;
        EXPECT_EQ(r.position, position) << text;
    }
}

// A number the evaluator cannot read is refused at the check, with the mark
// on its second point (or on the lone point), whatever surrounds it.
TEST(CheckFormula, RefusesMalformedNumbers)
{
    // In 0.52.5 the second point is at index 4. A lone point such as x+. is marked on itself.
    const std::pair<const char*, int> refused[] = {
        {"1.2.3", 3}, {"0.52.5", 4}, {"x+.250.1", 6}, {"..5", 1}, {"2*x+1..", 6},
        {".", 0}, {"x+.", 2}, {"sin(.)", 4},
    };
    for (const auto& [text, position] : refused) {
        std::string t = text;
        const CheckResult r = CheckFormulaDetailed(t, true, false, false);
        EXPECT_EQ(r.fault, CheckFault::BadNumber) << text;
        EXPECT_EQ(r.position, position) << text;
    }
    for (const char* fine : {"0.5", ".5", "5.", "10.25*x", "x-.25", "0.5*2.5"})
        EXPECT_TRUE(Check(fine)) << fine;
    // Beyond the largest double a number cannot be compiled (found by the fuzz target).
    std::string huge = "x+" + std::string(1, '1') + std::string(400, '0');
    const CheckResult r = CheckFormulaDetailed(huge, true, false, false);
    EXPECT_EQ(r.fault, CheckFault::BadNumber);
    EXPECT_EQ(r.position, 2);
    EXPECT_TRUE(Check("1" + std::string(300, '0') + ".5"));
    EXPECT_TRUE(Check("0." + std::string(400, '0') + "1"));
}

// What the user types goes through the translation first, as in the editors.
TEST(CheckFormula, TypedFormulasAfterTranslation)
{
    // Translation turns adjacency into products (2x, exp(x)sin(2x)). A space between two numbers,
    // or between a call and a number, stays an error, and sinx without parentheses stays invalid.
    const std::pair<const char*, bool> cases[] = {
        {"x-.250.1", false}, {"0.5 2.5", false}, {"0.5*2.5x", true},
        {"exp(2x)", true}, {"exp((3x+1))", true}, {"exp(-(1.1x)^2)", true},
        {"exp(x)+2x", true}, {"2exp(3x)exp(x)", true}, {"exp(x)sin(2x)", true},
        {"exp(x) 2", false}, {"exp(x)+2x)", false}, {"exp(sinx)", false},
    };
    for (const auto& [typed, valid] : cases) {
        std::string t = TranslateFormula(typed, false);
        EXPECT_EQ(Check(t), valid) << typed << " -> " << t;
    }
}

// With a one-letter parameter, «ax» is a times x as «2x» is two times x;
// function names keep their meaning.
TEST(CheckFormula, ParameterLettersMakeImpliedProducts)
{
    // A known one-letter parameter next to a variable, another parameter, pi or a parenthesis
    // becomes a product, so ab is a*b and api is a*pi. Names such as atan and asin keep their
    // meaning, while asinx is still refused.
    const ParameterList params = {{"a", 2}, {"b", -1}, {"m", 0.5}};
    const std::pair<const char*, bool> cases[] = {
        {"ax^2-3", true}, {"ax^2+bx+1", true}, {"abx", true}, {"xa", true}, {"2ax", true},
        {"a(x+1)", true}, {"api", true}, {"ma^2", true},
        {"tan(x)", true}, {"atan(x)", true}, {"asin(x)", true}, {"exp(ax)", true}, {"sinh(bx)", true},
        {"ay", false /* y not allowed here */}, {"cx", false /* c is no parameter */},
        {"asinx", false}, {"ab", true},
    };
    for (const auto& [typed, valid] : cases) {
        std::string t = TranslateFormula(typed, false, params);
        EXPECT_EQ(Check(t, OnlyX, params), valid) << typed << " -> " << t;
    }
    std::string y = TranslateFormula("ay^2", false, params);
    EXPECT_TRUE(Check(y, OnlyY, params)) << y;
    std::string t = TranslateFormula("bt+at^2", false, params);
    EXPECT_TRUE(Check(t, Vars{false, false, true}, params)) << t;
}

TEST(CheckFormula, BoundsLengthAndDepth)
{
    std::string deep = std::string(5000, '(') + "x" + std::string(5000, ')');
    // 5000 levels exceed the limit, while exactly MaxNestingDepth is accepted.
    EXPECT_EQ(CheckFormulaDetailed(deep, true, false, false).fault, CheckFault::TooDeep);
    std::string fine = std::string(MaxNestingDepth, '(') + "x" + std::string(MaxNestingDepth, ')');
    EXPECT_TRUE(Check(fine));
    std::string huge(100000, 'x');
    // Text of adjacent x characters is reported as too long rather than as a grammar fault, so the
    // length limit is checked first.
    EXPECT_EQ(CheckFormulaDetailed(huge, true, false, false).fault, CheckFault::TooLong);
}

TEST(CheckFormula, LongFormulasStayLinear)
{
    // 10 000 characters of school notation, checked after translation; this
    // would take minutes if either step were quadratic in a bad way.
    std::string text;
    // The 14-character chunk is repeated 715 times, to 10010 characters. The final 1 completes the
    // trailing plus sign.
    while (text.size() < 10000)
        text += "2x^2-3x+|x-1|+";
    text += "1";
    std::string translated = TranslateFormula(text, false);
    EXPECT_TRUE(Check(translated));
}
