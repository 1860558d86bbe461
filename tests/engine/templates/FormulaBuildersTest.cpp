// The template builders of the function editor: the formula texts they
// compose, their special cases (vertical lines, negative operands) and what
// they refuse.

#include "engine/templates/FormulaBuilders.h"

#include "engine/calculus/InterpolatePolynomial.h"

#include <gtest/gtest.h>

using namespace kurvex;

namespace {

// Pairs a number's text as typed with its value: builders write the text into formulas and compare
// the values, which is why "1/2" and "0.5" count as one point.
TypedNumber N(const char* text, double value)
{
    return {text, value};
}

} // namespace

TEST(FormulaBuilders, NegativeOperandsAreBracketed)
{
    // A text starting with a minus is bracketed so that it can follow an operator, and an empty
    // text stays empty.
    EXPECT_EQ(Operand("2"), "2");
    EXPECT_EQ(Operand("-2"), "(-2)");
    EXPECT_EQ(Operand("pi/3"), "pi/3");
    EXPECT_EQ(Operand("-pi/3"), "(-pi/3)");
    EXPECT_EQ(Operand(""), "");
}

TEST(FormulaBuilders, Polynomials)
{
    // Coefficients run from the highest power down, so {"1", "-3", "2"} gives 1*x^2-3*x+2 and a
    // negative coefficient joins with its own sign. The flag true makes y the variable and the
    // kind XofY. PolynomialByRoots writes lead*(v-root) for each root, so root -1 becomes (y+1).
    struct Case {
        const char* name;
        BuiltFunction built;
        BuiltKind kind;
        const char* formula;
    };
    const Case cases[] = {
        {"degree 2", PolynomialByCoefficients({"1", "-3", "2"}, false), BuiltKind::YofX,
         "1*x^2-3*x+2"},
        {"degree 0", PolynomialByCoefficients({"7"}, false), BuiltKind::YofX, "7"},
        {"in y", PolynomialByCoefficients({"2", "0"}, true), BuiltKind::XofY, "2*y+0"},
        // Exponents 10 to 12 stay whole: powers 1 and 0 are written as the
        // terms are built, never by a rewrite of the text.
        {"degree 12",
         PolynomialByCoefficients(std::vector<std::string>(13, "1"), false), BuiltKind::YofX,
         "1*x^12+1*x^11+1*x^10+1*x^9+1*x^8+1*x^7+1*x^6+1*x^5+1*x^4+1*x^3+1*x^2+1*x+1"},
        {"negative leading coefficient", PolynomialByCoefficients({"-1", "-1"}, false),
         BuiltKind::YofX, "-1*x-1"},
        {"by roots", PolynomialByRoots(2, {"-1", "3"}, true), BuiltKind::XofY, "2*(y+1)*(y-3)"},
        {"by roots, negative leading", PolynomialByRoots(-0.5, {"0", "2.5"}, false),
         BuiltKind::YofX, "-0.5*(x-0)*(x-2.5)"},
        {"by an exact root", PolynomialByRoots(1, {"pi/2"}, false), BuiltKind::YofX, "1*(x-pi/2)"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Every builder here succeeds and leaves the second formula empty.
        ASSERT_TRUE(c.built.ok);
        EXPECT_EQ(c.built.kind, c.kind);
        EXPECT_EQ(c.built.formula, c.formula);
        EXPECT_EQ(c.built.formula2, "");
    }
}

TEST(FormulaBuilders, StraightLines)
{
    // The point order is x0, y0, then the second pair. The two-point text comes from
    // InterpolatePolynomial, given the second point before the first, x then y, each followed by
    // "_"; the values are used, so pi is passed as 3.14159265358979. A direction (a, b) gives
    // (b*(x-x0)+a*y0)/a. A normal (a, b) gives (-a*(x-x0)+b*y0)/b, with operands bracketed when
    // negative.
    struct Case {
        const char* name;
        BuiltFunction built;
        BuiltKind kind;
        std::string formula;
    };
    const Case cases[] = {
        {"through two points",
         StraightLine(LineGiven::TwoPoints, N("1", 1), N("1", 1), N("2", 2), N("2", 2)),
         BuiltKind::YofX, InterpolatePolynomial("2_2_1_1_", "x")},
        {"through two exact points",
         StraightLine(LineGiven::TwoPoints, N("0", 0), N("1", 1), N("pi", 3.14159265358979),
                      N("-1", -1)),
         BuiltKind::YofX, InterpolatePolynomial("3.14159265358979_-1_0_1_", "x")},
        {"with a direction",
         StraightLine(LineGiven::Direction, N("1", 1), N("1", 1), N("2", 2), N("3", 3)),
         BuiltKind::YofX, "(3*(x-1)+2*(1))/(2)"},
        {"with a normal",
         StraightLine(LineGiven::Normal, N("-1", -1), N("1", 1), N("1", 1), N("4", 4)),
         BuiltKind::YofX, "(-1*(x-(-1))+4*(1))/(4)"},
        {"with a negative normal",
         StraightLine(LineGiven::Normal, N("0", 0), N("-2", -2), N("-1", -1), N("-3", -3)),
         BuiltKind::YofX, "(-(-1)*(x-0)+(-3)*(-2))/((-3))"},
        // Vertical lines are functions of y: x = x0, never a division by 0.
        {"vertical by direction",
         StraightLine(LineGiven::Direction, N("1.5", 1.5), N("1", 1), N("0", 0), N("2", 2)),
         BuiltKind::XofY, "1.5"},
        {"vertical by normal",
         StraightLine(LineGiven::Normal, N("1", 1), N("1", 1), N("3", 3), N("0", 0)),
         BuiltKind::XofY, "1"},
        {"vertical through two points",
         StraightLine(LineGiven::TwoPoints, N("pi", 3.14159265358979), N("1", 1),
                      N("3.14159265358979", 3.14159265358979), N("5", 5)),
         BuiltKind::XofY, "pi"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ASSERT_TRUE(c.built.ok);
        EXPECT_EQ(c.built.kind, c.kind);
        EXPECT_EQ(c.built.formula, c.formula);
        EXPECT_EQ(c.built.formula2, "");
    }
}

TEST(FormulaBuilders, LinesThatDoNotExistAreRefused)
{
    // Two equal points, a zero direction and a zero normal each fix no line, so ok is false.
    const TypedNumber one = N("1", 1), zero = N("0", 0);
    EXPECT_FALSE(StraightLine(LineGiven::TwoPoints, one, one, one, one).ok);
    EXPECT_FALSE(StraightLine(LineGiven::Direction, one, one, zero, zero).ok);
    EXPECT_FALSE(StraightLine(LineGiven::Normal, one, one, zero, zero).ok);
    // The same point written two ways is still one point.
    EXPECT_FALSE(StraightLine(LineGiven::TwoPoints, N("1/2", 0.5), one, N("0.5", 0.5), one).ok);
}

TEST(FormulaBuilders, ConicsAndTheRationalFunction)
{
    // The circle takes the centre then the radius: r*cos(t)+cx and r*sin(t)+cy, with r always
    // bracketed and the centre passed through Operand. The hyperbola gives a/cos(t)+cx and
    // b*sin(t)/cos(t)+cy, and its flag swaps the two formulas. RationalFunction(a, b, c, d, e)
    // gives (a*x^2+b*x+c)/(d*x+e), with each coefficient passed through Operand.
    struct Case {
        const char* name;
        BuiltFunction built;
        BuiltKind kind;
        const char* formula;
        const char* formula2;
    };
    const Case cases[] = {
        {"circle", CircleCurve("1", "-2", "1.5"), BuiltKind::Parametric, "(1.5)*cos(t)+1",
         "(1.5)*sin(t)+(-2)"},
        {"circle with an exact radius", CircleCurve("0", "0", "sqrt(2)"), BuiltKind::Parametric,
         "(sqrt(2))*cos(t)+0", "(sqrt(2))*sin(t)+0"},
        {"ellipse", EllipseCurve("0", "0", "3", "1"), BuiltKind::Parametric, "(3)*cos(t)+0",
         "(1)*sin(t)+0"},
        {"ellipse off the origin", EllipseCurve("-1", "2", "2", "-1"), BuiltKind::Parametric,
         "(2)*cos(t)+(-1)", "(-1)*sin(t)+2"},
        {"hyperbola", HyperbolaCurve("0", "0", "1", "1", false), BuiltKind::Parametric,
         "(1)/cos(t)+0", "(1)*sin(t)/cos(t)+0"},
        {"hyperbola with -1", HyperbolaCurve("0", "0", "1", "1", true), BuiltKind::Parametric,
         "(1)*sin(t)/cos(t)+0", "(1)/cos(t)+0"},
        {"hyperbola off the origin", HyperbolaCurve("2", "-3", "4", "5", false),
         BuiltKind::Parametric, "(4)/cos(t)+2", "(5)*sin(t)/cos(t)+(-3)"},
        {"rational", RationalFunction("1", "-2", "1", "0", "1"), BuiltKind::YofX,
         "(1*x^2+(-2)*x+1)/(0*x+1)", ""},
        {"rational with negatives", RationalFunction("-1", "0", "-3", "-2", "-5"), BuiltKind::YofX,
         "((-1)*x^2+0*x+(-3))/((-2)*x+(-5))", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ASSERT_TRUE(c.built.ok);
        EXPECT_EQ(c.built.kind, c.kind);
        EXPECT_EQ(c.built.formula, c.formula);
        EXPECT_EQ(c.built.formula2, c.formula2);
    }
}
