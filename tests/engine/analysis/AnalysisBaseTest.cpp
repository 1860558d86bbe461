// The shared pieces of every analysis: the interval, how results are shown,
// and reading formulas and typed values.

#include "engine/analysis/AnalysisInput.h"
#include "engine/analysis/AnalysisInterval.h"
#include "engine/analysis/CurveKind.h"
#include "engine/analysis/ResultFormat.h"
#include "engine/formula/EvaluatorContext.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <numbers>

using namespace kurvex;

// ---- The interval ---------------------------------------------------------------

TEST(AnalysisInterval, RestrictedThenWideThenTheVisibleRangeRounded)
{
    IntervalInputs in;
    in.visibleFrom = -10.7333333;
    in.visibleTo = 10.2666666;

    // The visible range, by the two rounding rules.
    AnalysisInterval view = ComputeAnalysisInterval(in, IntervalRounding::Decimals, 2);
    // With Decimals and 2, -10.7333333 rounds to -10.73 and 10.2666666 rounds to 10.27; the
    // visible range gives neither end the wide flag.
    EXPECT_EQ(view.source, IntervalSource::View);
    EXPECT_DOUBLE_EQ(view.from, -10.73);
    EXPECT_DOUBLE_EQ(view.to, 10.27);
    EXPECT_FALSE(view.fromIsWide || view.toIsWide);
    // WholeTowardZero cuts off the fraction, so -10.733 becomes -10 and 10.266 becomes 10, even
    // though 6 is passed as the decimals.
    view = ComputeAnalysisInterval(in, IntervalRounding::WholeTowardZero, 6);
    EXPECT_EQ(view.from, -10.0);
    EXPECT_EQ(view.to, 10.0);
    in.visibleFrom = -0.4;  // toward zero gives 0, never -0
    view = ComputeAnalysisInterval(in, IntervalRounding::WholeTowardZero, 6);
    // signbit is needed here because EXPECT_EQ against 0.0 would also pass for -0, since -0 == 0.
    EXPECT_FALSE(std::signbit(view.from));

    // The wide interval, marked so that windows can write ±∞.
    in.wideMode = true;
    in.wideFrom = -100;
    in.wideTo = 300;
    // With wideMode set, the wide bounds replace the visible ones and both ends get the wide flag.
    const AnalysisInterval wide = ComputeAnalysisInterval(in, IntervalRounding::Decimals, 0);
    EXPECT_EQ(wide.source, IntervalSource::Wide);
    EXPECT_EQ(wide.from, -100.0);
    EXPECT_EQ(wide.to, 300.0);
    EXPECT_TRUE(wide.fromIsWide && wide.toIsWide);

    // A restricted function keeps its own interval exactly, whatever the switch.
    in.restricted = true;
    in.domainFrom = -0.123456789;
    in.domainTo = 2.987654321;
    // Zero decimals would change these bounds if they were rounded, so exact equality shows that a
    // restricted domain skips rounding. wideMode is still true from above, so restricted also wins
    // over wide.
    const AnalysisInterval own = ComputeAnalysisInterval(in, IntervalRounding::Decimals, 0);
    EXPECT_EQ(own.source, IntervalSource::Restricted);
    EXPECT_EQ(own.from, -0.123456789);
    EXPECT_EQ(own.to, 2.987654321);
    EXPECT_FALSE(own.fromIsWide || own.toIsWide);
}

TEST(AnalysisInterval, TheCallersBoundsAreACopy)
{
    IntervalInputs in;
    in.visibleFrom = -3.14159;
    in.visibleTo = 2.71828;
    // The copy taken before the call shows that the inputs stay as they were, even though
    // WholeTowardZero would change both values.
    const IntervalInputs before = in;
    (void)ComputeAnalysisInterval(in, IntervalRounding::WholeTowardZero, 0);
    EXPECT_EQ(in.visibleFrom, before.visibleFrom);
    EXPECT_EQ(in.visibleTo, before.visibleTo);
}

TEST(AnalysisInterval, UsableAndReversed)
{
    // A one-point interval where from equals to counts as usable. from greater than to is reversed
    // and unusable, and so is an infinite bound.
    AnalysisInterval i;
    i.from = 1;
    i.to = 1;
    EXPECT_TRUE(i.Usable());
    i.from = 2;
    EXPECT_TRUE(i.Reversed());
    EXPECT_FALSE(i.Usable());
    i.from = -std::numeric_limits<double>::infinity();
    EXPECT_FALSE(i.Usable());
}

TEST(AnalysisInterval, RoundingHalvesToEvenAndHugeValuesStay)
{
    // Ties go to the even neighbour: 2.5 gives 2 and 3.5 gives 4. -1.25 at one decimal gives -1.2.
    EXPECT_EQ(RoundToDecimals(2.5, 0), 2.0);
    EXPECT_EQ(RoundToDecimals(3.5, 0), 4.0);
    EXPECT_EQ(RoundToDecimals(-1.25, 1), -1.2);
    // A value as large as 1e300 comes back unchanged at six decimals, and -1e-9 rounds to a
    // positive zero, not -0.
    EXPECT_EQ(RoundToDecimals(1e300, 6), 1e300);
    EXPECT_FALSE(std::signbit(RoundToDecimals(-1e-9, 6)));
}

// ---- How results are shown ---------------------------------------------------------

TEST(ResultFormat, NumbersInExactFormOrRounded)
{
    // The first field is the number of decimals: 6 gives 3.141593 and 2 gives 3.14. The second
    // turns on exact forms such as pi/2. The third stays 30 in every case here.
    const ResultFormat exact{6, true, 30};
    const ResultFormat plain{6, false, 30};
    const ResultFormat two{2, false, 30};
    struct Case { double value; ResultFormat format; const char* shown; };
    const Case cases[] = {
        {std::numbers::pi / 2, exact, "pi/2"},
        {std::sqrt(2.0) / 2, exact, "([2]2)/2"},
        {3 * std::log(2.0), exact, "ln(8)"},
        {2.5, exact, "5/2"},
        {-1.0, exact, "-1"},
        {std::numbers::pi, plain, "3.141593"},
        {std::numbers::pi, two, "3.14"},
        {1e-7, exact, "0"},     // 15 digits give "1e-07": below the decimals shown
        {-1e-9, plain, "0"},     // never "-0"
        {-0.0, exact, "0"},
        {1e20, exact, "100000000000000000000"},
        // A value computed as 0.49999999999999994 (sin of a rounded pi/6) is 1/2.
        {0.49999999999999994, exact, "1/2"},
        {std::nan(""), exact, "#"},
        {std::numeric_limits<double>::infinity(), exact, "#"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.shown);
        EXPECT_EQ(FormatNumber(c.value, c.format), c.shown);
    }
    // Here sin of the double nearest pi/6 is computed at run time instead of typed as a literal,
    // and it still matches 1/2 like the literal case above.
    EXPECT_EQ(FormatNumber(std::sin(std::numbers::pi / 6), exact), "1/2");
}

TEST(ResultFormat, OperationTexts)
{
    const ResultFormat exact{6, true, 30};
    struct Case { const char* text; const char* shown; };
    // Leading blanks and a bare leading point are accepted, "Error" becomes "#", the infinity
    // texts pass through, and text that is no number, such as "abc", comes back unchanged.
    const Case cases[] = {
        {"Error", "#"},
        {"#", "#"},
        {"+\xE2\x88\x9E", "+\xE2\x88\x9E"},
        {"-\xE2\x88\x9E", "-\xE2\x88\x9E"},
        {"\xE2\x88\x9E", "\xE2\x88\x9E"},
        {" 1.5", "3/2"},
        {"-.25", "-1/4"},
        {" .333333333333", "1/3"},
        {"1E-05", "0.00001"},
        {" 3.14159265358979", "pi"},
        {"-0", "0"},
        {"abc", "abc"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(FormatResultText(c.text, exact), c.shown);
    }
}

TEST(ResultFormat, NumbersForFormulasArePlainDecimalsInBrackets)
{
    // Numbers come out as plain decimals, never in exponent form. A minus stays inside the
    // brackets. -1+4*0.4 computes to a double just above 0.6 but still prints as 0.6.
    EXPECT_EQ(BracketedNumber(2e-6), "(0.000002)");
    EXPECT_EQ(BracketedNumber(-0.6), "(-0.6)");
    EXPECT_EQ(BracketedNumber(-0.0), "(0)");
    EXPECT_EQ(BracketedNumber(-1 + 4 * 0.4), "(0.6)");
    EXPECT_EQ(BracketedNumber(1.5e20), "(150000000000000000000)");
    EXPECT_EQ(PlainNumber(1e-10), "0.0000000001");
    // A bracketed number reads back as the value in a formula.
    EvaluatorContext context;
    bool valid = false;
    // The bracketed form reads back inside a larger expression: 2*(-0.000002) gives -4e-6.
    EXPECT_DOUBLE_EQ(context.EvaluateConstant("2*" + BracketedNumber(-2e-6), &valid), -4e-6);
    EXPECT_TRUE(valid);
}

// ---- Reading input ----------------------------------------------------------------

TEST(AnalysisInput, TypedConstantsTakeExpressionsAndTheDecimalComma)
{
    EvaluatorContext context;
    struct Case { const char* text; bool ok; double value; };
    // A comma works as the decimal point only once, so "1,5" is 1.5 but "1,5,2" fails. Blank text,
    // a free variable x and division by zero also fail.
    const Case cases[] = {
        {"3", true, 3},     {"-2", true, -2},       {"1,5", true, 1.5},  {" 2.25 ", true, 2.25},
        {"pi/2", true, std::numbers::pi / 2},       {"1-1", true, 0},    {"sqrt(4)", true, 2},
        {"abc", false, 0},  {"", false, 0},         {"   ", false, 0},   {"x", false, 0},
        {"++", false, 0},   {"1/0", false, 0},      {"1,5,2", false, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        // value starts at -99 and is compared only when the read reports success.
        double value = -99;
        EXPECT_EQ(ReadTypedConstant(context, c.text, value), c.ok);
        if (c.ok)
            EXPECT_NEAR(value, c.value, 1e-13);  // the formulas' pi has 15 digits
    }
}

TEST(AnalysisInput, FormulasAreCheckedInTheirVariable)
{
    EvaluatorContext context;
    // Each formula is checked in the variable passed as a char. A parameter such as m makes a
    // formula invalid until it is pushed onto context.parameters.
    EXPECT_TRUE(FormulaIsValid(context, "x^2-1", 'x'));
    EXPECT_FALSE(FormulaIsValid(context, "y^2-1", 'x'));
    EXPECT_TRUE(FormulaIsValid(context, "exp(y)", 'y'));
    EXPECT_TRUE(FormulaIsValid(context, "sin(t)", 't'));
    EXPECT_FALSE(FormulaIsValid(context, "x^", 'x'));
    EXPECT_FALSE(FormulaIsValid(context, "m*x", 'x'));
    context.parameters.push_back({"m", 2});
    EXPECT_TRUE(FormulaIsValid(context, "m*x", 'x'));

    // FormulaInX renames y to x only for XofY and leaves YofX text alone. FormulaFromX maps the x
    // back to y.
    EXPECT_EQ(FormulaInX("exp(y)+y^2", CurveKind::XofY), "exp(x)+x^2");
    EXPECT_EQ(FormulaInX("exp(y)", CurveKind::YofX), "exp(y)");
    EXPECT_EQ(FormulaFromX("exp(x)*x", CurveKind::XofY), "exp(y)*y");
}

TEST(AnalysisInput, TheParametersAFormulaDependsOn)
{
    const ParameterList p{{"m", 1}, {"a", 2}, {"e", 3}};
    // Names come back in the list's order, m before a, and "mx" yields m as well. Function names
    // such as exp are not split into parameter letters like e.
    EXPECT_EQ(ParametersIn("m*x+1", p), std::vector<std::string>{"m"});
    EXPECT_EQ(ParametersIn("a*x^2+m", p), (std::vector<std::string>{"m", "a"}));
    EXPECT_EQ(ParametersIn("mx+a", p), (std::vector<std::string>{"m", "a"}));
    EXPECT_TRUE(ParametersIn("exp(x)+sin(x)", p).empty());  // names are not cut
    EXPECT_TRUE(ParametersIn("x^2", p).empty());
    EXPECT_TRUE(ParametersIn("m*x", {}).empty());
}

TEST(CurveKind, KindTextsAndVariables)
{
    // Each kind comes back the same after a trip through its text. A text that names no kind, such
    // as "y=f(t)", gives an empty optional.
    for (CurveKind k : {CurveKind::YofX, CurveKind::XofY, CurveKind::Parametric, CurveKind::Polar, CurveKind::Data})
        EXPECT_EQ(CurveKindOf(KindText(k)), k);
    EXPECT_FALSE(CurveKindOf("y=f(t)").has_value());
    // XofY works in y and Polar in t. Of the kinds checked, XofY is Cartesian and Parametric is
    // not.
    EXPECT_EQ(VariableOf(CurveKind::XofY), 'y');
    EXPECT_EQ(VariableOf(CurveKind::Polar), 't');
    EXPECT_TRUE(IsCartesian(CurveKind::XofY));
    EXPECT_FALSE(IsCartesian(CurveKind::Parametric));
}
