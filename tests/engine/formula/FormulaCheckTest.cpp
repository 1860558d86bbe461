#include "engine/formula/FormulaCheck.h"
#include "engine/formula/FormulaText.h"
#include "engine/formula/Translate.h"

#include <gtest/gtest.h>

using namespace kurvex;

namespace {

struct Vars {
    bool x, y, t;
};
constexpr Vars OnlyX{true, false, false};
constexpr Vars OnlyY{false, true, false};
constexpr Vars None{false, false, false};

bool Check(std::string text, Vars v = OnlyX, const ParameterList& params = {})
{
    return CheckFormula(text, v.x, v.y, v.t, params);
}

} // namespace

TEST(CheckFormula, AcceptsAndRefusesByTheGrammar)
{
    const std::pair<const char*, bool> cases[] = {
        {"", false}, {"   ", false}, {"x", true}, {"SIN(X)", true},
        {"e^x", true}, {"2*e", true}, {"ex", false}, {"xe", false},
        {"sinx", false}, {"sin(x)", true}, {"sin()", false}, {"sinh(x)", true}, {"asinh(x)", true},
        {"(x+1", false}, {"x+1)", false}, {")x+1(", false},
        {"x^-2", false}, {"x^(-2)", true}, {"-x^2", true}, {"+x", true},
        {"*x", false}, {"^2", false}, {"x*", false}, {"sin", false},
        {"abs(x)", true}, {"|x|", true}, {"|x|*|y|", false /* y not allowed */},
        {"1.2.3", true}, {"2x", false}, {"2(x+1)", false}, {"(x)(x)", false}, {"()", false},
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
    EXPECT_TRUE(CheckFormula(text, true, false, false, {{"a", 2}}));
    EXPECT_EQ(text, "(2)*x+abs(x)");
    std::string tan = "tan(x)";
    EXPECT_TRUE(CheckFormula(tan, true, false, false, {{"a", 2}}));
    EXPECT_EQ(tan, "tan(x)");
}

TEST(CheckFormula, PointsAtTheFirstFault)
{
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

TEST(CheckFormula, BoundsLengthAndDepth)
{
    std::string deep = std::string(5000, '(') + "x" + std::string(5000, ')');
    EXPECT_EQ(CheckFormulaDetailed(deep, true, false, false).fault, CheckFault::TooDeep);
    std::string fine = std::string(MaxNestingDepth, '(') + "x" + std::string(MaxNestingDepth, ')');
    EXPECT_TRUE(Check(fine));
    std::string huge(100000, 'x');
    EXPECT_EQ(CheckFormulaDetailed(huge, true, false, false).fault, CheckFault::TooLong);
}

TEST(CheckFormula, LongFormulasStayLinear)
{
    // 10 000 characters of school notation, checked after translation; this
    // would take minutes if either step were quadratic in a bad way.
    std::string text;
    while (text.size() < 10000)
        text += "2x^2-3x+|x-1|+";
    text += "1";
    std::string translated = TranslateFormula(text, false);
    EXPECT_TRUE(Check(translated));
}
